// Procedure headers and frames: the parameter descriptor lists and frame offsets of every
// parameter form (ordinary, binary/dll block, modifiers, .si-only kinds), the header's
// messages, the string temporaries and loop slots below the local data, and the prologue
// and epilogue bytes of bodies that keep or lose their ENTER.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/call.h"
#include "codegen/decl.h"
#include "codegen/expr.h"
#include "codegen/fix.h"
#include "codegen/proc.h"
#include "codegen/stmt.h"
#include "codegen/temp.h"
#include "compiler_setup.h"
#include "symbols/builtin.h"
#include "tables/opcodes.h"
#include "tables/params.h"

namespace {

using Words = std::vector<int32_t>;
using Bytes = std::vector<int>;

class ProcTest : public CompilerTest {
protected:
    // Makes `text` the source (a .si source when internal) and reads its first token.
    void source(const std::string& text, bool internal = false) {
        open_source(text, internal ? "test.si" : "test.s");
        file_state.internal_mode = internal;
        lex_next_token();
    }

    static Bytes code_from(int32_t start) { return code_since<int>(start); }

    // A procedure symbol to hang a parameter list on.
    static Symbol* proc_symbol() {
        Symbol* p = sym_insert(&sym_state.global, "P", SYM_CREATE_GLOBAL, 0, 1, 1).sym;
        p->kind = KIND_PROC;
        return p;
    }

    static Words list_of(const Symbol* p) {
        Words w;
        if (!p->params) return w;
        for (int32_t i = 0; i < 2 + 2 * p->params[0]; i++) w.push_back(p->params[i]);
        return w;
    }

    // "name:address:type:kind" for every local in declaration order.
    static std::string locals() {
        std::string out;
        for (const Symbol* s = sym_state.local.first; s; s = s->next) {
            if (!out.empty()) out += " ";
            out += std::string(s->name) + ":" + std::to_string(s->address) + ":" +
                   std::to_string(s->type) + ":" + std::to_string(s->kind);
        }
        return out;
    }
};

// ---- Parameter lists ----

struct ParamCase {
    const char* header;     // the parameter list, from "("
    bool binary;            // compiled inside a binary or dll block
    bool internal;          // a .si source
    Words list;             // the descriptor list, {n, 0} first; empty for none
    const char* frame;      // the parameters' name:address:type:kind
    int32_t bytes;          // parameter bytes
};

class ParamTable : public ProcTest, public ::testing::WithParamInterface<ParamCase> {};

TEST_P(ParamTable, DescriptorListAndFrame) {
    const ParamCase& c = GetParam();
    source(c.header, c.internal);
    decl_state.binary_mode = c.binary;
    Symbol* p = proc_symbol();
    int32_t bytes = -1;
    EXPECT_EQ(printed([&] { bytes = compile_params(p); }), "");
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(p->size, c.bytes);
    EXPECT_EQ(list_of(p), c.list);
    EXPECT_EQ(locals(), c.frame);
    EXPECT_EQ(cur_token.code, TOK_EOF) << "the list is read up to and including its ')'";
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ParamTable,
    ::testing::Values(
        // The last parameter is nearest the linkage; a var string's capacity lies below its
        // address.
        ParamCase{"(integer a, var string s, integer b)", false, false,
                  {3, 0, 18, 7, 0xC28, 16, 18, 7}, "a:24:18:10 s:20:3112:10 b:12:18:10", 16},
        ParamCase{"(string s, var integer n)", false, false, {2, 0, 0x428, 15, 0xC12, 14},
                  "s:16:1064:10 n:12:3090:10", 8},
        ParamCase{"()", false, false, {}, "", 0},
        ParamCase{"(var string v)", false, false, {1, 0, 0xC28, 16}, "v:16:3112:10", 8},
        // Routines of binary and dll blocks pass integers and strings as long values, a var
        // string by reference.
        ParamCase{"(integer a, string s, var integer n, var string v)", true, false,
                  {4, 0, 18, 4, 0x428, 4, 0xC12, 4, 0xC28, 12},
                  "a:28:18:10 s:24:1064:10 n:20:3090:10 v:16:3112:10", 20},
        // A modifier replaces the mode, whatever the block; its word in any case.
        ParamCase{"(integer a : byte, string c : CStrVal, integer w : WORD, integer l : long, "
                  "string v : strval, string p : strptr)",
                  false, false, {6, 0, 18, 2, 0x428, 6, 18, 3, 18, 4, 0x428, 5, 0x428, 11},
                  "a:32:18:10 c:28:1064:10 w:24:18:10 l:20:18:10 v:16:1064:10 p:12:1064:10", 24},
        // The definition kinds exist only in .si sources, one slot each.
        ParamCase{"(keydef k, cmdmap c, datadef d, helpdef h)", false, true,
                  {4, 0, 0x3400, 7, 0x4400, 7, 0x6400, 7, 0x7400, 7},
                  "k:24:13312:5 c:20:17408:6 d:16:25600:9 h:12:29696:8", 16},
        ParamCase{"(keydef k)", true, true, {1, 0, 0x3400, 7}, "k:12:13312:5", 4}));

TEST_F(ProcTest, ParametersAreInitializedAndReferencedOnlyInBlocks) {
    source("(integer a)");
    Symbol* p = proc_symbol();
    printed([&] { compile_params(p); });
    ASSERT_NE(sym_state.local.first, nullptr);
    EXPECT_EQ(sym_state.local.first->flags, SYM_INITIALIZED | SYM_DEFINED);
    sym_end_scope(false);

    source("(integer a)");
    decl_state.binary_mode = true;
    Symbol* q = sym_insert(&sym_state.global, "Q", SYM_CREATE_GLOBAL, 0, 1, 1).sym;
    printed([&] { compile_params(q); });
    ASSERT_NE(sym_state.local.first, nullptr);
    EXPECT_EQ(sym_state.local.first->flags, SYM_INITIALIZED | SYM_DEFINED | SYM_REFERENCED);
}

struct HeaderError {
    const char* header;
    bool internal;
    const char* message;   // the message line's code, position and text
    int exit_code;         // -1: the run goes on
    const char* frame;
};

class HeaderErrors : public ProcTest, public ::testing::WithParamInterface<HeaderError> {};

TEST_P(HeaderErrors, Reported) {
    const HeaderError& c = GetParam();
    source(c.header, c.internal);
    Symbol* p = proc_symbol();
    std::string out = printed([&] { compile_params(p); });
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(trap_exit_code, c.exit_code);
    if (c.exit_code == -1) {
        EXPECT_EQ(locals(), c.frame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, HeaderErrors,
    ::testing::Values(
        // A "," before ")" is a syntax error.
        HeaderError{"(integer a, )", false, "2333  (1,13)     syntax error", 2, ""},
        // strref and strptrref are refused and passed as strptr.
        HeaderError{"(string s : strref)", false,
                    "2230  (1,13)     Incompatible modifier 'strref'", -1, "s:12:1064:10"},
        HeaderError{"(string s : StrPtrRef)", false,
                    "2230  (1,13)     Incompatible modifier 'StrPtrRef'", -1, "s:12:1064:10"},
        HeaderError{"(integer i : huge)", false,
                    "2335  (1,14)     Undefined symbol 'huge' encountered", 2, ""},
        HeaderError{"(var real r)", false, "2325  (1,6)      Invalid parameter type", 2, ""},
        HeaderError{"(real r)", false, "2325  (1,2)      Invalid parameter type", 2, ""},
        // The definition kinds are not parameter types outside .si sources.
        HeaderError{"(keydef k)", false, "2325  (1,2)      Invalid parameter type", 2, ""}));

TEST_F(ProcTest, RefusedModifiersBecomeStrptr) {
    source("(string s : strref, string t : strptrref)");
    Symbol* p = proc_symbol();
    printed([&] { compile_params(p); });
    EXPECT_EQ(list_of(p), (Words{2, 0, 0x428, 11, 0x428, 11}));
}

// ---- String temporaries and loop slots ----

TEST_F(ProcTest, TemporariesLieBelowTheLocalData) {
    source("");
    code_set_context(CTX_PROC);
    declare_start_locals();
    temp_body_start();
    declare_local_data(10);

    int32_t start = code_state.code_pos;
    EXPECT_EQ(temp_alloc(255), -267);
    EXPECT_TRUE(temp_state.now.temp_in_use);
    EXPECT_EQ(temp_alloc(32), -301);
    EXPECT_EQ(code_from(start), (Bytes{OP_LDLOCADDR, 0xF5, 0xFE, OP_LDLOCADDR, 0xD3, 0xFE}));
    EXPECT_EQ(temp_state.now.temp_max, 291);

    temp_release();   // only the last allocation comes back
    EXPECT_EQ(temp_state.now.temp_used, 257);
    EXPECT_EQ(temp_state.now.temp_last, -267);
    EXPECT_EQ(temp_state.now.temp_max, 257);

    temp_statement_start();
    EXPECT_EQ(temp_state.now.temp_used, 0);
    EXPECT_FALSE(temp_state.now.temp_in_use);
    EXPECT_EQ(temp_state.now.temp_max, 257) << "the frame keeps the most a statement needed";
}

TEST_F(ProcTest, LoopSlotsHoldTheirPlaceUntilTheBaseIsRestored) {
    source("");
    code_set_context(CTX_PROC);
    declare_start_locals();
    temp_body_start();
    declare_local_data(4);
    code_op(OP_LDONE);

    int32_t pos = code_state.code_pos;
    TempCounter outer = temp_reserve_counter();
    EXPECT_EQ(outer.slot, -8);
    EXPECT_EQ(outer.old_base, 0);
    EXPECT_EQ(code_state.code_pos, pos) << "a slot emits nothing";
    EXPECT_EQ(code_last(), CODE_NO_OP);
    TempCounter inner = temp_reserve_counter();
    EXPECT_EQ(inner.slot, -12);
    EXPECT_EQ(inner.old_base, 4);

    temp_statement_start();   // a statement of the loop body
    EXPECT_EQ(temp_alloc(10), -24);
    temp_restore_base(inner.old_base);
    temp_statement_start();
    EXPECT_EQ(temp_alloc(10), -20);
    temp_restore_base(outer.old_base);
    temp_statement_start();
    EXPECT_EQ(temp_alloc(10), -16);
    EXPECT_EQ(temp_state.now.temp_max, 20);
}

// Frame offsets are 16-bit operands: a temporary that would lie below -32768 would be
// addressed somewhere else, so the frame is refused as too large instead.
TEST_F(ProcTest, TemporariesMustStayWithinTheFrameOffsets) {
    source("");
    code_set_context(CTX_PROC);
    declare_start_locals();
    temp_body_start();
    declare_local_data(32767 - 257);
    EXPECT_EQ(printed([] { temp_alloc(255); }), "");
    EXPECT_EQ(temp_state.now.temp_last, -32767);
    temp_statement_start();
    declare_local_data(1);
    EXPECT_EQ(printed([] { temp_alloc(255); }), "");
    EXPECT_EQ(temp_state.now.temp_last, -32768) << "the lowest offset an operand holds";
    temp_statement_start();
    declare_local_data(1);
    std::string out = printed([] { temp_alloc(255); });
    EXPECT_NE(out.find("2347 "), std::string::npos) << out;
    EXPECT_NE(out.find("Local data exceeds 32767 bytes"), std::string::npos) << out;
    EXPECT_EQ(trap_exit_code, 2);
}

TEST_F(ProcTest, InUseFlagIsSwappedForTheCaller) {
    EXPECT_FALSE(temp_set_in_use(true));
    EXPECT_TRUE(temp_set_in_use(false));
    EXPECT_FALSE(temp_state.now.temp_in_use);
}

// ---- Prologue and epilogue ----

TEST_F(ProcTest, EnterKeepsTheFrameSizeOrGoes) {
    source("");
    code_op(OP_LDONE);   // code before the body
    int32_t start = code_state.code_pos;
    body_start(8);
    EXPECT_EQ(code_from(start), (Bytes{OP_ENTERARGS, 8, 0, OP_ENTER, 0, 0}));
    declare_local_data(6);
    temp_alloc(255);
    body_end(TYPE_NONE, "P");
    EXPECT_EQ(code_from(start), (Bytes{OP_ENTERARGS, 8, 0, OP_ENTER, 7, 1, OP_LDLOCADDR, 0xF9, 0xFE,
                                       OP_RET}));
    EXPECT_EQ(proc_state.frame_size, 263);
    EXPECT_EQ(proc_state.body_length, 10);
    EXPECT_TRUE(proc_body_begun());
}

TEST_F(ProcTest, RemovedEnterMovesLaterAbsoluteReferences) {
    source("");
    code_op(OP_CALL);   // a call before the body: its operand stays where it is
    int32_t before = fix_absolute(FIX_NEW_CHAIN, code_state.code_pos);
    code_word(before);
    int32_t start = code_state.code_pos;
    body_start(0);
    code_op(OP_CALL);
    int32_t inside = fix_absolute(FIX_NEW_CHAIN, code_state.code_pos);
    code_word(inside);
    body_end(TYPE_NONE, "P");
    EXPECT_EQ(code_from(start), (Bytes{OP_CALL, 0xFB, 0xFF, OP_RET}));
    fix_resolve(FIX_ABSOLUTES, 0x1234, before);
    fix_resolve(FIX_ABSOLUTES, 0x0777, inside);
    fix_resolve_absolute();
    EXPECT_EQ(code_from(0), (Bytes{OP_CALL, 0x34, 0x12, OP_CALL, 0x77, 0x07, OP_RET}))
        << "the body's operand followed the code down by the ENTER's 3 bytes";
}

}  // namespace
