// ardc_fuzz: a plain mutation fuzzer for the compiler that needs no libFuzzer (it builds with
// g++ too). It reads seed sources, mutates them with a deterministic generator (bytes,
// lines, words of the language from the compiler's own tables, repeated chunks, splices)
// and compiles each result in this process through fuzz_run. A sanitizer report, a crash,
// a hang past the time limit or a broken rule of fuzz_run stops the run and names the
// input, which fuzz_run has written to <scratch>/current.input.
//
//   ardc_fuzz --seeds DIR... [--runs N] [--seed S] [--time SEC] [--faults DIR]
//   ardc_fuzz --replay FILE...            runs inputs once each and prints what they did
//   ardc_fuzz --seeds DIR... --corpus-out DIR --dict-out FILE   for libFuzzer
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fuzz_run.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUZZ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FUZZ_ASAN 1
#endif
#ifdef FUZZ_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

using Bytes = std::string;

// ---- Words of the language, from the compiler's tables ----

static std::vector<std::string> language_words() {
    std::vector<std::string> words;
#define KW(text, ...) words.push_back(text);
#define KW_OP(text, ...) words.push_back(text);
#include "tables/keywords.def"
#undef KW
#undef KW_OP
#define TOK(name, code, spelling) if (*spelling) words.push_back(spelling);
#include "tables/tokens.def"
#undef TOK
#define BUILTIN(name, ...) words.push_back(name);
#include "tables/builtins.def"
#undef BUILTIN
#define CONST(name, ...) words.push_back(name);
#include "tables/constants.def"
#undef CONST
#define KEYNAME(number, name, ...) if (*name) words.push_back(std::string("<") + name + ">");
#include "tables/keynames.def"
#undef KEYNAME
#define CONFIG_VAR(internal_only, name, ...) words.push_back(name);
#include "tables/settings.def"
#undef CONFIG_VAR
#define PREDEF(name, ...) words.push_back(name);
#include "tables/predefined.def"
#undef PREDEF
#define WARNING(name, ...) words.push_back(#name);
#include "tables/warnings.def"
#undef WARNING
    // Directives, the parts of key literals, and what the lexer treats specially.
    for (const char* w : {"#include", "#define", "#ifdef", "#ifndef", "#ifexist", "#ifnexist",
                          "#if", "#else", "#endif", "#error", "#warning", "#warn", "#message",
                          "defined", "$", "<Ctrl", "<Alt", "<Shift", "<Grey", "<KeyPad", "<Ctrl K>",
                          "\"", "'", "//", "/*", "*/", "\\", "..", ":", ";", "0x", "h", "b",
                          "\"f.s\"", "\"inc.s\"", "\"missing.s\"", "[\"blob.bin\"]", "\"blob.bin\"",
                          "endconfig", "endmenu", "end", "\n", "\r\n", "\t", "\x1a", "\f"})
        words.push_back(w);
    return words;
}

static const char* const interesting_numbers[] = {
    "0", "1", "-1", "2", "7", "8", "15", "16", "17", "127", "128", "255", "256", "257", "1023",
    "1024", "1025", "8000", "32000", "32767", "32768", "-32768", "-32769", "65503", "65504",
    "65535", "65536", "2147483647", "-2147483648", "2147483648", "4294967295", "4294967296",
    "0x7FFFFFFF", "0x80000000", "0xFFFFFFFF", "0xFFFF", "0FFFFh", "101b", "99999999999999999999",
};

// ---- The generator ----

// xorshift64*: the same seed gives the same inputs on every machine.
struct Rng {
    uint64_t state;
    uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }
    size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(next() % n); }
    bool one_in(size_t n) { return below(n) == 0; }
};

struct Mutator {
    Rng rng;
    std::vector<std::string> words;
    const std::vector<Bytes>* seeds;
    size_t max_len;

    // A position at a line start (or 0).
    size_t line_start(const Bytes& b) {
        if (b.empty()) return 0;
        size_t at = rng.below(b.size());
        size_t nl = b.rfind('\n', at);
        return nl == Bytes::npos ? 0 : nl + 1;
    }
    // The line around a random position of b, with its line end.
    Bytes random_line(const Bytes& b) {
        if (b.empty()) return "";
        size_t start = line_start(b);
        size_t end = b.find('\n', start);
        end = end == Bytes::npos ? b.size() : end + 1;
        return b.substr(start, end - start);
    }
    const Bytes& random_seed() { return (*seeds)[rng.below(seeds->size())]; }
    std::string word() { return words[rng.below(words.size())]; }

    // The word (identifier or number) at a random position: [start, end).
    bool word_span(const Bytes& b, size_t* start, size_t* end) {
        if (b.empty()) return false;
        size_t at = rng.below(b.size());
        auto is_word = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
        if (!is_word(b[at])) return false;
        size_t s = at, e = at;
        while (s > 0 && is_word(b[s - 1])) --s;
        while (e < b.size() && is_word(b[e])) ++e;
        *start = s;
        *end = e;
        return true;
    }

    void mutate_once(Bytes& b) {
        size_t n = b.size();
        switch (rng.below(16)) {
        case 0:  // flip a bit
            if (n) b[rng.below(n)] ^= static_cast<char>(1 << rng.below(8));
            break;
        case 1: {  // a byte becomes one the lexer treats specially, or any byte
            static const char special[] = "\0\n\r\t\"'<>()[]#$/*\\,:;.=-+~0x\x1a\xff";
            char c = rng.one_in(3) ? static_cast<char>(rng.below(256))
                                   : special[rng.below(sizeof special - 1)];
            if (n) b[rng.below(n)] = c;
            break;
        }
        case 2:
        case 3: {  // insert a word of the language
            std::string w = word();
            if (rng.one_in(2)) w = " " + w + " ";
            b.insert(rng.below(n + 1), w);
            break;
        }
        case 4: {  // replace a word by a word of the language or a number
            size_t s, e;
            if (word_span(b, &s, &e))
                b.replace(s, e - s, rng.one_in(2) ? word()
                                                  : interesting_numbers[rng.below(std::size(interesting_numbers))]);
            break;
        }
        case 5: {  // insert a number
            b.insert(rng.below(n + 1), interesting_numbers[rng.below(std::size(interesting_numbers))]);
            break;
        }
        case 6: {  // delete a range
            if (!n) break;
            size_t at = rng.below(n);
            size_t len = 1 + rng.below(rng.one_in(4) ? n - at : std::min<size_t>(16, n - at));
            b.erase(at, len);
            break;
        }
        case 7: {  // delete a line
            size_t s = line_start(b);
            size_t e = b.find('\n', s);
            b.erase(s, e == Bytes::npos ? Bytes::npos : e - s + 1);
            break;
        }
        case 8: {  // copy a line of this input or of another seed to a line start
            Bytes line = random_line(rng.one_in(2) ? b : random_seed());
            b.insert(line_start(b), line);
            break;
        }
        case 9: {  // duplicate a range
            if (!n) break;
            size_t at = rng.below(n), len = 1 + rng.below(std::min<size_t>(64, n - at));
            b.insert(rng.below(n + 1), b.substr(at, len));
            break;
        }
        case 10: {  // repeat a short chunk many times: limits, nesting, long tokens
            Bytes chunk;
            switch (rng.below(4)) {
            case 0: chunk = word(); break;
            case 1: chunk = random_line(b); break;
            case 2: chunk = std::string(1, "(([{<\"'a9#$ "[rng.below(12)]); break;
            default:
                if (n) {
                    size_t at = rng.below(n);
                    chunk = b.substr(at, 1 + rng.below(std::min<size_t>(8, n - at)));
                }
            }
            static const size_t counts[] = {2, 9, 10, 11, 16, 17, 31, 32, 33, 127, 128, 255, 256, 257, 1024, 1025, 4000, 30000};
            size_t times = counts[rng.below(std::size(counts))];
            Bytes run;
            for (size_t i = 0; i < times && run.size() < max_len; ++i) run += chunk;
            b.insert(rng.below(n + 1), run);
            break;
        }
        case 11: {  // splice: this input's head, another seed's tail
            const Bytes& other = random_seed();
            size_t cut = rng.below(n + 1), from = rng.below(other.size() + 1);
            b = b.substr(0, cut) + other.substr(from);
            break;
        }
        case 12:  // truncate
            if (n) b.resize(rng.below(n));
            break;
        case 13:  // break a line anywhere
            b.insert(rng.below(n + 1), rng.one_in(4) ? "\r\n" : "\n");
            break;
        case 14: {  // change the mode
            size_t mode = rng.below(FUZZ_MODE_COUNT);
            if (n && static_cast<unsigned char>(b[0]) < FUZZ_MODE_COUNT)
                b[0] = static_cast<char>(mode);
            else
                b.insert(b.begin(), static_cast<char>(mode));
            break;
        }
        default: {  // insert a random byte
            b.insert(b.begin() + static_cast<long>(rng.below(n + 1)), static_cast<char>(rng.below(256)));
            break;
        }
        }
        if (b.size() > max_len) b.resize(max_len);
    }

    Bytes mutate(Bytes b) {
        size_t times = 1 + rng.below(rng.one_in(4) ? 16 : 4);
        for (size_t i = 0; i < times; ++i) mutate_once(b);
        return b;
    }
};

// ---- Seeds ----

static bool has_extension(const std::string& name, const char* ext) {
    size_t n = std::strlen(ext);
    return name.size() > n && strcasecmp(name.c_str() + name.size() - n, ext) == 0;
}

static bool read_whole(const std::string& path, Bytes* bytes) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    bytes->assign(std::istreambuf_iterator<char>(f), {});
    return true;
}

// Sources (.s .ui .si) become seeds, with the mode byte their extension asks for; include
// files (.inc) are placed in the scratch folder under their own names. Sorted, so that the
// seed numbering does not depend on the directory order.
static void load_seeds(const std::string& path, std::vector<Bytes>* seeds, std::vector<FuzzFile>* files) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        std::vector<std::string> names;
        if (DIR* d = opendir(path.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.') names.push_back(e->d_name);
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) load_seeds(path + "/" + n, seeds, files);
        return;
    }
    Bytes bytes;
    if (!read_whole(path, &bytes)) return;
    std::string name = path.substr(path.rfind('/') + 1);
    if (has_extension(name, ".inc")) {
        for (const FuzzFile& f : *files)
            if (f.name == name) return;
        files->push_back({name, bytes});
        return;
    }
    if (!has_extension(name, ".s") && !has_extension(name, ".ui") && !has_extension(name, ".si")) return;
    int mode = fuzz_mode_for_name(name);
    if (mode != 0 || (!bytes.empty() && static_cast<unsigned char>(bytes[0]) < FUZZ_MODE_COUNT))
        bytes.insert(bytes.begin(), static_cast<char>(mode));
    seeds->push_back(bytes);
}

// ---- Reporting a fault ----

// The scratch folder's path, kept where the last words can still read it after static
// destructors have run (LeakSanitizer's report at exit comes after them).
static char last_words_dir[4096];

static void print_last_words() {
    std::fprintf(stderr, "fuzz: the input of the failing run is %s/current.input\n", last_words_dir);
    std::fprintf(stderr, "fuzz: replay it with: ardc_fuzz --replay %s/current.input\n", last_words_dir);
}

#ifdef FUZZ_ASAN
static void on_death() { print_last_words(); }
#endif

static void on_alarm(int) {
    static const char text[] = "fuzz: the run did not end within its time limit (a hang)\n";
    ssize_t ignored = write(2, text, sizeof text - 1);
    (void)ignored;
    print_last_words();
    signal(SIGABRT, SIG_DFL);
    abort();
}

#ifndef FUZZ_ASAN
static void on_crash_signal(int sig) {
    std::fprintf(stderr, "fuzz: the run died of signal %d\n", sig);
    print_last_words();
    signal(sig, SIG_DFL);
    raise(sig);
}
#endif

static void install_fault_reporting() {
#ifdef FUZZ_ASAN
    __sanitizer_set_death_callback(on_death);
#else
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(sig, on_crash_signal);
#endif
    signal(SIGALRM, on_alarm);
    signal(SIGPROF, on_alarm);
}

static void save_input(const std::string& dir, const char* what, uint64_t number, const Bytes& input,
                       bool say = true) {
    if (dir.empty()) return;
    mkdir(dir.c_str(), 0755);
    std::string path = dir + "/" + what + "-" + std::to_string(number) + ".input";
    std::ofstream(path, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));
    if (say) std::fprintf(stderr, "fuzz: saved as %s\n", path.c_str());
}

static bool fork_each_run;   // --fork: every run in a child process (exact leak checks)

// One run. In a child process the rules are checked there; its verdict comes back as a
// fault text, with the console already printed on standard error.
static FuzzResult run_one(const Bytes& input, unsigned timeout) {
    const uint8_t* data = reinterpret_cast<const uint8_t*>(input.data());
    if (!fork_each_run) {
        fuzz_set_time_limit(timeout);
        FuzzResult r = fuzz_compile(data, input.size());
        fuzz_set_time_limit(0);
        return r;
    }
    FuzzForked f = fuzz_compile_forked(data, input.size(), timeout);
    FuzzResult r;
    r.mode = input.empty() || static_cast<unsigned char>(input[0]) >= FUZZ_MODE_COUNT ? 0 : input[0];
    r.exit_code = f.exit_code;
    r.wrote_compiled = false;
    switch (f.outcome) {
    case FUZZ_FORK_ENDED: break;
    case FUZZ_FORK_RULE: r.fault = "a rule was broken (see above)"; break;
    case FUZZ_FORK_LEAKED: r.fault = "memory leaked (see the report above)"; break;
    case FUZZ_FORK_HUNG: r.fault = "the run did not end within its time limit (a hang)"; break;
    case FUZZ_FORK_FAILED: r.fault = "no child process could be started"; break;
    case FUZZ_FORK_CRASHED:
        r.fault = f.signal ? "the run died of signal " + std::to_string(f.signal)
                           : "the run ended with exit status " + std::to_string(f.exit_code);
        break;
    }
    return r;
}

// The end of the program. After runs in this process it skips LeakSanitizer's check at exit:
// a run that ends on a fatal error jumps back from the exit hook over the compiler's stack,
// and the blocks only that stack held would be reported as leaks that the real program,
// which exits from there, does not have. --fork checks leaks exactly.
extern "C" int __llvm_profile_write_file() __attribute__((weak));

static int finish(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    // A build for a coverage report writes its counts here, since _exit skips that too.
    if (__llvm_profile_write_file) __llvm_profile_write_file();
    if (!fork_each_run) _exit(status);
    return status;
}

// Runs the input again right after itself: a second run that differs from the first shows a
// record that a module does not reset (the first run followed another input) or a result
// that depends on memory never written. Debugger information and installed interfaces hold
// file times and the current time, so their files are not compared.
static void compare_rerun(const Bytes& input, unsigned timeout, FuzzResult* first) {
    FuzzResult second = run_one(input, timeout);
    if (!second.fault.empty()) {
        first->fault = "the second run of the input: " + second.fault;
        return;
    }
    bool dated = first->mode == 1 || first->mode == 4;
    if (second.exit_code != first->exit_code)
        first->fault = "a second run of the input ends with exit code " + std::to_string(second.exit_code) +
                       ", the first with " + std::to_string(first->exit_code);
    else if (second.output != first->output)
        first->fault = "a second run of the input prints something else:\n" + second.output;
    else if (!dated && second.compiled != first->compiled)
        first->fault = "a second run of the input writes another f.mac";
}

constexpr uint64_t MIN_RUNS_FOR_SANITY = 100;   // sessions this long must see both outcomes

// ---- Modes of the program ----

static void write_corpus(const std::string& dir, const std::vector<Bytes>& seeds) {
    mkdir(dir.c_str(), 0755);
    for (size_t i = 0; i < seeds.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/seed-%04zu", i);
        std::ofstream(dir + name, std::ios::binary)
            .write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
    }
}

// A libFuzzer dictionary: one quoted word a line, with \\, \" and bytes outside 32..126 escaped.
static void write_dict(const std::string& path, const std::vector<std::string>& words) {
    std::ofstream f(path);
    for (const std::string& w : words) {
        f << '"';
        for (unsigned char c : w) {
            if (c == '"' || c == '\\') f << '\\' << c;
            else if (c >= 32 && c < 127) f << c;
            else {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\x%02X", c);
                f << esc;
            }
        }
        f << "\"\n";
    }
}

// Inputs to replay, read before the scratch folder is entered: a source (.s .ui .si) runs in
// the mode its extension asks for, any other file is a saved input with its mode byte.
static bool read_replay_inputs(const std::vector<std::string>& paths, std::vector<Bytes>* inputs) {
    for (const std::string& p : paths) {
        Bytes input;
        if (!read_whole(p, &input)) {
            std::fprintf(stderr, "fuzz: cannot read %s\n", p.c_str());
            return false;
        }
        if (has_extension(p, ".s") || has_extension(p, ".ui") || has_extension(p, ".si"))
            input.insert(input.begin(), static_cast<char>(fuzz_mode_for_name(p)));
        inputs->push_back(input);
    }
    return true;
}

static int replay(const std::vector<std::string>& paths, const std::vector<Bytes>& inputs,
                  unsigned timeout) {
    int faults = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        FuzzResult r = run_one(inputs[i], timeout);
        std::printf("== %s: mode %d (%s), exit code %d%s\n", paths[i].c_str(), r.mode,
                    fuzz_modes[r.mode].source, r.exit_code, r.wrote_compiled ? ", f.mac written" : "");
        std::fwrite(r.output.data(), 1, r.output.size(), stdout);
        if (!r.fault.empty()) {
            std::printf("FAULT: %s\n", r.fault.c_str());
            ++faults;
        }
    }
    return faults ? 1 : 0;
}

static const char usage[] =
    "usage: ardc_fuzz --seeds PATH... [options]      mutate the seeds and compile each result\n"
    "       ardc_fuzz --replay FILE...               compile saved inputs once each\n"
    "options:\n"
    "  --runs N          inputs to run (default 10000; 0: no limit)\n"
    "  --time SEC        stop after this many seconds (default: no limit)\n"
    "  --seed S          the generator's seed (default 1)\n"
    "  --max-len N       longest input in bytes (default 65536)\n"
    "  --timeout SEC     a run that uses this much processor time (or ten times as much\n"
    "                    wall-clock time) is a hang (default 10)\n"
    "  --faults DIR      save inputs that break a rule there and go on (default: stop)\n"
    "  --scratch DIR     make the scratch folder under DIR (default $TMPDIR, /dev/shm or /tmp)\n"
    "  --corpus-out DIR  write the seeds as a libFuzzer corpus and stop\n"
    "  --dict-out FILE   write the language's words as a libFuzzer dictionary and stop\n"
    "  --inputs-out DIR  also write every input run there, as run-N.input\n"
    "  --fork            run every input in a child process that ends as the program does,\n"
    "                    so that LeakSanitizer checks it (slower; in-process runs cannot\n"
    "                    check leaks: a fatal error leaves blocks on the abandoned stack)\n"
    "  --twice N         run every Nth input a second time right after the first and compare\n"
    "                    the exit code, console and compiled file (default 4; 0: never)\n"
    "  --quiet           no progress lines\n"
    "An input whose first byte is below 7 runs in that mode (see fuzz_run.cpp): 0 .s, 1 .s -m -v,\n"
    "2 .si, 3 .ui, 4 .ui -s, 5 .si -c, 6 .s -d...; any other input runs whole as a .s source.\n";

int main(int argc, char** argv) {
    std::vector<std::string> seed_paths, replay_paths;
    uint64_t runs = 10000, seed = 1;
    double time_limit = 0;
    size_t max_len = 65536;
    unsigned timeout = 10;
    std::string faults_dir, scratch_parent, corpus_out, dict_out, inputs_out;
    bool quiet = false;
    uint64_t twice = 4;
    std::vector<std::string>* list = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fputs(usage, stderr);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seeds") list = &seed_paths;
        else if (a == "--replay") list = &replay_paths;
        else if (a == "--runs") runs = std::strtoull(value().c_str(), nullptr, 10), list = nullptr;
        else if (a == "--time") time_limit = std::atof(value().c_str()), list = nullptr;
        else if (a == "--seed") seed = std::strtoull(value().c_str(), nullptr, 10), list = nullptr;
        else if (a == "--max-len") max_len = std::strtoull(value().c_str(), nullptr, 10), list = nullptr;
        else if (a == "--timeout") timeout = static_cast<unsigned>(std::atoi(value().c_str())), list = nullptr;
        else if (a == "--faults") faults_dir = value(), list = nullptr;
        else if (a == "--scratch") scratch_parent = value(), list = nullptr;
        else if (a == "--corpus-out") corpus_out = value(), list = nullptr;
        else if (a == "--dict-out") dict_out = value(), list = nullptr;
        else if (a == "--inputs-out") inputs_out = value(), list = nullptr;
        else if (a == "--quiet") quiet = true, list = nullptr;
        else if (a == "--fork") fork_each_run = true, list = nullptr;
        else if (a == "--twice") twice = std::strtoull(value().c_str(), nullptr, 10), list = nullptr;
        else if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        } else if (list && a[0] != '-') list->push_back(a);
        else {
            std::fprintf(stderr, "ardc_fuzz: unknown argument '%s'\n%s", a.c_str(), usage);
            return 2;
        }
    }
    std::vector<Bytes> seeds;
    std::vector<FuzzFile> files = fuzz_fixed_files();
    for (const std::string& p : seed_paths) load_seeds(p, &seeds, &files);
    std::vector<std::string> words = language_words();
    if (!dict_out.empty() || !corpus_out.empty()) {
        if (!dict_out.empty()) write_dict(dict_out, words);
        if (!corpus_out.empty()) write_corpus(corpus_out, seeds);
        return 0;
    }
    std::vector<Bytes> replay_inputs;
    if (!read_replay_inputs(replay_paths, &replay_inputs)) return 2;
    if (!fuzz_setup(scratch_parent, files)) return 2;
    std::snprintf(last_words_dir, sizeof last_words_dir, "%s", fuzz_scratch_dir().c_str());
    install_fault_reporting();
    if (!replay_paths.empty()) {
        int rc = replay(replay_paths, replay_inputs, timeout);
        fuzz_teardown();
        return finish(rc);
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "ardc_fuzz: no seed sources (.s, .ui, .si) found\n%s", usage);
        return 2;
    }
    std::fprintf(stderr, "fuzz: %zu seeds, %zu words, seed %llu, scratch %s\n", seeds.size(),
                 words.size(), static_cast<unsigned long long>(seed), fuzz_scratch_dir().c_str());

    Mutator m = {{seed * 0x9E3779B97F4A7C15ull + 1}, words, &seeds, max_len};
    std::vector<Bytes> pool;              // inputs that compiled: bases for further mutation
    constexpr size_t POOL_SIZE = 2000;
    std::map<int, uint64_t> exit_counts;
    uint64_t faults = 0, done = 0;
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The seeds themselves run first, each once.
    for (uint64_t i = 0; runs == 0 || i < runs; ++i) {
        if (time_limit > 0 && elapsed() > time_limit) break;
        Bytes input;
        if (i < seeds.size()) input = seeds[i];
        else if (!pool.empty() && m.rng.one_in(3)) input = m.mutate(pool[m.rng.below(pool.size())]);
        else input = m.mutate(m.random_seed());
        if (!inputs_out.empty()) save_input(inputs_out, "run", i, input, false);
        FuzzResult r = run_one(input, timeout);
        if (r.fault.empty() && twice > 0 && i % twice == 0 && !fork_each_run) compare_rerun(input, timeout, &r);
        ++done;
        ++exit_counts[r.exit_code];
        if (!r.fault.empty()) {
            ++faults;
            std::fprintf(stderr, "fuzz: run %llu: %s\n", static_cast<unsigned long long>(i),
                         r.fault.c_str());
            if (faults_dir.empty()) {
                std::fwrite(r.output.data(), 1, r.output.size(), stderr);
                print_last_words();
                return finish(1);
            }
            save_input(faults_dir, "fault", i, input);
            continue;
        }
        if (r.exit_code <= 1 && i >= seeds.size()) {
            if (pool.size() < POOL_SIZE) pool.push_back(input);
            else pool[m.rng.below(POOL_SIZE)] = input;
        }
        if (!quiet && (i + 1) % 10000 == 0)
            std::fprintf(stderr, "fuzz: %llu runs, %.0f s, %llu faults, pool %zu\n",
                         static_cast<unsigned long long>(i + 1), elapsed(),
                         static_cast<unsigned long long>(faults), pool.size());
    }
    std::fprintf(stderr, "fuzz: %llu runs in %.1f s, %llu faults; exit codes:", static_cast<unsigned long long>(done),
                 elapsed(), static_cast<unsigned long long>(faults));
    for (auto& [code, count] : exit_counts) std::fprintf(stderr, " %d: %llu", code, static_cast<unsigned long long>(count));
    std::fprintf(stderr, "\n");
    fuzz_teardown();
    // Seeds that compile and mutants that fail both come up in any real session: a session
    // where one of them never does is not compiling what it thinks it is.
    if (done >= MIN_RUNS_FOR_SANITY && (exit_counts[0] == 0 || exit_counts[2] == 0)) {
        std::fprintf(stderr, "fuzz: no run %s: the inputs do not reach the compiler as meant\n",
                     exit_counts[0] == 0 ? "compiled without a message" : "reported an error");
        return finish(1);
    }
    return finish(faults ? 1 : 0);
}
