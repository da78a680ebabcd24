// Golden-test runner: runs the compiler on each case in a fresh scratch folder and checks its
// exit code, console output and every file it writes, removes or leaves alone against the
// expectations written beside the case (the format is in tests/golden/README.md).
// A test tool, not part of the compiler: it talks to POSIX directly.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// Turns the paths on the command line into Case records, then carries each record from its markers
// to a verdict. The markers fill the record, mistakes in the case itself end it before anything
// runs, and otherwise a scratch folder is prepared, the program is run in it, and the folder is
// compared with a snapshot taken just before the run. Failures collect as text in a Report; an
// empty text means a pass, except for the runner's self-tests, where the wanted failure must
// appear. The global opts is filled by main before the first case and read from then on.
extern char** environ;

namespace {

using Bytes = std::string;  // file and console contents, byte for byte

const int DEFAULT_TIMEOUT = 10;          // seconds a case may run before it is killed
const int LEFTOVER_GRACE_MS = 2000;      // output held open after the compiler ended
const size_t OUTPUT_LIMIT = 16 << 20;    // console bytes kept before a runaway program is killed
const int SKIP_EXIT_CODE = 77;           // every case given was skipped (none failed)
const size_t DIFF_CELL_LIMIT = 4000000;  // past this many LCS cells the diff is positional
const int DIFF_CONTEXT = 3;              // unchanged lines shown around a change
const int DIFF_LINE_LIMIT = 200;         // diff lines shown before the rest is elided
const char* DEFAULT_MTIME = "2000-01-01 00:00:00";  // every copied file gets it (UTC)

// ---- Small helpers ----

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The buffer cuts a result at 4095 bytes, so callers append text of unknown length, such as a diff
// line, outside the call instead of passing it through %s.
std::string format(const char* fmt, ...) {
    char buf[4096];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool ends_with(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Strips blanks and tabs at both ends; text made of nothing else becomes empty. Line ends are not
// stripped, as parse_markers has already taken them off.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string path_join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a.back() == '/' ? a + b : a + "/" + b;
}

std::string base_name(const std::string& p) {
    size_t s = p.find_last_of('/');
    return s == std::string::npos ? p : p.substr(s + 1);
}

// Gives "." for a name without a slash and "/" for an entry of the root. Both are fixed points, so
// a loop that climbs with this function has to stop on them, as snippets_dir does.
std::string dir_name(const std::string& p) {
    size_t s = p.find_last_of('/');
    if (s == std::string::npos) return ".";
    return s == 0 ? "/" : p.substr(0, s);
}

// A dot counts only after the last slash: "a/b.s" becomes "a/b", while "a.d/b" stays whole,
// because its dot belongs to a folder.
std::string strip_ext(const std::string& p) {
    size_t dot = p.find_last_of('.');
    size_t slash = p.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return p;
    return p.substr(0, dot);
}

// Resolves links and relative parts through realpath, which needs the path to exist; an empty
// result therefore means it could not be resolved. realpath allocates the result, so it is freed
// here after copying.
std::string absolute_path(const std::string& p) {
    char* r = realpath(p.c_str(), nullptr);
    if (!r) return "";
    std::string s = r;
    free(r);
    return s;
}

bool is_dir(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// When the file cannot be opened, `out` keeps its old contents; check_stdout relies on that to go
// on expecting empty output when there is no .out file. After a read error `out` holds the bytes
// read so far and the result is false.
bool read_file(const std::string& path, Bytes& out) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fd);
            return n == 0;
        }
        out.append(buf, size_t(n));
    }
}

// Loops because write may take only part of the bytes. A signal that interrupts it is retried; any
// other error gives false with part of the data already written.
bool write_all(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Writes a file with exactly the given mode, whatever the runner's umask.
bool write_file(const std::string& path, const Bytes& data, mode_t mode = 0644) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // The mode given to open is reduced by the umask and ignored for a file that already exists,
    // so fchmod sets it for certain.
    bool ok = fchmod(fd, mode) == 0 && write_all(fd, data.data(), data.size());
    // close comes first in the condition so that the descriptor is released even when the write
    // failed; an error that close reports also counts as a failure.
    return close(fd) == 0 && ok;
}

// Creates every missing directory of a relative path below root.
bool make_parents(const std::string& root, const std::string& rel) {
    // Each slash ends one folder: for "a/b/c" this makes root/a and root/a/b, and leaves "c" to
    // the caller. A folder that already exists is accepted, and root itself must exist.
    size_t pos = 0;
    while ((pos = rel.find('/', pos)) != std::string::npos) {
        std::string d = path_join(root, rel.substr(0, pos));
        if (mkdir(d.c_str(), 0755) != 0 && errno != EEXIST) return false;
        pos++;
    }
    return true;
}

// Sorted, because readdir promises no order; case order, snapshots and reports then come out the
// same on each machine. A folder that cannot be opened gives an empty list.
std::vector<std::string> list_dir(const std::string& path) {
    std::vector<std::string> names;
    DIR* d = opendir(path.c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// lstat makes a symbolic link be removed itself instead of being followed out of the tree.
void remove_tree(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        // A case may have taken the permissions off a folder with chmod; without this its entries
        // could be neither listed nor removed.
        chmod(path.c_str(), 0755);
        for (const std::string& n : list_dir(path)) remove_tree(path_join(path, n));
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

// A line as the diff shows it: control bytes and bytes past 126 escaped.
std::string escape_text(const std::string& s) {
    std::string r;
    for (unsigned char c : s) {
        // The backslash is doubled so that an escape in the diff cannot be mistaken for the same
        // characters in the file: a tab shows as \t, a backslash followed by t as \\t.
        if (c == '\\') r += "\\\\";
        else if (c == '\r') r += "\\r";
        else if (c == '\t') r += "\\t";
        else if (c < 0x20 || c >= 0x7f) r += format("\\x%02x", c);
        else r += char(c);
    }
    return r;
}

// Relative names in markers stay inside the scratch folder.
bool is_safe_name(const std::string& n) {
    if (n.empty() || n[0] == '/') return false;
    size_t pos = 0;
    // The bound is <= so that a trailing slash is seen as an empty last part: for "a/" the second
    // round starts at position 2, finds "" and refuses the name. The same test refuses "a//b".
    while (pos <= n.size()) {
        size_t e = n.find('/', pos);
        if (e == std::string::npos) e = n.size();
        std::string part = n.substr(pos, e - pos);
        if (part.empty() || part == "." || part == "..") return false;
        pos = e + 1;
    }
    return true;
}

// "2024-05-17 08:30:00" read as UTC.
bool parse_time(const std::string& s, time_t& out) {
    struct tm tm {};
    int y, mo, d, h, mi, se;
    char tail;
    // The seventh conversion catches text after the seconds: exactly six conversions means the
    // string ended there, while "08:30:00x" gives seven and is refused.
    if (sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &se, &tail) != 6) return false;
    // struct tm counts years from 1900 and months from 0, so 2024-05 becomes 124 and 4. timegm
    // reads the fields as UTC, whatever the runner's time zone.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = se;
    out = timegm(&tm);
    return true;
}

// The whole string must be a number in the given base: strtol's end pointer has to reach the
// terminator, and errno shows overflow. Leading blanks and a sign are accepted as strtol accepts
// them, so callers check the range themselves.
bool parse_int(const std::string& s, long& out, int base = 10) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = strtol(s.c_str(), &end, base);
    return errno == 0 && *end == 0;
}

// ---- The case record ----

enum FileCheckKind { CHECK_GOLDEN, CHECK_HEX, CHECK_ABSENT, CHECK_MODE };

// One expectation about one file after the run. A file may have a content check (golden, hex or
// absent) and a mode check beside it, but not two different content checks.
struct FileCheck {
    FileCheckKind kind;
    std::string name;       // relative to the scratch folder
    std::vector<int> hex;   // CHECK_HEX: expected bytes, -1 for "??" (any byte)
    unsigned mode = 0;      // CHECK_MODE: permission bits
};

enum SetupKind { SETUP_MKDIR, SETUP_MKFIFO, SETUP_CHMOD, SETUP_TOUCH };

// One change made to the scratch folder before the program starts. The steps run in the order of
// their markers, after the case's files are copied, so a chmod or touch can name a copied file or
// one made by an earlier step.
struct SetupStep {
    SetupKind kind;
    std::string name;
    unsigned mode = 0;      // SETUP_CHMOD
    time_t mtime = 0;       // SETUP_TOUCH
};

// All that is known about one case: make_case sets the paths, parse_markers the rest. Once
// `errors` holds anything, the program is not run and the case is reported with those errors.
struct Case {
    std::string display;    // feature/case, as reports and CTest name it
    std::string feature;    // name of the feature folder
    std::string main_path;  // the file holding the markers
    std::string case_dir;   // folder case: its folder; single-file case: empty
    std::string golden_dir; // <main without extension>.expect
    std::string out_path;   // <main without extension>.out: the whole expected stdout
    bool main_is_test = false;  // a .test description: not copied, no default argument

    // Kept apart from `args` because an "args:" marker with nothing after it is meaningful: it
    // runs the program without arguments, where no marker at all passes the main file's name.
    bool has_args = false;
    std::vector<std::string> args;
    bool has_argv0 = false;
    std::string argv0;
    bool has_stdin = false;
    Bytes stdin_text;
    bool terminal = false;  // stdin and stdout on a pseudo-terminal
    bool standin = false;   // run the harness's stand-in instead of the compiler
    int timeout = DEFAULT_TIMEOUT;
    std::vector<std::pair<std::string, std::string>> env;
    std::vector<SetupStep> setup;

    // Set by the markers for standard output, even when their text is empty. While set, the .out
    // file is not consulted, and having both is a case error.
    bool stdout_markers = false;
    Bytes expected_stdout;
    Bytes expected_stderr;  // from "expect stderr:" markers; none: standard error stays empty
    int expected_exit = 0;
    std::vector<FileCheck> checks;
    std::vector<std::string> runner_must_report;  // harness self-tests: the failure wanted

    std::vector<std::string> errors;  // mistakes in the case itself
};

struct Options {
    std::string compiler;
    std::string standin;
    std::string scratch_base;
    std::string snippets;
    bool update = false;
    bool keep = false;
};

Options opts;

// ---- Reading the markers ----

// Splits an argument text at blanks. 'Single quotes' group, a doubled '' inside them is one
// apostrophe, and '' alone is an empty argument; nothing else is special (backslashes are
// path separators to the compiler).
bool split_args(const std::string& text, std::vector<std::string>& out) {
    std::string cur;
    // `have` tells an empty argument from no argument: an opening quote sets it, so '' yields ""
    // while a run of blanks yields nothing.
    bool have = false, quoted = false;
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (quoted) {
            // Inside quotes a doubled apostrophe adds one and skips the second, so 'it''s ok' x
            // gives the two arguments "it's ok" and "x". A single apostrophe ends the quoting, but
            // not the argument: 'a b'c is one argument, "a bc".
            if (c != '\'') cur += c;
            else if (i + 1 < text.size() && text[i + 1] == '\'') cur += text[i++];
            else quoted = false;
        } else if (c == '\'') {
            quoted = true;
            have = true;
        } else if (c == ' ' || c == '\t') {
            if (have) out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (have) out.push_back(cur);
    // False when a quote was never closed; the text up to there has still been added to `out`.
    return !quoted;
}

// The message line the compiler prints for number n at (line,col): class name, code, position.
std::string message_line(long n, long line, long col, const std::string& text) {
    // The hundreds choose the class and its thousands digit: 5 is a Note printed as 0005, 120 a
    // Warning printed as 1120, 205 an Error printed as 2205.
    int sev = n >= 200 ? 2 : n >= 100 ? 1 : 0;
    static const char* names[] = {"Note    ", "Warning ", "Error   "};
    std::string pos = format(" (%ld,%ld)", line, col);
    // The position is padded so that the text starts in a fixed column: " (3,14)" has 7 characters
    // and gets 5 blanks.
    pos.resize(12, ' ');
    return std::string(names[sev]) + format("%04ld ", sev * 1000 + n) + pos + text;
}

bool parse_hex_bytes(const std::string& text, std::vector<int>& out) {
    std::vector<std::string> words;
    split_args(text, words);
    for (const std::string& w : words) {
        if (w.size() % 2 != 0) return false;
        for (size_t i = 0; i < w.size(); i += 2) {
            std::string pair = w.substr(i, 2);
            if (pair == "??") {
                out.push_back(-1);
                continue;
            }
            long v;
            // Both characters are tested first because strtol would also accept pairs such as "+f"
            // or "-1", and -1 would then pass for the wildcard.
            if (!isxdigit((unsigned char)pair[0]) || !isxdigit((unsigned char)pair[1]) || !parse_int(pair, v, 16))
                return false;
            out.push_back(int(v));
        }
    }
    return true;
}

FileCheck* find_check(Case& c, const std::string& name, FileCheckKind kind) {
    for (FileCheck& f : c.checks)
        if (f.name == name && f.kind == kind) return &f;
    return nullptr;
}

// Text after "keyword:", one blank after the colon dropped; the rest is verbatim.
std::string marker_value(const std::string& rest) {
    // Dropping just one blank lets a marker describe output that starts with blanks: two after the
    // colon mean one expected blank. Blanks at the end are kept too.
    return !rest.empty() && rest[0] == ' ' ? rest.substr(1) : rest;
}

void case_error(Case& c, int line, const std::string& what) {
    c.errors.push_back(format("%s:%d: %s", base_name(c.main_path).c_str(), line, what.c_str()));
}

// The snippets folder: --snippets, else the nearest folder named "snippets" above the case.
std::string snippets_dir(const Case& c) {
    if (!opts.snippets.empty()) return opts.snippets;
    // Climbs from the folder of the main file and stops before the root. When nothing is found,
    // the plain name is returned, so that add_snippet's error message still names a folder.
    for (std::string d = dir_name(c.main_path); d != "/" && d != "."; d = dir_name(d))
        if (is_dir(path_join(d, "snippets"))) return path_join(d, "snippets");
    return "snippets";
}

bool add_snippet(Case& c, int line, const std::string& name) {
    Bytes text;
    std::string dir = snippets_dir(c);
    if (!is_safe_name(name) || !read_file(path_join(dir, name + ".txt"), text)) {
        case_error(c, line, "no snippet " + name + ".txt in " + dir);
        return false;
    }
    // A snippet is added byte for byte, without a line end of its own: the text file must end in
    // one if further expected lines are to follow.
    c.expected_stdout += text;
    return true;
}

// "expect message N at [L,]C: TEXT"; the line defaults to the marker's own line.
void parse_message_marker(Case& c, int line, const std::string& rest) {
    long n, l = line, col;
    size_t at = rest.find(" at ");
    // The colon is looked for after " at ", so a colon in the message text does no harm. In "205
    // at 3,14: a: b" the number is 205, the position "3,14" and the text "a: b".
    size_t colon = rest.find(':', at == std::string::npos ? 0 : at);
    if (at == std::string::npos || colon == std::string::npos || !parse_int(trim(rest.substr(0, at)), n) ||
        n < 0 || n > 999) {
        case_error(c, line, "expected 'expect message N at [LINE,]COLUMN: TEXT'");
        return;
    }
    std::string pos = trim(rest.substr(at + 4, colon - at - 4));
    size_t comma = pos.find(',');
    // Without a comma the number is a column and `l` keeps the marker's own line; with one, the
    // line comes first.
    bool ok = comma == std::string::npos
                  ? parse_int(pos, col)
                  : parse_int(trim(pos.substr(0, comma)), l) && parse_int(trim(pos.substr(comma + 1)), col);
    if (!ok) {
        case_error(c, line, "bad position '" + pos + "' in an expect message marker");
        return;
    }
    c.stdout_markers = true;
    c.expected_stdout += message_line(n, l, col, marker_value(rest.substr(colon + 1))) + "\n";
}

void parse_file_marker(Case& c, int line, FileCheckKind kind, const std::string& value) {
    std::string v = trim(value);
    std::string name = v, tail;
    size_t sp = v.find(' ');
    // Hex and mode markers end the name at the first blank, since more text follows. The file and
    // no-file markers take the whole value as the name, so such a name may contain blanks.
    if (kind == CHECK_HEX || kind == CHECK_MODE) {
        name = v.substr(0, sp);
        tail = sp == std::string::npos ? "" : trim(v.substr(sp));
    }
    if (!is_safe_name(name)) {
        case_error(c, line, "'" + name + "' is not a relative file name inside the scratch folder");
        return;
    }
    FileCheck f{kind, name, {}, 0};
    if (kind == CHECK_HEX) {
        // A second hex marker for the same file appends to the first one's bytes, so a long file
        // can be spread over several marker lines. It returns here, before the test for
        // contradictions would find the earlier marker.
        if (FileCheck* prev = find_check(c, name, CHECK_HEX)) {  // continuation of the same file
            if (!parse_hex_bytes(tail, prev->hex)) case_error(c, line, "bad hex bytes");
            return;
        }
        if (!parse_hex_bytes(tail, f.hex)) case_error(c, line, "bad hex bytes");
    } else if (kind == CHECK_MODE) {
        long m;
        if (!parse_int(tail, m, 8) || m < 0 || m > 07777) case_error(c, line, "bad mode '" + tail + "'");
        f.mode = unsigned(m);
    }
    for (const FileCheck& o : c.checks) {
        // Golden, hex and absent all describe the content, so any two of them for one name
        // contradict each other. A mode check clashes only with another mode check.
        bool content = kind != CHECK_MODE, other = o.kind != CHECK_MODE;
        if (o.name == name && (o.kind == kind || (content && other)))
            case_error(c, line, "'" + name + "' has two contradicting file expectations");
    }
    c.checks.push_back(f);
}

// Splits the value into a name up to the first blank and a tail: an octal mode for chmod, a time
// for touch, nothing for the two kinds that create something. The step is recorded even when its
// tail is bad, because the error already keeps the case from running.
void parse_setup_marker(Case& c, int line, SetupKind kind, const std::string& value) {
    std::string v = trim(value);
    size_t sp = v.find(' ');
    SetupStep s{kind, v.substr(0, sp), 0, 0};
    std::string tail = sp == std::string::npos ? "" : trim(v.substr(sp));
    if (!is_safe_name(s.name)) {
        case_error(c, line, "'" + s.name + "' is not a relative file name inside the scratch folder");
        return;
    }
    long m;
    if (kind == SETUP_CHMOD) {
        if (!parse_int(tail, m, 8) || m < 0 || m > 07777) case_error(c, line, "bad mode '" + tail + "'");
        s.mode = unsigned(m);
    } else if (kind == SETUP_TOUCH) {
        if (!parse_time(tail, s.mtime)) case_error(c, line, "expected 'touch: NAME YYYY-MM-DD HH:MM:SS'");
    } else if (!tail.empty()) {
        case_error(c, line, "unexpected text after the name");
    }
    c.setup.push_back(s);
}

// "expect ..." forms; `rest` follows "expect".
void parse_expect_marker(Case& c, int line, const std::string& rest) {
    struct Form {
        const char* prefix;
        int id;
    };
    // Each prefix includes its colon or closing blank, so none is the beginning of another and the
    // order of the table does not matter. A new form needs an id here and a case in the switch
    // below.
    static const Form forms[] = {
        {":", 0},          {" partial:", 1}, {" snippet:", 2}, {" message ", 3}, {" exit:", 4},
        {" file:", 5},     {" hex:", 6},     {" no file:", 7}, {" mode:", 8}, {" stderr:", 9},
    };
    for (const Form& f : forms) {
        if (!starts_with(rest, f.prefix)) continue;
        std::string v = rest.substr(strlen(f.prefix));
        long n;
        switch (f.id) {
        // The markers for standard output add to one text in file order. A plain one adds a line
        // end and a partial one does not, so "partial: ab" followed by ": c" expects the single
        // line "abc".
        case 0: c.stdout_markers = true; c.expected_stdout += marker_value(v) + "\n"; return;
        case 1: c.stdout_markers = true; c.expected_stdout += marker_value(v); return;
        case 2: c.stdout_markers = true; add_snippet(c, line, trim(v)); return;
        case 3: parse_message_marker(c, line, v); return;
        case 4:
            if (!parse_int(trim(v), n) || n < 0 || n > 255) case_error(c, line, "bad exit code '" + trim(v) + "'");
            c.expected_exit = int(n);
            return;
        case 5: parse_file_marker(c, line, CHECK_GOLDEN, v); return;
        case 6: parse_file_marker(c, line, CHECK_HEX, v); return;
        case 7: parse_file_marker(c, line, CHECK_ABSENT, v); return;
        case 8: parse_file_marker(c, line, CHECK_MODE, v); return;
        case 9: c.expected_stderr += marker_value(v) + "\n"; return;
        }
    }
    // A comment that starts with the word "expect" and a blank, but fits no form, is an error and
    // not prose, so a misspelt marker cannot silently drop a check.
    case_error(c, line, "unknown expect marker '// expect" + rest + "'");
}

// Returns whether the text after "// " is a marker, and records it.
bool parse_marker(Case& c, int line, const std::string& m) {
    if (starts_with(m, "expect")) {
        // Takes off the six letters of "expect"; what follows must be a colon or a blank,
        // otherwise it is an ordinary word in a comment.
        std::string rest = m.substr(6);
        if (!rest.empty() && rest[0] != ':' && rest[0] != ' ') return false;  // "expected", "expects"
        parse_expect_marker(c, line, rest);
        return true;
    }
    struct Simple {
        const char* key;
        int id;
    };
    static const Simple keys[] = {
        {"args:", 0},  {"argv0:", 1},  {"stdin:", 2}, {"stdin partial:", 3}, {"timeout:", 4},
        {"env:", 5},   {"mkdir:", 6},  {"mkfifo:", 7}, {"chmod:", 8},         {"touch:", 9},
        {"harness expect failure:", 10},
    };
    for (const Simple& k : keys) {
        if (!starts_with(m, k.key)) continue;
        std::string v = m.substr(strlen(k.key));
        long n;
        switch (k.id) {
        case 0:
            c.has_args = true;
            // Arguments are appended, so several args lines add up to one argument list.
            if (!split_args(v, c.args)) case_error(c, line, "unterminated ' in args");
            break;
        case 1: c.has_argv0 = true; c.argv0 = marker_value(v); break;
        case 2: c.has_stdin = true; c.stdin_text += marker_value(v) + "\n"; break;
        case 3: c.has_stdin = true; c.stdin_text += marker_value(v); break;
        case 4:
            if (!parse_int(trim(v), n) || n < 1 || n > 600) case_error(c, line, "bad timeout '" + trim(v) + "'");
            else c.timeout = int(n);
            break;
        case 5: {
            std::string e = trim(v);
            size_t eq = e.find('=');
            // The name ends at the first '=', and later ones belong to the value: A=b=c sets A to
            // "b=c". An empty name is refused.
            if (eq == std::string::npos || eq == 0) case_error(c, line, "expected 'env: NAME=VALUE'");
            else c.env.push_back({e.substr(0, eq), e.substr(eq + 1)});
            break;
        }
        case 6: parse_setup_marker(c, line, SETUP_MKDIR, v); break;
        case 7: parse_setup_marker(c, line, SETUP_MKFIFO, v); break;
        case 8: parse_setup_marker(c, line, SETUP_CHMOD, v); break;
        case 9: parse_setup_marker(c, line, SETUP_TOUCH, v); break;
        case 10: c.runner_must_report.push_back(marker_value(v)); break;
        }
        return true;
    }
    std::string t = trim(m);
    // These two words take no value and must stand alone in the comment; the assignment also
    // supplies the result, true.
    if (t == "terminal") return c.terminal = true;
    if (t == "standin") return c.standin = true;
    return false;
}

// Goes through the main file line by line. A marker may follow source text on its line, and its
// line number is kept because a message marker may default to it.
void parse_markers(Case& c) {
    Bytes text;
    if (!read_file(c.main_path, text)) {
        c.errors.push_back("cannot read " + c.main_path);
        return;
    }
    int line = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t e = text.find('\n', pos);
        std::string l = text.substr(pos, e == std::string::npos ? std::string::npos : e - pos);
        pos = e == std::string::npos ? text.size() : e + 1;
        line++;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        bool found = false;
        // Tries each "// " of the line until one starts a marker. The marker's text runs to the
        // end of the line, so a later "// " inside it is part of its value.
        for (size_t at = l.find("// "); at != std::string::npos && !found; at = l.find("// ", at + 1))
            found = parse_marker(c, line, l.substr(at + 3));
        // In a source file a line without a marker is simply source. A .test file has no source,
        // so there anything but blank lines and comments is a mistake, such as a marker without
        // its slashes.
        if (!found && c.main_is_test) {
            std::string t = trim(l);
            if (!t.empty() && !starts_with(t, "//"))
                case_error(c, line, "a .test file holds only markers and // comments");
        }
    }
}

// ---- Finding cases ----

const char* const MAIN_EXTS[] = {".s", ".ui", ".si", ".test"};

bool has_case_ext(const std::string& name) {
    for (const char* e : MAIN_EXTS)
        if (ends_with(name, e)) return true;
    return false;
}

// The main file of a folder case: <folder>/<folder name>.{s,ui,si,test}.
std::vector<std::string> folder_mains(const std::string& dir) {
    std::vector<std::string> found;
    for (const char* e : MAIN_EXTS) {
        std::string p = path_join(dir, base_name(dir) + e);
        if (is_file(p)) found.push_back(p);
    }
    return found;
}

// Derives the names from the paths. For the folder case harness/files_ok with files_ok.test the
// display is "harness/files_ok" and the golden folder is files_ok/files_ok.expect. For a single
// file csrc/keys.s they are "csrc/keys" and csrc/keys.expect.
Case make_case(const std::string& main_path, const std::string& case_dir) {
    Case c;
    c.main_path = main_path;
    c.case_dir = case_dir;
    std::string where = case_dir.empty() ? main_path : case_dir;
    c.feature = base_name(dir_name(where));
    c.display = c.feature + "/" + base_name(strip_ext(where));
    c.main_is_test = ends_with(main_path, ".test");
    c.golden_dir = strip_ext(main_path) + ".expect";
    c.out_path = strip_ext(main_path) + ".out";
    return c;
}

// A directory given on the command line: a folder case, or a tree of cases to scan.
void collect_cases(const std::string& path, std::vector<Case>& out) {
    if (!is_dir(path)) {
        std::string dir = dir_name(path);
        // A file whose folder has the same name is the main file of a folder case, so naming it
        // directly gives the same case as naming its folder.
        if (base_name(dir) == base_name(strip_ext(path))) out.push_back(make_case(path, dir));
        else out.push_back(make_case(path, ""));
        return;
    }
    std::vector<std::string> mains = folder_mains(path);
    // A folder with a main file is one case and is not searched further, so its other sources are
    // not taken for cases of their own.
    if (!mains.empty()) {
        Case c = make_case(mains[0], path);
        if (mains.size() > 1) c.errors.push_back("a folder case has exactly one main file; found several");
        out.push_back(c);
        return;
    }
    for (const std::string& n : list_dir(path)) {
        std::string p = path_join(path, n);
        // Golden folders may hold files with a case's extension, which must not be run as cases.
        if (ends_with(n, ".expect")) continue;
        if (is_dir(p)) collect_cases(p, out);
        else if (has_case_ext(n)) out.push_back(make_case(p, ""));
    }
}

// ---- The scratch folder ----

enum EntryType { ENTRY_FILE, ENTRY_DIR, ENTRY_FIFO, ENTRY_LINK, ENTRY_OTHER };

struct Entry {
    std::string name;  // relative to the scratch folder
    EntryType type;
    unsigned mode;
    Bytes data;        // regular files: their bytes
};

const char* type_word(EntryType t) {
    switch (t) {
    case ENTRY_FILE: return "file";
    case ENTRY_DIR: return "directory";
    case ENTRY_FIFO: return "FIFO";
    case ENTRY_LINK: return "symbolic link";
    default: return "special file";
    }
}

// Records the tree below root/rel, with a folder before its contents and names relative to root.
// Modification times are not recorded, so rewriting a file with the same bytes is not seen as a
// change.
void snapshot_tree(const std::string& root, const std::string& rel, std::vector<Entry>& out) {
    for (const std::string& n : list_dir(path_join(root, rel))) {
        std::string r = rel.empty() ? n : rel + "/" + n;
        std::string p = path_join(root, r);
        struct stat st;
        if (lstat(p.c_str(), &st) != 0) continue;
        Entry e{r, ENTRY_OTHER, unsigned(st.st_mode & 07777), {}};
        // Only regular files are read: opening a FIFO for reading would block until something
        // writes to it. lstat above keeps links from being followed, so a link is recorded as a
        // link.
        if (S_ISREG(st.st_mode)) {
            e.type = ENTRY_FILE;
            read_file(p, e.data);
        } else if (S_ISDIR(st.st_mode)) {
            e.type = ENTRY_DIR;
        } else if (S_ISFIFO(st.st_mode)) {
            e.type = ENTRY_FIFO;
        } else if (S_ISLNK(st.st_mode)) {
            e.type = ENTRY_LINK;
        }
        out.push_back(e);
        if (e.type == ENTRY_DIR) snapshot_tree(root, r, out);
    }
}

const Entry* find_entry(const std::vector<Entry>& v, const std::string& name) {
    for (const Entry& e : v)
        if (e.name == name) return &e;
    return nullptr;
}

bool set_mtime(const std::string& path, time_t t) {
    struct timespec ts[2];
    ts[0].tv_sec = ts[1].tv_sec = t;
    ts[0].tv_nsec = ts[1].tv_nsec = 0;
    // AT_SYMLINK_NOFOLLOW sets the time of a link itself, not of the file it points to.
    return utimensat(AT_FDCWD, path.c_str(), ts, AT_SYMLINK_NOFOLLOW) == 0;
}

// Copies the case's files (not its .test, .out or .expect) into the scratch folder.
bool copy_tree(const Case& c, const std::string& from, const std::string& to, time_t mtime, std::string& err) {
    for (const std::string& n : list_dir(from)) {
        std::string src = path_join(from, n), dst = path_join(to, n);
        // Leaves out what describes the case instead of being input to it, so the program cannot
        // read its own expected results and they do not show up in the snapshots.
        if (src == c.golden_dir || src == c.out_path || (c.main_is_test && src == c.main_path)) continue;
        struct stat st;
        if (lstat(src.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // The chmod after mkdir undoes the effect of the runner's umask, so that the folders
            // have mode 0755 wherever the tests run.
            if (mkdir(dst.c_str(), 0755) != 0 || chmod(dst.c_str(), 0755) != 0 || !copy_tree(c, src, dst, mtime, err))
                return false;
        } else if (S_ISREG(st.st_mode)) {
            Bytes data;
            // Only whether any execute bit is set survives the copy: 0775 and 0700 both become
            // 0755, and 0664 becomes 0644.
            mode_t mode = (st.st_mode & 0111) ? 0755 : 0644;  // not the checkout's umask
            if (!read_file(src, data) || !write_file(dst, data, mode) || !set_mtime(dst, mtime)) {
                err = "cannot copy " + src;
                return false;
            }
        } else {
            err = "cannot copy " + src + ": not a regular file or directory";
            return false;
        }
    }
    return true;
}

// Copies the input first and then applies the setup steps. A single-file .test case copies nothing
// and starts from whatever its steps create.
bool prepare_scratch(const Case& c, const std::string& scratch, std::string& err) {
    time_t mtime;
    parse_time(DEFAULT_MTIME, mtime);
    if (!c.case_dir.empty()) {
        if (!copy_tree(c, c.case_dir, scratch, mtime, err)) return false;
    } else if (!c.main_is_test) {
        Bytes data;
        std::string dst = path_join(scratch, base_name(c.main_path));
        if (!read_file(c.main_path, data) || !write_file(dst, data) || !set_mtime(dst, mtime)) {
            err = "cannot copy " + c.main_path;
            return false;
        }
    }
    for (const SetupStep& s : c.setup) {
        std::string p = path_join(scratch, s.name);
        // A step's parent folders are made on demand, so "mkdir: a/b" needs no step for "a". The
        // last part must not exist yet for mkdir and mkfifo, and must exist for chmod and touch.
        bool ok = make_parents(scratch, s.name);
        switch (s.kind) {
        case SETUP_MKDIR: ok = ok && mkdir(p.c_str(), 0755) == 0; break;
        case SETUP_MKFIFO: ok = ok && mkfifo(p.c_str(), 0644) == 0; break;
        case SETUP_CHMOD: ok = ok && chmod(p.c_str(), s.mode) == 0; break;
        case SETUP_TOUCH: ok = ok && set_mtime(p, s.mtime); break;
        }
        if (!ok) {
            err = format("setting up '%s' failed: %s", s.name.c_str(), strerror(errno));
            return false;
        }
    }
    return true;
}

// ---- Running the program ----

struct RunResult {
    Bytes out, err;
    int status = 0;
    bool timed_out = false;
    bool leftover = false;   // processes it started were still running after it ended
    bool flooded = false;    // it printed more than OUTPUT_LIMIT bytes and was killed
    std::string failure;     // the run itself could not be made
    std::string skip;        // the run cannot be made on this machine, and why
};

long long now_ms() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// A minimal, fixed environment so that results do not depend on who runs the tests.
std::vector<std::string> child_environment(const Case& c, const std::string& scratch) {
    std::vector<std::string> env;
    const char* path = getenv("PATH");
    env.push_back(std::string("PATH=") + (path ? path : "/usr/bin:/bin"));
    env.push_back("TZ=UTC0");
    env.push_back("LC_ALL=C");
    env.push_back("HOME=" + scratch);
    for (char** e = environ; *e; e++)
        if (starts_with(*e, "ASAN_OPTIONS=") || starts_with(*e, "UBSAN_OPTIONS=") ||
            starts_with(*e, "LSAN_OPTIONS="))
            env.push_back(*e);
    for (const auto& kv : c.env) {
        std::string prefix = kv.first + "=";
        // Earlier entries of the same name are removed before the new one is added. The program
        // then sees each name once, the last env marker wins, and a case can replace even the
        // fixed PATH or TZ.
        env.erase(std::remove_if(env.begin(), env.end(),
                                 [&](const std::string& e) { return starts_with(e, prefix); }),
                  env.end());
        env.push_back(prefix + kv.second);
    }
    return env;
}

void set_nonblocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Reads what is there; returns false at end of file (EIO on a pty master counts as that).
bool drain(int fd, Bytes& into) {
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return true;
        return false;
    }
}

// A pseudo-terminal for the child's stdin and stdout: no echo, no output translation, so
// the bytes read back are the bytes the program wrote; input ends with the VEOF character.
// On failure nothing stays open and errno says why.
bool open_terminal(int& master, int& slave, std::string& slave_name, char& veof) {
    // Saves errno across the closes, which may overwrite it, because the caller puts it in the
    // skip message. The caller must pass both descriptors in as -1 so that only opened ones are
    // closed.
    auto fail = [&]() {
        int e = errno;
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
        master = slave = -1;
        errno = e;
        return false;
    };
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return fail();
    const char* name = ptsname(master);
    if (!name) return fail();
    slave_name = name;
    slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) return fail();
    struct termios t;
    if (tcgetattr(slave, &t) != 0) return fail();
    t.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK | ECHONL);
    // Only in canonical mode does the terminal treat the VEOF character as end of input instead of
    // handing it to the program as a byte.
    t.c_lflag |= ICANON;
    t.c_oflag &= ~tcflag_t(OPOST);
    veof = char(t.c_cc[VEOF]);
    return tcsetattr(slave, TCSANOW, &t) == 0 || fail();
}

// Runs in the forked child and does not return: it becomes the program or leaves with 126 or 127.
// It uses _exit so that output buffered by the runner before the fork is not flushed a second
// time. The program path must be absolute, because the working folder changes before execve.
[[noreturn]] void exec_child(const Case& c, const std::string& program, const std::string& scratch,
                             const std::string& slave_name, int in_fd, int out_fd, int err_fd) {
    // The runner ignores SIGPIPE, and an ignored signal stays ignored across execve, so the
    // default has to be restored for the program.
    signal(SIGPIPE, SIG_DFL);
    if (!slave_name.empty()) {
        // A new session has no controlling terminal, which is why the next open can provide one.
        // It also makes the child the leader of its own process group, as setpgid does in the
        // other branch, so the runner can signal the whole group by pid.
        setsid();
        int tty = open(slave_name.c_str(), O_RDWR);  // becomes the controlling terminal
        if (tty < 0) _exit(126);
        in_fd = out_fd = tty;
    } else {
        setpgid(0, 0);
    }
    // dup2 clears the close-on-exec flag on descriptors 0 to 2, while the pipe ends they were
    // copied from close at execve. The terminal was opened without that flag, so it is closed by
    // hand below.
    dup2(in_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    if (!slave_name.empty() && in_fd > 2) close(in_fd);
    if (chdir(scratch.c_str()) != 0) _exit(126);
    // Fixes the modes of the files the program creates, so that mode checks do not depend on the
    // runner's umask: a file created with 0666 ends up with 0644.
    umask(022);
    std::vector<std::string> args;
    args.push_back(c.has_argv0 ? c.argv0 : program);
    if (c.has_args) args.insert(args.end(), c.args.begin(), c.args.end());
    else if (!c.main_is_test) args.push_back(base_name(c.main_path));
    std::vector<std::string> env = child_environment(c, scratch);
    std::vector<char*> argv, envp;
    // The pointers refer to the strings in args and env, so neither vector may change between here
    // and execve.
    for (std::string& a : args) argv.push_back(a.data());
    for (std::string& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    execve(program.c_str(), argv.data(), envp.data());
    std::string msg = "golden runner: cannot run " + program + ": " + strerror(errno) + "\n";
    write_all(2, msg.data(), msg.size());
    _exit(127);
}

// After the program ended: reap processes it left behind (the runner is their subreaper)
// and report whether any were still running.
bool reap_leftovers(pid_t group) {
    // Gives processes that are just ending about 20 times 10 ms to finish, so that they are not
    // reported. A negative result from waitpid means the group has no children left to wait for.
    for (int tries = 0; tries < 20; tries++) {
        int st;
        pid_t r = waitpid(-group, &st, WNOHANG);
        if (r < 0) return false;  // none left
        if (r == 0) usleep(10000);
    }
    kill(-group, SIGKILL);
    // After the kill this waits without a limit until the group is empty, so nothing can still
    // write to the scratch folder when it is compared or removed.
    while (waitpid(-group, nullptr, 0) > 0) {
    }
    return true;
}

// Runs the program once and gathers its output, status and manner of ending. One loop feeds
// standard input, reads both outputs and watches the clock, because serving them one after another
// could leave runner and program each waiting on a full pipe. `failure` or `skip` set means there
// was no run to judge.
RunResult run_program(const Case& c, const std::string& program, const std::string& scratch) {
    RunResult r;
    int outp[2] = {-1, -1}, errp[2] = {-1, -1}, inp[2] = {-1, -1};
    int master = -1, slave = -1;
    std::string slave_name;
    char veof = 4;
    // Standard error is a pipe even in a terminal case, so the two outputs stay apart.
    if (pipe2(errp, O_CLOEXEC) != 0) {
        r.failure = "pipe failed";
        return r;
    }
    if (c.terminal) {
        if (!open_terminal(master, slave, slave_name, veof)) {
            r.skip = std::string("the case needs a pseudo-terminal and none can be opened here: ") +
                     strerror(errno);
            close(errp[0]);
            close(errp[1]);
            return r;
        }
    } else {
        // Without stdin text the input is a pipe whose writing end is closed at once: an
        // empty input that needs no sound /dev/null.
        if (pipe2(outp, O_CLOEXEC) != 0 || pipe2(inp, O_CLOEXEC) != 0) return r.failure = "pipe failed", r;
    }
    pid_t pid = fork();
    if (pid < 0) {
        r.failure = "fork failed";
        return r;
    }
    if (pid == 0) exec_child(c, program, scratch, slave_name, inp[0], outp[1], errp[1]);
    // The child makes the same call. Whichever comes first, the group exists before either side
    // relies on it, so a later kill of -pid cannot miss.
    if (!c.terminal) setpgid(pid, pid);

    // The runner has to give up its copies of the writing ends, because a pipe reports end of file
    // only when the last writer has closed it.
    close(errp[1]);
    int out_fd = c.terminal ? master : outp[0];
    int in_fd = c.terminal ? master : inp[1];
    if (!c.terminal) {
        close(outp[1]);
        close(inp[0]);
    }
    set_nonblocking(out_fd);
    set_nonblocking(errp[0]);
    Bytes input = c.stdin_text;
    // A terminal is not closed to end its input; the VEOF character is sent after the text
    // instead. In the pipe case closing the writing end does this job.
    if (c.terminal && c.has_stdin) input += veof;
    if (c.terminal && !c.has_stdin) input += veof;  // an empty terminal input is at its end
    size_t input_pos = 0;
    bool writing = c.terminal || c.has_stdin;
    if (writing) set_nonblocking(in_fd);
    if (!c.terminal && !writing && inp[1] >= 0) close(inp[1]);

    bool out_open = true, err_open = true, reaped = false;
    long long deadline = now_ms() + c.timeout * 1000LL, reaped_at = 0;
    while (true) {
        // Polls for the end of the program without blocking. Output may still sit in the pipes at
        // that point, so the loop goes on until both have reached their end.
        if (!reaped && waitpid(pid, &r.status, WNOHANG) == pid) {
            reaped = true;
            reaped_at = now_ms();
            // The terminal has no end of file while the runner holds the slave side open.
            if (c.terminal) {
                drain(master, r.out);
                out_open = false;
            }
        }
        if (reaped && !out_open && !err_open) break;
        long long now = now_ms();
        r.flooded = r.out.size() + r.err.size() > OUTPUT_LIMIT;
        // Three things end the run early: the time limit, too much output, and outputs still open
        // 2000 ms after the program ended. In the last case some other process holds them, so a
        // program that ends after 1 s and leaves such a process behind is given up at about 3 s,
        // not at the default limit of 10.
        if (now >= deadline || r.flooded || (reaped && now - reaped_at > LEFTOVER_GRACE_MS)) {
            // Running out of time counts as a timeout only while the program itself is still
            // running; once it has been reaped, whatever is still open belongs to a leftover
            // process.
            if (!r.flooded && !reaped) r.timed_out = true;
            else if (!r.flooded) r.leftover = true;
            // The negative pid signals the whole group, so processes the program started die with
            // it.
            kill(-pid, SIGKILL);
            if (!reaped) waitpid(pid, &r.status, 0);
            reaped = true;
            if (!r.flooded) {
                drain(out_fd, r.out);
                drain(errp[0], r.err);
            }
            break;
        }
        struct pollfd fds[3];
        int n = 0;
        // A terminal is read and written through the one master descriptor, so its entry asks for
        // both; a pipe for standard input gets an entry of its own further down.
        if (out_open) fds[n++] = {out_fd, short(POLLIN | (c.terminal && writing ? POLLOUT : 0)), 0};
        if (err_open) fds[n++] = {errp[0], POLLIN, 0};
        if (writing && !c.terminal) fds[n++] = {in_fd, POLLOUT, 0};
        // The 20 ms limit brings the loop back to look at the program's state and the clock, which
        // poll does not watch.
        poll(fds, nfds_t(n), 20);
        if (out_open && !drain(out_fd, r.out)) out_open = false;
        if (err_open && !drain(errp[0], r.err)) err_open = false;
        while (writing && input_pos < input.size()) {
            ssize_t w = write(in_fd, input.data() + input_pos, input.size() - input_pos);
            // A full pipe or a signal means trying again in the next round. Any other error, such
            // as EPIPE after the program closed its input, drops the rest of the text; that is not
            // a failure of the case.
            if (w <= 0) {
                if (w < 0 && (errno == EAGAIN || errno == EINTR)) break;
                input_pos = input.size();  // the program stopped reading
                break;
            }
            input_pos += size_t(w);
        }
        // Closing the pipe is what lets the program see the end of its input. The terminal's
        // descriptor stays open because its output is still read from it.
        if (writing && input_pos >= input.size()) {
            writing = false;
            if (!c.terminal) close(in_fd);
        }
    }
    if (reap_leftovers(pid)) r.leftover = true;
    if (writing && !c.terminal) close(in_fd);
    close(errp[0]);
    if (c.terminal) {
        close(master);
        close(slave);
    } else {
        close(outp[0]);
    }
    return r;
}

// ---- Showing differences ----

struct Line {
    std::string text;
    bool ended;  // followed by "\n"
    bool operator==(const Line& o) const { return text == o.text && ended == o.ended; }
};

std::vector<Line> split_lines(const Bytes& s) {
    std::vector<Line> v;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t e = s.find('\n', pos);
        if (e == std::string::npos) {
            v.push_back({s.substr(pos), false});
            break;
        }
        v.push_back({s.substr(pos, e - pos), true});
        pos = e + 1;
    }
    return v;
}

std::string show_line(char tag, int exp_no, int act_no, const Line& l) {
    // A number of 0 leaves its column blank; text_diff passes 0 for the side that does not have
    // the line.
    std::string a = exp_no ? format("%5d", exp_no) : "     ";
    std::string b = act_no ? format("%5d", act_no) : "     ";
    // For a line of nothing but blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so
    // the whole length counts as trailing blanks.
    size_t blanks = l.text.size() - (l.text.find_last_not_of(' ') + 1);
    return format("    %c %s %s | ", tag, a.c_str(), b.c_str()) + escape_text(l.text) +
           (blanks ? format("   <%zu trailing blank%s>", blanks, blanks > 1 ? "s" : "") : "") +
           (l.ended ? "" : "   <no line end>") + "\n";
}

// Edit script of two line lists by longest common subsequence: ' ' kept, '-' expected only,
// '+' actual only. Very long lists fall back to matching the common head and tail.
std::vector<std::pair<char, std::pair<int, int>>> diff_lines(const std::vector<Line>& a,
                                                             const std::vector<Line>& b) {
    // Each entry holds the operation and the zero-based line index on the expected and actual
    // side, with -1 for the side that lacks the line.
    std::vector<std::pair<char, std::pair<int, int>>> ops;
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) head++;
    size_t tail = 0;
    // Both bounds leave out the head, so a line is not counted twice: for "x x" against "x" the
    // head takes the only actual line and the tail stays 0.
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        tail++;
    for (size_t i = 0; i < head; i++) ops.push_back({' ', {int(i), int(i)}});
    size_t n = a.size() - head - tail, m = b.size() - head - tail;
    // Only the part between head and tail costs table cells. With 1999 differing lines on each
    // side it needs 2000 * 2000 = 4,000,000 cells, which is just allowed.
    if ((n + 1) * (m + 1) <= DIFF_CELL_LIMIT) {
        std::vector<int> lcs((n + 1) * (m + 1), 0);
        auto at = [&](size_t i, size_t j) -> int& { return lcs[i * (m + 1) + j]; };
        // at(i, j) is the length of the longest common subsequence of what is left from i and j
        // on. It is filled from the end, so the walk below can go forward; the extra row and
        // column stay 0 for an exhausted side.
        for (size_t i = n; i-- > 0;)
            for (size_t j = m; j-- > 0;)
                at(i, j) = a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        size_t i = 0, j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && a[head + i] == b[head + j]) {
                ops.push_back({' ', {int(head + i), int(head + j)}});
                i++, j++;
            } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
                ops.push_back({'-', {int(head + i), -1}});
                i++;
            } else {
                ops.push_back({'+', {-1, int(head + j)}});
                j++;
            }
        }
    } else {
        for (size_t i = 0; i < n; i++) ops.push_back({'-', {int(head + i), -1}});
        for (size_t j = 0; j < m; j++) ops.push_back({'+', {-1, int(head + j)}});
    }
    for (size_t k = 0; k < tail; k++)
        ops.push_back({' ', {int(a.size() - tail + k), int(b.size() - tail + k)}});
    return ops;
}

// Changed lines with a little context, both line numbers shown.
std::string text_diff(const Bytes& expected, const Bytes& actual) {
    std::vector<Line> a = split_lines(expected), b = split_lines(actual);
    auto ops = diff_lines(a, b);
    std::vector<bool> show(ops.size(), false);
    for (size_t k = 0; k < ops.size(); k++) {
        if (ops[k].first == ' ') continue;
        // Marks the three lines before and after each change. Overlapping ranges simply set the
        // same flags again, so changes close together share one block: changes at 10 and 14 show 7
        // to 17.
        for (long d = -DIFF_CONTEXT; d <= DIFF_CONTEXT; d++) {
            long i = long(k) + d;
            if (i >= 0 && i < long(ops.size())) show[size_t(i)] = true;
        }
    }
    std::string r = "    (- expected only, + actual only; expected and actual line numbers)\n";
    int shown = 0;
    bool gap = false;
    for (size_t k = 0; k < ops.size(); k++) {
        if (!show[k]) {
            gap = true;
            continue;
        }
        // The dots stand between two shown blocks; `shown` is still 0 at the first one, so skipped
        // lines at the start get none.
        if (gap && shown) r += "    ...\n";
        gap = false;
        if (++shown > DIFF_LINE_LIMIT) {
            r += "    ... (diff cut)\n";
            break;
        }
        int ea = ops[k].second.first, eb = ops[k].second.second;
        // A kept or expected-only line is taken from the expected side, and only a '+' line from
        // the actual one. Adding 1 below turns the index into a line number, and -1 into the 0
        // that show_line leaves blank.
        const Line& l = ea >= 0 ? a[size_t(ea)] : b[size_t(eb)];
        r += show_line(ops[k].first, ea + 1, eb + 1, l);
    }
    return r;
}

// Bytes from 0x80 up are accepted, so UTF-8 text is still shown line by line; control bytes other
// than line ends and tabs make it binary.
bool looks_like_text(const Bytes& s) {
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7f) return false;
    return true;
}

// One 16-byte row; "--" where this side has ended but the other has not.
std::string hex_row(const char* label, const std::vector<int>& v, size_t other_size, size_t row) {
    std::string r = format("    %s %08zx ", label, row);
    // The row goes on while either side has bytes, so the expected and actual rows have the same
    // width and the marks below line up under both.
    for (size_t i = row; i < row + 16 && (i < v.size() || i < other_size); i++) {
        if (i % 8 == 0) r += " ";
        if (i >= v.size()) r += " --";
        else if (v[i] < 0) r += " ??";
        else r += format(" %02x", v[i]);
    }
    return r + "\n";
}

// False past the end of either side, which is what stops the search in binary_diff and makes
// surplus bytes count as differences. A negative expected value matches any byte that is there.
bool byte_matches(const std::vector<int>& exp, const Bytes& act, size_t i) {
    return i < exp.size() && i < act.size() && (exp[i] < 0 || exp[i] == (unsigned char)act[i]);
}

// First differing offset and a hex window around it, differing bytes marked with "^^".
std::string binary_diff(const std::vector<int>& exp, const Bytes& act) {
    size_t first = 0;
    while (byte_matches(exp, act, first)) first++;
    std::vector<int> a(act.begin(), act.end());
    for (int& x : a) x &= 0xff;
    std::string r = format("    expected %zu bytes, got %zu; first difference at offset 0x%zx (%zu)\n",
                           exp.size(), act.size(), first, first);
    // Starts one row before the row of the difference and shows at most three. For a first
    // difference at offset 37 that row starts at 32, so the window begins at 16 and covers offsets
    // 16 to 63.
    size_t start = first / 16 * 16;
    start = start >= 16 ? start - 16 : 0;
    for (size_t row = start; row < start + 48 && (row < exp.size() || row < act.size()); row += 16) {
        r += hex_row("expected", exp, a.size(), row);
        r += hex_row("actual  ", a, exp.size(), row);
        // The indent stands for the prefix of hex_row: 4 blanks, an 8-character label, a blank, 8
        // hex digits and a blank. Both have to change together.
        std::string marks = "                      ";
        bool any = false;
        for (size_t i = row; i < row + 16; i++) {
            if (i % 8 == 0) marks += " ";
            bool differs = (i < exp.size() || i < act.size()) && !byte_matches(exp, act, i);
            marks += differs ? " ^^" : "   ";
            any = any || differs;
        }
        if (any) r += marks.substr(0, marks.find_last_not_of(' ') + 1) + "\n";
    }
    return r;
}

std::vector<int> to_pattern(const Bytes& b) {
    std::vector<int> v;
    // The unsigned loop variable keeps 0xff at 255; as -1 it would match any byte.
    for (unsigned char ch : b) v.push_back(ch);
    return v;
}

// ---- Checking one case ----

// What a case run found: failures make it fail; notes (files written by --update) do not.
struct Report {
    std::string failures, notes;
    std::string skip;  // why the case could not run here (it then neither passes nor fails)
    void fail(const std::string& s) { failures += "  " + s + (ends_with(s, "\n") ? "" : "\n"); }
    void note(const std::string& s) { notes += "  " + s + "\n"; }
};

void check_status(const Case& c, const RunResult& r, Report& rep) {
    // The runner's own reasons for killing come first, because such a run also looks like one
    // ended by a signal. The exit code is compared only when the program ended by itself.
    if (r.flooded) rep.fail(format("printed more than %zu bytes (killed)", OUTPUT_LIMIT));
    else if (r.timed_out) rep.fail(format("timed out after %d s (killed)", c.timeout));
    else if (WIFSIGNALED(r.status))
        rep.fail(format("killed by signal %d (%s)", WTERMSIG(r.status), strsignal(WTERMSIG(r.status))));
    else if (WEXITSTATUS(r.status) != c.expected_exit)
        rep.fail(format("exit code: expected %d, got %d", c.expected_exit, WEXITSTATUS(r.status)));
    if (r.leftover) rep.fail("processes started by the program were still running after it ended (killed)");
    if (r.err == c.expected_stderr) return;
    if (c.expected_stderr.empty()) rep.fail("unexpected output on standard error:\n" + text_diff("", r.err));
    else rep.fail("standard error differs:\n" + text_diff(c.expected_stderr, r.err));
}

void check_stdout(const Case& c, const RunResult& r, Report& rep) {
    Bytes expected = c.expected_stdout;
    // With neither markers nor a .out file the expected text stays empty, so a program that prints
    // must have its output described somewhere.
    bool from_file = !c.stdout_markers && read_file(c.out_path, expected);
    if (expected == r.out) return;
    // --update rewrites a .out file that could be read, but does not create one: without the file,
    // unexpected output still fails.
    if (opts.update && from_file) {
        if (write_file(c.out_path, r.out)) rep.note("updated " + c.out_path);
        else rep.fail("cannot write " + c.out_path);
        return;
    }
    std::string what = from_file ? "standard output differs from " + base_name(c.out_path) : "standard output differs";
    if (opts.update && c.stdout_markers) what += " (it is written by markers: --update leaves them to you)";
    rep.fail(what + ":\n" + text_diff(expected, r.out));
}

// Empty when equal; otherwise a line diff for text, a hex window for anything else.
std::string content_diff(const std::vector<int>& exp, const Bytes& act) {
    bool equal = exp.size() == act.size();
    for (size_t i = 0; equal && i < exp.size(); i++) equal = byte_matches(exp, act, i);
    if (equal) return "";
    Bytes expb;
    bool plain = true;
    for (int x : exp) {
        if (x < 0) plain = false;
        expb += char(x);
    }
    // A pattern with a wildcard cannot be shown as text, so it gets the hex window, as do contents
    // with control bytes.
    if (plain && looks_like_text(expb) && looks_like_text(act)) return text_diff(expb, act);
    return binary_diff(exp, act);
}

// Compares one expectation with the snapshot taken after the run, not with the disk. A mode check
// also requires a regular file of that name, so a missing file or a folder fails here first.
void check_file(const Case& c, const FileCheck& f, const std::vector<Entry>& after, Report& rep) {
    const Entry* e = find_entry(after, f.name);
    if (f.kind == CHECK_ABSENT) {
        if (e) rep.fail(format("%s %s exists but must not", type_word(e->type), f.name.c_str()));
        return;
    }
    if (!e || e->type != ENTRY_FILE) {
        rep.fail("file " + f.name + (e ? std::string(" is a ") + type_word(e->type) : " was not written"));
        return;
    }
    if (f.kind == CHECK_MODE) {
        if (e->mode != f.mode)
            rep.fail(format("file %s has mode %04o, expected %04o", f.name.c_str(), e->mode, f.mode));
        return;
    }
    if (f.kind == CHECK_HEX) {
        std::string d = content_diff(f.hex, e->data);
        if (!d.empty()) rep.fail("file " + f.name + " differs from its 'expect hex' bytes:\n" + d);
        return;
    }
    std::string golden = path_join(c.golden_dir, f.name);
    Bytes want;
    bool have = read_file(golden, want);
    if (have && want == e->data) return;
    // Under --update the file just written becomes the golden one, and the case gets a note
    // instead of a failure. Hex, mode and absent checks are decided above and are not affected.
    if (opts.update) {
        if (make_parents(c.golden_dir, f.name) && (mkdir(c.golden_dir.c_str(), 0755) == 0 || errno == EEXIST) &&
            write_file(golden, e->data))
            rep.note((have ? "updated " : "created ") + golden);
        else
            rep.fail("cannot write " + golden);
    } else if (!have) {
        rep.fail("golden file " + golden + " is missing (--update creates it from this run; check it by hand)");
    } else {
        rep.fail("file " + f.name + " differs from " + golden + ":\n" + content_diff(to_pattern(want), e->data));
    }
}

bool covered(const Case& c, const std::string& name) {
    for (const FileCheck& f : c.checks) {
        // A mode marker says nothing about content, so it does not allow the file to appear or
        // change; that takes a file, hex or no-file marker as well.
        if (f.kind == CHECK_MODE) continue;
        // A check on "sub/out.c" covers that file and the folder "sub" that has to be made for it,
        // but not "sub/other.c", which would still be reported.
        if (f.name == name || starts_with(f.name, name + "/")) return true;  // the file or a folder on its way
    }
    return false;
}

// Everything not named by an expectation must be exactly as it was before the run.
void check_untouched(const Case& c, const std::vector<Entry>& before, const std::vector<Entry>& after,
                     Report& rep) {
    for (const Entry& e : after) {
        if (covered(c, e.name)) continue;
        const Entry* old = find_entry(before, e.name);
        const char* t = type_word(e.type);
        // The tests run from coarse to fine and stop at the first hit, so an entry gives one
        // failure. The type is compared before the data, because data is filled for regular files
        // only.
        if (!old) rep.fail(format("unexpected %s %s was written", t, e.name.c_str()));
        else if (old->type != e.type) rep.fail(format("%s %s became a %s", type_word(old->type), e.name.c_str(), t));
        else if (old->data != e.data)
            rep.fail("pre-existing file " + e.name + " was changed:\n" + content_diff(to_pattern(old->data), e.data));
        else if (old->mode != e.mode)
            rep.fail(format("pre-existing %s %s changed mode from %04o to %04o", t, e.name.c_str(), old->mode, e.mode));
    }
    for (const Entry& e : before)
        if (!covered(c, e.name) && !find_entry(after, e.name))
            rep.fail(format("pre-existing %s %s was removed", type_word(e.type), e.name.c_str()));
}

// Mistakes in the case itself, found before anything runs.
void check_case_files(Case& c) {
    std::vector<Entry> golden;
    if (is_dir(c.golden_dir)) snapshot_tree(c.golden_dir, "", golden);
    // A golden file without a marker would never be compared, so it is an error instead of a check
    // that silently does nothing.
    for (const Entry& g : golden)
        if (g.type != ENTRY_DIR && !find_check(c, g.name, CHECK_GOLDEN))
            c.errors.push_back("golden file " + path_join(c.golden_dir, g.name) + " has no 'expect file:' marker");
    if (c.stdout_markers && is_file(c.out_path))
        c.errors.push_back(base_name(c.out_path) + " and stdout markers both describe the output; keep one");
    // A self-test passes when a failure is reported, so this marker in an ordinary case would turn
    // its meaning round.
    if (!c.runner_must_report.empty() && c.feature != "harness")
        c.errors.push_back("'harness expect failure' is only for the runner's own cases (folder harness)");
    if (c.standin && c.feature != "harness")
        c.errors.push_back("'standin' is only for the runner's own cases (folder harness)");
}

// Carries a case without errors from scratch folder to report. The folder's name goes back through
// `scratch` as soon as it exists, so that the caller can remove or show it even when a later step
// fails.
void run_and_check(const Case& c, std::string& scratch, Report& rep) {
    std::string program = c.standin ? opts.standin : opts.compiler;
    if (program.empty()) return rep.fail(c.standin ? "no --standin program given" : "no --compiler given");
    std::string tmpl = path_join(opts.scratch_base, c.feature + "." + base_name(c.display) + ".XXXXXX");
    // mkdtemp replaces the six X's in place, so it needs a writable, terminated copy of the
    // template.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) return rep.fail("cannot create a scratch folder " + tmpl);
    scratch = buf.data();
    std::string err;
    if (!prepare_scratch(c, scratch, err)) return rep.fail(err);
    std::vector<Entry> before, after;
    // Taken after the setup steps, so what they create counts as already there and not as the
    // program's work.
    snapshot_tree(scratch, "", before);
    RunResult r = run_program(c, program, scratch);
    if (!r.failure.empty()) return rep.fail(r.failure);
    if (!r.skip.empty()) {
        rep.skip = r.skip;
        return;
    }
    snapshot_tree(scratch, "", after);
    check_status(c, r, rep);
    check_stdout(c, r, rep);
    for (const FileCheck& f : c.checks) check_file(c, f, after, rep);
    check_untouched(c, before, after, rep);
}

// The values are indexes into the counters in main, so a further verdict needs another counter
// there.
enum Verdict { PASSED, FAILED, SKIPPED };

// Runs one case and prints its verdict.
Verdict run_case(Case& c) {
    // A case that arrives with errors, such as a path that does not exist, may have no main file
    // to read, so its markers are not parsed.
    if (c.errors.empty()) parse_markers(c);
    check_case_files(c);
    Report rep;
    std::string scratch;
    if (!c.errors.empty())
        for (const std::string& e : c.errors) rep.fail("case error: " + e);
    else
        run_and_check(c, scratch, rep);
    if (!rep.skip.empty() && rep.failures.empty()) {
        printf("SKIP %s\n  %s\n", c.display.c_str(), rep.skip.c_str());
        if (!scratch.empty()) remove_tree(scratch);
        fflush(stdout);
        return SKIPPED;
    }
    bool pass = rep.failures.empty();
    std::string text = rep.failures;
    // The rule is turned round here: there must be at least one failure, and each wanted text must
    // occur in the report. Case errors are part of that report, so a self-test can also ask for a
    // mistake in its own markers.
    if (!c.runner_must_report.empty() && c.feature == "harness") {
        // A self-test of the runner: it passes when the runner caught the fault planted in it.
        std::string missing;
        for (const std::string& want : c.runner_must_report)
            if (text.find(want) == std::string::npos) missing += "  the runner did not report: " + want + "\n";
        pass = !text.empty() && missing.empty();
        text = pass ? "" : missing + "  what it reported:\n" + (text.empty() ? "  (nothing: the case passed)\n" : text);
    }
    printf("%s %s\n%s%s", pass ? "PASS" : "FAIL", c.display.c_str(), rep.notes.c_str(), text.c_str());
    if (!scratch.empty()) {
        // The folder of a failed case stays on disk for a look at what the program left; that of a
        // passed one goes unless --keep was given.
        if (!pass || opts.keep) printf("  scratch folder kept: %s\n", scratch.c_str());
        else remove_tree(scratch);
    }
    fflush(stdout);
    return pass ? PASSED : FAILED;
}

[[noreturn]] void usage() {
    fprintf(stderr,
            "usage: golden_runner [--compiler PATH] [--standin PATH] [--snippets DIR] [--scratch DIR]\n"
            "                     [--update] [--keep] CASE-OR-FOLDER...\n");
    exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves the loop past it; when there is
        // none, usage ends the program with code 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (a == "--compiler") opts.compiler = value();
        else if (a == "--standin") opts.standin = value();
        else if (a == "--snippets") opts.snippets = value();
        else if (a == "--scratch") opts.scratch_base = value();
        else if (a == "--update") opts.update = true;
        else if (a == "--keep") opts.keep = true;
        else if (starts_with(a, "--")) usage();
        else paths.push_back(a);
    }
    if (paths.empty()) usage();
    // The paths are made absolute because the program is started from inside the scratch folder,
    // where a relative one would point elsewhere.
    for (std::string* p : {&opts.compiler, &opts.standin, &opts.snippets}) {
        if (p->empty()) continue;
        std::string abs = absolute_path(*p);
        if (abs.empty()) {
            fprintf(stderr, "golden runner: no such file %s\n", p->c_str());
            return 2;
        }
        *p = abs;
    }
    if (opts.scratch_base.empty()) opts.scratch_base = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
    mkdir(opts.scratch_base.c_str(), 0755);
    opts.scratch_base = absolute_path(opts.scratch_base);
    // A program that closes its input early would otherwise end the runner by signal; now the
    // write fails with EPIPE and run_program deals with it.
    signal(SIGPIPE, SIG_IGN);
    prctl(PR_SET_CHILD_SUBREAPER, 1);  // processes the program leaves behind come back to us

    std::vector<Case> cases;
    for (const std::string& p : paths) {
        std::string abs = absolute_path(p);
        if (!abs.empty()) {
            collect_cases(abs, cases);
            continue;
        }
        // A path that does not exist becomes a case with an error, so it is counted and reported
        // as a failure while the other cases still run.
        Case c;
        c.display = p;
        c.errors.push_back("no such case " + p);
        cases.push_back(c);
    }
    int count[3] = {0, 0, 0};
    for (Case& c : cases) count[run_case(c)]++;
    printf("%d passed, %d failed", count[PASSED], count[FAILED]);
    if (count[SKIPPED]) printf(", %d skipped", count[SKIPPED]);
    printf("\n");
    // 77: nothing failed and nothing could run (CTest's SKIP_RETURN_CODE for the cases).
    if (count[FAILED]) return 1;
    // One pass is enough for exit code 0, even with skipped cases beside it. With 2 skipped and
    // none passed the result is 77, and any failure has already returned 1.
    return count[SKIPPED] && !count[PASSED] ? SKIP_EXIT_CODE : 0;
}
