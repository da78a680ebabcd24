// The lexer: character classes, the scanners, the raw readers, the number reader and the
// set-text parsers. Characters come from the files module's source reader (`reader`),
// which hides the include stack: the end of an included file is never seen here.
#include "front/lex.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/diag.h"
#include "base/file.h"
#include "base/fold.h"
#include "base/hash.h"
#include "front/constant.h"
#include "platform/plat.h"

static_assert(TOK_COMMA == TOK_OPERATOR_COUNT - 1, "operators are the codes 0..26");
static_assert(TOK_BY == 28 && TOK_STRING == 70 && TOK_PROTECTED == 86,
              "keywords take 28..86");
static_assert(CHAR_EOF == READER_EOF_CHAR, "the reader and the lexer agree on end of file");

LexState lex_state;
LexHooks lex_hooks;

void lex_init() {
    HashTable* keywords = lex_state.keywords;
    lex_state = LexState{};
    lex_state.keywords = keywords;
    uintptr_t base = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    size_t half = plat_stack_size() / 2;
    size_t budget = half < LEX_STACK_BUDGET_MAX ? half : LEX_STACK_BUDGET_MAX;
    lex_state.stack_limit = base > budget ? base - budget : 0;
    lex_state.push_back_state = PUSH_BACK_NONE;
    lex_state.report_unknown = true;
    cur_token = Token{};
}

bool lex_set_skipping(bool on) {
    bool was = lex_state.skipping;
    lex_state.skipping = on;
    return was;
}

bool lex_set_report_unknown(bool on) {
    bool was = lex_state.report_unknown;
    lex_state.report_unknown = on;
    return was;
}

// Lexical errors are given only outside skipped conditional blocks.
static bool errors_reported() { return !lex_state.skipping; }

// ---- Keywords ----

struct KeywordEntry {
    const char* text;
    int code;
};

static constexpr KeywordEntry keyword_list[] = {
#define KW(text, name, code) {text, code},
#define KW_OP(text, name) {text, TOK_##name},
#include "tables/keywords.def"
#undef KW
#undef KW_OP
};
static_assert(sizeof(keyword_list) / sizeof(keyword_list[0]) == KEYWORD_COUNT);

// The list is sorted by length, then alphabetically, and the non-operator keywords are
// numbered 28.. in that order; a row out of place breaks both.
static constexpr bool keyword_list_ordered() {
    int next_code = TOK_BY;
    for (int i = 0; i < KEYWORD_COUNT; i++) {
        const KeywordEntry& k = keyword_list[i];
        if (k.code >= TOK_OPERATOR_COUNT && k.code != next_code++) return false;
        if (i == 0) continue;
        const char* a = keyword_list[i - 1].text;
        const char* b = k.text;
        size_t la = std::char_traits<char>::length(a), lb = std::char_traits<char>::length(b);
        if (la > lb || (la == lb && std::char_traits<char>::compare(a, b, la) >= 0))
            return false;
    }
    return next_code == TOK_PROTECTED + 1;
}
static_assert(keyword_list_ordered(), "keywords.def is sorted and numbered 28..86");

// The keyword table, built at compile time: open addressing on the folded hash of the
// text (keywords.def is all lower case), the hash the word scanner takes of every word.
// A word is compared with a keyword as two 8-byte chunks with bit 0x20 of each byte
// cleared, zero past the end: keywords are letters only, and for letters that is the
// case-insensitive comparison. Words the preprocessor adds for a while ("defined") go to
// a small table of their own, made when the first is added.
constexpr int KEYWORD_SLOTS = 256;
constexpr int KEYWORD_LONGEST = 9;
constexpr int KEYWORD_CHUNK_BYTES = 16;   // a word is read this far for the comparison

static constexpr int fold_lower_ascii(int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

struct KeywordSlots {
    uint8_t entry[KEYWORD_SLOTS];   // 1 + index into keyword_list; 0 for a free slot
};

static constexpr KeywordSlots build_keyword_slots() {
    KeywordSlots t{};
    for (int i = 0; i < KEYWORD_COUNT; i++) {
        const char* text = keyword_list[i].text;
        size_t length = std::char_traits<char>::length(text);
        uint32_t at = fold_hash(text, length) % KEYWORD_SLOTS;
        while (t.entry[at]) at = (at + 1) % KEYWORD_SLOTS;
        t.entry[at] = uint8_t(i + 1);
    }
    return t;
}
static constexpr KeywordSlots keyword_slots = build_keyword_slots();

static constexpr bool keywords_fit() {
    for (const KeywordEntry& k : keyword_list) {
        size_t n = std::char_traits<char>::length(k.text);
        if (n > size_t(KEYWORD_LONGEST)) return false;
        for (size_t i = 0; i < n; i++)
            if (k.text[i] < 'a' || k.text[i] > 'z') return false;
    }
    return true;
}
static_assert(keywords_fit(), "keywords are lower-case letters, at most KEYWORD_LONGEST long");
static_assert(KEYWORD_LONGEST <= KEYWORD_CHUNK_BYTES);

// A keyword's (or a word's) comparison form.
struct KeywordForm {
    uint64_t chunk[2];
    int length;
};

static constexpr uint64_t folded_chunk(const char* text, size_t from, size_t length) {
    if (from >= length) return 0;
    size_t count = length - from < 8 ? length - from : 8;
    return fold_hash_chunk(text + from, count) & FOLD_HASH_CASE_MASK;
}

struct KeywordForms {
    KeywordForm of[KEYWORD_COUNT];
};

static constexpr KeywordForms build_keyword_forms() {
    KeywordForms t{};
    for (int i = 0; i < KEYWORD_COUNT; i++) {
        const char* text = keyword_list[i].text;
        size_t length = std::char_traits<char>::length(text);
        t.of[i] = {{folded_chunk(text, 0, length), folded_chunk(text, 8, length)}, int(length)};
    }
    return t;
}
static constexpr KeywordForms keyword_forms = build_keyword_forms();

// For each length, the first letters keywords of that length begin with: most names are
// told from every keyword without probing the table.
struct KeywordStarts {
    uint32_t letters[KEYWORD_LONGEST + 1];   // bit c - 'a'
};

static constexpr KeywordStarts build_keyword_starts() {
    KeywordStarts t{};
    for (const KeywordEntry& k : keyword_list)
        t.letters[std::char_traits<char>::length(k.text)] |= uint32_t(1) << (k.text[0] - 'a');
    return t;
}
static constexpr KeywordStarts keyword_starts = build_keyword_starts();

// Whether a word has the length and first letter of some keyword.
static bool may_be_keyword(const char* word, int length) {
    if (length < 2 || length > KEYWORD_LONGEST) return false;
    int first = fold_lower_ascii((unsigned char)word[0]) - 'a';
    return first >= 0 && first < 26 && ((keyword_starts.letters[length] >> first) & 1);
}

// The fixed keyword a word of that folded hash is, or TOK_IDENT, for a word that may be
// one. The word's storage holds at least KEYWORD_CHUNK_BYTES bytes.
static int probe_keywords(const char* word, int length, uint32_t hash) {
    uint64_t chunk[2];
    std::memcpy(chunk, word, sizeof chunk);
    chunk[0] &= FOLD_HASH_CASE_MASK & fold_hash_tail_mask(size_t(length));
    chunk[1] = length > 8 ? chunk[1] & FOLD_HASH_CASE_MASK & fold_hash_tail_mask(size_t(length - 8)) : 0;
    for (uint32_t at = hash % KEYWORD_SLOTS;; at = (at + 1) % KEYWORD_SLOTS) {
        int entry = keyword_slots.entry[at];
        if (!entry) return TOK_IDENT;
        const KeywordForm& k = keyword_forms.of[entry - 1];
        if (k.chunk[0] == chunk[0] && k.chunk[1] == chunk[1] && k.length == length)
            return keyword_list[entry - 1].code;
    }
}

void lex_load_keywords() {
    if (lex_state.keywords) hash_destroy(lex_state.keywords);
    lex_state.keywords = nullptr;
}

void lex_add_keyword(const char* text, int code) {
    if (!lex_state.keywords) lex_state.keywords = hash_create(HASH_NO_CASE);
    hash_store(hash_int(code), hash_text(text, HASH_OWNED), lex_state.keywords);
}

void lex_remove_keyword(const char* text) {
    if (lex_state.keywords) hash_remove(hash_text(text, HASH_OWNED), lex_state.keywords);  // keys are stored owned
}

static int keyword_code(const char* word, int length, uint32_t hash) {
    int code = may_be_keyword(word, length) ? probe_keywords(word, length, hash) : TOK_IDENT;
    if (code != TOK_IDENT || !lex_state.keywords || lex_state.keywords->entries == 0) return code;
    // The stored datum is the token code in the low 16 bits over a flags word.
    code = hash_get_int(word, lex_state.keywords) & 0xFFFF;
    return code != 0 ? code : TOK_IDENT;
}

int lex_keyword_code(const char* word) {
    size_t length = std::strlen(word);
    if (length > size_t(KEYWORD_LONGEST)) return keyword_code(word, int(length), 0);
    char copy[KEYWORD_CHUNK_BYTES] = {};
    std::memcpy(copy, word, length);
    return keyword_code(copy, int(length), fold_hash(copy, length));
}

// ---- Character classes ----

enum CharClass {
#define CLASS(name, token, scanner) CLASS_##name,
#include "tables/charclass.def"
#undef CLASS
    CLASS_COUNT
};
static_assert(CLASS_COUNT == 28);

// Which class a byte (or CHAR_EOF) belongs to.
static constexpr CharClass char_class_of(int c) {
    if (c == CHAR_EOF) return CLASS_END_OF_FILE;
    if (c >= '0' && c <= '9') return CLASS_DIGIT;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return CLASS_LETTER;
    switch (c) {
    case '&': return CLASS_AMP;
    case '=': return CLASS_EQUALS;
    case '^': return CLASS_CARET;
    case ',': return CLASS_COMMA;
    case '#': return CLASS_HASH;
    case '$': return CLASS_DOLLAR;
    case '.': return CLASS_DOT;
    case '>': return CLASS_GREATER;
    case ':': return CLASS_COLON;
    case '[': return CLASS_LBRACKET;
    case '(': return CLASS_LPAREN;
    case '<': return CLASS_LESS;
    case '-': return CLASS_MINUS;
    case '+': return CLASS_PLUS;
    case '"': case '\'': return CLASS_QUOTE;
    case ']': return CLASS_RBRACKET;
    case ')': return CLASS_RPAREN;
    case ';': return CLASS_SEMICOLON;
    case 9: case 12: case 26: case ' ': return CLASS_BLANK;
    case '~': return CLASS_TILDE;
    case '|': return CLASS_BAR;
    case '*': return CLASS_STAR;
    case '/': return CLASS_SLASH;
    case 10: case 13: return CLASS_LINE_END;
    default: return CLASS_INVALID;  // other controls, ! % ? @ \ ` { } and 127..255
    }
}

struct CharClassTable {
    uint8_t of[CHAR_EOF + 1];
};

static constexpr CharClassTable build_class_table() {
    CharClassTable t{};
    for (int c = 0; c <= CHAR_EOF; c++) t.of[c] = static_cast<uint8_t>(char_class_of(c));
    return t;
}
static constexpr CharClassTable char_classes = build_class_table();

static constexpr int class_token[CLASS_COUNT] = {
#define CLASS(name, token, scanner) token,
#include "tables/charclass.def"
#undef CLASS
};

static CharClass class_of(int c) { return static_cast<CharClass>(char_classes.of[c]); }

// Byte sets for the scanners that run over the block buffer in bulk.
struct ByteSet {
    bool has[256];
};

template <typename Pred>
static constexpr ByteSet byte_set(Pred pred) {
    ByteSet set{};
    for (int c = 0; c < 256; c++) set.has[c] = pred(c);
    return set;
}

static constexpr ByteSet word_bytes = byte_set([](int c) {
    return char_class_of(c) == CLASS_LETTER || char_class_of(c) == CLASS_DIGIT;
});
static constexpr ByteSet blank_bytes = byte_set([](int c) { return char_class_of(c) == CLASS_BLANK; });
static constexpr ByteSet line_bytes = byte_set([](int c) { return c != '\r' && c != '\n'; });
static constexpr ByteSet block_comment_bytes =
    byte_set([](int c) { return c != '\r' && c != '\n' && c != '*'; });

// How many of the 16 bytes at p, from the first, are word bytes (16: all of them). All 16
// must be readable; the caller counts only those that are data.
static int word_run16(const unsigned char* p) {
#if defined(__SSE2__)
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i folded = _mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(folded, _mm_set1_epi8(25)), folded);
    __m128i digit_offset = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(digit_offset, _mm_set1_epi8(9)), digit_offset);
    __m128i underscore = _mm_cmpeq_epi8(v, _mm_set1_epi8('_'));
    unsigned word = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), underscore)));
    unsigned other = ~word & 0xFFFFu;
    return other ? __builtin_ctz(other) : 16;
#else
    int k = 0;
    while (k < 16 && word_bytes.has[p[k]]) k++;
    return k;
#endif
}

// The index of the first line end (CR or LF) in buffer[from..end), or with STAR of the
// first line end or "*", or end; the buffer is FILE_BUFFER_SIZE bytes, all readable. Out of
// line: inlined, its vector constants would be loaded before every token.
template <bool STAR>
[[gnu::noinline]] static int text_end(const unsigned char* buffer, int from, int end) {
    int at = from;
#if defined(__SSE2__)
    for (; at + 16 <= FILE_BUFFER_SIZE; at += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer + at));
        __m128i stop = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
        if (STAR) stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('*')));
        unsigned hits = unsigned(_mm_movemask_epi8(stop));
        if (hits) {
            int found = at + __builtin_ctz(hits);
            return found < end ? found : end;
        }
        if (at + 16 >= end) return end;
    }
#endif
    while (at < end && buffer[at] != '\n' && buffer[at] != '\r' && !(STAR && buffer[at] == '*')) at++;
    return at < end ? at : end;
}

// ---- Reading characters ----

void lex_read_char() {
    int c = file_next_byte();
    if (c == FILE_END_OF_DATA) {
        reader.cur_char = CHAR_EOF;
        reader.at_eof = true;
        // Closes the file; an include gives back its includer's reader (and cur_char),
        // while the main source stays at its end.
        file_end_of_source();
        lex_state.debug_file_known = false;
    } else {
        reader.cur_char = c;
    }
    reader.column++;
}

int lex_current_char() { return reader.cur_char; }

// The source just opened becomes the current token's file; its first character is read.
static void begin_source() {
    lex_state.debug_file_known = false;
    cur_token.file = reader.file_index;
    cur_token.line = 1;
    cur_token.column = 0;
    lex_read_char();
}

bool lex_open_source(int column, int line, int file_index, const char* path) {
    if (!file_open_source(column, line, file_index, path)) return false;
    begin_source();
    return true;
}

void lex_open_main_source() {
    file_settle_source_name();
    if (!file_open_source(0, FILE_NO_POSITION, 0, file_state.source_name)) return;
    // Opened counts before anything is read: a failed first read is a failed compilation of
    // this source too.
    file_mark_main_source_opened();
    begin_source();
}

static bool at_line_end(int c) { return c == '\r' || c == '\n'; }

// lex_read_char where the block buffer still holds the next byte, without a call: false
// when it does not (lex_read_char then refills the buffer or ends the file).
static bool read_in_block() {
    if (reader.read_pos >= reader.buffer_bytes) return false;
    reader.cur_char = reader.buffer[reader.read_pos++];
    reader.column++;
    return true;
}

// Moves to the next character, except past the end of the main source.
static void advance() {
    if (reader.cur_char != CHAR_EOF && !read_in_block()) lex_read_char();
}

// Consumes one line end: CR, LF or CR LF. The line is counted unless the reader moved
// into the including file (that file's line goes on).
static void consume_line_end() {
    int file = reader.file_index;
    bool cr = reader.cur_char == '\r';
    advance();
    if (cr && reader.cur_char == '\n' && reader.file_index == file) advance();
    if (reader.file_index == file) reader.line++;
    reader.column = 1;
    reader.at_line_start = true;
}

// Where a run of bytes that starts at p ends, no further than end: the first byte that
// does not belong to it.
using RunEnd = const unsigned char* (*)(const unsigned char* p, const unsigned char* end);

// The text of a line comment ends at a line end; memchr finds the line feed, and only the
// bytes before it are searched for a carriage return.
static const unsigned char* end_of_line_text(const unsigned char* p, const unsigned char* end) {
    auto* stop = static_cast<const unsigned char*>(std::memchr(p, '\n', size_t(end - p)));
    if (!stop) stop = end;
    if (auto* cr = static_cast<const unsigned char*>(std::memchr(p, '\r', size_t(stop - p)))) stop = cr;
    return stop;
}

// A block comment's text runs to a line end or a "*".
static const unsigned char* end_of_block_text(const unsigned char* p, const unsigned char* end) {
    const unsigned char* stop = end_of_line_text(p, end);
    if (auto* star = static_cast<const unsigned char*>(std::memchr(p, '*', size_t(stop - p)))) stop = star;
    return stop;
}

// The bytes of a run that follows cur_char in the block buffer are passed over as that
// many lex_read_char calls would: each is counted in the column, and the last becomes
// cur_char. Passing `stop` bytes from read_pos on, up to `end`; when the run stopped
// inside the block (stop < end), its next byte is read as well, which is all
// lex_read_char would do there. True then; false when the run reached the end of the
// block, where lex_read_char takes over (refilling the buffer, or ending the file).
static bool pass_to(int stop, int end) {
    const unsigned char* buffer = reader.buffer;
    int start = reader.read_pos;
    if (stop < end) {
        reader.cur_char = buffer[stop];
        reader.read_pos = stop + 1;
        reader.column += stop + 1 - start;
        return true;
    }
    if (stop > start) {
        reader.cur_char = buffer[stop - 1];
        reader.read_pos = stop;
        reader.column += stop - start;
    }
    return false;
}

// Moves past cur_char, which belongs to the run, and the rest of the run, up to the first
// character that does not belong to it (or the end of the main source).
static void skip_run(const ByteSet& set, RunEnd run_end) {
    while (reader.cur_char != CHAR_EOF && set.has[reader.cur_char]) {
        int end = reader.buffer_bytes;
        int stop = reader.read_pos < end
                       ? int(run_end(reader.buffer + reader.read_pos, reader.buffer + end) - reader.buffer)
                       : end;
        if (!pass_to(stop, end)) lex_read_char();
    }
}

// skip_run over a byte set, for the short runs of blanks.
static void skip_set(const ByteSet& set) {
    while (reader.cur_char != CHAR_EOF && set.has[reader.cur_char]) {
        const unsigned char* buffer = reader.buffer;
        int stop = reader.read_pos, end = reader.buffer_bytes;
        while (stop < end && set.has[buffer[stop]]) stop++;
        if (!pass_to(stop, end)) lex_read_char();
    }
}

// ---- Scanners ----
// Each reads the token that starts at `cur_char` into `cur_token`; true asks the caller
// to start over (a comment was skipped).

static void set_text_char(int c) {
    cur_token.text[0] = static_cast<char>(c);
    cur_token.text[1] = '\0';
    cur_token.length = 1;
    cur_token.text_hashed = false;
}

static bool scan_single(CharClass cls) {
    set_text_char(reader.cur_char);
    cur_token.code = class_token[cls];
    advance();
    return false;
}

// A one-character token that becomes `pair_code` when `second` follows; the text keeps
// only the first character.
static void scan_pair(CharClass cls, int second, int pair_code) {
    scan_single(cls);
    if (reader.cur_char == second) {
        cur_token.code = pair_code;
        advance();
    }
}

static bool scan_equals(CharClass cls) {
    scan_pair(cls, '=', TOK_EQEQ);
    return false;
}

static bool scan_dot(CharClass cls) {
    scan_pair(cls, '.', TOK_DOTDOT);
    return false;
}

static bool scan_greater(CharClass cls) {
    scan_pair(cls, '=', TOK_GE);
    return false;
}

// "<" first on a line starts a key literal; elsewhere "<", "<=" or "<>".
static bool scan_less(CharClass cls) {
    scan_single(cls);
    if (reader.at_line_start) {
        cur_token.code = TOK_KEY;
    } else if (reader.cur_char == '=') {
        cur_token.code = TOK_LE;
        advance();
    } else if (reader.cur_char == '>') {
        cur_token.code = TOK_NE;
        advance();
    }
    return false;
}

static bool scan_invalid(CharClass) {
    set_text_char(reader.cur_char);
    cur_token.code = TOK_INVALID;
    if (lex_state.report_unknown && errors_reported()) diag_invalid_char();
    advance();
    return false;
}

// The end of the main source: nothing is consumed, so it is delivered again and again.
static bool scan_eof(CharClass) {
    cur_token.code = TOK_EOF;
    return false;
}

static bool is_word_char(int c) { return c != CHAR_EOF && word_bytes.has[c]; }

// The word is copied straight from the block buffer, a block at a time; the token's text
// is long enough to be hashed in whole chunks (TOKEN_TEXT_MAX + 1 bytes, a multiple of 8
// from any length it holds up to TOKEN_TEXT_MAX).
static_assert(TOKEN_TEXT_MAX % 8 == 0 && IDENT_MAX + KEYWORD_CHUNK_BYTES <= TOKEN_TEXT_MAX);

void lex_read_word(int limit) {
    if (limit > TOKEN_TEXT_MAX) limit = TOKEN_TEXT_MAX;
    char* text = cur_token.text;
    int n = 0;
    while (is_word_char(reader.cur_char)) {
        if (n < limit) text[n++] = static_cast<char>(reader.cur_char);
        const unsigned char* buffer = reader.buffer;
        int start = reader.read_pos, end = reader.buffer_bytes;
        int room = limit - n > 0 ? limit - n : 0;
        int copy_end = end - start > room ? start + room : end;
        int stop = start;
        for (; stop < copy_end && word_bytes.has[buffer[stop]]; stop++) text[n++] = static_cast<char>(buffer[stop]);
        if (stop == copy_end)
            while (stop < end && word_bytes.has[buffer[stop]]) stop++;   // past the limit: dropped
        if (!pass_to(stop, end)) lex_read_char();
    }
    text[n] = '\0';
    cur_token.length = n;
    cur_token.value = 0;
    cur_token.code = TOK_IDENT;
    cur_token.text_hash = fold_hash_chunked(text, size_t(n));
    cur_token.text_hashed = true;
}

// A word that begins and ends with "_" names an editor constant and reads as a number.
static void read_constant_word() {
    int32_t value;
    if (!constant_lookup(std::string_view(cur_token.text, cur_token.length), &value) &&
        lex_state.report_unknown && errors_reported())
        diag_unknown_keyword();
    cur_token.code = TOK_NUMBER;
    cur_token.value = value;
    cur_token.length = 0;
    cur_token.text_hashed = false;
}

static bool scan_word(CharClass) {
    lex_read_word(IDENT_MAX);
    const char* t = cur_token.text;
    if (t[0] == '_' && t[cur_token.length - 1] == '_')
        read_constant_word();
    else
        cur_token.code = keyword_code(t, cur_token.length, cur_token.text_hash);
    return false;
}

static bool scan_number(CharClass) {
    lex_read_word(NUMBER_WORD_MAX);
    int32_t value = lex_parse_number_text(std::string_view(cur_token.text, cur_token.length));
    cur_token.code = TOK_NUMBER;
    cur_token.value = value;
    cur_token.length = 0;
    cur_token.text_hashed = false;
    return false;
}

static bool scan_string(CharClass) {
    int quote = reader.cur_char;
    int n = 0;
    advance();
    while (reader.cur_char != quote) {
        int c = reader.cur_char;
        if (c == CHAR_EOF || at_line_end(c)) {
            // While skipping, the line end simply ends the literal (it is not consumed).
            if (errors_reported()) diag_msg_at_token(MSG_STRING_NOT_TERMINATED);
            break;
        }
        if (n < STRING_LITERAL_MAX) {
            cur_token.text[n++] = static_cast<char>(c);
        } else if (errors_reported()) {
            diag_msg_at_token(MSG_STRING_NOT_TERMINATED);
            break;
        }
        advance();
    }
    if (reader.cur_char == quote) advance();
    cur_token.text[n] = '\0';
    cur_token.length = n;
    cur_token.code = TOK_STRLIT;
    cur_token.text_hashed = false;
    return false;
}

// Skips a block comment after its "/*", up to and including the first "*/".
static void skip_block_comment(int line, int column) {
    for (;;) {
        int c = reader.cur_char;
        if (c == CHAR_EOF) {
            diag_eof_inside("comment", line, column);
            return;
        }
        if (at_line_end(c)) {
            consume_line_end();
        } else if (c == '*') {
            advance();
            if (reader.cur_char == '/') {
                advance();
                return;
            }
        } else {
            skip_run(block_comment_bytes, end_of_block_text);
        }
    }
}

static bool scan_slash(CharClass cls) {
    scan_single(cls);
    if (reader.cur_char == '*') {
        int line = reader.line, column = reader.column;  // just after the "/"
        advance();
        skip_block_comment(line, column);
        return true;
    }
    if (reader.cur_char == '/') {
        skip_run(line_bytes, end_of_line_text);
        if (at_line_end(reader.cur_char)) consume_line_end();
        return true;
    }
    return false;
}

// Blanks and line ends are skipped before a token starts; these never run.
static bool scan_blank(CharClass) { return true; }
static bool scan_line_end(CharClass) { return true; }

static bool (*const class_scanner[CLASS_COUNT])(CharClass) = {
#define CLASS(name, token, scanner) scanner,
#include "tables/charclass.def"
#undef CLASS
};

// ---- Tokens ----

static int32_t debug_file() {
    if (!lex_state.debug_file_known) {
        lex_state.debug_file = lex_hooks.debug_file();
        lex_state.debug_file_known = true;
    }
    return lex_state.debug_file;
}

static void skip_blanks_and_line_ends() {
    for (;;) {
        CharClass cls = class_of(reader.cur_char);
        if (cls == CLASS_BLANK)
            skip_set(blank_bytes);
        else if (cls == CLASS_LINE_END)
            consume_line_end();
        else
            return;
    }
}

// Delivers the inserted number or the saved token; false when tokens come from the source.
static bool deliver_pushed_back() {
    if (lex_state.push_back_state == PUSH_BACK_INSERT) {
        cur_token.code = TOK_NUMBER;
        cur_token.value = 1;
        cur_token.length = 0;
        cur_token.text_hashed = false;
        lex_state.push_back_state = PUSH_BACK_SAVED;
        return true;
    }
    if (lex_state.push_back_state == PUSH_BACK_SAVED) {
        cur_token = lex_state.saved_token;
        lex_state.push_back_state = PUSH_BACK_NONE;
        return true;
    }
    return false;
}

// Every level of nesting in the source (a parenthesis, a unary operator, a statement
// inside a statement) reads a token before it goes deeper, so a source nested too deeply
// for the stack is stopped here, with half the stack still free for the report and the end.
// The stack pointer is read as it is, where the compiler allows: a frame address would
// make the function set up a frame pointer, on every token.
[[gnu::always_inline]] static inline bool stack_exhausted() {
#if defined(__x86_64__)
    uintptr_t here;
    asm("mov %%rsp, %0" : "=r"(here));
#else
    uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
#endif
    return here < lex_state.stack_limit;
}

// The general path: every token, wherever the block buffer ends.
static void scan_token() {
    bool restart;
    do {
        skip_blanks_and_line_ends();
        cur_token.file = reader.file_index;
        cur_token.line = reader.line;
        cur_token.column = reader.column;
        cur_token.file_record = debug_file();
        CharClass cls = class_of(reader.cur_char);
        restart = cls == CLASS_LETTER ? scan_word(cls) : class_scanner[cls](cls);
    } while (restart);
}

// ---- The block scanner ----
// The common tokens are read straight from the block buffer, the reader's position in
// locals: blanks, line ends and line comments before the token, then a name, keyword,
// number, operator or string literal that the block holds whole, with the character after
// it. It does what the general path does for them, byte for byte. Anything else (a token
// that reaches the end of the block, block comments, invalid characters, a literal that is
// not closed on its line, the end of a file, a file switch the token's file record has not
// caught up with) goes to the general path, the reader at the start of that token, where
// the general path would be after the same blanks and line ends.
//
// The scanner is split so that its common part makes no call that returns to it: every
// part ends the token itself and is reached by a tail call, so the common part keeps its
// state in registers that need no saving, with no frame to set up for each token.

static int block_scan();

// The reader is left at the token's start (c, the byte after it at pos) and the general
// path reads the token.
[[gnu::noinline]] static int general_from(int c, int pos, int column) {
    reader.cur_char = c;
    reader.read_pos = pos;
    reader.column = column;
    scan_token();
    reader.at_line_start = false;
    return cur_token.code;
}

// The token ends before c, the character after it (at pos - 1).
[[gnu::always_inline]] static inline int finish_token(int code, int c, int pos, int column) {
    reader.cur_char = c;
    reader.read_pos = pos;
    reader.column = column;
    reader.at_line_start = false;
    cur_token.code = code;
    return code;
}

// A line comment from its "//" (c is the first "/"), when the block holds its line end:
// the general path's "/" token text stays behind, as it does there.
[[gnu::noinline]] static int block_line_comment(const unsigned char* buffer, int end, int pos, int column) {
    int stop = text_end<false>(buffer, pos + 1, end);
    if (stop >= end) return general_from('/', pos, column);
    set_text_char('/');
    reader.cur_char = buffer[stop];
    reader.read_pos = stop + 1;
    reader.column = column + stop - pos + 1;
    return block_scan();
}

// A block comment from its "/*" (c is the "/"), when the block holds all of it and the
// character after it. Its line ends count as the general path counts them, and a line end
// inside it puts the reader at a line start, as there; a comment the block does not hold
// whole goes to the general path from its "/", with nothing of it taken.
[[gnu::noinline]] static int block_comment(const unsigned char* buffer, int end, int pos, int column) {
    int at = pos + 1;            // the comment's text after "/*"
    int at_column = column + 2;  // the column of buffer[at]
    int lines = 0;
    for (;;) {
        int stop = text_end<true>(buffer, at, end);
        if (stop >= end) return general_from('/', pos, column);
        at_column += stop - at;
        int b = buffer[stop];
        if (b == '*') {
            if (stop + 2 >= end) return general_from('/', pos, column);
            if (buffer[stop + 1] == '/') {
                set_text_char('/');
                reader.cur_char = buffer[stop + 2];
                reader.read_pos = stop + 3;
                reader.column = at_column + 2;
                reader.line += lines;
                if (lines) reader.at_line_start = true;
                return block_scan();
            }
            at = stop + 1;
            at_column++;
            continue;
        }
        if (stop + 1 >= end) return general_from('/', pos, column);   // the byte after it decides
        at = b == '\r' && buffer[stop + 1] == '\n' ? stop + 2 : stop + 1;
        at_column = 1;
        lines++;
    }
}

// A name or keyword; c is its first character, buffer[pos..] the rest.
[[gnu::noinline]] static int block_word(const unsigned char* buffer, int end, int pos, int c, int column) {
    // 16 bytes at a time while the buffer holds them; the text takes them whole while it
    // has room, and keeps the first IDENT_MAX characters.
    char* text = cur_token.text;
    text[0] = static_cast<char>(c);
    int n = 1;
    int next = pos;   // the word's bytes after c are buffer[pos..next)
    while (next + 16 <= FILE_BUFFER_SIZE) {
        int k = word_run16(buffer + next);
        if (k > end - next) k = end - next;
        if (n < IDENT_MAX) {
            std::memcpy(text + n, buffer + next, 16);
            n += k < IDENT_MAX - n ? k : IDENT_MAX - n;
        }
        next += k;
        if (k < 16) break;
    }
    if (next + 16 > FILE_BUFFER_SIZE) {
        // The last bytes of the buffer: one at a time.
        while (next < end && word_bytes.has[buffer[next]]) {
            if (n < IDENT_MAX) text[n++] = static_cast<char>(buffer[next]);
            next++;
        }
    }
    if (next >= end) return general_from(c, pos, column);
    text[n] = '\0';
    cur_token.length = n;
    cur_token.value = 0;
    uint32_t hash = fold_hash_chunked(text, size_t(n));
    cur_token.text_hash = hash;
    cur_token.text_hashed = true;
    int after = buffer[next];
    column += next + 1 - pos;
    pos = next + 1;
    if (text[0] == '_' && text[n - 1] == '_') {
        reader.cur_char = after;
        reader.read_pos = pos;
        reader.column = column;
        read_constant_word();
        reader.at_line_start = false;
        return cur_token.code;
    }
    int code = may_be_keyword(text, n) ? probe_keywords(text, n, hash) : TOK_IDENT;
    if (code == TOK_IDENT && lex_state.keywords && lex_state.keywords->entries != 0)
        code = keyword_code(text, n, hash);
    return finish_token(code, after, pos, column);
}

// A number; digits alone are a decimal number, its value taken as they are copied; any
// other number text goes to the number reader.
[[gnu::noinline]] static int block_number(const unsigned char* buffer, int end, int pos, int c, int column) {
    char* text = cur_token.text;
    text[0] = static_cast<char>(c);
    uint32_t value = uint32_t(c - '0');
    bool decimal = true;
    int next = pos;
    int copy_end = end - pos > NUMBER_WORD_MAX - 1 ? pos + NUMBER_WORD_MAX - 1 : end;
    while (next < copy_end && word_bytes.has[buffer[next]]) {
        int b = buffer[next];
        text[next - pos + 1] = static_cast<char>(b);
        decimal = decimal && b >= '0' && b <= '9';
        value = value * 10 + uint32_t(b - '0');
        next++;
    }
    int n = next - pos + 1;
    while (next < end && word_bytes.has[buffer[next]]) next++;   // past the limit: dropped
    if (next >= end) return general_from(c, pos, column);
    text[n] = '\0';
    cur_token.text_hashed = false;
    reader.cur_char = buffer[next];
    reader.read_pos = next + 1;
    reader.column = column + next + 1 - pos;
    if (decimal) {
        lex_state.number_used = n;
    } else {
        value = uint32_t(lex_parse_number_text(std::string_view(text, size_t(n))));
    }
    cur_token.value = int32_t(value);
    cur_token.length = 0;
    cur_token.code = TOK_NUMBER;
    reader.at_line_start = false;
    return TOK_NUMBER;
}

// A string literal closed on its line; c is its quote.
[[gnu::noinline]] static int block_string(const unsigned char* buffer, int end, int pos, int c, int column) {
    char* text = cur_token.text;
    int n = 0;
    int next = pos;
    while (next < end && buffer[next] != c) {
        int b = buffer[next];
        if (at_line_end(b) || n >= STRING_LITERAL_MAX) return general_from(c, pos, column);
        text[n++] = static_cast<char>(b);
        next++;
    }
    if (next + 1 >= end) return general_from(c, pos, column);   // the closing quote and the byte after it
    text[n] = '\0';
    cur_token.length = n;
    cur_token.text_hashed = false;
    next += 2;
    return finish_token(TOK_STRLIT, buffer[next - 1], next, column + next - pos);
}

// How many of the 8 bytes at p, from the first, are spaces. All 8 must be readable.
[[gnu::always_inline]] static inline int space_run8(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    v ^= 0x2020202020202020ull;
    if (std::endian::native != std::endian::little) {
        int k = 0;
        while (k < 8 && p[k] == ' ') k++;
        return k;
    }
    return v ? __builtin_ctzll(v) >> 3 : 8;
}

// The token code of each character that is a token by itself whatever follows it, or
// NOT_SINGLE: the most common tokens are told by one look-up.
constexpr uint8_t NOT_SINGLE = 0xFF;

static constexpr bool is_single_class(CharClass cls) {
    switch (cls) {
    case CLASS_AMP: case CLASS_CARET: case CLASS_COMMA: case CLASS_HASH: case CLASS_DOLLAR:
    case CLASS_COLON: case CLASS_LBRACKET: case CLASS_LPAREN: case CLASS_MINUS: case CLASS_PLUS:
    case CLASS_RBRACKET: case CLASS_RPAREN: case CLASS_SEMICOLON: case CLASS_TILDE: case CLASS_BAR:
    case CLASS_STAR:
        return true;
    default:
        return false;
    }
}

struct SingleTokens {
    uint8_t code[CHAR_EOF + 1];   // as the class table, CHAR_EOF included
};

static constexpr SingleTokens build_single_tokens() {
    SingleTokens t{};
    for (int c = 0; c <= CHAR_EOF; c++) {
        CharClass cls = char_class_of(c);
        t.code[c] = is_single_class(cls) ? uint8_t(class_token[cls]) : NOT_SINGLE;
    }
    return t;
}
static constexpr SingleTokens single_tokens = build_single_tokens();
static_assert(TOK_PROTECTED < NOT_SINGLE, "token codes fit a byte");

// GCC packs the token's four position fields into one vector store, which costs more
// instructions than the four stores it replaces; the common part is compiled without it.
#if defined(__GNUC__) && !defined(__clang__)
#define LEX_SCALAR_STORES [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define LEX_SCALAR_STORES
#endif

// The common part: from the reader's position to the token's first character, then the
// one- and two-character tokens; the rest by tail calls.
LEX_SCALAR_STORES static int block_scan() {
    const unsigned char* const buffer = reader.buffer;
    const int end = reader.buffer_bytes;
    int pos = reader.read_pos;       // the byte after c
    int c = reader.cur_char;
    int column = reader.column;

    // Blanks, line ends and line comments; each is passed whole or not at all.
    for (;;) {
        if (pos >= end) return general_from(c, pos, column);
        if (c <= ' ' && blank_bytes.has[c]) {
            // The spaces after it at once, short of the block's last byte, which the step
            // below reads as the new current character.
            if (buffer[pos] == ' ' && pos + 8 <= FILE_BUFFER_SIZE) {
                int run = space_run8(buffer + pos);
                if (run > end - pos - 1) run = end - pos - 1;
                pos += run;
                column += run;
            }
            c = buffer[pos++];
            column++;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && buffer[pos] == '\n') {
                if (pos + 1 >= end) return general_from(c, pos, column);
                pos++;
            }
            c = buffer[pos++];
            reader.line++;
            reader.at_line_start = true;
            column = 1;
        } else if (c == '/' && (buffer[pos] == '/' || buffer[pos] == '*')) {
            reader.cur_char = c;
            reader.read_pos = pos;
            reader.column = column;
            if (buffer[pos] == '*') return block_comment(buffer, end, pos, column);
            return block_line_comment(buffer, end, pos, column);
        } else {
            break;
        }
    }
    if (!lex_state.debug_file_known) return general_from(c, pos, column);

    cur_token.file = reader.file_index;
    cur_token.line = reader.line;
    cur_token.column = column;
    cur_token.file_record = lex_state.debug_file;
    int single = single_tokens.code[c];
    if (single != NOT_SINGLE) {
        set_text_char(c);
        return finish_token(single, buffer[pos], pos + 1, column + 1);
    }
    CharClass cls = class_of(c);
    switch (cls) {
    case CLASS_LETTER: return block_word(buffer, end, pos, c, column);
    case CLASS_DIGIT: return block_number(buffer, end, pos, c, column);
    case CLASS_QUOTE: return block_string(buffer, end, pos, c, column);
    case CLASS_EQUALS:
    case CLASS_DOT:
    case CLASS_GREATER:
    case CLASS_LESS:
    case CLASS_SLASH: {
        // One character, or two: "==", "..", ">=", "<=", "<>"; "<" first on a line is a key
        // literal's start.
        int second = buffer[pos];
        int code = class_token[cls];
        bool pair = false;
        switch (cls) {
        case CLASS_EQUALS: pair = second == '='; code = pair ? TOK_EQEQ : code; break;
        case CLASS_DOT: pair = second == '.'; code = pair ? TOK_DOTDOT : code; break;
        case CLASS_GREATER: pair = second == '='; code = pair ? TOK_GE : code; break;
        case CLASS_LESS:
            if (reader.at_line_start) {
                code = TOK_KEY;
            } else if (second == '=' || second == '>') {
                pair = true;
                code = second == '=' ? TOK_LE : TOK_NE;
            }
            break;
        default:
            break;
        }
        if (pair && pos + 1 >= end) return general_from(c, pos, column);
        set_text_char(c);
        int next = pair ? pos + 2 : pos + 1;
        return finish_token(code, buffer[next - 1], next, column + next - pos);
    }
    default:
        return general_from(c, pos, column);
    }
}

// The tokens that do not come from the block scanner: pushed back, or every token in the
// tests that read all of them through the general path.
[[gnu::noinline]] static int next_token_otherwise() {
    if (lex_state.push_back_state == PUSH_BACK_NONE && !lex_state.general_scan_only) return block_scan();
    if (!deliver_pushed_back()) scan_token();
    reader.at_line_start = false;
    return cur_token.code;
}

// The run ends here; where a test's hook returns instead, the token is read as always.
[[gnu::noinline]] static int next_token_past_the_stack() {
    diag_out_of_memory();
    return next_token_otherwise();
}

// Every part is reached by a tail call: no frame for the common token.
int lex_next_token() {
    if (stack_exhausted()) return next_token_past_the_stack();
    if (lex_state.push_back_state != PUSH_BACK_NONE || lex_state.general_scan_only) return next_token_otherwise();
    return block_scan();
}

void lex_push_back_one() {
    lex_state.saved_token = cur_token;
    lex_state.push_back_state = PUSH_BACK_INSERT;
    cur_token.code = TOK_COLON;
}

// ---- Raw readers ----

void lex_read_key_literal() {
    int n = 0;
    if (cur_token.code == TOK_LE) cur_token.text[n++] = '=';
    for (;;) {
        int c = reader.cur_char;
        if (c == '>' && n > 0) break;
        if (c == CHAR_EOF || at_line_end(c)) {
            if (errors_reported()) diag_msg_at_token(MSG_KEY_NOT_CLOSED);
            break;
        }
        if (n < TOKEN_TEXT_MAX - 1) {
            cur_token.text[n++] = static_cast<char>(c);
        } else if (errors_reported()) {
            diag_msg_at_token(MSG_KEY_NOT_CLOSED);
            break;
        }
        advance();
    }
    if (reader.cur_char == '>') advance();
    cur_token.text[n] = '\0';
    cur_token.length = n;
    cur_token.code = TOK_KEY;
    cur_token.text_hashed = false;
}

// Copies raw characters up to the line end into text (at most max stored, the rest of
// the line consumed and dropped); the line end is not consumed.
static int read_raw_until_line_end(char* text, int max) {
    int n = 0;
    while (reader.cur_char != CHAR_EOF && !at_line_end(reader.cur_char)) {
        if (n < max) text[n++] = static_cast<char>(reader.cur_char);
        advance();
    }
    text[n] = '\0';
    return n;
}

void lex_read_raw_line() {
    // The character after "$" is dropped, but never the line end itself: "$" alone on a
    // line is an empty raw line, not the start of the next one.
    if (reader.cur_char != CHAR_EOF && !at_line_end(reader.cur_char)) advance();
    cur_token.length = read_raw_until_line_end(cur_token.text, TOKEN_TEXT_MAX);
    cur_token.text_hashed = false;
}

int lex_read_line_into(int limit, char* buffer) {
    if (limit <= 0) return 0;
    int n = read_raw_until_line_end(buffer, limit - 1);
    if (at_line_end(reader.cur_char)) consume_line_end();
    return n;
}

// ---- Numbers ----

// The value of a digit in radices up to 36, or 36 for a character that is no digit.
static int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = fold_upper(c);
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 36;
}

// The radix a number text names itself (at least two characters after blanks and sign):
// a "0x" prefix or a final "h" give 16, a final "b" gives 2, anything else 10.
static int automatic_radix(std::string_view rest, bool* has_prefix, bool* has_suffix) {
    *has_prefix = *has_suffix = false;
    if (rest.size() < 2) return 10;
    if (rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        *has_prefix = true;
        return 16;
    }
    char last = char(fold_upper(static_cast<unsigned char>(rest.back())));
    *has_suffix = last == 'B' || last == 'H';
    return last == 'B' ? 2 : last == 'H' ? 16 : 10;
}

int32_t lex_parse_number(int radix, std::string_view text, int limit) {
    size_t len = text.size(), i = 0;
    // Every character taken counts toward `limit`, blanks included.
    auto can_take = [&]() { return i < len && (limit == NUMBER_NO_LIMIT || int(i) < limit); };
    while (can_take() && (text[i] == ' ' || text[i] == '\t')) i++;
    bool negative = false;
    if (can_take() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    bool prefix = false, suffix = false;
    if (radix == 0) radix = automatic_radix(text.substr(i), &prefix, &suffix);
    if (radix < 2 || radix > 36) radix = 10;
    for (int k = 0; prefix && k < 2 && can_take(); k++) i++;

    uint32_t value = 0;  // wraps in 32 bits, as the editor's numbers do
    int digit;
    while (can_take() && (digit = digit_value(static_cast<unsigned char>(text[i]))) < radix) {
        value = value * uint32_t(radix) + uint32_t(digit);
        i++;
    }
    // The suffix stops the digits; it counts as used when the digits reached it.
    if (suffix && i == len - 1) i++;
    lex_state.number_used = int(i);
    return static_cast<int32_t>(negative ? 0u - value : value);
}

int32_t lex_parse_number_text(std::string_view text) {
    int32_t value = lex_parse_number(0, text);
    if (size_t(lex_state.number_used) != text.size() && errors_reported())
        diag_msg_at_token(MSG_INVALID_NUMBER);
    return value;
}

// ---- Character-set and tab-set texts ----

static void set_bit(uint8_t set[CHAR_SET_BYTES], int n, bool on) {
    if (on)
        set[n / 8] |= uint8_t(1u << (n % 8));
    else
        set[n / 8] &= uint8_t(~(1u << (n % 8)));
}

// Reads exactly `count` digits of `radix` at text[*i]; -1 when fewer are there.
static int read_fixed_digits(std::string_view text, size_t* i, int count, int radix) {
    int value = 0;
    for (int k = 0; k < count; k++) {
        if (*i >= text.size()) return -1;
        int d = digit_value(static_cast<unsigned char>(text[*i]));
        if (d >= radix) return -1;
        value = value * radix + d;
        (*i)++;
    }
    return value;
}

// One character of a set text at text[*i], plain or escaped; -1 for an invalid one
// (also an escape whose value lies outside the 256-character set).
static int read_set_char(std::string_view text, size_t* i) {
    int c = static_cast<unsigned char>(text[(*i)++]);
    if (c != '\\') return c;
    if (*i >= text.size()) return -1;
    int e = static_cast<unsigned char>(text[(*i)++]);
    // The code of a control escape is the letter's place in this text, from 0.
    static constexpr char escapes[] = "dxoxxxxabtnvfr";
    const char* at = std::strchr(escapes + 7, fold_lower(e));
    if (e != 0 && at) return int(at - escapes);
    int value;
    switch (fold_lower(e)) {
    case 'd': value = read_fixed_digits(text, i, 3, 10); break;
    case 'x': value = read_fixed_digits(text, i, 2, 16); break;
    case 'o': value = read_fixed_digits(text, i, 3, 8); break;
    default: return e;
    }
    return value <= 255 ? value : -1;
}

bool lex_parse_char_set_text(std::string_view text, uint8_t set[CHAR_SET_BYTES]) {
    size_t i = 0;
    bool add = true;
    if (!text.empty() && text[0] == '~') {
        add = false;
        i = 1;
    }
    std::memset(set, add ? 0 : 0xFF, CHAR_SET_BYTES);
    while (i < text.size()) {
        int first = read_set_char(text, &i);
        if (first < 0) return false;
        int last = first;
        // A "-" that ends the text is an ordinary item.
        if (i + 1 < text.size() && text[i] == '-') {
            i++;
            last = read_set_char(text, &i);
            if (last < 0 || last < first) return false;
        }
        for (int c = first; c <= last; c++) set_bit(set, c, add);
    }
    return true;
}

bool lex_parse_tab_set_text(std::string_view text, uint8_t set[CHAR_SET_BYTES]) {
    std::memset(set, 0, CHAR_SET_BYTES);
    size_t i = 0;
    for (;;) {
        while (i < text.size() && text[i] == ' ') i++;
        if (i >= text.size()) return true;
        if (text[i] < '0' || text[i] > '9') return false;
        int n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (n < 256) n = n * 10 + (text[i] - '0');
            i++;
        }
        if (n <= 0 || n >= 256) return false;
        set_bit(set, n, true);
    }
}
