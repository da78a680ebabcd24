// The simulated editor. A command call arrives as the compiled code leaves it: the
// arguments on the stack (or the last one in the accumulator) by the passing modes of the
// command's row in tables/commands.h, below them the result buffer of a command with a
// string result numbered below 1024. sim_command takes them off by that row, runs the
// stand-in and delivers the result the way the row's number says. Only what the rules and
// a command's name and calling form make plain is simulated; the list below is the whole
// of it, and docs/ardrun.md is generated from it.
#include "vm/sim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/keytext.h"
#include "tables/commands.h"
#include "tables/opcodes.h"
#include "tables/params.h"
#include "tables/settings.h"
#include "vm/vm.h"
#include "reader/reader.h"

SimState sim_state;

namespace {

// ---- The command table's rows ----

constexpr int kFirstBufferlessNumber = 1024;   // from here a string result is copied by STSTR
constexpr int32_t kTrue = 1;
constexpr int32_t kAtEol = -1;                 // _AT_EOL_: the cursor is just past the text
constexpr int32_t kBeyondEol = -2;             // _BEYOND_EOL_
constexpr int32_t kInsertMode = 8;             // _INSERT_
constexpr int32_t kOverwriteMode = 2;          // _OVERWRITE_
constexpr int32_t kNonInclusiveBlock = 2;      // _NON_INCLUSIVE_: the block MarkBlockBegin/End mark
// Used when the TabWidth setting cannot be read or is below 1, since the column arithmetic divides
// by the width.
constexpr int kDefaultTabWidth = 8;
// One past the highest two-byte command code, 1536, so an array of this size can be indexed
// directly by any command number.
constexpr int COMMAND_NUMBER_LIMIT = COMMAND_CODE_MAX + 1;

// Exact, case-sensitive comparison that also works at compile time. The loop stops at the first
// difference or at the end of a, so "Up" against "UpCase" ends on a zero byte against 'C' and
// gives false.
constexpr bool same_name(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// Linear search of the command table; -1 means no such row. The "+" of names such as "AddLine+" is
// part of the name, so the two forms of a command are different rows.
constexpr int row_named(const char* name) {
    for (int i = 0; i < COMMAND_COUNT; ++i)
        if (same_name(command_rows[i].name, name)) return i;
    return -1;
}

// ---- One call ----

struct Arg {
    int32_t value;      // the item passed: a number, a character or an address
    int32_t capacity;   // modes 12 and 16: the capacity passed with the address
};

struct Call {
    const CommandRow* row;
    Arg args[8];
    int arg_count;
    int32_t value;      // an integer, boolean or character result
    std::string text;   // a string result
};

bool text_arg(const Call& c, int i, std::string* text) {
    return vm_read_string(uint32_t(c.args[i].value), text);
}

// Changes the bytes A to Z and no others, so the result does not depend on the C locale.
std::string lower_text(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch + 32);
    return s;
}

std::string upper_text(std::string s) {
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 32);
    return s;
}

// The start counts from 1 and the count is clipped by substr: from "hello", (2, 3) gives "ell" and
// (4, 10) gives "lo". The range test comes first because substr throws when the start lies beyond
// the string.
std::string substring(const std::string& s, int32_t start, int32_t count) {
    if (start < 1 || count < 1 || size_t(start) > s.size()) return std::string();
    return s.substr(size_t(start) - 1, size_t(count));
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// ---- The buffer ----

SimState& ed() { return sim_state; }

int line_count() { return int(ed().lines.size()); }

// Read access to the cursor line that does not create one: with no lines it returns a static empty
// string. The reference is into the buffer, so it must not be kept across an insertion or removal
// of lines.
const std::string& current_text() {
    static const std::string empty;
    SimState& e = ed();
    return e.lines.empty() ? empty : e.lines[size_t(e.cursor.line) - 1];
}

std::string& current_line() {
    SimState& e = ed();
    if (e.lines.empty()) {
        e.lines.emplace_back();
        e.cursor.line = 1;
    }
    return e.lines[size_t(e.cursor.line) - 1];
}

// With the line "abc", position 3 gives 'c', 4 gives -1 (just past the text), and 5 or 0 gives -2.
// The uint8_t cast keeps bytes above 127 from turning negative and being mistaken for these two
// results.
int32_t char_at(int pos) {
    const std::string& t = current_text();
    if (pos < 1) return kBeyondEol;
    if (size_t(pos) <= t.size()) return uint8_t(t[size_t(pos) - 1]);
    return size_t(pos) == t.size() + 1 ? kAtEol : kBeyondEol;
}

// Looks up an integer setting by its configuration name. The location test passes over variables
// without storage, string settings and those reached by a command number, as all of these lie
// below the integer area; for them, or when the machine has no value, the fallback is returned.
int32_t setting_named(const char* name, int32_t fallback) {
    for (const ConfigVar& v : config_var_table)
        if (same_name(v.name, name) && v.location >= INT_SETTINGS_START) {
            int32_t value;
            if (vm_int_setting(int_setting_number(v.location), &value)) return value;
        }
    return fallback;
}

// Output: Message and Warn end a line that Write left open, then print their text as one.
void print_line(const std::string& text) {
    SimState& e = ed();
    if (e.line_open) vm_output("\n");
    e.line_open = false;
    vm_output(text + "\n");
}

// Takes the next line off the input queue by advancing next_input. Prompts and menus share this
// queue, so the order of their calls decides which one gets which line. At the end the answer is
// left as it was.
bool next_answer(std::string* answer) {
    SimState& e = ed();
    if (e.next_input >= e.input.size()) return false;
    *answer = e.input[e.next_input++];
    return true;
}

// ---- The stand-ins ----

// Cursor movement
bool cmd_up(Call& c) {
    // The outcome goes into c.value as TRUE or FALSE, while the return value says whether the
    // machine may run on. The position is kept when the line changes, so the cursor can end up
    // past the end of a shorter line.
    bool ok = ed().cursor.line > 1;
    if (ok) --ed().cursor.line;
    c.value = ok;
    return true;
}
bool cmd_down(Call& c) {
    bool ok = ed().cursor.line < line_count();
    if (ok) ++ed().cursor.line;
    c.value = ok;
    return true;
}
bool cmd_left(Call& c) {
    bool ok = ed().cursor.pos > 1;
    if (ok) --ed().cursor.pos;
    c.value = ok;
    return true;
}
bool cmd_right(Call& c) {
    // There is no right-hand limit: the cursor may stand past the text, where char_at gives -2 and
    // InsertText fills the gap with blanks.
    ++ed().cursor.pos;
    c.value = kTrue;
    return true;
}
bool cmd_beg_line(Call& c) {
    ed().cursor.pos = 1;
    c.value = kTrue;
    return true;
}
bool cmd_end_line(Call& c) {
    // One past the last character, so an empty line gives position 1 and "abc" gives 4.
    ed().cursor.pos = int(current_text().size()) + 1;
    c.value = kTrue;
    return true;
}
bool cmd_beg_file(Call& c) {
    ed().cursor = {1, 1};
    c.value = kTrue;
    return true;
}
bool cmd_end_file(Call& c) {
    ed().cursor.line = std::max(line_count(), 1);
    ed().cursor.pos = int(current_text().size()) + 1;
    c.value = kTrue;
    return true;
}
bool cmd_goto_line(Call& c) {
    int32_t n = c.args[0].value;
    // Out-of-range numbers leave the cursor alone. In an empty buffer every n fails, since none is
    // both at least 1 and at most 0.
    bool ok = n >= 1 && n <= line_count();
    if (ok) ed().cursor.line = n;
    c.value = ok;
    return true;
}
bool cmd_goto_pos(Call& c) {
    int32_t n = c.args[0].value;
    bool ok = n >= 1;
    if (ok) ed().cursor.pos = n;
    c.value = ok;
    return true;
}
bool cmd_push_position(Call& c) {
    ed().positions.push_back(ed().cursor);
    c.value = kTrue;
    return true;
}
bool cmd_pop_position(Call& c) {
    SimState& e = ed();
    c.value = !e.positions.empty();
    if (!e.positions.empty()) {
        e.cursor = e.positions.back();
        e.positions.pop_back();
        e.cursor.line = std::max(1, std::min(e.cursor.line, std::max(line_count(), 1)));
    }
    return true;
}

// Where the cursor is
bool cmd_curr_char(Call& c) {
    c.value = char_at(ed().cursor.pos);
    return true;
}
bool cmd_curr_char_at(Call& c) {
    c.value = char_at(c.args[0].value);
    return true;
}
bool cmd_curr_line(Call& c) {
    c.value = ed().cursor.line;
    return true;
}
bool cmd_curr_pos(Call& c) {
    c.value = ed().cursor.pos;
    return true;
}
bool cmd_curr_col(Call& c) {
    // The setting is read at each call, so a change made by the running program takes effect at
    // once.
    int32_t tab = setting_named("TabWidth", kDefaultTabWidth);
    if (tab < 1) tab = kDefaultTabWidth;
    const std::string& t = current_text();
    int col = 1;
    for (int p = 1; p < ed().cursor.pos; ++p) {
        // A tab moves to the next column of the form k * tab + 1. With width 8 and the text "a"
        // tab "b", the cursor at position 3 passes 'a' (column 2) and the tab, giving ((2 - 1) / 8
        // + 1) * 8 + 1 = 9. Positions past the text count one column each.
        if (size_t(p) <= t.size() && t[size_t(p) - 1] == '\t') col = ((col - 1) / tab + 1) * tab + 1;
        else ++col;
    }
    c.value = col;
    return true;
}
bool cmd_curr_line_len(Call& c) {
    c.value = int32_t(current_text().size());
    return true;
}
bool cmd_num_lines(Call& c) {
    c.value = line_count();
    return true;
}
bool cmd_get_text(Call& c) {
    c.text = substring(current_text(), c.args[0].value, c.args[1].value);
    return true;
}

// Editing
bool cmd_insert_text(Call& c) {
    std::string text;
    if (!text_arg(c, 0, &text)) return false;
    int32_t mode = c.args[1].value;
    // An explicit mode wins over the setting; for any other mode value the Insert setting decides,
    // and inserting is the default when that setting cannot be read.
    bool overwrite = mode == kOverwriteMode || (mode != kInsertMode && setting_named("Insert", 1) == 0);
    std::string& line = current_line();
    size_t at = size_t(ed().cursor.pos) - 1;
    // Fills the gap up to a cursor past the end: with "ab" and the cursor at position 6, at is 5
    // and three blanks are added. Without this, replace and insert would throw for an offset
    // beyond the string.
    if (line.size() < at) line.append(at - line.size(), ' ');
    // Replaces no more than what is left of the line, and the rest of the text extends it: "XYZ"
    // written over "abcd" at position 3 replaces two characters and gives "abXYZ".
    if (overwrite) line.replace(at, std::min(text.size(), line.size() - at), text);
    else line.insert(at, text);
    ed().cursor.pos += int(text.size());
    c.value = kTrue;
    return true;
}
bool cmd_del_char(Call& c) {
    const std::string& t = current_text();
    // In an empty buffer this is 1 <= 0 at best, so current_line() is not reached and the failed
    // deletion does not create a line.
    bool ok = size_t(ed().cursor.pos) <= t.size();
    if (ok) current_line().erase(size_t(ed().cursor.pos) - 1, 1);
    c.value = ok;
    return true;
}
bool cmd_backspace(Call& c) {
    SimState& e = ed();
    const std::string& t = current_text();
    bool ok = e.cursor.pos > 1;
    // A character is removed when the cursor is within the text or just past it: "abc" at position
    // 4 becomes "ab" with the cursor at 3. Further out, at position 6, there is nothing to remove
    // and the cursor merely moves to 5.
    if (ok && size_t(e.cursor.pos) <= t.size() + 1) current_line().erase(size_t(e.cursor.pos) - 2, 1);
    if (ok) --e.cursor.pos;
    c.value = ok;
    return true;
}
bool cmd_del_to_eol(Call& c) {
    const std::string& t = current_text();
    bool ok = size_t(ed().cursor.pos) <= t.size();
    if (ok) current_line().erase(size_t(ed().cursor.pos) - 1);
    c.value = ok;
    return true;
}
bool cmd_del_line(Call& c) {
    SimState& e = ed();
    c.value = !e.lines.empty();
    if (e.lines.empty()) return true;
    e.lines.erase(e.lines.begin() + (e.cursor.line - 1));
    // The cursor keeps its line number and so lands on the line that followed. After the last line
    // is deleted it moves up one, and in a buffer that has become empty it is set to 1 although no
    // line exists.
    e.cursor.line = std::max(1, std::min(e.cursor.line, line_count()));
    return true;
}
void add_line_after(const std::string& text) {
    SimState& e = ed();
    if (e.lines.empty()) {
        e.lines.push_back(text);
        e.cursor.line = 1;
        return;
    }
    // The cursor line counts from 1 and the vector from 0, so begin() + line already points at the
    // element after the cursor line.
    e.lines.insert(e.lines.begin() + e.cursor.line, text);
    ++e.cursor.line;
}
// The cursor line number is not changed, and because the old line is pushed down, the cursor then
// stands on the new one.
void insert_line_before(const std::string& text) {
    SimState& e = ed();
    if (e.lines.empty()) e.cursor.line = 1;
    e.lines.insert(e.lines.begin() + (e.cursor.line - 1), text);
}
// AddLine(text [, buffer]) and InsertLine(text [, buffer]) work on the one buffer there is.
bool text_for_current_buffer(Call& c, std::string* text) {
    if (!text_arg(c, 0, text)) return false;
    if (c.args[1].value != 0) {
        // The machine is stopped with a message rather than the buffer id being ignored, since the
        // text would otherwise go into the wrong buffer without a sign.
        vm_stop("%s with buffer id %d is not simulated (only the current buffer exists)",
                c.row->name, int(c.args[1].value));
        return false;
    }
    return true;
}
bool cmd_add_line(Call& c) {
    add_line_after("");
    c.value = kTrue;
    return true;
}
bool cmd_add_line_text(Call& c) {
    std::string text;
    if (!text_for_current_buffer(c, &text)) return false;
    add_line_after(text);
    c.value = kTrue;
    return true;
}
bool cmd_insert_line(Call& c) {
    insert_line_before("");
    c.value = kTrue;
    return true;
}
bool cmd_insert_line_text(Call& c) {
    std::string text;
    if (!text_for_current_buffer(c, &text)) return false;
    insert_line_before(text);
    c.value = kTrue;
    return true;
}
bool cmd_dup_line(Call& c) {
    SimState& e = ed();
    c.value = !e.lines.empty();
    if (!e.lines.empty()) add_line_after(std::string(current_text()));
    return true;
}
bool cmd_split_line(Call& c) {
    SimState& e = ed();
    std::string& line = current_line();
    // Limits the split point to the line's length, because substr and erase throw beyond it. With
    // the cursor past the end, the new line is empty.
    size_t at = std::min(size_t(e.cursor.pos) - 1, line.size());
    // The tail is copied before the line is cut, and the insertion comes last because it may move
    // the vector's elements and leave line dangling. "abcd" split at position 3 becomes "ab" and
    // "cd"; the cursor does not move.
    std::string rest = line.substr(at);
    line.erase(at);
    e.lines.insert(e.lines.begin() + e.cursor.line, rest);
    c.value = kTrue;
    return true;
}
bool cmd_join_line(Call& c) {
    SimState& e = ed();
    c.value = e.cursor.line < line_count();
    if (!c.value) return true;
    // The next line is copied out before it is erased, and the cursor line is fetched afterwards.
    std::string next = e.lines[size_t(e.cursor.line)];
    e.lines.erase(e.lines.begin() + e.cursor.line);
    std::string& line = current_line();
    size_t at = size_t(e.cursor.pos) - 1;
    // Blanks are added up to the cursor when it stands past the end; joining "ab" and "cd" with
    // the cursor at position 4 gives "ab cd".
    if (line.size() < at) line.append(at - line.size(), ' ');
    line += next;
    return true;
}
bool cmd_swap_lines(Call& c) {
    SimState& e = ed();
    c.value = e.cursor.line < line_count();
    // The cursor stays on its line number, so it then stands on what was the next line.
    if (c.value) std::swap(e.lines[size_t(e.cursor.line) - 1], e.lines[size_t(e.cursor.line)]);
    return true;
}
bool cmd_no_op(Call&) { return true; }

// The block mark
bool cmd_mark_block_begin(Call& c) {
    ed().block_begun = true;
    ed().block_begin = ed().cursor;
    c.value = kTrue;
    return true;
}
bool cmd_mark_block_end(Call& c) {
    ed().block_ended = true;
    ed().block_end = ed().cursor;
    c.value = kTrue;
    return true;
}
bool cmd_unmark_block(Call& c) {
    ed().block_begun = ed().block_ended = false;
    c.value = kTrue;
    return true;
}
// A block counts as marked once both ends have been set, in either order; one end alone does not
// make a block.
bool block_marked() { return ed().block_begun && ed().block_ended; }
bool cmd_is_block_marked(Call& c) {
    c.value = block_marked() ? kNonInclusiveBlock : 0;
    return true;
}
// Order in the buffer: the line decides first and the position breaks ties, so (2, 9) comes before
// (3, 1).
bool before(SimPosition a, SimPosition b) {
    return a.line < b.line || (a.line == b.line && a.pos < b.pos);
}
bool cmd_is_cursor_in_block(Call& c) {
    SimState& e = ed();
    c.value = block_marked() && !before(e.cursor, e.block_begin) && before(e.cursor, e.block_end);
    return true;
}
// Shared by the two block jumps. Without a complete block the cursor stays where it is and the
// result is FALSE.
bool goto_mark(Call& c, SimPosition to) {
    c.value = block_marked();
    if (c.value) ed().cursor = to;
    return true;
}
bool cmd_goto_block_begin(Call& c) { return goto_mark(c, ed().block_begin); }
bool cmd_goto_block_end(Call& c) { return goto_mark(c, ed().block_end); }

// Formatted text
bool cmd_message(Call& c) {
    std::string text;
    if (!vm_read_string(uint32_t(vm_state.acc), &text)) return false;
    ed().message = text;
    print_line(text);
    c.value = kTrue;
    return true;
}
bool cmd_write(Call&) {
    std::string text;
    if (!vm_read_string(uint32_t(vm_state.acc), &text)) return false;
    vm_output(text);
    // Tells print_line that a line has been started, so a following Message begins on a line of
    // its own.
    ed().line_open = true;
    return true;
}
bool cmd_write_line(Call&) {
    vm_output("\n");
    ed().line_open = false;
    return true;
}

// Prompts
bool answer_into(const Call& c, int i, bool* answered) {
    std::string answer;
    *answered = next_answer(&answer);
    // Two outcomes are kept apart: the end of the input is a normal result, reported through
    // *answered with the variable left untouched, while a false return means the answer could not
    // be stored in the machine.
    return !*answered || vm_store_string(uint32_t(c.args[i].value), answer, c.args[i].capacity);
}
bool cmd_ask(Call& c) {
    std::string prompt;
    if (!text_arg(c, 0, &prompt)) return false;
    // The prompt goes out as a complete line before the answer is taken, so the output shows it
    // even when the input has ended.
    print_line(prompt);
    bool answered;
    if (!answer_into(c, 1, &answered)) return false;
    c.value = answered;
    return true;
}
bool cmd_read(Call& c) {
    bool answered;
    if (!answer_into(c, 0, &answered)) return false;
    c.value = answered;
    return true;
}

// Strings
bool cmd_sub_str(Call& c) {
    std::string s;
    if (!text_arg(c, 0, &s)) return false;
    c.text = substring(s, c.args[1].value, c.args[2].value);
    return true;
}
bool cmd_val(Call& c) {
    std::string s;
    if (!text_arg(c, 0, &s)) return false;
    // A base of 0 stands for the default, 10.
    int32_t base = c.args[1].value == 0 ? 10 : c.args[1].value;
    // Set before the parsing so that each early return below, for a bad base, an empty text, a
    // lone sign or a wrong digit, gives 0.
    c.value = 0;
    if (base < 2 || base > 36) return true;
    size_t i = 0, end = s.size();
    while (i < end && is_blank(s[i])) ++i;
    while (end > i && is_blank(s[end - 1])) --end;
    bool negative = i < end && s[i] == '-';
    if (i < end && (s[i] == '-' || s[i] == '+')) ++i;
    if (i == end) return true;
    uint32_t v = 0;
    for (; i < end; ++i) {
        int ch = uint8_t(lower_text(std::string(1, s[i]))[0]);
        // Maps 0 to 9 and a to z to 0 to 35; every other character gets 99, which is above the
        // highest base and so fails the digit test. In base 16, "ff" gives 15 * 16 + 15 = 255.
        int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'z' ? ch - 'a' + 10 : 99;
        if (d >= base) return true;   // not a number: 0
        v = v * uint32_t(base) + uint32_t(d);
    }
    // The arithmetic is unsigned because unsigned overflow wraps instead of being undefined.
    // "-2147483648" builds 0x80000000, whose negation is the same bit pattern and thus the lowest
    // int32_t; "4294967296" wraps to 0.
    c.value = int32_t(negative ? 0u - v : v);
    return true;
}
bool cmd_str(Call& c) {
    int32_t base = c.args[1].value == 0 ? 10 : c.args[1].value;
    // Unlike Val, which answers 0 for a base outside 2 to 36, this stops the machine.
    if (base < 2 || base > 36) {
        vm_stop("Str with base %d", int(base));
        return false;
    }
    c.text = vm_number_text(c.args[0].value, base);
    return true;
}
bool cmd_lower_text(Call& c) {
    std::string s;
    if (!text_arg(c, 0, &s)) return false;
    c.text = lower_text(s);
    return true;
}
bool cmd_upper_text(Call& c) {
    std::string s;
    if (!text_arg(c, 0, &s)) return false;
    c.text = upper_text(s);
    return true;
}
bool cmd_left_str(Call& c) {
    std::string s;
    if (!text_arg(c, 0, &s)) return false;
    int32_t n = c.args[1].value;
    // A count below 1 is tested first, because converting a negative number to size_t would make
    // it huge and return the whole string.
    c.text = n < 1 ? std::string() : s.substr(0, size_t(n));
    return true;
}
bool cmd_right_str(Call& c) {
    std::string s;
    if (!text_arg(c, 0, &s)) return false;
    int32_t n = c.args[1].value;
    // The inner minimum keeps the subtraction from going below zero: for "abc" and n = 5 the start
    // is 3 - 3 = 0 and the whole string is returned.
    c.text = n < 1 ? std::string() : s.substr(s.size() - std::min(s.size(), size_t(n)));
    return true;
}
// Shared by the three trim commands. Since end cannot pass i, a string of nothing but blanks and
// tabs gives an empty result instead of a negative length.
bool trim(Call& c, bool left, bool right) {
    std::string s;
    if (!text_arg(c, 0, &s)) return false;
    size_t i = 0, end = s.size();
    while (left && i < end && is_blank(s[i])) ++i;
    while (right && end > i && is_blank(s[end - 1])) --end;
    c.text = s.substr(i, end - i);
    return true;
}
bool cmd_ltrim(Call& c) { return trim(c, true, false); }
bool cmd_rtrim(Call& c) { return trim(c, false, true); }
bool cmd_trim(Call& c) { return trim(c, true, true); }
// Both strings are lowered before they are compared, which also fixes the order of characters
// between the two cases: '_' (95) sorts before every letter, as 'a' is 97. A shorter string sorts
// before a longer one that starts with it.
bool compare_no_case(Call& c, int* result) {
    std::string a, b;
    if (!text_arg(c, 0, &a) || !text_arg(c, 1, &b)) return false;
    a = lower_text(a);
    b = lower_text(b);
    *result = a < b ? -1 : a > b ? 1 : 0;
    return true;
}
bool cmd_cmpi_str(Call& c) {
    int r;
    if (!compare_no_case(c, &r)) return false;
    c.value = r;
    return true;
}
bool cmd_equi_str(Call& c) {
    int r;
    if (!compare_no_case(c, &r)) return false;
    c.value = r == 0;
    return true;
}
bool cmd_key_name(Call& c) {
    char name[READER_KEY_NAME_MAX];
    keytext_name(c.args[0].value, name);
    c.text = name;
    return true;
}

// A character of a set text at text[*i], plain or escaped; -1 for an invalid one.
int set_character(const std::string& text, size_t* i) {
    // Reads at *i without a check, so the caller must make sure a character is left. *i is moved
    // past whatever is consumed.
    int c = uint8_t(text[(*i)++]);
    if (c != '\\') return c;
    if (*i >= text.size()) return -1;
    int e = uint8_t(text[(*i)++]);
    int letter = e >= 'A' && e <= 'Z' ? e + 32 : e;
    // The code of a control escape is the letter's place in this text, from 0.
    static constexpr char escapes[] = "dxoxxxxabtnvfr";
    // The search starts at index 7, the 'a', so that the leading d, x and o are left for the
    // numeric escapes. 't' is found at index 9 and 'n' at 10, which are the codes of tab and line
    // feed. A zero byte is excluded because strchr would match the terminator.
    const char* at = letter ? std::strchr(escapes + 7, letter) : nullptr;
    if (at) return int(at - escapes);
    // The digit count is fixed by the letter, so \d065, \x41 and \o101 each give 65. After any
    // other character the count is 0 and the character stands for itself in its own case, which is
    // how a literal "-" or "~" can be written.
    int count = letter == 'd' ? 3 : letter == 'x' ? 2 : letter == 'o' ? 3 : 0;
    int radix = letter == 'd' ? 10 : letter == 'x' ? 16 : 8;
    if (count == 0) return e;
    int value = 0;
    for (int k = 0; k < count; ++k, ++*i) {
        if (*i >= text.size()) return -1;
        int ch = uint8_t(text[*i]), d = ch >= '0' && ch <= '9' ? ch - '0'
                                      : (ch | 0x20) >= 'a' && (ch | 0x20) <= 'z' ? (ch | 0x20) - 'a' + 10
                                      : 99;
        // A wrong digit makes the whole escape invalid; the caller then stops reading the set.
        if (d >= radix) return -1;
        value = value * radix + d;
    }
    // Three digits can exceed a byte, as in \d300 or \o777; such a value is invalid rather than
    // cut down.
    return value <= 255 ? value : -1;
}

// ChrSet(text): the 32-byte set of a character-set text, read by the rules the compiler
// reads a constant one with ("a-z", "~0-9", escapes); an invalid item ends the reading and
// the set built so far is the result.
bool cmd_chr_set(Call& c) {
    std::string text;
    if (!text_arg(c, 0, &text)) return false;
    bool add = !(text.size() > 0 && text[0] == '~');
    // A plain set starts empty and has bits set; one that begins with "~" starts full and has bits
    // cleared. An empty text therefore gives 32 zero bytes.
    std::string set(32, add ? '\0' : '\xFF');
    for (size_t i = add ? 0 : 1; i < text.size();) {
        int first = set_character(text, &i), last = first;
        if (first < 0) break;
        // The range test needs a character after the "-", so in "a-" the dash is read as an item
        // of its own on the next round.
        if (i + 1 < text.size() && text[i] == '-') {   // a "-" that ends the text is an item
            ++i;
            last = set_character(text, &i);
            // A range that runs backwards, such as "z-a", ends the reading before any of its
            // characters are added.
            if (last < 0 || last < first) break;
        }
        for (int ch = first; ch <= last; ++ch) {
            // Character ch is bit ch % 8 of byte ch / 8: 'A' (65) is bit 1 of byte 8. For "~0-9"
            // the codes 48 to 57 clear all of byte 6 and the two lowest bits of byte 7, leaving
            // 0xFC there. in_word_set reads the same layout.
            uint8_t bit = uint8_t(1u << (ch % 8));
            set[size_t(ch / 8)] = char(add ? set[size_t(ch / 8)] | bit : set[size_t(ch / 8)] & ~bit);
        }
    }
    c.text = set;
    return true;
}

// Characters
int32_t arg_or_cursor_char(const Call& c) {
    return c.arg_count > 0 ? (c.args[0].value & 0xFF) : char_at(ed().cursor.pos);
}
// The number of the string setting a configuration variable names, -1 for none.
int string_setting_named(const char* name) {
    // Goes by way of the variable's location: the string setting whose offset equals it is the one
    // meant.
    for (const ConfigVar& v : config_var_table)
        if (same_name(v.name, name))
            for (const StringSetting& st : string_setting_table)
                if (st.offset == v.location) return st.number;
    return -1;
}
bool in_word_set(int32_t ch) {
    std::string set;   // WordSet: a 256-bit set
    // A failed read returns false just like a character outside the set, so the caller has to look
    // at the machine's status to tell them apart.
    if (!vm_string_setting(string_setting_named("WordSet"), &set)) return false;
    // The size test comes before the byte is read, so characters beyond the end of a shorter set
    // count as not in it.
    return ch >= 0 && size_t(ch / 8) < set.size() && (uint8_t(set[size_t(ch / 8)]) >> (ch % 8)) & 1;
}
// The sign test comes first, so a cursor past the text gives FALSE without the predicate being
// called. The predicates are plain function pointers, so a lambda passed here must not capture
// anything.
bool test_char(Call& c, bool (*test)(int32_t)) {
    int32_t ch = arg_or_cursor_char(c);
    c.value = ch >= 0 && test(ch);
    return true;
}
bool alpha(int32_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool digit(int32_t ch) { return ch >= '0' && ch <= '9'; }
bool cmd_is_alpha(Call& c) { return test_char(c, alpha); }
bool cmd_is_alpha_num(Call& c) {
    return test_char(c, [](int32_t ch) { return alpha(ch) || digit(ch); });
}
bool cmd_is_digit(Call& c) { return test_char(c, digit); }
bool cmd_is_hex_digit(Call& c) {
    return test_char(c, [](int32_t ch) {
        return digit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
    });
}
bool cmd_is_lower(Call& c) { return test_char(c, [](int32_t ch) { return ch >= 'a' && ch <= 'z'; }); }
bool cmd_is_upper(Call& c) { return test_char(c, [](int32_t ch) { return ch >= 'A' && ch <= 'Z'; }); }
bool cmd_is_white(Call& c) { return test_char(c, [](int32_t ch) { return ch == ' ' || ch == '\t'; }); }
bool cmd_is_word(Call& c) {
    int32_t ch = arg_or_cursor_char(c);
    c.value = ch >= 0 && in_word_set(ch);
    // Does not go through test_char because reading WordSet can stop the machine; returning the
    // status passes such a stop on instead of reporting plain FALSE.
    return vm_state.status == VM_RUNNING;
}
bool cmd_lo_case(Call& c) {
    int32_t ch = c.args[0].value & 0xFF;
    c.value = ch >= 'A' && ch <= 'Z' ? ch + 32 : ch;
    return true;
}
bool cmd_up_case(Call& c) {
    int32_t ch = c.args[0].value & 0xFF;
    c.value = ch >= 'a' && ch <= 'z' ? ch - 32 : ch;
    return true;
}

// ---- The list ----

struct SimEntry {
    const char* name;
    bool (*run)(Call&);
    const char* summary;
};

// In the order of the command table.
constexpr SimEntry kSimulated[] = {
    {"AddLine", cmd_add_line, "adds an empty line after the cursor line and moves the cursor to it"},
    {"AddLine+", cmd_add_line_text, "AddLine(text): adds a line holding text after the cursor line"},
    {"Ask", cmd_ask, "prints the prompt as a line, reads the answer from the input into the variable; FALSE at the end of the input"},
    {"BackSpace", cmd_backspace, "deletes the character before the cursor and moves left; FALSE at position 1"},
    {"BegFile", cmd_beg_file, "moves to line 1, position 1"},
    {"BegLine", cmd_beg_line, "moves to position 1"},
    {"ChrSet", cmd_chr_set, "chrset(text) of a computed text: the 32-byte character set, read as the compiler reads a constant one"},
    {"CmpiStr", cmd_cmpi_str, "compares two strings ignoring ASCII case: -1, 0 or 1"},
    {"CurrChar", cmd_curr_char, "the character at the cursor; _AT_EOL_ (-1) just past the text, _BEYOND_EOL_ (-2) further"},
    {"CurrChar+", cmd_curr_char_at, "CurrChar(pos): the character at a position of the cursor line, as CurrChar"},
    {"CurrCol", cmd_curr_col, "the cursor's column, tabs expanded to the TabWidth setting"},
    {"CurrLine", cmd_curr_line, "the cursor's line number"},
    {"CurrLineLen", cmd_curr_line_len, "the length of the cursor line"},
    {"CurrPos", cmd_curr_pos, "the cursor's position in its line"},
    {"DelChar", cmd_del_char, "deletes the character at the cursor; FALSE at or past the end of the line"},
    {"DelLine", cmd_del_line, "deletes the cursor line; FALSE when the buffer is empty"},
    {"DelToEol", cmd_del_to_eol, "deletes from the cursor to the end of the line"},
    {"Down", cmd_down, "moves one line down; FALSE on the last line"},
    {"DupLine", cmd_dup_line, "adds a copy of the cursor line after it and moves to the copy"},
    {"EndFile", cmd_end_file, "moves to the end of the last line"},
    {"EndLine", cmd_end_line, "moves just past the end of the line"},
    {"EquiStr", cmd_equi_str, "TRUE when two strings are equal ignoring ASCII case"},
    {"GetText", cmd_get_text, "GetText(pos, len): len characters of the cursor line from pos"},
    {"GotoBlockBegin", cmd_goto_block_begin, "moves to where the block begins; FALSE without a block"},
    {"GotoBlockEnd", cmd_goto_block_end, "moves to where the block ends; FALSE without a block"},
    {"GotoLine+", cmd_goto_line, "GotoLine(n): moves to line n; FALSE when there is no such line"},
    {"GotoPos", cmd_goto_pos, "GotoPos(n): moves to position n of the line; FALSE below 1"},
    {"InsertLine", cmd_insert_line, "inserts an empty line before the cursor line; the cursor stays on the new line"},
    {"InsertLine+", cmd_insert_line_text, "InsertLine(text): inserts a line holding text before the cursor line"},
    {"InsertText", cmd_insert_text, "InsertText(text [, mode]): inserts (_INSERT_) or overwrites (_OVERWRITE_) at the cursor, by default as the Insert setting says; blanks fill up to a cursor past the end; the cursor moves past the text"},
    {"isAlpha", cmd_is_alpha, "TRUE when the character at the cursor is an ASCII letter"},
    {"isAlpha+", cmd_is_alpha, "isAlpha(c): TRUE for an ASCII letter"},
    {"isAlphaNum", cmd_is_alpha_num, "TRUE when the character at the cursor is a letter or digit"},
    {"isAlphaNum+", cmd_is_alpha_num, "isAlphaNum(c): TRUE for an ASCII letter or digit"},
    {"isBlockMarked", cmd_is_block_marked, "_NON_INCLUSIVE_ when both ends of the block are marked, else 0"},
    {"isCursorInBlock", cmd_is_cursor_in_block, "TRUE when the cursor lies from the block's begin up to (not including) its end"},
    {"isDigit", cmd_is_digit, "TRUE when the character at the cursor is a digit"},
    {"isDigit+", cmd_is_digit, "isDigit(c): TRUE for 0 to 9"},
    {"isHexDigit", cmd_is_hex_digit, "TRUE when the character at the cursor is a hexadecimal digit"},
    {"isHexDigit+", cmd_is_hex_digit, "isHexDigit(c): TRUE for 0 to 9, a to f, A to F"},
    {"isLower", cmd_is_lower, "TRUE when the character at the cursor is a lower-case letter"},
    {"isLower+", cmd_is_lower, "isLower(c): TRUE for a to z"},
    {"isUpper", cmd_is_upper, "TRUE when the character at the cursor is an upper-case letter"},
    {"isUpper+", cmd_is_upper, "isUpper(c): TRUE for A to Z"},
    {"isWhite", cmd_is_white, "TRUE when the character at the cursor is a blank or a tab"},
    {"isWhite+", cmd_is_white, "isWhite(c): TRUE for a blank or a tab"},
    {"isWord", cmd_is_word, "TRUE when the character at the cursor is in the WordSet setting"},
    {"isWord+", cmd_is_word, "isWord(c): TRUE for a character of the WordSet setting"},
    {"JoinLine", cmd_join_line, "appends the next line at the cursor (blanks fill up to it); FALSE on the last line"},
    {"KeyName", cmd_key_name, "the name of a key code, as keyname() of a constant gives it"},
    {"Left", cmd_left, "moves one position left; FALSE at position 1"},
    {"LeftStr", cmd_left_str, "LeftStr(s, n): the first n characters"},
    {"LoCase", cmd_lo_case, "the character in lower case (ASCII)"},
    {"Lower+", cmd_lower_text, "Lower(s): the string in lower case (ASCII)"},
    {"LTrim", cmd_ltrim, "the string without its leading blanks and tabs"},
    {"MarkBlockBegin", cmd_mark_block_begin, "marks the block's begin at the cursor"},
    {"MarkBlockEnd", cmd_mark_block_end, "marks the block's end at the cursor"},
    {"Message", cmd_message, "prints its text as one line (ending a line Write left open) and keeps it as the message line"},
    {"NoOp", cmd_no_op, "does nothing"},
    {"NumLines", cmd_num_lines, "the number of lines in the buffer (0 for an empty buffer)"},
    {"PopPosition", cmd_pop_position, "returns to the position PushPosition saved last; FALSE when none is saved"},
    {"PushPosition", cmd_push_position, "saves the cursor position"},
    {"Read", cmd_read, "Read(var s): reads the next line of the input into s; FALSE at the end of the input"},
    {"Right", cmd_right, "moves one position right"},
    {"RightStr", cmd_right_str, "RightStr(s, n): the last n characters"},
    {"RTrim", cmd_rtrim, "the string without its trailing blanks and tabs"},
    {"SplitLine", cmd_split_line, "moves the text from the cursor on to a new line after the cursor line"},
    {"Str", cmd_str, "str(n [, base]): the digits of n; a minus sign in base 10, the unsigned value in others"},
    {"SubStr", cmd_sub_str, "SubStr(s, pos [, len]): len characters from pos (all to the end by default); empty when pos or len is below 1"},
    {"SwapLines", cmd_swap_lines, "exchanges the cursor line and the next; FALSE on the last line"},
    {"Trim", cmd_trim, "the string without leading and trailing blanks and tabs"},
    {"UnMarkBlock", cmd_unmark_block, "removes the block mark"},
    {"Up", cmd_up, "moves one line up; FALSE on line 1"},
    {"UpCase", cmd_up_case, "the character in upper case (ASCII)"},
    {"Upper+", cmd_upper_text, "Upper(s): the string in upper case (ASCII)"},
    {"Val", cmd_val, "Val(s [, base]): the number s holds (blanks around it and a sign allowed); 0 when s is not a number"},
    {"Warn", cmd_message, "as Message; returns TRUE"},
    {"Write", cmd_write, "prints its text, leaving the line open"},
    {"WriteLine", cmd_write_line, "ends the line (WriteLine(text) prints the text first)"},
};
constexpr int kSimulatedCount = int(sizeof kSimulated / sizeof kSimulated[0]);

// Checks presence, order and uniqueness in one pass. A name missing from the command table gives
// row -1, which fails because last starts at -1; a repeated name gives the same row again and
// fails as well.
constexpr bool simulated_in_table_order() {
    int last = -1;
    for (const SimEntry& e : kSimulated) {
        int row = row_named(e.name);
        if (row <= last) return false;
        last = row;
    }
    return true;
}
static_assert(simulated_in_table_order(),
              "every simulated command is a row of the command table, listed in table order");

struct SimTables {
    SimCommandInfo info[kSimulatedCount];
};
// Joins each entry with the number from its command row at compile time. The index from row_named
// cannot be -1 here, because the assertion above has already found every name.
constexpr SimTables build_info() {
    SimTables t{};
    for (int i = 0; i < kSimulatedCount; ++i)
        t.info[i] = {kSimulated[i].name, command_rows[row_named(kSimulated[i].name)].number,
                     kSimulated[i].summary};
    return t;
}
constexpr SimTables kInfo = build_info();

// The row of a command number.
struct RowIndex {
    int row_of_number[COMMAND_NUMBER_LIMIT];
};
// Inverts the command table, so a number leads to its row without a search. Numbers no row uses
// stay at -1.
RowIndex build_index() {
    RowIndex x;
    std::fill(std::begin(x.row_of_number), std::end(x.row_of_number), -1);
    for (int i = 0; i < COMMAND_COUNT; ++i) {
        int n = command_rows[i].number;
        // The bounds keep the write inside the array and leave out rows without a positive number;
        // because of this, number 0 has no row. Should two rows share a number, the later one is
        // kept.
        if (n > 0 && n < COMMAND_NUMBER_LIMIT) x.row_of_number[n] = i;
    }
    return x;
}
const RowIndex& index() {
    // Built on the first call and reused afterwards, as a function-local static.
    static const RowIndex x = build_index();
    return x;
}

// Takes the arguments off as the row's passing modes put them on.
bool take_arguments(int row, Call* c) {
    // The list starts with the argument count, and the passing mode of argument i is at p[3 + 2 *
    // i]: p[3] for the first, p[5] for the second.
    const int32_t* p = command_param_list(row);
    int n = p[0];
    if (n > int(sizeof c->args / sizeof c->args[0])) {
        vm_stop("command %s takes %d arguments", command_rows[row].name, n);
        return false;
    }
    c->arg_count = n;
    // Runs from the last argument to the first, because the last one pushed is on top of the
    // stack.
    for (int i = n - 1; i >= 0; --i) {
        // The may-be-empty bit does not change how the value travels, so it is removed before the
        // mode is compared: 0x8003 is taken off like mode 3.
        int32_t mode = p[3 + 2 * i] & ~PASS_MAY_BE_EMPTY;
        Arg& a = c->args[i];
        a.capacity = 0;
        // Tested as a bit before the equality tests, because such a mode also carries a capacity
        // in its low bits and would match none of them. One item, the address, is popped.
        if (mode & PASS_OUTPUT) {
            if (!vm_pop(&a.value)) return false;
        } else if (mode == PASS_ACCUMULATOR) {
            // Nothing was pushed for this argument, so popping here would take an item that
            // belongs to another argument or to the result buffer.
            a.value = vm_state.acc;
        } else if (mode == PASS_STRREF || mode == PASS_STRREF_PUSH) {
            // The address was pushed first and the capacity after it, so the capacity comes off
            // first. The answer commands need it as the limit for what they store.
            if (!vm_pop(&a.capacity) || !vm_pop(&a.value)) return false;
        } else if (!vm_pop(&a.value)) {
            return false;
        }
    }
    return true;
}

int simulated_entry(int row) {
    for (int i = 0; i < kSimulatedCount; ++i)
        if (same_name(kSimulated[i].name, command_rows[row].name)) return i;
    return -1;
}

// ---- Menus ----

constexpr uint32_t kItemClose = 0x30000, kItemGrayed = 1, kItemDisabled = 2, kItemChecked = 8;
constexpr uint32_t kItemDivider = 0x80000, kItemSkip = 0x100000;

bool read_menu(uint32_t offset, ReaderMenu* m) {
    const std::vector<uint8_t>& code = vm_state.image.code;
    std::string error;
    if (reader_read_menu(code.data(), code.size(), offset, m, &error)) return true;
    // The reader's message is passed as an argument and not as the format, so a percent sign in it
    // is printed as it stands.
    vm_stop("%s", error.c_str());
    return false;
}

// Runs a body that computes a value (an item's argument or flags); the value is left in acc.
bool run_value_body(int32_t body, int32_t* value) {
    // Runs code on the same machine, so the accumulator is overwritten; whatever the caller still
    // needs from it must be read before.
    if (vm_run_body(uint32_t(body)) != VM_DONE) return false;
    *value = vm_state.acc;
    return true;
}

bool show_menu(const ReaderMenu& m, const std::string& argument) {
    // A menu without a title is shown under its name.
    std::string out = "[" + (m.title.empty() ? m.name : m.title) + "]";
    if (!argument.empty()) out += " " + argument;
    print_line(out);
    for (size_t i = 0; i < m.items.size(); ++i) {
        const ReaderMenuItem& it = m.items[i];
        uint32_t flags = it.flags;
        int32_t v;
        if (it.flags & READER_ITEM_FLAGS_CODE) {
            // An item's flags can be computed while the program runs, so they are worked out anew
            // each time the menu is shown.
            if (!run_value_body(int32_t(it.flags_body), &v)) return false;
            // The computed value replaces the low 24 bits and the top 8 stay as stored: 0x40000001
            // with a computed 8 becomes 0x40000008.
            flags = (flags & 0xFF000000u) | (uint32_t(v) & 0x00FFFFFFu);
        }
        // Dividers and skipped lines are printed without a number but still use one up, so the
        // item after a divider in second place is shown as 3. chosen_item counts the same way.
        if (flags & kItemDivider) {
            print_line("   ----");
            continue;
        }
        if (flags & kItemSkip) {
            print_line("");
            continue;
        }
        char head[40];
        std::snprintf(head, sizeof head, "%2zu %c ", i + 1, it.hot_key ? char(it.hot_key) : '-');
        std::string line = head + it.text;
        if (it.flags & READER_ITEM_ARGUMENT) {
            if (!run_value_body(int32_t(it.argument_body), &v)) return false;
            std::string value;
            if (it.flags & READER_ITEM_NUMERIC_ARGUMENT) value = vm_number_text(v, 10);
            else if (!vm_read_string(uint32_t(v), &value)) return false;
            // The sign of the width is dropped and short values are padded on the left: "42" with
            // width -5 becomes "   42". A longer value is not cut.
            int width = std::abs(int(it.argument_width));
            if (int(value.size()) < width) value.insert(0, size_t(width) - value.size(), ' ');
            line += " [" + value + "]";
        }
        if (it.key_cell != READER_NO_CODE) {
            const std::vector<uint8_t>& code = vm_state.image.code;
            // The key pass writes each key's modifiers as one byte (1 Shift ... 7 CtrlAltShift).
            std::string key;
            // The key text ends at a zero byte or at the end of the code. Bytes below 8 index the
            // modifier words, and the rest are characters of the key's name.
            for (size_t k = it.key_cell; k < code.size() && code[k] != 0; ++k)
                key += code[k] < 8 ? std::string(key_modifier_words[code[k]]) + " " : std::string(1, char(code[k]));
            line += "  <" + key + ">";
        }
        if (flags & kItemGrayed) line += "  (grayed)";
        if (flags & kItemDisabled) line += "  (disabled)";
        if (flags & kItemChecked) line += "  (checked)";
        print_line(line);
    }
    return true;
}

bool selectable(const ReaderMenuItem& it) {
    return !(it.flags & (kItemDivider | kItemSkip | kItemGrayed | kItemDisabled));
}

// The item an answer names: its number, or its hot key; -1 for none.
int chosen_item(const ReaderMenu& m, const std::string& answer) {
    // Works on a copy, from which trailing carriage returns, blanks and tabs and leading blanks
    // and tabs are removed, so input with CR LF line ends is understood too.
    std::string a = answer;
    while (!a.empty() && (a.back() == '\r' || is_blank(a.back()))) a.pop_back();
    while (!a.empty() && is_blank(a[0])) a.erase(0, 1);
    if (a.empty()) return -1;
    bool number = std::all_of(a.begin(), a.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    // At most five digits reach atoi, so the value cannot overflow an int. An answer of digits is
    // taken as an item number and not tried as a hot key.
    if (number && a.size() < 6) {
        int n = std::atoi(a.c_str());
        if (n >= 1 && size_t(n) <= m.items.size() && selectable(m.items[size_t(n) - 1])) return n - 1;
        return -1;
    }
    if (a.size() != 1) return -1;
    // The answer is lowered before the comparison, so "F" and "f" pick the same item. The first
    // selectable match in menu order wins.
    int key = uint8_t(lower_text(a)[0]);
    for (size_t i = 0; i < m.items.size(); ++i)
        if (m.items[i].hot_key == key && selectable(m.items[i])) return int(i);
    return -1;
}

bool run_item_command(int32_t value) {
    // An item's command is either a body in the image, run by the machine, or the number of a
    // built-in command, which goes through sim_command like a call from compiled code.
    ReaderCommandValue v = reader_command_value(uint32_t(value));
    if (v.is_code) return vm_run_body(v.target) == VM_DONE;
    return sim_command(int(v.target));
}

}  // namespace

void sim_init(std::vector<std::string> buffer, std::vector<std::string> input) {
    SimState& e = sim_state;
    e.lines = std::move(buffer);
    e.cursor = {1, 1};
    e.block_begun = e.block_ended = false;
    e.block_begin = e.block_end = {1, 1};
    e.positions.clear();
    e.message.clear();
    e.line_open = false;
    e.input = std::move(input);
    // Starts the answers from the first input line again; the state is global, so what an earlier
    // run left has to be reset here.
    e.next_input = 0;
}

bool sim_command(int number) {
    // The range test guards the array access; a number outside it is treated like one that no row
    // uses.
    int row = number >= 0 && number < COMMAND_NUMBER_LIMIT ? index().row_of_number[number] : -1;
    if (row < 0) {
        const char* name = nullptr;
        for (const ConfigVar& v : config_var_table)
            if ((v.access & (CFG_NUMBERED_SET | CFG_NUMBERED_QUERY)) &&
                (v.location == number || v.location + 1 == number))
                name = v.name;
        if (name != nullptr)
            vm_stop("command %d (the editor's access to the setting %s) is not simulated", number, name);
        else
            vm_stop("command number %d is not in the command table", number);
        return false;
    }
    // Looked up before anything is popped, so a command that is not simulated stops the machine
    // with its arguments still on the stack.
    int sim = simulated_entry(row);
    if (sim < 0) {
        vm_stop("command %s (number %d) is not simulated", command_rows[row].name, number);
        return false;
    }
    Call c{};
    c.row = &command_rows[row];
    int32_t buffer = 0;
    bool string_result = c.row->result == PARAM_STRING;
    bool takes_buffer = string_result && number < kFirstBufferlessNumber;
    // The keyname form, the one call of KeyName there is, passes the key code before it
    // pushes the result buffer; every other call pushes the buffer first.
    bool buffer_on_top = same_name(c.row->name, "KeyName");
    // A buffer pushed last lies on top and must come off before the arguments; one pushed first
    // lies below them and comes off after. Taking them in the wrong order would use the key code
    // as the address of the buffer.
    if (takes_buffer && buffer_on_top && !vm_pop(&buffer)) return false;
    if (!take_arguments(row, &c)) return false;
    if (takes_buffer && !buffer_on_top && !vm_pop(&buffer)) return false;
    if (!kSimulated[sim].run(c)) return false;
    if (vm_state.status != VM_RUNNING) return false;
    if (string_result) {
        // The result is cut to the capacity in the command's row before it is delivered, on both
        // paths.
        std::string text = c.text.substr(0, size_t(c.row->capacity));
        if (takes_buffer) {
            if (!vm_store_string(uint32_t(buffer), text, c.row->capacity)) return false;
            // The caller finds the address of its own buffer in the accumulator, so the string can
            // be used directly as a value.
            vm_state.acc = buffer;
        } else {
            uint32_t a = vm_result_string(text);
            // An address of 0 means the string could not be placed.
            if (a == 0) return false;
            vm_state.acc = int32_t(a);
        }
    } else if (c.row->result != COMMAND_NO_RESULT) {
        // A command whose row has no result does not come here and leaves the accumulator as it
        // was.
        vm_state.acc = c.value;
    }
    return true;
}

bool sim_menu(uint32_t offset, bool with_argument) {
    std::string argument;
    // The argument must be read first, because showing the menu may run item bodies that overwrite
    // the accumulator.
    if (with_argument && !vm_read_string(uint32_t(vm_state.acc), &argument)) return false;
    ReaderMenu m;
    if (!read_menu(offset, &m)) return false;
    // The menu is shown again after each chosen item that does not close it. An answer that names
    // no selectable item just takes the next input line, without showing the menu again.
    for (;;) {
        if (!show_menu(m, argument)) return false;
        int chosen = -1;
        std::string answer;
        while (chosen < 0) {
            if (!next_answer(&answer)) {
                // When the input runs out the menu ends with result 0, which no item can give, as
                // their results start at 1.
                vm_state.acc = 0;
                return true;
            }
            chosen = chosen_item(m, answer);
        }
        const ReaderMenuItem& it = m.items[size_t(chosen)];
        if (it.has_command && !run_item_command(int32_t(it.command_value))) return false;
        if (it.flags & kItemClose) {
            // Set after the item's command has run, because that command may leave its own result
            // in the accumulator. The value is the item's number as shown in the menu.
            vm_state.acc = chosen + 1;
            return true;
        }
    }
}

int sim_command_count() { return kSimulatedCount; }

// The index must run from 0 to sim_command_count() - 1; it is the place in the list, not a command
// number.
const SimCommandInfo& sim_command_info(int index) { return kInfo.info[index]; }
