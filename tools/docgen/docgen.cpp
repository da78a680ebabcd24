// The docgen command line: options are read first (an argument starting with "-" is always
// an option, "--" ends them), then page names. Pages go to standard output, or into a folder
// as NAME.md, or are compared with the files there.
#include "docgen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pages.h"

namespace {

// Turns the arguments into an Options record, then prints one page, writes pages to a folder or
// compares them with the files there. parse settles the usage errors first, so docgen_run relies
// on its result: outside help and list, a run without a folder holds exactly one generated page.
// In the folder modes both kinds of page end in the same finish step, but a hand-written page is
// first read from that folder and has its blocks filled. A page that fails sets the exit code to 1
// and the remaining pages are still handled.
const char usage[] =
    "usage: docgen [options] [PAGE...]\n"
    "Renders the reference pages of docs/ from the compiler's tables.\n"
    "\n"
    "  PAGE                  commands, messages, keys, constants or settings; all of them\n"
    "                        when none is named. language (written by hand) has its generated\n"
    "                        blocks filled with -o and checked with --check\n"
    "  -o, --output-dir DIR  write each page to DIR/PAGE.md (without it, the one page named\n"
    "                        goes to standard output)\n"
    "  --check DIR           compare each page with DIR/PAGE.md and name the ones that differ\n"
    "  --list                print the page names, one per line\n"
    "  -h, --help            print this text\n"
    "\n"
    "exit status: 0 done, 1 a page differs or cannot be written, 2 a usage error\n";

// The two folder pointers point into argv and are null when their option was not given. Giving
// both is refused, except with help or list, which return before that check.
struct Options {
    const char* output_dir = nullptr;
    const char* check_dir = nullptr;
    bool list = false;
    bool help = false;
    std::vector<DocPage> pages;
    std::vector<std::string> hand_written;  // pages whose generated blocks are filled
    bool all = false;                       // no page was named
};

bool is_hand_written(const std::string& name) {
    for (const char* h : PAGES_HAND_WRITTEN)
        if (name == h) return true;
    return false;
}

int usage_error(std::FILE* err, const std::string& text) {
    std::fprintf(err, "docgen: %s\n(docgen --help shows the usage)\n", text.c_str());
    return 2;
}

// Reads the arguments into *o; returns 0, or the exit code of a usage error.
int parse(int argc, char** argv, Options* o, std::FILE* err) {
    // Shared by both loops: the first leaves it on the first page name, so an option written after
    // a page name is taken as a page name.
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; i++) {
        std::string a = argv[i];
        if (a == "--") {
            // The break skips the loop's own increment, so "--" must be stepped over here or it
            // would be read as a page name.
            i++;
            break;
        }
        if (a == "-h" || a == "--help") {
            o->help = true;
        } else if (a == "--list") {
            o->list = true;
        } else if (a == "-o" || a == "--output-dir" || a == "--check") {
            if (i + 1 >= argc) return usage_error(err, "option '" + a + "' needs a folder");
            (a == "--check" ? o->check_dir : o->output_dir) = argv[++i];
        } else {
            return usage_error(err, "unknown option '" + a + "'");
        }
    }
    // Must be taken before the next loop moves i up to argc.
    o->all = i == argc;
    for (; i < argc; i++) {
        int page = pages_find(argv[i]);
        // Tested before the result of pages_find, so a hand-written name is accepted whatever that
        // lookup returned.
        if (is_hand_written(argv[i])) o->hand_written.push_back(argv[i]);
        else if (page == PAGE_NOT_FOUND) return usage_error(err, std::string("no page named '") + argv[i] + "'");
        else o->pages.push_back(DocPage(page));
    }
    // Help and list need no folder or page, so they leave before the checks on combinations. Page
    // names have been checked by now, so a wrong one still fails.
    if (o->help || o->list) return 0;
    if (o->output_dir && o->check_dir) return usage_error(err, "give either --output-dir or --check");
    bool to_folder = o->output_dir || o->check_dir;
    if (!to_folder && !o->hand_written.empty())
        return usage_error(err, "the page '" + o->hand_written[0] +
                                    "' is written by hand: give --output-dir or --check to fill its blocks");
    // This guarantees that pages[0] exists when printing. With no name given the count is 0, so a
    // bare "docgen" ends here too.
    if (!to_folder && o->pages.size() != 1)
        return usage_error(err, "name one page to print, or give --output-dir or --check");
    if (o->all) {
        for (int p = 0; p < PAGE_COUNT; p++) o->pages.push_back(DocPage(p));
        for (const char* h : PAGES_HAND_WRITTEN) {  // those the folder holds
            // A run without a folder and without names was refused above, so one of the two
            // pointers is set here.
            std::string path = std::string(o->output_dir ? o->output_dir : o->check_dir) + "/" + h + ".md";
            // Opened only to see whether it exists. A missing page is skipped silently here,
            // whereas one named on the command line is reported as unreadable later.
            std::FILE* f = std::fopen(path.c_str(), "rb");
            if (f) {
                std::fclose(f);
                o->hand_written.push_back(h);
            }
        }
    }
    return 0;
}

std::string path_of(const char* dir, const std::string& name) { return std::string(dir) + "/" + name + ".md"; }

// Appends to *text, so callers pass an empty string. Binary mode keeps the bytes as they are for
// the exact comparison.
bool read_file(const std::string& path, std::string* text) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text->append(buffer, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Writes through a work file beside the page, so a failed write leaves the old page.
bool write_file(const std::string& path, const std::string& text) {
    std::string work = path + ".new";
    std::FILE* f = std::fopen(work.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so that it runs even after a short write. Buffered data may fail only at
    // this point, so its result counts as well.
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(work.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(work.c_str());
    return ok;
}

}  // namespace

int docgen_run(int argc, char** argv, std::FILE* out, std::FILE* err) {
    Options o;
    if (int rc = parse(argc, argv, &o, err)) return rc;
    if (o.help) {
        std::fputs(usage, out);
        return 0;
    }
    if (o.list) {
        for (int p = 0; p < PAGE_COUNT; p++) std::fprintf(out, "%s\n", pages_name(DocPage(p)));
        return 0;
    }
    if (!o.output_dir && !o.check_dir) {
        std::string text = pages_render(o.pages[0]);
        // The flush brings out write errors that would otherwise stay hidden in the stream's
        // buffer.
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
            std::fprintf(err, "docgen: cannot write the page: %s\n", std::strerror(errno));
            return 1;
        }
        return 0;
    }
    const char* dir = o.check_dir ? o.check_dir : o.output_dir;
    int rc = 0;
    // Captures by reference, so a failure in any call changes the rc returned at the end.
    auto finish = [&](const std::string& name, const std::string& text) {
        std::string path = path_of(dir, name);
        if (o.check_dir) {
            std::string committed;
            // A page that cannot be read counts as out of date, just like one that differs.
            if (!read_file(path, &committed) || committed != text) {
                std::fprintf(err, "docgen: %s is not up to date (run: docgen -o %s %s)\n", path.c_str(), dir,
                             name.c_str());
                rc = 1;
            }
        } else if (!write_file(path, text)) {
            std::fprintf(err, "docgen: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
            rc = 1;
        }
    };
    for (DocPage page : o.pages) finish(pages_name(page), pages_render(page));
    for (const std::string& name : o.hand_written) {
        std::string text, filled, error;
        std::string path = path_of(dir, name);
        if (!read_file(path, &text)) {
            std::fprintf(err, "docgen: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
            rc = 1;
        } else if (!pages_fill_blocks(text, &filled, &error)) {
            std::fprintf(err, "docgen: %s: %s\n", path.c_str(), error.c_str());
            rc = 1;
        } else if (filled != text || o.check_dir) {
            // When writing, a page whose blocks are already current is left untouched. With
            // --check it always gets here, and finish compares the filled text with the file.
            finish(name, filled);
        }
    }
    return rc;
}
