// Stand-in for the compiler in the runner's own cases (cases/harness): each argument is one
// step (print a line, write or remove a file, sleep, leave a process behind, exit with a code),
// so a case can plant exactly the fault the runner must catch.
// Texts accept the escapes \n \r \t \\ and \xHH.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string unescape(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            r += s[i];
            continue;
        }
        char c = s[++i];
        if (c == 'n') r += '\n';
        else if (c == 'r') r += '\r';
        else if (c == 't') r += '\t';
        else if (c == 'x' && i + 2 < s.size()) {
            r += char(strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else r += c;
    }
    return r;
}

bool write_file(const std::string& name, const std::string& data) {
    FILE* f = fopen(name.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
    return fclose(f) == 0 && ok;
}

std::string from_hex(const std::string& h) {
    std::string r;
    for (size_t i = 0; i + 1 < h.size(); i += 2) r += char(strtol(h.substr(i, 2).c_str(), nullptr, 16));
    return r;
}

// "name:rest" split at the first colon.
void split(const std::string& v, std::string& name, std::string& rest) {
    size_t c = v.find(':');
    name = v.substr(0, c);
    rest = c == std::string::npos ? "" : v.substr(c + 1);
}

void copy_stdin() {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, stdin)) > 0) fwrite(buf, 1, n, stdout);
}

int run_step(const std::string& a, const char* argv0) {
    std::string key = a.substr(0, a.find(':'));
    std::string v = a.find(':') == std::string::npos ? "" : a.substr(a.find(':') + 1);
    std::string name, rest;
    split(v, name, rest);
    if (key == "out") printf("%s\n", unescape(v).c_str());
    else if (key == "part") printf("%s", unescape(v).c_str());
    else if (key == "err") fprintf(stderr, "%s\n", unescape(v).c_str());
    else if (key == "text") return write_file(name, unescape(rest)) ? -1 : 90;
    else if (key == "hex") return write_file(name, from_hex(rest)) ? -1 : 90;
    else if (key == "rm") return unlink(v.c_str()) == 0 ? -1 : 91;
    else if (key == "mkdir") return mkdir(v.c_str(), 0755) == 0 ? -1 : 92;
    else if (key == "chmod") return chmod(name.c_str(), mode_t(strtol(rest.c_str(), nullptr, 8))) == 0 ? -1 : 93;
    else if (key == "exit") return atoi(v.c_str());
    else if (key == "sleep") sleep(unsigned(atoi(v.c_str())));
    else if (key == "signal") raise(atoi(v.c_str()));
    else if (key == "cat") copy_stdin();
    else if (key == "flood") for (;;) fputs("flood flood flood flood flood flood flood flood\n", stdout);
    else if (key == "line") {  // one line of stdin, as a menu prompt would read it
        char buf[256];
        if (fgets(buf, sizeof buf, stdin)) printf("read: %s", buf);
        else printf("read: <end of input>\n");
    } else if (key == "tty") printf("stdin %s, stdout %s\n", isatty(0) ? "tty" : "no tty", isatty(1) ? "tty" : "no tty");
    else if (key == "getenv") printf("%s=%s\n", v.c_str(), getenv(v.c_str()) ? getenv(v.c_str()) : "<unset>");
    else if (key == "argv0") printf("argv0=%s\n", argv0);
    else if (key == "homecwd") {
        char cwd[4096];
        const char* home = getenv("HOME");
        bool same = home && getcwd(cwd, sizeof cwd) && strcmp(home, cwd) == 0;
        printf("HOME is %s\n", same ? "the working folder" : "not the working folder");
    }
    else if (key == "mtime") {
        struct stat st;
        char when[64] = "<no file>";
        if (stat(v.c_str(), &st) == 0) strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", gmtime(&st.st_mtime));
        printf("%s %s\n", v.c_str(), when);
    } else if (key == "orphan") {  // a process left running, holding stdout open
        fflush(stdout);
        if (fork() == 0) {
            sleep(unsigned(atoi(v.c_str())));
            _exit(0);
        }
    } else if (key == "daemon") {  // a process left running with its output closed
        fflush(stdout);
        if (fork() == 0) {
            int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            sleep(unsigned(atoi(v.c_str())));
            _exit(0);
        }
    } else if (a.find(':') == std::string::npos && access(a.c_str(), R_OK) == 0) {
        struct stat st;
        stat(a.c_str(), &st);
        printf("file %s, %lld bytes\n", a.c_str(), (long long)st.st_size);  // a source argument
    } else {
        fprintf(stderr, "standin: unknown step '%s'\n", a.c_str());
        return 99;
    }
    fflush(stdout);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "echo") == 0) {  // the remaining arguments, one per line, bracketed
            while (++i < argc) printf("[%s]\n", argv[i]);
            return 0;
        }
        int code = run_step(argv[i], argv[0]);
        if (code >= 0) return code;
    }
    return 0;
}
