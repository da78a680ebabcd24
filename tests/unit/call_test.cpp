// The argument-list compiler on descriptor lists of its own: every passing mode, the
// argument forms by type word, omitted trailing arguments and their defaults, empty
// optional arguments, the capacity of strings passed by reference, and the messages of
// wrong arguments; then the call sequences of built-in commands by their entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/call.h"
#include "codegen/decl.h"
#include "codegen/expr.h"
#include "codegen/fix.h"
#include "codegen/temp.h"
#include "compiler_setup.h"
#include "symbols/builtin.h"
#include "tables/opcodes.h"
#include "tables/params.h"

namespace {

using Bytes = std::vector<int>;

class CallTest : public CompilerTest {
protected:
    // A procedure body's state with the variables every case may name: a global string g
    // (capacity 8, at 100), a global integer k (at 200), a local integer n (-4), a var
    // string parameter v (address 20, capacity at 16), a string parameter p (12), a named
    // constant c, a global register r (at 300), a menu m (at 400) and a procedure f (at 500).
    void body(const std::string& text) {
        open_source(text);
        file_state.internal_mode = false;
        code_set_context(CTX_PROC);
        declare_start_locals();
        temp_body_start();
        global_symbol("g", KIND_VARIABLE, TYPE_STRING, 100)->size = 8;
        global_symbol("k", KIND_VARIABLE, TYPE_INTEGER, 200);
        global_symbol("r", KIND_VARIABLE, TYPE_REGISTER, 300);
        global_symbol("m", KIND_MENU, TYPE_INTEGER, 400);
        global_symbol("f", KIND_PROC, TYPE_NONE, 500);
        Symbol* c = global_symbol("c", KIND_VARIABLE, TYPE_INTEGER, 0);
        c->flags |= SYM_CONSTANT;
        local("n", TYPE_INTEGER, declare_local_data(4));
        local("v", PARAM_VAR_STRING, 20);
        local("p", PARAM_STRING_PARAM, 12);
        lex_next_token();
        start = code_state.code_pos;
    }
    static Symbol* local(const char* name, int32_t type, int32_t address) {
        Symbol* s = sym_insert(&sym_state.local, name, 0, 0, 1, 1).sym;
        s->kind = KIND_VARIABLE;
        s->type = type;
        s->address = address;
        s->flags = SYM_INITIALIZED | SYM_DEFINED;
        return s;
    }

    Bytes emitted() const { return code_since<int>(start); }

    int32_t start = 0;
};

// ---- Passing modes and argument forms ----

struct ArgCase {
    const char* text;          // the arguments and the closing ")"
    std::vector<int32_t> list; // descriptor list {n, 0, type, mode, ...}
    int optional;              // trailing parameters that may be omitted
    const char* name;          // the command's name
    Bytes code;                // what the list emits
};

class ArgTable : public CallTest, public ::testing::WithParamInterface<ArgCase> {};

TEST_P(ArgTable, Emits) {
    const ArgCase& c = GetParam();
    body(c.text);
    EXPECT_EQ(printed([&] { compile_args(c.name, c.optional, c.list.data()); }), "");
    EXPECT_EQ(emitted(), c.code);
    EXPECT_EQ(cur_token.code, TOK_RPAREN) << "the list stops at its ')'";
    EXPECT_FALSE(call_state.in_args);
}

constexpr int32_t STRING_PROC_LIST[] = {1, 0, 18, 7};
constexpr int32_t EXTERNAL_LIST[] = {1, 0, 18, 4};

constexpr int FRAME_LO(int offset) { return offset & 0xFF; }
constexpr int FRAME_HI(int offset) { return (offset >> 8) & 0xFF; }

INSTANTIATE_TEST_SUITE_P(
    Modes, ArgTable,
    ::testing::Values(
        // The modes that only hand the value on.
        ArgCase{"k)", {1, 0, 18, 1}, 0, "", {OP_LDGLBINTB, 200}},
        ArgCase{"k)", {1, 0, 18, 2}, 0, "", {OP_LDGLBINTB, 200, OP_PUSHBYTE}},
        ArgCase{"k)", {1, 0, 18, 3}, 0, "", {OP_LDGLBINTB, 200, OP_PUSHINT}},
        ArgCase{"k)", {1, 0, 18, 4}, 0, "", {OP_LDGLBINTB, 200, OP_PUSHLONG}},
        ArgCase{"g)", {1, 0, 40, 5}, 0, "", {OP_LDGLBADDR, 100, 0, OP_PUSHSTR}},
        ArgCase{"0, 1, k, n)", {4, 0, 18, 7, 18, 8, 18, 14, 18, 15}, 0, "",
                {OP_PUSHZERO, OP_PUSHONE, OP_LDGLBINTB, 200, OP_PUSH, OP_LDLOCINTB, 0xFC, OP_PUSH}},
        // cstrval: the string goes through a 255-character temporary below the local data.
        ArgCase{"g)", {1, 0, 40, 6}, 0, "",
                {OP_LDGLBADDR, 100, 0, OP_PUSHCSTR, FRAME_LO(-261), FRAME_HI(-261), 255}},
        // strptr: the address of the first character.
        ArgCase{"p)", {1, 0, 0x428, 11}, 0, "", {OP_LDLOCINTB, 12, OP_INC, OP_INC, OP_PUSHLONG}},
        // strref: address and capacity; a var string parameter's capacity is in its frame.
        ArgCase{"v)", {1, 0, 0xC28, 12}, 0, "",
                {OP_LDLOCINTB, 20, OP_PUSHLONG, OP_LDLOCINTB, 16, OP_PUSHINT}},
        ArgCase{"g)", {1, 0, 0xC28, 12}, 0, "",
                {OP_LDGLBADDR, 100, 0, OP_PUSHLONG, OP_LDLITBYTE, 8, OP_PUSHINT}},
        ArgCase{"g)", {1, 0, 0xC28, 16}, 0, "",
                {OP_LDGLBADDR, 100, 0, OP_PUSH, OP_LDLITBYTE, 8, OP_PUSH}},
        ArgCase{"v)", {1, 0, 0xC28, 16}, 0, "", {OP_LDLOCINTB, 20, OP_PUSH, OP_LDLOCINTB, 16, OP_PUSH}},
        // An output temporary: the LDLOCADDR of its allocation becomes PUSHOUTSTR.
        ArgCase{"g)", {1, 0, 40, 0x4020}, 0, "",
                {OP_LDGLBADDR, 100, 0, OP_PUSHOUTSTR, FRAME_LO(-38), FRAME_HI(-38), 32}},
        // Any variable by reference: a frame slot holding an address is loaded as is.
        ArgCase{"n, g, v)", {3, 0, 0x800, 4, 0x800, 4, 0x800, 4}, 0, "",
                {OP_LDLOCADDR, 0xFC, 0xFF, OP_PUSHLONG, OP_LDGLBADDR, 100, 0, OP_PUSHLONG,
                 OP_LDLOCINTB, 20, OP_PUSHLONG}},
        ArgCase{"r)", {1, 0, 256, 4}, 0, "", {OP_LDGLBADDR, 44, 1, OP_PUSHLONG}},
        // Characters: a string gives its first character.
        ArgCase{"g)", {1, 0, 36, 2}, 0, "", {OP_LDGLBADDR, 100, 0, OP_INC, OP_INC, OP_LDCHR, OP_PUSHBYTE}},
        ArgCase{"\"xy\")", {1, 0, 36, 2}, 0, "", {OP_LDLITBYTE, 'x', OP_PUSHBYTE}},
        // A string argument takes a character as a one-character string.
        ArgCase{"\"x\")", {1, 0, 40, 5}, 0, "", {OP_LDLITSTR, 1, 0, 'x', OP_PUSHSTR}},
        // A menu or an integer variable: the variable's value goes as a long.
        ArgCase{"k)", {1, 0, 0x5C12, 3}, 0, "", {OP_LDGLBINTB, 200, OP_PUSHLONG}},
        ArgCase{"m)", {1, 0, 0x5C12, 3}, 0, "", {OP_LDLITINT, 144, 1, OP_PUSHINT}},
        ArgCase{"f, m)", {2, 0, 66, 3, 0x5000, 3}, 0, "",
                {OP_LDLITINT, 0xF4, 1, OP_PUSHINT, OP_LDLITINT, 144, 1, OP_PUSHINT}},
        // Omitted trailing arguments: -1 for a procedure, 0 for an integer (255 for
        // SubStr), 0 for a var string (address and capacity passed without a capacity
        // load), an empty string otherwise.
        ArgCase{"k)", {3, 0, 18, 3, 66, 3, 18, 3}, 2, "",
                {OP_LDGLBINTB, 200, OP_PUSHINT, OP_LDLITBYTE, 0xFF, OP_PUSHINT, OP_LDZERO, OP_PUSHINT}},
        ArgCase{"g, 2)", {3, 0, 40, 5, 18, 3, 18, 3}, 1, "SubStr",
                {OP_LDGLBADDR, 100, 0, OP_PUSHSTR, OP_LDLITBYTE, 2, OP_PUSHINT, OP_LDLITINT, 255, 0,
                 OP_PUSHINT}},
        ArgCase{")", {1, 0, 0xC28, 12}, 1, "", {OP_LDZERO, OP_PUSHLONG, OP_PUSHINT}},
        ArgCase{")", {1, 0, 40, 5}, 1, "", {OP_LDLITSTR, 0, 0, OP_PUSHSTR}},
        // Optional parameters left empty pass -1; the list needs its commas.
        ArgCase{", k, )", {3, 0, 66, 0x8003, 18, 0x8003, 66, 0x8003}, 0, "",
                {OP_LDLITBYTE, 0xFF, OP_PUSHINT, OP_LDGLBINTB, 200, OP_PUSHINT, OP_LDLITBYTE, 0xFF,
                 OP_PUSHINT}}));

TEST_F(CallTest, NoListEmitsNothing) {
    body("k)");
    compile_args("", 0, nullptr);
    EXPECT_EQ(emitted(), Bytes{});
    EXPECT_EQ(cur_token.code, TOK_IDENT);
}

TEST_F(CallTest, ProcedureOffsetsJoinTheChainOfAProcedureNotYetCompiled) {
    body("later, later)");
    Symbol* later = global_symbol("later", KIND_PROC, TYPE_NONE, SYM_NO_ADDRESS);
    later->flags = 0;
    const int32_t list[] = {2, 0, 66, 3, 66, 3};
    compile_args("", 0, list);
    int32_t chain = later->address;
    EXPECT_LT(chain, SYM_NO_ADDRESS);
    EXPECT_EQ(emitted(), (Bytes{OP_LDLITINT, chain & 0xFF, (chain >> 8) & 0xFF, OP_PUSHINT,
                                OP_LDLITINT, chain & 0xFF, (chain >> 8) & 0xFF, OP_PUSHINT}));
    fix_resolve(FIX_ABSOLUTES, 0x2345, chain);
    fix_resolve_absolute();
    EXPECT_EQ(emitted(), (Bytes{OP_LDLITINT, 0x45, 0x23, OP_PUSHINT, OP_LDLITINT, 0x45, 0x23,
                                OP_PUSHINT}));
}

TEST_F(CallTest, ArgumentsByReferenceCountAsAssignments) {
    body("n)");
    Symbol* n = sym_find_in(&sym_state.local, "n");
    n->flags = 0;
    const int32_t list[] = {1, 0, 0xC12, 14};
    compile_args("", 0, list);
    EXPECT_EQ(n->flags & (SYM_INITIALIZED | SYM_DEFINED), SYM_INITIALIZED | SYM_DEFINED);
    EXPECT_EQ(emitted(), (Bytes{OP_LDLOCADDR, 0xFC, 0xFF, OP_PUSH}));
}

TEST_F(CallTest, InArgsIsGivenBackToTheEnclosingList) {
    body("k)");
    call_state.in_args = true;   // a list inside an argument of another list
    const int32_t list[] = {1, 0, 18, 3};
    compile_args("", 0, list);
    EXPECT_TRUE(call_state.in_args);
}

struct ArgError {
    const char* text;
    std::vector<int32_t> list;
    const char* message;   // code, position and text as printed
};

class ArgErrors : public CallTest, public ::testing::WithParamInterface<ArgError> {};

TEST_P(ArgErrors, Reported) {
    const ArgError& c = GetParam();
    body(c.text);
    std::string out = printed([&] { compile_args("", 0, c.list.data()); });
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ArgErrors,
    ::testing::Values(
        ArgError{"k)", {1, 0, 66, 3}, "2336  (1,1)      'Proc' type expected"},
        ArgError{"k)", {1, 0, 0x5000, 3}, "2336  (1,1)      'Menu' type expected"},
        ArgError{"k)", {1, 0, 0x3000, 3}, "2336  (1,1)      'KeyDef' type expected"},
        ArgError{"k)", {1, 0, 0x4000, 3}, "2336  (1,1)      'CmdMap' type expected"},
        ArgError{"k)", {1, 0, 0x6000, 3}, "2336  (1,1)      'Data' type expected"},
        ArgError{"k)", {1, 0, 0x7000, 3}, "2336  (1,1)      'Help' type expected"},
        ArgError{"k)", {1, 0, 256, 4}, "2336  (1,1)      'Register' type expected"},
        ArgError{"c)", {1, 0, 0x800, 4}, "2336  (1,1)      variable expected"},
        ArgError{"g)", {1, 0, 0xC12, 14}, "2336  (1,1)      Integer variable expected"},
        ArgError{"k)", {1, 0, 0xC28, 16}, "2336  (1,1)      String variable expected"},
        // found once the value is read: at the token after it
        ArgError{"k)", {1, 0, 40, 5}, "2302  (1,2)      type mismatch error"},
        ArgError{"g)", {1, 0, 18, 3}, "2336  (1,1)      numeric expression expected"},
        // The capacity of a variable that is neither a string nor a var string parameter.
        ArgError{"p)", {1, 0, 0x800, 12}, "2333  (1,2)      syntax error"},
        ArgError{"k)", {1, 0, 18, 9}, "2333  (1,2)      syntax error"},
        ArgError{"k)", {1, 0, 18, 0}, "2333  (1,2)      syntax error"},
        ArgError{"k)", {1, 0, 19, 3}, "2333  (1,1)      syntax error"},
        ArgError{"k k)", {2, 0, 18, 3, 18, 3}, "2336  (1,3)      ',' expected"}));

// ---- Calls of procedures and menus ----

struct UserCase {
    const char* text;   // the call, from its name to its ")"
    Bytes code;
    int32_t type;
};

class UserCalls : public CallTest, public ::testing::WithParamInterface<UserCase> {};

TEST_P(UserCalls, Emit) {
    const UserCase& c = GetParam();
    body(c.text);
    Symbol* s = global_symbol("sp", KIND_PROC, TYPE_STRING, 600);
    s->params = STRING_PROC_LIST;
    Symbol* x = global_symbol("ext", KIND_PROC, TYPE_INTEGER, 700);
    x->flags |= SYM_EXTERNAL;
    x->params = EXTERNAL_LIST;
    int32_t type = -1;
    EXPECT_EQ(printed([&] { type = compile_command_call(); }), "");
    EXPECT_EQ(emitted(), c.code);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(cur_token.code, TOK_EOF);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, UserCalls,
    ::testing::Values(
        UserCase{"f()", {OP_CALL, 0xF4, 1}, 0},
        // A string result: the buffer is pushed before the arguments and filled after.
        UserCase{"sp(k)",
                 {OP_LDLOCADDR, FRAME_LO(-261), FRAME_HI(-261), OP_PUSH, OP_LDGLBINTB, 200, OP_PUSH,
                  OP_CALL, 0x58, 2, OP_STSTR, 255},
                 40},
        UserCase{"ext(k)", {OP_PREPBIN, OP_LDGLBINTB, 200, OP_PUSHLONG, OP_CALLBIN, 0xBC, 2}, 18},
        UserCase{"m()", {OP_MENUCALL, 144, 1}, 18},
        UserCase{"m(\"x\")", {OP_LDLITSTR, 1, 0, 'x', OP_MENUCALLARG, 144, 1}, 18},
        // The command-call form falls back to the built-in commands.
        UserCase{"AbandonFile()", {248, 72}, 17}));

TEST_F(CallTest, CommandCallOfAVariableIsNoProcedureOrMenu) {
    body("k()");
    std::string out = printed([&] { compile_command_call(); });
    EXPECT_NE(out.find("2343  (1,3)      Procedure or Menu 'k' not found"), std::string::npos) << out;
    EXPECT_EQ(trap_exit_code, 2);
}

TEST_F(CallTest, UndefinedNameInACommandCall) {
    body("nothing()");
    std::string out = printed([&] { compile_command_call(); });
    EXPECT_NE(out.find("2335  (1,1)      Undefined symbol 'nothing' encountered"), std::string::npos)
        << out;
}

TEST_F(CallTest, CallOfAProcedureNotYetCompiledStartsItsChain) {
    body("later() later()");
    Symbol* later = global_symbol("later", KIND_PROC, TYPE_NONE, SYM_NO_ADDRESS);
    later->flags = 0;
    compile_command_call();
    int32_t chain = later->address;
    compile_command_call();
    EXPECT_EQ(later->address, chain) << "the second call joins the first one's chain";
    EXPECT_EQ(emitted(), (Bytes{OP_CALL, chain & 0xFF, (chain >> 8) & 0xFF, OP_CALL, chain & 0xFF,
                                (chain >> 8) & 0xFF}));
    fix_resolve(FIX_ABSOLUTES, 0x1357, chain);
    fix_resolve_absolute();
    EXPECT_EQ(emitted(), (Bytes{OP_CALL, 0x57, 0x13, OP_CALL, 0x57, 0x13}));
}

// ---- Built-in commands by their entries ----

// The entry of a command, .si-only ones included.
int command(const char* name) {
    int index = builtin_lookup(BUILTIN_COMMANDS, name, true);
    EXPECT_NE(index, BUILTIN_NOT_FOUND) << name;
    return index;
}

struct BuiltinCase {
    const char* text;   // the call, from its name to its ")"
    Bytes code;
    int32_t type;       // result type
};

class BuiltinCalls : public CallTest, public ::testing::WithParamInterface<BuiltinCase> {};

TEST_P(BuiltinCalls, Emit) {
    const BuiltinCase& c = GetParam();
    body(c.text);
    std::string name = cur_token.text;
    int32_t type = -1;
    EXPECT_EQ(printed([&] { type = compile_builtin(command(name.c_str())); }), "");
    EXPECT_EQ(emitted(), c.code);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(cur_token.code, TOK_EOF);
    EXPECT_FALSE(temp_state.now.temp_in_use) << "the caller's flag is given back";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BuiltinCalls,
    ::testing::Values(
        // A string result below 1024 is left in the buffer by the command itself.
        BuiltinCase{"GetDir()",
                    {OP_LDLOCADDR, FRAME_LO(-261), FRAME_HI(-261), OP_PUSH, OP_LDLITSTR, 0, 0,
                     OP_PUSHOUTSTR, FRAME_LO(-295), FRAME_HI(-295), 32, 250, 60},
                    40},
        BuiltinCase{"Lower(g)",
                    {OP_LDLOCADDR, FRAME_LO(-261), FRAME_HI(-261), OP_PUSH, OP_LDGLBADDR, 100, 0,
                     250, 35},
                    40},
        // Addr emits no command: the address is the result.
        BuiltinCase{"Addr(k)", {OP_LDGLBADDR, 200, 0}, 18},
        BuiltinCase{"Down(2)", {28, 28}, 17},
        // Six commands take as many bytes as the loop: the loop stays; five are written out.
        BuiltinCase{"BackSpace(6)", {OP_LDLITBYTE, 6, OP_PUSH, 36, OP_LOOPCMD, 0xFE}, 17},
        BuiltinCase{"BackSpace(5)", {36, 36, 36, 36, 36}, 17},
        BuiltinCase{"BackSpace(256)", {OP_LDLITINT, 0, 1, OP_PUSH, 36, OP_LOOPCMD, 0xFE}, 17},
        // A two-byte command loops back over both of its bytes.
        BuiltinCase{"KillLine(k)", {OP_LDGLBINTB, 200, OP_JFS, 6, OP_PUSH, 248, 54, OP_LOOPCMD, 0xFD}, 17},
        BuiltinCase{"Format(k)", {OP_LDGLBINTB, 200, OP_PUSHLONG, OP_LDZERO, 250, 20}, 40},
        BuiltinCase{"WriteLine(g)", {OP_LDGLBADDR, 100, 0, 248, 18, 248, 19}, 0},
        BuiltinCase{"Write(g:k:\"ab\")",
                    {OP_LDGLBADDR, 100, 0, OP_PUSHSTR, OP_LDGLBINTB, 200, OP_PUSH, OP_LDLITSTR, 2, 0,
                     'a', 'b', 250, 32, OP_POP, 250, 19, 248, 18},
                    0},
        BuiltinCase{"Message(1:2:g:3)",
                    {OP_LDONE, OP_PUSHLONG, OP_LDLITBYTE, 2, OP_PUSH, OP_LDGLBADDR, 100, 0, OP_PUSH,
                     OP_LDLITBYTE, 3, 250, 31, OP_POP, 250, 32, OP_POP, 250, 20, 248, 78},
                    0},
        // Configuration access by name and by number; the result is the variable's type,
        // or the numbered operation's.
        BuiltinCase{"Query(TabWidth)", {OP_QRYCFGINT, 158}, 18},
        BuiltinCase{"ToggleInt(k)", {OP_LDGLBINTB, 200, OP_PUSHLONG, 250, 4}, 18},
        BuiltinCase{"SetStr(k, g)", {OP_LDGLBINTB, 200, OP_PUSHLONG, OP_LDGLBADDR, 100, 0, 250, 3},
                    40}));

TEST_F(CallTest, AFormatListEndingInSemicolonLacksAnItem) {
    body("Write(g;)");
    std::string out = printed([&] { compile_builtin(command("Write")); });
    EXPECT_NE(out.find("2345  (1,9)      String or Numeric expression expected"), std::string::npos)
        << out;
}

TEST_F(CallTest, ConfigurationAccessNeedsAConfigurationVariable) {
    body("Set(NoSuchSetting, 1)");
    std::string out = printed([&] { compile_builtin(command("Set")); });
    EXPECT_NE(out.find("2336  (1,5)      configuration variable expected"), std::string::npos) << out;
    EXPECT_EQ(trap_exit_code, 2);
}

}  // namespace
