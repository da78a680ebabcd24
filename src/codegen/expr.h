// Expressions: the expression descriptor, the operator table, precedence climbing over
// primaries, constant folding by rewinding the code buffer, the look-back peepholes,
// string joins, comparisons, substrings and `in`, and the intrinsic forms (abs, str,
// sizeof, ..., in intrinsic.cpp). Every parser that needs a value calls the entry points
// here and receives an ExprValue; the code computing the value is already emitted.
#pragma once

#include <cstdint>

// ---- Value types (the low six bits of a type word; the class is type & 0x30) ----
inline constexpr int32_t EXPR_NONE = 0;         // an error was reported
inline constexpr int32_t EXPR_BOOLEAN = 17;     // an integer known to be 0 or 1
inline constexpr int32_t EXPR_INTEGER = 18;     // 32-bit signed
inline constexpr int32_t EXPR_CHARACTER = 36;   // one byte, an integer in the accumulator
inline constexpr int32_t EXPR_STRING = 40;      // address of a length-prefixed text
inline constexpr int32_t EXPR_CLASS_MASK = 0x30;
inline constexpr int32_t EXPR_CLASS_INTEGER = 0x10;
inline constexpr int32_t EXPR_CLASS_STRING = 0x20;
inline constexpr int32_t EXPR_TYPE_MASK = 0x3F;
inline constexpr int32_t EXPR_STRING_MAX = 255;  // longest run-time string (temporaries)
inline constexpr int32_t EXPR_INTEGER_SIZE = 4;  // `size` of an integer value

// The expression descriptor.
struct ExprValue {
    int32_t start;        // code offset where this operand's code begins (rewind target)
    int32_t type;         // value type
    int32_t bool_pending; // came from a comparison or and/or, not yet made 0 or 1
    int32_t is_constant;  // known at compile time; its code only loads that value
    int32_t size;         // strings: constant length or capacity; integers 4; characters 1
    int32_t value;        // constant integers and characters: the value
    const char* text;     // constant strings: `size` bytes, not NUL-terminated
    int32_t owns_text;    // `text` was allocated for this descriptor (expr_release_text)
};

// Where a token stood (for messages about an operand reported after it was parsed).
struct ExprPosition {
    int32_t file;
    int32_t line;
    int32_t column;
};

struct ExprState {
    bool condition;       // the condition flag: set by every expression and binary step,
                          // cleared by an assignment (a condition that ended with one)
};
extern ExprState expr_state;

struct ConfigVar;

// Key literals belong to the key module, configuration variables to the configuration
// module, both sections above the code generator; an expression that names a key or a
// variable reaches them through these, which the driver fills at start-up.
struct ExprHooks {
    // The key literal at the current token: its code, *failed when it is no key.
    int32_t (*key_literal)(bool* failed);
    // The configuration variable the current token names, null after its message.
    const ConfigVar* (*config_lookup)();
    int (*config_string_number)(int32_t location);   // a string setting's number
    int (*config_int_number)(const ConfigVar& v);    // or CFG_NO_NUMBER
};
extern ExprHooks expr_hooks;

// Resets the module record.
void expr_init();

inline bool expr_is_integer_class(int32_t type) { return (type & EXPR_CLASS_MASK) == EXPR_CLASS_INTEGER; }
inline bool expr_is_string_class(int32_t type) { return (type & EXPR_CLASS_MASK) == EXPR_CLASS_STRING; }
inline bool expr_is_character(int32_t type) { return (type & EXPR_TYPE_MASK) == EXPR_CHARACTER; }

// ---- Entry points ----

// One expression from the current token; fills e, returns its type.
int32_t expr_parse(ExprValue* e);
// expr_parse; "numeric expression expected" at the first token unless of the integer class.
int32_t expr_numeric(ExprValue* e);
// expr_numeric on a descriptor of its own (callers that need only the code).
int32_t expr_numeric_value();
// expr_numeric; "constant expression expected" unless constant; rewinds the code to where
// the expression began and returns the value (0 when not constant).
int32_t expr_constant();
// expr_parse; a character becomes a one-character string; "String or Numeric expression
// expected" for a value of neither class.
int32_t expr_string_or_numeric(ExprValue* e);
// "(" expression ")"; returns the type and, in *first, the first token inside.
int32_t expr_parenthesized(ExprValue* e, ExprPosition* first);
// expr_parse into a descriptor of its own, releasing a constant text; returns the type.
int32_t expr_discard();
// A pending comparison result of type integer becomes TOBOOL'ed boolean.
void expr_to_boolean(ExprValue* e);
// A character becomes a one-character string; with emit, its code is redone as a string
// (a literal for a constant, a 1-character temporary for a computed character).
void expr_char_to_string(ExprValue* e, bool emit);
// A computed character in the accumulator goes into a fresh one-character temporary.
void expr_store_char_in_temp();
// A constant text emitted as a literal: a copy e owns, or in a body of code a character
// constant when the text is one character long (as a string literal of that text).
void expr_text_constant(ExprValue* e, int32_t length, const char* text);
// Gives back an owned constant text (nothing when e does not own one).
void expr_release_text(ExprValue* e);
// The condition flag is cleared by an assignment compiled as part of a condition.
void expr_clear_condition();

// ---- Intrinsic forms (intrinsic.cpp) ----

// True for the keywords compiled by expr_intrinsic (cfgint/cfgstr only in .si sources).
bool expr_is_intrinsic(int token_code);
// The current token is an intrinsic keyword: compiles the form up to its ")", fills e
// (whose start and constancy the caller set) and returns its type.
int32_t expr_intrinsic(ExprValue* e);
