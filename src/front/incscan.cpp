// The include scanner: the include lines of each block of a source, found with a search
// for "#" (cheap on blocks without one), their names turned into the paths the directive
// will open, and handed to the read-ahead. A line cut by a block's end is finished with
// the next block of the same source.
#include "front/incscan.h"

#include <cstring>

#include "front/lex.h"
#include "front/pp.h"

IncscanState incscan_state;

// As the lexer classes them: blanks, line ends, and the bytes of a directive's name.
static bool is_blank(char c) { return c == ' ' || c == '\t' || c == 12 || c == 26; }
static bool is_line_end(char c) { return c == '\n' || c == '\r'; }
static bool is_word(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// line = blanks "#" "include" blanks ["[" blanks] quote name quote [blanks "]"] anything
bool incscan_line(const char* line, size_t size, IncscanName* found) {
    size_t i = 0;
    auto skip_blanks = [&] {
        while (i < size && is_blank(line[i])) i++;
    };
    skip_blanks();
    if (i == size || line[i] != '#') return false;
    size_t word = ++i;
    while (i < size && is_word(line[i])) i++;
    if (i - word > size_t(PP_DIRECTIVE_NAME_MAX)) return false;
    char directive[PP_DIRECTIVE_NAME_MAX + 1];
    memcpy(directive, line + word, i - word);
    directive[i - word] = 0;
    if (pp_find_directive(directive) != PP_INCLUDE) return false;
    skip_blanks();
    bool bracketed = i < size && line[i] == '[';
    if (bracketed) {
        i++;
        skip_blanks();
    }
    if (i == size || (line[i] != '"' && line[i] != '\'')) return false;
    char quote = line[i++];
    size_t start = i;
    for (; i < size && line[i] != quote; i++)
        if (is_line_end(line[i]) || line[i] == 0) return false;
    size_t length = i - start;
    if (i == size || length == 0 || length > size_t(STRING_LITERAL_MAX)) return false;
    i++;
    if (bracketed) {
        skip_blanks();
        if (i == size || line[i] != ']') return false;
    }
    found->name = std::string_view(line + start, length);
    found->bracketed = bracketed;
    return true;
}

// Reads ahead the file an include line names, by the path the directive opens: the name
// as written, after the main source's directory in the bracketed form.
static void read_ahead_line(const char* line, size_t size) {
    IncscanName found;
    if (!incscan_line(line, size, &found)) return;
    char path[FILE_NAME_SIZE + STRING_LITERAL_MAX + 1];
    size_t n = 0;
    if (found.bracketed) {
        file_directory_of(file_source_name(0), path);
        n = strlen(path);
    }
    if (n + found.name.size() > size_t(FILE_NAME_MAX)) return;   // the open refuses it
    memcpy(path + n, found.name.data(), found.name.size());
    path[n + found.name.size()] = 0;
    file_read_ahead(path);
    incscan_state.asked = true;
}

static const char* line_end_in(const char* p, const char* end) {
    while (p < end && !is_line_end(*p)) p++;
    return p;
}

// The first byte after the last line end of [p, end), or p when there is none.
static const char* after_last_line_end(const char* p, const char* end) {
    const char* lf = (const char*)memrchr(p, '\n', size_t(end - p));
    const char* from = lf ? lf + 1 : p;   // a CR is looked for only after the last LF
    const char* cr = (const char*)memrchr(from, '\r', size_t(end - from));
    const char* last = cr ? cr : lf;
    return last ? last + 1 : p;
}

// The lines of [p, end), which starts a line: only a "#" after nothing but blanks starts one
// that may be read ahead.
static void scan_lines(const char* p, const char* end) {
    const char* from = p;
    while (const char* hash = (const char*)memchr(from, '#', size_t(end - from))) {
        const char* start = hash;
        while (start > p && is_blank(start[-1])) start--;
        if (start > p && !is_line_end(start[-1])) {
            from = hash + 1;
            continue;
        }
        const char* line_end = line_end_in(hash, end);
        read_ahead_line(start, size_t(line_end - start));
        if (line_end == end) break;
        from = line_end + 1;
    }
}

// The start of a line a block ends in: kept when it may still become an include line.
static void keep_cut_line(IncscanCarry& c, const char* p, const char* end) {
    c.length = 0;
    c.skip = false;
    const char* q = p;
    while (q < end && is_blank(*q)) q++;
    bool may_be = q == end || *q == '#';
    if (may_be && end - p <= INCSCAN_CARRY) {
        memcpy(c.text, p, size_t(end - p));
        c.length = int(end - p);
    } else {
        c.skip = true;
    }
}

// Finishes the line the previous block ended in with the start of this one; returns where
// this block's own lines start, or end when the line goes on past it.
static const char* finish_cut_line(IncscanCarry& c, const char* p, const char* end, bool last) {
    const char* line_end = line_end_in(p, end);
    bool goes_on = line_end == end && !last;
    if (c.skip) {
        c.skip = goes_on;
    } else if (c.length + (line_end - p) > INCSCAN_CARRY) {
        c.length = 0;
        c.skip = goes_on;
    } else {
        memcpy(c.text + c.length, p, size_t(line_end - p));
        c.length += int(line_end - p);
        if (goes_on) return end;
        read_ahead_line(c.text, size_t(c.length));
        c.length = 0;
    }
    return line_end < end ? line_end + 1 : end;
}

bool incscan_block(int slot, const unsigned char* bytes, long size, bool first, bool last) {
    if (slot < 0 || slot >= FILE_SLOTS) return false;
    incscan_state.asked = false;
    IncscanCarry& c = incscan_state.carry[slot];
    if (first) {
        c.length = 0;
        c.skip = false;
    }
    const char* p = (const char*)bytes;
    const char* end = p + size;
    if (c.skip || c.length > 0) p = finish_cut_line(c, p, end, last);
    if (p == end) return incscan_state.asked;
    const char* cut = last ? end : after_last_line_end(p, end);
    scan_lines(p, cut);
    if (!last) keep_cut_line(c, cut, end);
    return incscan_state.asked;
}
