// Calls: of user procedures and menus (with forward references and result buffers), of
// built-in commands once the command table has chosen the entry (the argument list, the
// bare and repeat-count forms, the formatted-text commands), and the call form of menus
// and command maps. One argument-list compiler serves procedures and commands alike.
#pragma once

#include <cstdint>

struct Symbol;
struct BuiltinEntry;
struct ExprValue;

inline constexpr int32_t CALL_RESULT_CAPACITY = 255;   // result buffer of a string procedure
inline constexpr int32_t CALL_STRING_DATA = 1024;      // commands from here copy their string
                                                       // result into the buffer with STSTR
inline constexpr int32_t CALL_REPEAT_MAX = 255;        // constant counts repeated inline below

struct CallState {
    bool in_args;          // an argument list is being compiled (configuration queries read it)
};
extern CallState call_state;

// Resets the record.
void call_init();

// Set, Query and Toggle of a configuration variable by name are compiled by the
// configuration module, a section above the code generator; the call router reaches it
// through this, which the driver fills at start-up.
struct CallHooks {
    // The argument after "(" for Query (kind 2), Toggle (3) or Set (4); returns the
    // variable's type (0 when there is none).
    int32_t (*config_access)(int kind);
};
extern CallHooks call_hooks;

// A call of procedure or menu s whose name is the current token; returns the result type.
int32_t compile_user_call(Symbol* s);
// The argument list by a parameter descriptor list (null: nothing); name is the command's
// name ("" for procedures), optional how many trailing parameters may be omitted. The
// tokens from the first argument to just before ")" are read.
void compile_args(const char* name, int32_t optional, const int32_t* list);
// "Name(...)", a call of the command `index` whose name is the current token: saves and
// clears temp_in_use, reports error 227 with the hint of a hinted entry (and goes on), reads
// the name and "(", picks the entry with builtin_call_entry, then by builtin_call_route: the
// ordinary call sequence with argument list (classes 0, 1); the configuration access by name
// (2-4); a numeric expression, PUSHLONG, for SetInt/SetStr "," and a value, then the
// extended operation (5-9); the formatted-text call (10); "syntax error" (333) for any
// other class. It expects ")", restores temp_in_use and returns the result type.
int32_t compile_builtin(int index);
// The call sequence of a built-in command of class 0 or 1 after its "(": result buffer,
// argument list or bare/repeat-count form, command number, result copy. The caller reads
// the ")".
void compile_builtin_call(const BuiltinEntry& e);
// The item list of Format, Message, Warn, Write and WriteLine after their "(" and the
// command `code` (nothing for Format's 0). The caller reads the ")".
void compile_format_call(int32_t code);
// One call in a menu or command map: a global procedure or menu, else a built-in command,
// else "Undefined symbol". Returns the result type.
int32_t compile_command_call();

// A string expression: a character becomes a one-character string; another class is a
// "type mismatch error". Returns the type (0 after an error).
int32_t compile_string_value(ExprValue* e);
