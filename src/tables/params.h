// Parameter descriptor words: the type words and passing modes of a parameter descriptor
// list. Built-in commands carry such lists in their table; procedure headers build them for
// user procedures; the argument-list compiler reads both the same way.
#pragma once

#include <cstdint>

// ---- Type words (what an argument must be) ----
inline constexpr int32_t PARAM_INTEGER = 18;
inline constexpr int32_t PARAM_CHARACTER = 36;
inline constexpr int32_t PARAM_STRING = 40;
inline constexpr int32_t PARAM_PROC = 66;              // the name of a procedure
inline constexpr int32_t PARAM_REGISTER = 256;         // a register record variable
inline constexpr int32_t PARAM_STRING_PARAM = 0x428;   // a `string` parameter of a procedure
inline constexpr int32_t PARAM_ANY_VARIABLE = 0x800;   // any variable, by reference
inline constexpr int32_t PARAM_VAR_INTEGER = 0xC12;
inline constexpr int32_t PARAM_VAR_STRING = 0xC28;
inline constexpr int32_t PARAM_KEYDEF = 0x3000;
inline constexpr int32_t PARAM_CMDMAP = 0x4000;
inline constexpr int32_t PARAM_MENU = 0x5000;
inline constexpr int32_t PARAM_MENU_OR_INTEGER = 0x5C12;
inline constexpr int32_t PARAM_DATADEF = 0x6000;
inline constexpr int32_t PARAM_HELPDEF = 0x7000;

// ---- Passing modes (how the value reaches the callee) ----
inline constexpr int32_t PASS_ACCUMULATOR = 1;  // nothing emitted: the value stays in acc
inline constexpr int32_t PASS_BYTE = 2;         // PUSHBYTE
inline constexpr int32_t PASS_WORD = 3;         // PUSHINT
inline constexpr int32_t PASS_LONG = 4;         // PUSHLONG
inline constexpr int32_t PASS_STRVAL = 5;       // PUSHSTR
inline constexpr int32_t PASS_CSTRVAL = 6;      // through a 255-character temporary
inline constexpr int32_t PASS_PUSH = 7;         // code_push
inline constexpr int32_t PASS_PUSH_STRING = 8;  // code_push of a string
inline constexpr int32_t PASS_STRPTR = 11;      // address of the first character
inline constexpr int32_t PASS_STRREF = 12;      // address and capacity, by PUSHLONG/PUSHINT
inline constexpr int32_t PASS_STRPTRREF = 13;   // the modifier "strptrref": never in a list
inline constexpr int32_t PASS_PUSH_VAR = 14;    // code_push of an address (var integer)
inline constexpr int32_t PASS_PUSH_STRING_PARAM = 15;  // code_push of a string parameter
inline constexpr int32_t PASS_STRREF_PUSH = 16; // address and capacity, by code_push

inline constexpr int32_t PASS_MAY_BE_EMPTY = 0x8000;  // an empty argument passes -1
inline constexpr int32_t PASS_OUTPUT = 0x4000;        // a fresh temporary; capacity in the low bits
inline constexpr int32_t PASS_CAPACITY_MASK = 0x3FFF;

inline constexpr int32_t pass_output(int32_t capacity) { return PASS_OUTPUT | capacity; }
inline constexpr int32_t pass_may_be_empty(int32_t mode) { return PASS_MAY_BE_EMPTY | mode; }
