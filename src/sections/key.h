// Key literals: the text between angle brackets turned into a 16-bit key code by the words
// of base/keytext, with the compiler's numbers, constants and messages; the key tables that
// key assignments fill (one for the top level, one per key definition) with their duplicate
// checks, the reverse lookup the menus use, and the serialized tables of the key data area
// that the compiled file carries. (Names of codes are base/keytext's.)
#pragma once

#include <cstdint>

#include "tables/keycodes.h"

// Status bits of key_parse.
inline constexpr int32_t KEY_STATUS_ERROR = 0x100;
inline constexpr int32_t KEY_STATUS_NUMBER = 0x200;    // the key was written as a number
inline constexpr int32_t KEY_STATUS_REPORT = 0x400;    // the error is to be reported
inline constexpr int32_t KEY_STATUS_MODIFIER = 0x800;  // a modifier word preceded the key word

// ---- Values of key-table entries ----
inline constexpr int32_t KEY_VALUE_SEQUENCE = 254;   // the first key of a two-key sequence
inline constexpr int32_t KEY_VALUE_CODE_BASE = 256;  // a code offset plus this; below: a command
inline constexpr uint32_t KEY_LIST_LINK = 0x80000000u;  // a serialized value that is a list offset

inline constexpr int KEY_WORD_MAX = 1024;            // the key word kept for messages

// A node of a key table: a list of first keys, each possibly with a list of second keys.
struct KeyNode {
    KeyNode* next;      // next node of the same list (insertion order)
    KeyNode* children;  // first key of a two-key sequence: the list of second keys
    uint16_t key;       // the key code
    int32_t value;      // command number, KEY_VALUE_SEQUENCE, or code offset + 256
    int32_t count;      // first node of a list only: the nodes in the list
    int32_t length;     // bytes of the assigned code (0 when the body was replaced by its value)
};

struct KeyParse {
    int32_t code;               // the key code, KEY_NONE on an error
    int32_t status;             // KEY_STATUS_* bits
    char word[KEY_WORD_MAX];    // the key word, for the message
};

struct KeySequence {
    int32_t first;              // the key code of the first key
    int32_t second;             // the second key of a two-key sequence, 0 for a single key
    bool ok;                    // false: a key failed (reported), nothing is to be assigned
};

struct KeyMatch {
    int32_t first;              // KEY_NONE when nothing matched
    int32_t second;             // 0 for a single key
};

struct KeyState {
    KeyNode* top_level;         // the table of the top-level key assignments
    KeyNode** current;          // the table key_assign enters into: top_level or a keydef's
    KeyNode** nodes;            // every node allocated in this compilation, for release
    int32_t node_count;         // nodes in use
    int32_t node_capacity;      // slots of `nodes`
};
extern KeyState key_state;

// Releases the tables of an earlier compilation; the current table is the top-level one.
void key_init();

// ---- Key literals ----

// The key code of a key literal's text (the characters between the angle brackets), a
// number read as the lexer reads one.
KeyParse key_parse(const char* text);
// The key literal at the current token ("<" at a line start, "<" or "<=" in an expression):
// reads it and returns its code; reports unknown keys (and then reads the next token) and
// names a key written as a number. Does not advance past a good literal. *failed (when
// given) says whether the code is no key.
int32_t key_literal(bool* failed = nullptr);
// The one or two key literals that begin a key assignment, and the token after them.
KeySequence key_sequence();

// A key whose code, modifiers aside, is the HelpLine key: its body is a string.
bool key_is_help_line(int32_t code);

// ---- Key tables ----

// A finished body of code: where it starts and its bytes, its closing RET included.
struct KeyBody {
    int32_t start;
    int32_t length;
};

// Enters the body just compiled for the key or the two-key sequence into the current table,
// by the value rule of a body; a key already bound to other code is warning 106 at the
// given position and the body is removed. Returns the bytes of the body that stay.
int32_t key_assign(int file, int line, int column, KeySequence keys, KeyBody body);
// Enters key with value into the list; returns false on a conflict (the key is bound to
// another value). An identical entry is no conflict and adds nothing.
bool key_insert(KeyNode** list, int32_t key, int32_t value, int32_t length, KeyNode** node);
// Writes a table into the key data area (sym_state.key_data) and returns its offset there.
int32_t key_serialize(const KeyNode* table, bool named);
// The key (and second key) to which code equal to `length` bytes at code_offset is bound,
// or, with length 0, the key whose value is code_offset. first KEY_NONE when none.
KeyMatch key_find_assignment(int32_t length, int32_t code_offset, const KeyNode* table);

// The end of the compilation: serializes the top-level key table, then every key
// definition in declaration order, into the key data area (sym_state.key_data), with a map
// line each; a definition's address becomes its table's offset. A source without keys
// gives its 10 bytes.
void key_finish_tables();
