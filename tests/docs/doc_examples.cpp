// The example checker of the documentation: every fenced `ardel` block of a Markdown page
// is compiled by the real compiler as a whole source, every `ardel-fragment` block as the
// body of a procedure (`proc Main()` before it, `end` after it). An example passes when the
// compiler reports exactly the messages its comments name and nothing else: no note, no
// warning, no error that is not written beside the line that draws it. A comment
//
//     i = "text"      // Error   2302: type mismatch error
//
// names a message of that class and code reported on that line with that text (several
// such comments may follow one another on a line). The exit code must be the one those
// messages give (0 when there are none). Blanks at the end of a text are not compared.
//
// Words after the language name of a fence: `name=FILE` compiles the block as FILE (its
// extension gives the kind of source, `.s` by default); `include=FILE` does not compile the
// block but writes it as FILE beside every later example of the same page, for `#include`.
//
// usage: doc_examples --compiler ARDC32 --scratch DIR PAGE.md...
// Prints one line per failing example and "N passed, N failed"; exit status 0 when every
// example passed, 1 otherwise, 2 for a usage or system error.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Expected {
    int line;          // in the compiled file
    std::string code;  // "Error   2302": class name and code as printed
    std::string text;
};

struct Example {
    std::string page;
    int page_line;     // of the opening fence
    bool fragment;
    std::string name = "example.s";
    std::string include;  // non-empty: a file for later examples, not compiled
    std::string text;
};

struct Message {
    std::string file;
    int line;
    std::string code;
    std::string text;
};

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

std::vector<std::string> split_words(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool read_page(const std::string& path, std::vector<Example>* examples, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot read";
        return false;
    }
    std::string line;
    int number = 0;
    Example* open = nullptr;
    bool other_fence = false;
    while (std::getline(in, line)) {
        number++;
        if (open) {
            if (starts_with(line, "```")) open = nullptr;
            else open->text += line + "\n";
            continue;
        }
        if (!starts_with(line, "```")) continue;
        if (other_fence) {
            other_fence = false;
            continue;
        }
        std::vector<std::string> words = split_words(line.substr(3));
        if (words.empty() || (words[0] != "ardel" && words[0] != "ardel-fragment")) {
            other_fence = true;
            continue;
        }
        Example e;
        e.page = path;
        e.page_line = number;
        e.fragment = words[0] == "ardel-fragment";
        for (size_t i = 1; i < words.size(); i++) {
            if (starts_with(words[i], "name=")) e.name = words[i].substr(5);
            else if (starts_with(words[i], "include=")) e.include = words[i].substr(8);
            else {
                *error = path + ":" + std::to_string(number) + ": unknown fence word '" + words[i] + "'";
                return false;
            }
        }
        examples->push_back(e);
        open = &examples->back();
    }
    if (open || other_fence) {
        *error = path + ": a fenced block is not closed";
        return false;
    }
    return true;
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

// The message comments of one source line: "// Error   2302: text", possibly several.
void read_expectations(const std::string& line, int line_number, std::vector<Expected>* out) {
    static const char* classes[] = {"Note", "Warning", "Error"};
    size_t at = line.find("//");
    while (at != std::string::npos) {
        size_t p = at + 2;
        while (p < line.size() && line[p] == ' ') p++;
        size_t next = line.find(" //", p);
        std::string part = line.substr(p, next == std::string::npos ? std::string::npos : next - p);
        for (int c = 0; c < 3; c++) {
            std::string word = classes[c];
            if (!starts_with(part, word)) continue;
            size_t q = word.size();
            while (q < part.size() && part[q] == ' ') q++;
            if (q + 5 > part.size() || part.compare(q + 4, 2, ": ") != 0) break;
            std::string digits = part.substr(q, 4);
            if (digits.find_first_not_of("0123456789") != std::string::npos) break;
            std::string code = word;
            code.resize(8, ' ');
            out->push_back({line_number, code + digits, trimmed(part.substr(q + 6))});
        }
        at = next == std::string::npos ? next : next + 1;
    }
}

// The message lines of the compiler's output: class (8 characters), code (4 digits), a
// blank, the position " (L,C)" in 12 characters, the text; "File: NAME" names the file of later lines.
std::vector<Message> read_messages(const std::string& output, const std::string& main_file) {
    std::vector<Message> messages;
    std::string file = main_file;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (starts_with(line, "File: ")) {
            file = line.substr(6);
            continue;
        }
        if (line.size() < 25 || !(starts_with(line, "Note    ") || starts_with(line, "Warning ") ||
                                  starts_with(line, "Error   ")))
            continue;
        std::string position = line.substr(13, 12);
        int l = 0, c = 0;
        if (std::sscanf(position.c_str(), " (%d,%d)", &l, &c) != 2) continue;
        messages.push_back({file, l, line.substr(0, 12), trimmed(line.substr(25))});
    }
    return messages;
}

int worst_exit(const std::vector<Expected>& expected) {
    int worst = 0;
    for (const Expected& e : expected) worst = std::max(worst, e.code[8] - '0');
    return worst;
}

bool write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the compiler in `dir` on `name`, standard output into `dir`/output.txt.
int run_compiler(const std::string& compiler, const std::string& dir, const std::string& name,
                 std::string* output) {
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        int out = open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        alarm(60);
        execl(compiler.c_str(), compiler.c_str(), "-q", name.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    *output = read_file(dir + "/output.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Includes {
    std::vector<std::pair<std::string, std::string>> files;  // name, text
};

// Compiles one example; returns an empty text when it passed, else what went wrong.
std::string check_example(const Example& e, const Includes& includes, const std::string& compiler,
                          const std::string& dir) {
    std::string source = e.fragment ? "proc Main()\n" + e.text + "end\n" : e.text;
    int first_line = e.fragment ? 2 : 1;
    std::vector<Expected> expected;
    std::istringstream lines(e.text);
    int n = first_line;
    for (std::string line; std::getline(lines, line); n++) read_expectations(line, n, &expected);

    for (const auto& [name, text] : includes.files)
        if (!write_file(dir + "/" + name, text)) return "cannot write " + dir + "/" + name;
    if (!write_file(dir + "/" + e.name, source)) return "cannot write " + dir + "/" + e.name;
    std::string output;
    int status = run_compiler(compiler, dir, e.name, &output);
    if (status < 0 || status == 127) return "the compiler did not run to its end\n" + output;

    std::vector<Message> got = read_messages(output, e.name);
    std::string problems;
    std::vector<bool> used(got.size(), false);
    for (const Expected& x : expected) {
        bool found = false;
        for (size_t i = 0; i < got.size() && !found; i++) {
            if (used[i] || got[i].file != e.name || got[i].line != x.line || got[i].code != x.code ||
                got[i].text != x.text)
                continue;
            used[i] = found = true;
        }
        if (!found)
            problems += "  expected on line " + std::to_string(x.line - first_line + 1) + ": " + x.code + ": " +
                        x.text + "\n";
    }
    for (size_t i = 0; i < got.size(); i++)
        if (!used[i])
            problems += "  not expected: " + got[i].code + " on line " +
                        std::to_string(got[i].line - first_line + 1) +
                        (got[i].file != e.name ? " of " + got[i].file : "") + ": " + got[i].text + "\n";
    if (problems.empty() && status != worst_exit(expected))
        problems += "  exit code " + std::to_string(status) + ", expected " + std::to_string(worst_exit(expected)) +
                    "\n";
    if (problems.empty()) return "";
    return problems + "  compiler output:\n" + output;
}

void remove_files(const std::string& dir) {
    std::string command = "rm -rf '" + dir + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "doc_examples: cannot remove %s\n", dir.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::string compiler, scratch;
    std::vector<std::string> pages;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if ((a == "--compiler" || a == "--scratch") && i + 1 < argc) {
            (a == "--compiler" ? compiler : scratch) = argv[++i];
        } else if (starts_with(a, "-")) {
            std::fprintf(stderr, "doc_examples: unknown option '%s'\n", a.c_str());
            return 2;
        } else {
            pages.push_back(a);
        }
    }
    if (compiler.empty() || scratch.empty() || pages.empty() || scratch.find('\'') != std::string::npos) {
        std::fprintf(stderr, "usage: doc_examples --compiler ARDC32 --scratch DIR PAGE.md...\n");
        return 2;
    }
    char* absolute = realpath(compiler.c_str(), nullptr);  // the compiler runs in the scratch folder
    if (!absolute) {
        std::fprintf(stderr, "doc_examples: no compiler at %s\n", compiler.c_str());
        return 2;
    }
    compiler = absolute;
    std::free(absolute);
    int passed = 0, failed = 0;
    for (const std::string& page : pages) {
        std::vector<Example> examples;
        std::string error;
        if (!read_page(page, &examples, &error)) {
            std::fprintf(stderr, "doc_examples: %s\n", error.c_str());
            return 2;
        }
        Includes includes;
        int compiled = 0;
        for (const Example& e : examples) {
            if (!e.include.empty()) {
                includes.files.push_back({e.include, e.text});
                continue;
            }
            remove_files(scratch);
            if (mkdir(scratch.c_str(), 0755) != 0) {
                std::fprintf(stderr, "doc_examples: cannot make %s\n", scratch.c_str());
                return 2;
            }
            std::string problem = check_example(e, includes, compiler, scratch);
            compiled++;
            if (problem.empty()) {
                passed++;
            } else {
                failed++;
                std::printf("FAILED %s:%d\n%s", page.c_str(), e.page_line, problem.c_str());
            }
        }
        if (compiled == 0) {
            std::printf("FAILED %s: no example to compile\n", page.c_str());
            failed++;
        }
    }
    remove_files(scratch);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
