// A scratch directory for tests that touch files: made fresh under the system's temporary
// directory, entered for the test (relative names resolve there) and removed afterwards;
// and the whole-file reads, writes and listings the tests make there and in the checkout.
#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

struct ScratchDir {
    std::string path;
    std::string old_cwd;

    // The folder is /tmp/PREFIX-XXXXXX.
    explicit ScratchDir(const char* prefix = "ardc-test") {
        std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
        if (!mkdtemp(tmpl.data())) abort();
        path = tmpl;
        char cwd[4096];
        old_cwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
        if (chdir(path.c_str()) != 0) abort();
    }
    ~ScratchDir() {
        if (chdir(old_cwd.c_str()) != 0) abort();
        remove_tree(path);
    }
    static void remove_tree(const std::string& p) {
        struct stat st;
        if (lstat(p.c_str(), &st) != 0) return;
        if (S_ISDIR(st.st_mode)) {
            for (const std::string& n : names(p)) remove_tree(p + "/" + n);
            rmdir(p.c_str());
        } else {
            unlink(p.c_str());
        }
    }
    static constexpr int KEEP_MODE = -1;   // write: the mode a new file gets from the umask
    // Writes a file (relative to the scratch directory) with the given bytes and, unless
    // KEEP_MODE, the given permission bits; a file that cannot be written ends the test run.
    static void write(const std::string& name, const std::string& bytes, int mode = KEEP_MODE) {
        FILE* f = fopen(name.c_str(), "wb");
        if (!f) abort();
        bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (mode != KEEP_MODE) ok = fchmod(fileno(f), mode_t(mode)) == 0 && ok;
        if (fclose(f) != 0 || !ok) abort();
    }
    static void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        write(name, std::string(bytes.begin(), bytes.end()));
    }
    // The bytes of a file into *bytes; false when it cannot be opened or read to its end.
    static bool read(const std::string& name, std::string* bytes) {
        FILE* f = fopen(name.c_str(), "rb");
        if (!f) return false;
        bytes->clear();
        char buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes->append(buf, n);
        bool ok = !ferror(f);
        fclose(f);
        return ok;
    }
    // The bytes of a file, or "<missing>" when it cannot be read.
    static std::string read(const std::string& name) {
        std::string s;
        return read(name, &s) ? s : "<missing>";
    }
    static bool exists(const std::string& name) {
        struct stat st;
        return lstat(name.c_str(), &st) == 0;
    }
    // Names in a directory, sorted, "." and ".." left out.
    static std::vector<std::string> names(const std::string& dir = ".") {
        std::vector<std::string> v;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") v.push_back(n);
            }
            closedir(d);
        }
        std::sort(v.begin(), v.end());
        return v;
    }
    // The names of names(dir), separated by blanks.
    static std::string list(const std::string& dir = ".") {
        std::string joined;
        for (const std::string& n : names(dir)) joined += (joined.empty() ? "" : " ") + n;
        return joined;
    }
};
