// Diagnostics: message classes and layout, the warning switches, the counts, the exit
// code, the end of the run on fatal messages, and the text formatter that builds every
// message text. Console output goes through con_.
#include "base/diag.h"

#include <cstdio>
#include <cstring>

#include "base/con.h"
#include "base/file.h"
#include "base/token.h"
#include "platform/plat.h"

DiagState diag_state;

// Message numbers where the classes begin.
static constexpr int FIRST_WARNING = 100;
static constexpr int FIRST_ERROR = 200;
static constexpr int FIRST_FATAL = 300;
static constexpr int NUMBER_INTERNAL = 347;  // a "can't happen" in the compiler itself
static constexpr int NUMBER_TOO_MANY = 324;  // the message that went past MESSAGE_LIMIT

static constexpr int TAG_WIDTH = 13;       // class name, four-digit code, a blank
static constexpr int POSITION_WIDTH = 12;  // " (line,column)" padded or cut to this
static constexpr int WIDTH_MAX = 4096;     // a format width beyond this is taken as this

// The printed class names, by severity; each exactly 8 characters.
static constexpr const char* CLASS_NAMES[] = {"Note    ", "Warning ", "Error   "};

struct WarningEntry {
    const char* name;
    int number;
};
static constexpr WarningEntry WARNINGS[WARN_COUNT] = {
#define WARNING(name, number) {#name, number},
#include "tables/warnings.def"
#undef WARNING
};
static_assert(WARN_COUNT == 16, "the warning table has 16 switches");

void diag_init() {
    diag_state.report_mode = REPORT_MODE_NORMAL;
    diag_state.form = DIAG_FORM_CONSOLE;
    diag_state.line_open = false;
    diag_state.last_header_file = 0;
    diag_state.message_count = 0;
    diag_state.error_count = 0;
    diag_state.exit_code = SEVERITY_NOTE;
    diag_state.banner_shown = false;
    for (bool& on : diag_state.warning_switches) on = true;
    diag_state.format_current = 0;
}

// ---- The text formatter ----

// A text built in a fixed buffer, cut at its end (see DIAG_FORMAT_SIZE, DIAG_LINE_SIZE).
struct FormatOut {
    char* text;
    size_t size;       // characters written
    size_t capacity;   // the buffer's size, the final NUL included
    void put(char c) {
        if (size < capacity - 1) text[size++] = c;
    }
    void put(const char* s) {
        while (*s) put(*s++);
    }
    void append(size_t count, char c) {
        while (count--) put(c);
    }
    // count copies of c before position at (the text after it moves right).
    void insert(size_t at, size_t count, char c) {
        size_t room = capacity - 1 - size;
        if (count > room) count = room;
        memmove(text + at + count, text + at, size - at);
        memset(text + at, c, count);
        size += count;
    }
    // The text from at on becomes width copies of c.
    void replace_tail(size_t at, size_t width, char c) {
        size = at;
        append(width, c);
    }
};

static void append_unsigned(FormatOut& out, uint32_t value, unsigned base) {
    char digits[33];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value);
    while (n) out.put(digits[--n]);
}

static void append_signed(FormatOut& out, int32_t value) {
    if (value < 0) {
        out.put('-');
        append_unsigned(out, 0u - uint32_t(value), 10);
    } else {
        append_unsigned(out, uint32_t(value), 10);
    }
}

// Arguments are taken in order; a missing one reads as an empty text or 0.
struct ArgCursor {
    const FormatArg* args;
    int count;
    int next;
    const FormatArg* take() { return next < count ? &args[next++] : nullptr; }
};

static void convert_text(FormatOut& out, const FormatArg* a) {
    if (!a) return;
    if (a->text) out.put(a->text);
    else append_signed(out, a->number);
}

static int32_t number_of(const FormatArg* a) { return (a && !a->text) ? a->number : 0; }

// Converts the directive at *p (the character after the width); advances *p past it.
// Returns false at the end of the format.
static bool convert(const char*& p, ArgCursor& args, FormatOut& out) {
    char c = *p;
    if (c == '\0') return false;
    p++;
    switch (c) {
    case 's':
        convert_text(out, args.take());
        break;
    case 'f':
        if (*p == 's') {
            p++;
            convert_text(out, args.take());
        } else {
            out.put("%f");
        }
        break;
    case 'c': {
        const FormatArg* a = args.take();
        char ch = a ? (a->text ? a->text[0] : char(a->number)) : '\0';
        if (ch != '\0') out.put(ch);  // a NUL character would end the text
        break;
    }
    case 'd':
    case 'i':
        append_signed(out, int16_t(uint16_t(number_of(args.take()))));
        break;
    case 'x':
        append_unsigned(out, uint32_t(int32_t(int16_t(uint16_t(number_of(args.take()))))), 16);
        break;
    case 'l': {
        char k = *p;
        if (k == '\0') return false;
        p++;
        if (k == 'd' || k == 'i') append_signed(out, number_of(args.take()));
        else if (k == 'x') append_unsigned(out, uint32_t(number_of(args.take())), 16);
        else out.put(k);
        break;
    }
    default:
        out.put(c);
        break;
    }
    return true;
}

const char* format_message_list(const char* format, const FormatArg* args, int count) {
    // Built in the buffer not holding the last result: an argument may point into that.
    int target = 1 - diag_state.format_current;
    FormatOut out = {diag_state.format_buffers[target], 0, DIAG_FORMAT_SIZE};
    ArgCursor cursor = {args, count, 0};
    const char* p = format ? format : "";
    while (*p) {
        if (*p != '%') {
            out.put(*p++);
            continue;
        }
        p++;
        bool has_width = false, left = false;
        char pad = ' ';
        int width = 0;
        if (*p == '-' || (*p >= '0' && *p <= '9')) {
            has_width = true;
            if (*p == '-') left = true, p++;
            if (*p == '0') pad = '0';
            while (*p >= '0' && *p <= '9') {
                if (width < WIDTH_MAX) width = width * 10 + (*p - '0');
                p++;
            }
            if (width > WIDTH_MAX) width = WIDTH_MAX;
        }
        size_t start = out.size;
        if (!convert(p, cursor, out)) break;
        if (!has_width) continue;
        size_t n = out.size - start;
        size_t w = size_t(width);
        if (n > w) {
            out.replace_tail(start, w, '*');
        } else if (left) {
            out.append(w - n, pad);
        } else {
            out.insert(start, w - n, pad);
        }
    }
    out.text[out.size] = '\0';
    diag_state.format_current = target;
    return out.text;
}

// ---- Reporters ----

static int warning_of_number(int number) {
    for (int i = 0; i < WARN_COUNT; i++)
        if (WARNINGS[i].number == number) return i;
    return NO_WARNING;
}

static bool is_message_number(int number) {
    for (const MessageInfo& m : message_table)
        if (m.number == number) return true;
    return false;
}

// " (line,column)" padded with blanks or cut to exactly POSITION_WIDTH characters.
static void write_position(int line, int column) {
    char text[40];
    int n = std::snprintf(text, sizeof text, " (%d,%d)", line, column);
    if (n < 0) n = 0;
    for (int i = n; i < POSITION_WIDTH; i++) text[i] = ' ';
    text[POSITION_WIDTH] = '\0';
    con_write(text);
}

void diag_report(const char* text, int column, int line, int file, int number) {
    if (diag_state.report_mode <= 0) return;
    if (number < FIRST_ERROR) {
        int w = warning_of_number(number);
        if (w == NO_WARNING && !is_message_number(number)) {
            diag_report_internal(msg_text(MSG_WARNING_INDEX_OUT_OF_RANGE));
            return;
        }
        if (w != NO_WARNING && !diag_state.warning_switches[w]) return;
    }
    if (file != diag_state.last_header_file) con_file_header(file);

    int s = 0;
    if (number >= FIRST_ERROR) s = diag_state.report_mode == REPORT_MODE_INSTALL ? 1000 : 2000;
    else if (number >= FIRST_WARNING) s = 1000;
    diag_raise_exit_code(s / 1000);
    if (diag_state.form == DIAG_FORM_CONSOLE) {
        char tag[TAG_WIDTH + 8];
        std::snprintf(tag, sizeof tag, "%s%04d ", CLASS_NAMES[s / 1000], (s + number) % 10000);
        con_put(tag);
        write_position(line, column);
        con_write_line(text ? text : "");
    } else {
        // The console goes on as it would, less the message line: the banner first, and an
        // open progress line ended where the message line would have ended it.
        con_put("");
        const char* m = diag_machine_line(diag_state.form, text, column, line, file_source_name(file),
                                          s / 1000, number, (s + number) % 10000);
        plat_error_write(m, std::strlen(m));
        plat_error_write("\n", 1);
    }
    diag_state.line_open = false;

    if (diag_state.message_count >= MESSAGE_LIMIT) {
        con_write_line(msg_text(MSG_TOO_MANY_MESSAGES));
        number = NUMBER_TOO_MANY;
        // The limit ends the run before anything is written: that is a failed
        // compilation, whatever the class of the messages printed, so it must not leave an
        // exit code that says "compiled".
        if (diag_state.report_mode == REPORT_MODE_NORMAL) diag_raise_exit_code(SEVERITY_ERROR);
    }
    if (number >= FIRST_FATAL && diag_state.report_mode == REPORT_MODE_NORMAL) file_shutdown();
    if (number >= FIRST_ERROR) diag_state.error_count++;
    diag_state.message_count++;
}

void diag_report_at_token(const char* text, int number) {
    diag_report(text, cur_token.column, cur_token.line, cur_token.file, number);
}

void diag_report_general(const char* text, int number) {
    diag_report(text, 0, 0, diag_state.last_header_file, number);
}

void diag_report_internal(const char* text) { diag_report_at_token(text, NUMBER_INTERNAL); }

// ---- Fixed reporters ----

void diag_syntax_error() {
    if (cur_token.code == TOK_INVALID) diag_invalid_char();
    else if (cur_token.code == TOK_EOF) diag_msg_at_token(MSG_UNEXPECTED_EOF);
    else diag_msg_at_token(MSG_SYNTAX_ERROR);
}

void diag_invalid_char() {
    diag_msg_at_token(MSG_INVALID_CHARACTER, cur_token.text,
                      int32_t(static_cast<unsigned char>(cur_token.text[0])));
}

void diag_eof_inside(const char* what, int line, int column) {
    diag_msg_at(MSG_UNEXPECTED_EOF_IN, reader.column, reader.line, cur_token.file, what,
                int32_t(line), int32_t(column));
}

void diag_type_mismatch(int column, int line, int file) {
    diag_msg_at(MSG_TYPE_MISMATCH_ERROR, column, line, file);
}

void diag_type_mismatch_here() { diag_msg_at_token(MSG_TYPE_MISMATCH_ERROR); }

void diag_undefined_symbol(int column, int line, int file, const char* name) {
    diag_msg_at(MSG_UNDEFINED_SYMBOL, column, line, file, name);
}

void diag_undefined_symbol_here() { diag_msg_at_token(MSG_UNDEFINED_SYMBOL, cur_token.text); }

void diag_unknown_keyword() { diag_msg_at_token(MSG_UNKNOWN_KEYWORD, cur_token.text); }

// The text as it stands: nothing is formatted (or allocated) for it.
void diag_out_of_memory() { diag_report_general(msg_text(MSG_OUT_OF_MEMORY), msg_number(MSG_OUT_OF_MEMORY)); }

void diag_macro_too_long() { diag_msg_at_token(MSG_MACRO_TOO_LONG); }

void diag_string_truncated(int column, int line, int file) {
    diag_msg_at(MSG_STRING_TRUNCATED, column, line, file);
}

void diag_duplicate_identifier(int column, int line, int file, const char* name) {
    diag_msg_at(MSG_DUPLICATE_IDENTIFIER, column, line, file, name);
}

void diag_duplicate_key(int column, int line, int file) {
    diag_msg_at(MSG_DUPLICATE_KEY, column, line, file);
}

void diag_reserved_keyword(int column, int line, int file, const char* name) {
    diag_msg_at(MSG_RESERVED_KEYWORD, column, line, file, name);
}

void diag_redeclaration(int column, int line, int file, const char* name) {
    diag_msg_at(MSG_ERROR_IN_REDECLARATION_OF, column, line, file, name);
}

bool diag_expected(const char* what) {
    diag_msg_at_token(MSG_EXPECTED, what);
    return false;
}

// ---- Message lines for tools ----
// Built in diag_state.machine_line, as the console's lines are built without allocating.

// The text of a message on one line: the line ends a few texts carry for the console's
// layout are dropped at the ends and become blanks inside.
static void put_one_line(FormatOut& out, const char* text) {
    const char* t = text ? text : "";
    size_t n = std::strlen(t);
    while (n > 0 && (t[n - 1] == '\n' || t[n - 1] == '\r')) n--;
    size_t start = 0;
    while (start < n && (t[start] == '\n' || t[start] == '\r')) start++;
    for (size_t i = start; i < n; i++) out.put(t[i] == '\n' || t[i] == '\r' ? ' ' : t[i]);
}

// The length of the valid UTF-8 sequence at p (1 to 4 bytes), or 0.
static int utf8_length(const unsigned char* p) {
    int n = p[0] < 0x80 ? 1 : (p[0] >> 5) == 6 ? 2 : (p[0] >> 4) == 14 ? 3 : (p[0] >> 3) == 30 ? 4 : 0;
    if (n == 0 || (n == 2 && p[0] < 0xC2)) return 0;
    for (int i = 1; i < n; i++)
        if ((p[i] >> 6) != 2) return 0;
    return n;
}

// A JSON string. Names and texts are bytes: valid UTF-8 passes through, and every other
// byte from 128 up is written as the character of that number, so the line stays valid.
static void put_json_string(FormatOut& out, const char* text) {
    out.put('"');
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned char c = *p;
        int n = c >= 0x80 ? utf8_length(p) : 1;
        if (c == '"' || c == '\\') {
            out.put('\\');
            out.put(char(c));
        } else if (c == '\n') {
            out.put("\\n");
        } else if (c == '\t') {
            out.put("\\t");
        } else if (c < 0x20 || n == 0) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            out.put(u);
            n = 1;
        } else {
            for (int i = 0; i < n; i++) out.put(char(p[i]));
        }
        p += n;
    }
    out.put('"');
}

static const char* class_word(int shown, int number) {
    if (shown == SEVERITY_ERROR) return number >= FIRST_FATAL ? "fatal error" : "error";
    return shown == SEVERITY_WARNING ? "warning" : "note";
}

const char* diag_machine_line(int form, const char* text, int column, int line, const char* file,
                              int shown, int number, int code) {
    FormatOut out = {diag_state.machine_line, 0, DIAG_LINE_SIZE};
    bool positioned = line > 0;
    const char* word = class_word(shown, number);
    char numbers[48];
    if (form == DIAG_FORM_JSON) {
        out.put("{\"file\":");
        if (positioned) {
            put_json_string(out, file ? file : "");
            std::snprintf(numbers, sizeof numbers, ",\"line\":%d,\"column\":%d", line, column);
            out.put(numbers);
        } else {
            out.put("null,\"line\":null,\"column\":null");
        }
        out.put(",\"class\":");
        put_json_string(out, word);
        std::snprintf(numbers, sizeof numbers, ",\"number\":%d", code);
        out.put(numbers);
        out.put(",\"text\":");
        // Built aside, in the format buffer text is not in (it is often the last result).
        char* aside = diag_state.format_buffers[1 - diag_state.format_current];
        if (text >= aside && text < aside + DIAG_FORMAT_SIZE) aside = diag_state.format_buffers[diag_state.format_current];
        FormatOut body = {aside, 0, DIAG_FORMAT_SIZE};
        put_one_line(body, text);
        body.text[body.size] = '\0';
        put_json_string(out, body.text);
        out.put('}');
    } else {
        if (positioned) {
            out.put(file ? file : "");
            std::snprintf(numbers, sizeof numbers, ":%d:%d: ", line, column);
            out.put(numbers);
        } else {
            out.put("ardc32: ");
        }
        out.put(word);
        out.put(": ");
        put_one_line(out, text);
        std::snprintf(numbers, sizeof numbers, " [%04d]", code);
        out.put(numbers);
    }
    out.text[out.size] = '\0';
    return out.text;
}

// ---- Switches and exit code ----

static int fold(int c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

static bool same_name(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (fold(static_cast<unsigned char>(*a)) != fold(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

int diag_find_warning(const char* name) {
    for (int i = 0; i < WARN_COUNT; i++)
        if (same_name(WARNINGS[i].name, name)) return i;
    return NO_WARNING;
}

void diag_set_warning(int warning, bool on) {
    if (warning < 0 || warning >= WARN_COUNT) {
        diag_report_internal(msg_text(MSG_WARNING_INDEX_OUT_OF_RANGE));
        return;
    }
    diag_state.warning_switches[warning] = on;
}

void diag_set_form(int form) { diag_state.form = form; }

int diag_set_report_mode(int mode) {
    int previous = diag_state.report_mode;
    diag_state.report_mode = mode;
    return previous;
}

void diag_raise_exit_code(int code) {
    if (code > diag_state.exit_code) diag_state.exit_code = code;
}
