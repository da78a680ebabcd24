// The make-style dependency file of --deps, from the files the run read and wrote (the
// file module records them).
#include "output/deps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/file.h"

// A path as make reads it: blanks and "#" escaped with a backslash, "$" doubled.
static std::string make_word(const std::string& path) {
    std::string r;
    for (char c : path) {
        if (c == ' ' || c == '\t' || c == '#') r += '\\';
        if (c == '$') r += '$';
        r += c;
    }
    return r;
}

static bool contains(const std::vector<std::string>& list, const std::string& path) {
    return std::find(list.begin(), list.end(), path) != list.end();
}

void deps_write(const char* path, const char* main_output) {
    std::vector<std::string> targets;
    char resolved[PLAT_PATH_SIZE];
    if (main_output && plat_resolve(main_output, resolved, sizeof resolved) && contains(file_state.written, resolved))
        targets.push_back(resolved);
    for (const std::string& w : file_state.written)
        if (!contains(targets, w)) targets.push_back(w);
    std::vector<std::string> prerequisites;
    for (const std::string& r : file_state.read)
        if (!contains(targets, r)) prerequisites.push_back(r);

    std::string text;
    for (size_t i = 0; i < targets.size(); i++) {
        if (i) text += ' ';
        text += make_word(targets[i]);
    }
    text += ':';
    for (const std::string& p : prerequisites) {
        text += ' ';
        text += make_word(p);
    }
    text += '\n';
    for (size_t i = 1; i < prerequisites.size(); i++) {
        text += '\n';
        text += make_word(prerequisites[i]);
        text += ":\n";
    }

    int slot = file_create(FILE_MODE_WRITE, path);
    if (slot == FILE_NO_SLOT) return;
    file_mark_incomplete(slot);
    if (file_write_block(long(text.size()), text.data(), slot)) file_mark_complete(slot);
    file_close(slot);
}
