// A scratch directory for tests that touch files: made fresh under the system's temporary
// directory, entered for the test (relative names resolve there) and removed afterwards.
#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

struct ScratchDir {
    std::string path;
    std::string old_cwd;

    ScratchDir() {
        char tmpl[] = "/tmp/ardc-test-XXXXXX";
        path = mkdtemp(tmpl);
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
            if (DIR* d = opendir(p.c_str())) {
                while (dirent* e = readdir(d)) {
                    std::string n = e->d_name;
                    if (n != "." && n != "..") remove_tree(p + "/" + n);
                }
                closedir(d);
            }
            rmdir(p.c_str());
        } else {
            unlink(p.c_str());
        }
    }
    // Writes a file (relative to the scratch directory) with the given bytes.
    static void write(const std::string& name, const std::string& bytes) {
        FILE* f = fopen(name.c_str(), "wb");
        if (!f) abort();
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    // The bytes of a file, or "<missing>" when it cannot be read.
    static std::string read(const std::string& name) {
        FILE* f = fopen(name.c_str(), "rb");
        if (!f) return "<missing>";
        std::string s;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        fclose(f);
        return s;
    }
    static bool exists(const std::string& name) {
        struct stat st;
        return lstat(name.c_str(), &st) == 0;
    }
    // Names in a directory, sorted, "." and ".." left out.
    static std::string list(const std::string& dir = ".") {
        std::string names;
        if (DIR* d = opendir(dir.c_str())) {
            std::vector<std::string> v;
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") v.push_back(n);
            }
            closedir(d);
            std::sort(v.begin(), v.end());
            for (auto& n : v) names += (names.empty() ? "" : " ") + n;
        }
        return names;
    }
};
