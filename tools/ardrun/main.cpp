// ardrun: runs a compiled macro file without the editor, on the machine of src/vm and its
// simulated editor -- WhenLoaded, then Main (or a public procedure, or a key's body), then
// WhenPurged, as loading and unloading in the editor would -- with a buffer loaded from a
// file and the answers to prompts and menus read from another, and prints what the macro
// writes. Exit status: 0 ran to the end, 1 the file is not well formed, 2 usage or read
// error, 3 a runtime stop.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/plat.h"
#include "reader/reader.h"
#include "vm/sim.h"
#include "vm/vm.h"
#include "vm/vmkey.h"
#include "vm/vmload.h"

namespace {

// The usage text below repeats these four numbers and the default step count as plain text, so a
// change here or to VM_DEFAULT_MAX_STEPS has to be made there too.
constexpr int EXIT_RAN = 0, EXIT_NOT_WELL_FORMED = 1, EXIT_USAGE = 2, EXIT_RUNTIME_STOP = 3;

const char usage[] =
    "usage: ardrun [options] FILE.mac\n"
    "  runs WhenLoaded, Main and WhenPurged of a compiled macro file on a simulated editor\n"
    "  --call NAME        run the public procedure NAME instead of Main\n"
    "  --key KEYS         run the body bound to a key, as '<Ctrl F11>' or '<Ctrl K><B>'\n"
    "  --buffer FILE      load the text buffer from FILE (default: an empty buffer)\n"
    "  --input FILE       answer Ask, Read and menus with the lines of FILE\n"
    "  --print-buffer     write the buffer's lines at the end\n"
    "  --trace            print each instruction with the accumulator and the top of the stack\n"
    "  --max-steps N      stop after N instructions (default 100000000)\n"
    "exit status: 0 ran to the end, 1 the file is not well formed, 2 usage or read error,\n"
    "  3 a runtime stop (a fault, a command that is not simulated, the step limit)\n";

struct Options {
    const char* file = nullptr;
    const char* call = nullptr;
    const char* key = nullptr;
    const char* buffer = nullptr;
    const char* input = nullptr;
    bool print_buffer = false;
    bool trace = false;
    uint64_t max_steps = VM_DEFAULT_MAX_STEPS;
};

// The output hook handed to vm_start. Macro output goes through the console layer, which
// print_buffer also uses, so the two stay in order.
void write_out(const char* text, size_t size) { plat_console_write(text, size); }

[[gnu::format(printf, 1, 2)]] void complain(const char* format, ...) {
    // Macro output still pending in the console layer is pushed out first, so that it appears
    // ahead of the message on standard error.
    plat_console_flush();
    std::fputs("ardrun: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

bool parse_steps(const char* text, uint64_t* steps) {
    // strtoull itself would skip leading spaces and accept a sign, turning "-1" into the largest
    // 64-bit number. Requiring a digit first rules that out, and the empty string with it.
    if (*text < '0' || *text > '9') return false;
    char* end;
    // strtoull sets errno on overflow but does not clear it on success, so an older error would
    // otherwise be taken for one of this call.
    errno = 0;
    unsigned long long v = std::strtoull(text, &end, 10);
    // "10x" fails because end stops at the x, a number past 64 bits fails through errno, and 0 is
    // refused. *steps is written only after these tests, so a failure leaves the default.
    if (*end != '\0' || errno != 0 || v == 0) return false;
    *steps = v;
    return true;
}

// Fills *o from the arguments; false makes main print the usage text and leave with status 2. When
// an option is repeated, the last value holds.
bool parse_options(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // Takes the next argument as the option's value, even one that starts with a dash. The
        // loop counter is captured by reference, so the increment also keeps the loop from reading
        // the value as an argument of its own.
        auto value = [&](const char** into) {
            if (i + 1 >= argc) return false;
            *into = argv[++i];
            return true;
        };
        if (std::strcmp(a, "--call") == 0) {
            if (!value(&o->call)) return false;
        } else if (std::strcmp(a, "--key") == 0) {
            if (!value(&o->key)) return false;
        } else if (std::strcmp(a, "--buffer") == 0) {
            if (!value(&o->buffer)) return false;
        } else if (std::strcmp(a, "--input") == 0) {
            if (!value(&o->input)) return false;
        } else if (std::strcmp(a, "--print-buffer") == 0) {
            o->print_buffer = true;
        } else if (std::strcmp(a, "--trace") == 0) {
            o->trace = true;
        } else if (std::strcmp(a, "--max-steps") == 0) {
            const char* n;
            if (!value(&n) || !parse_steps(n, &o->max_steps)) return false;
        } else if (a[0] == '-' && a[1] != '\0') {
            // A lone "-" is not caught here and goes on to be taken as the file name.
            return false;
        } else if (o->file == nullptr) {
            o->file = a;
        } else {
            return false;
        }
    }
    // --call and --key each replace the one body that runs in place of Main, so they exclude each
    // other.
    return o->file != nullptr && !(o->call && o->key);
}

// The lines of a text file: split at line ends; a last line without one still counts.
bool read_lines(const char* path, bool drop_cr, std::vector<std::string>* lines) {
    // With drop_cr, "a\r\nb\n" gives "a" and "b"; without it, "a\r" and "b". An empty file gives
    // no lines, and a final line end adds no empty line after it.
    std::vector<uint8_t> bytes;
    int error_number;
    if (!reader_read_file(path, &bytes, &error_number)) {
        complain("%s: cannot read the file: %s", path, std::strerror(error_number));
        return false;
    }
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n') {
            line += char(bytes[i]);
            continue;
        }
        if (drop_cr && !line.empty() && line.back() == '\r') line.pop_back();
        lines->push_back(line);
        line.clear();
    }
    if (!line.empty()) lines->push_back(line);
    return true;
}

// '<Ctrl K><B>' or '<Ctrl F11>' (the angle brackets may be left out for a single key).
bool parse_keys(const char* text, int32_t* first, int32_t* second) {
    std::vector<std::string> keys;
    const char* p = text;
    while (*p == ' ') ++p;
    // Without a bracket the whole text is one key name, so a two-key sequence has to be written
    // with brackets.
    if (*p != '<') {
        keys.push_back(p);
    } else {
        while (*p == '<') {
            const char* close = std::strchr(p + 1, '>');
            if (close == nullptr) return false;
            // For "<>>" the first '>' found stands right after the '<'. Moving on to the second
            // one makes the name ">" instead of an empty one.
            if (close == p + 1 && close[1] == '>') ++close;   // the key <>> itself
            keys.emplace_back(p + 1, size_t(close - p - 1));
            p = close + 1;
            while (*p == ' ') ++p;
        }
        if (*p != '\0') return false;
    }
    if (keys.empty() || keys.size() > 2) return false;
    *first = vmkey_parse(keys[0]);
    *second = keys.size() == 2 ? vmkey_parse(keys[1]) : 0;
    // Both outputs are written before this test, so they mean something only when the result is
    // true. A single key leaves *second at 0.
    return *first != KEY_NONE && *second != KEY_NONE;
}

// A stopped run: its report on standard error.
int stopped(const char* file) {
    complain("%s: runtime stop %s", file, vm_stop_report().c_str());
    return EXIT_RUNTIME_STOP;
}

// Runs one stage; false when the run cannot go on (a stop). A HALT ends only the stage.
bool run_stage(uint32_t body, bool is_command) {
    // `body` is a command number when is_command is set and an address in the code image
    // otherwise.
    VmStatus st = is_command ? vm_run_command(int(body)) : vm_run_body(body);
    // The halt is cleared so that the next stage does not start in a halted machine.
    if (st == VM_HALTED) vm_clear_halt();
    return st != VM_STOPPED;
}

// Shows the simulated editor's lines as the run left them. A carriage return that came in with
// --buffer is still part of its line and is written out before the line end.
void print_buffer() {
    for (const std::string& line : sim_state.lines) {
        plat_console_write(line.data(), line.size());
        plat_console_write("\n", 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    // Help counts only as the sole argument. Next to others, --help is an unknown option and gives
    // the usage text on standard error with status 2.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return EXIT_RAN;
    }
    if (!parse_options(argc, argv, &o)) {
        std::fputs(usage, stderr);
        return EXIT_USAGE;
    }
    std::vector<uint8_t> bytes;
    int error_number;
    if (!reader_read_file(o.file, &bytes, &error_number)) {
        complain("%s: cannot read the file: %s", o.file, std::strerror(error_number));
        return EXIT_USAGE;
    }
    VmImage image;
    std::string error;
    if (!vmload_image(bytes, &image, &error)) {
        complain("%s: %s", o.file, error.c_str());
        return EXIT_NOT_WELL_FORMED;
    }
    std::vector<std::string> buffer, input;
    // The buffer keeps its carriage returns as text, while answers lose them, so an input file
    // with CR LF line ends gives the same answers as one with LF alone.
    if ((o.buffer && !read_lines(o.buffer, false, &buffer)) ||
        (o.input && !read_lines(o.input, true, &input)))
        return EXIT_USAGE;

    // What runs between WhenLoaded and WhenPurged.
    int32_t main_body = image.file.header.entry[READER_MAIN];
    bool main_is_command = false;
    if (o.call) {
        main_body = reader_public_address(image.file, o.call);
        if (main_body == READER_NO_ADDRESS) {
            complain("%s: no public procedure %s", o.file, o.call);
            return EXIT_USAGE;
        }
    } else if (o.key) {
        int32_t first, second;
        uint32_t value;
        if (!parse_keys(o.key, &first, &second)) {
            complain("not a key: %s", o.key);
            return EXIT_USAGE;
        }
        if (!vmload_find_key(image, first, second, &value)) {
            complain("%s: nothing is bound to %s", o.file, o.key);
            return EXIT_USAGE;
        }
        // A key may be bound to a built-in command or to code. The flag is kept because run_stage
        // needs it to tell a command number from an address.
        ReaderCommandValue v = reader_command_value(value);
        main_body = int32_t(v.target);
        main_is_command = !v.is_code;
    }
    int32_t loaded = image.file.header.entry[READER_WHEN_LOADED];
    int32_t purged = image.file.header.entry[READER_WHEN_PURGED];
    // main_body already reflects --call or --key here. A file with only WhenLoaded or WhenPurged
    // passes, and its missing stages are skipped.
    if (main_body == READER_NO_ADDRESS && loaded == READER_NO_ADDRESS && purged == READER_NO_ADDRESS) {
        complain("%s: the file has no Main, WhenLoaded or WhenPurged; name a body with --call or --key",
                 o.file);
        return EXIT_USAGE;
    }

    // The image is moved into the machine, so the addresses of the stages had to be taken from it
    // before this call.
    vm_start(std::move(image), VmHooks{write_out, sim_command, sim_menu}, o.max_steps, o.trace);
    sim_init(std::move(buffer), std::move(input));
    // The && chain sets the order and stops at the first runtime stop: after one in WhenLoaded,
    // neither Main nor WhenPurged runs. A stage without an address counts as done.
    bool ok = (loaded == READER_NO_ADDRESS || run_stage(uint32_t(loaded), false)) &&
              (main_body == READER_NO_ADDRESS || run_stage(uint32_t(main_body), main_is_command)) &&
              (purged == READER_NO_ADDRESS || run_stage(uint32_t(purged), false));
    // The buffer is printed after a runtime stop as well, ahead of the stop report.
    if (o.print_buffer) print_buffer();
    plat_console_flush();
    return ok ? EXIT_RAN : stopped(o.file);
}
