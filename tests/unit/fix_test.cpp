// Jumps, labels and fixups: bodies are emitted the way the statement compiler emits them
// and the resolved, shortened and compacted bytes are compared; chains, threading, LNOT
// folding, the range limits, labels and the absolute references resolved at the end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/diag.h"
#include "codegen/code.h"
#include "codegen/fix.h"
#include "front/lex.h"
#include "platform/plat.h"
#include "run_trap.h"
#include "symbols/sym.h"

namespace {

// Runs f; true when it ended the run (a fatal message).
template <typename F>
bool ends_run(F f) {
    run_trapped(f);
    return trap_exit_code != -1;
}

using Bytes = std::vector<int>;

Bytes image(int32_t from = 0) {
    return Bytes(code_state.code_buf + from, code_state.code_buf + code_state.code_pos);
}

constexpr int32_t I = -4;            // the frame offset of a local integer i
constexpr int32_t I_BYTE = 0xFC;     // ... as its operand byte

class FixTest : public ::testing::Test {
protected:
    void SetUp() override {
        trap_reset();
        set_position(5, 9);
        code_init();
        fix_init();
        sym_init();
    }
    void TearDown() override {
        plat_state.write_hook = nullptr;
        plat_state.exit_hook = nullptr;
    }
    static void set_position(int line, int column) {
        cur_token.file = 0;
        cur_token.line = line;
        cur_token.column = column;
    }
    // What body_start does for a body without parameters; returns the body start.
    static int32_t start_body() {
        code_set_context(CTX_PROC);
        fix_start_body();
        code_forget_last();
        int32_t start = code_state.code_pos;
        code_op(OP_ENTER);
        code_word(0);
        return start;
    }
    // What body_end does after the statements: RET, the jumps, the frame size.
    static void end_body(int32_t start, int32_t frame) {
        code_op(OP_RET);
        fix_resolve_body(start);
        code_patch_word(start + 1, frame);
    }
    static void load_i() { code_load_int_at(I, false); }
    // The destination of the short jump whose opcode is at `at` in the image.
    static int32_t short_dest(int32_t at) {
        return at + 1 + int8_t(code_state.code_buf[at + 1]);
    }
};

// proc W() integer i i = 0 while i < 3 i = i + 1 endwhile end
TEST_F(FixTest, WhileLoopShortensBothJumpsInto22Bytes) {
    code_set_context(CTX_TOP_LEVEL);
    code_fill(6, 0);   // global data before the procedure
    int32_t start = start_body();
    code_int_literal(0);
    code_store_int_at(I, false);
    int32_t top = fix_anchor(code_state.code_pos, FIX_ABSOLUTE);   // continue target
    int32_t break_chain = FIX_NEW_CHAIN;
    load_i();
    code_push();
    code_int_literal(3);
    code_op(OP_LT);
    int32_t exit = code_jump(true, FIX_NEW_CHAIN, OP_JF);
    load_i();
    code_op(OP_INC);   // i + 1, folded by the expression compiler
    code_store_int_at(I, false);
    code_jump(false, top, OP_JMP);
    fix_resolve(FIX_JUMPS, code_state.code_pos, exit);
    fix_resolve(FIX_JUMPS, code_state.code_pos, break_chain);
    end_body(start, 4);
    EXPECT_EQ(diag_state.message_count, 0) << trap_output;
    EXPECT_EQ(image(start), (Bytes{150, 4, 0, 164, 180, 252, 171, 252, 157, 166, 3, 233, 211, 8,
                                   171, 252, 214, 180, 252, 209, 242, 151}));
}

// The displacement measured before any byte is removed decides: 127 is short, 128 stays
// long; backwards -128 is short, -129 long. A forward short jump loses one byte of
// distance to its own removed operand byte.
TEST_F(FixTest, ShorteningStopsAtOneSignedByte) {
    struct Case {
        bool forward;
        int32_t distance;
        Bytes jump;
    } cases[] = {
        {true, 127, {OP_JMPS, 126}},
        {true, 128, {OP_JMP, 128, 0}},
        {false, -128, {OP_JMPS, 0x80}},
        {false, -129, {OP_JMP, 0x7F, 0xFF}},
    };
    for (const Case& c : cases) {
        code_init();
        int32_t start = start_body();
        int32_t jump_at;
        if (c.forward) {
            jump_at = code_state.code_pos;
            int32_t chain = code_jump(false, FIX_NEW_CHAIN, OP_JMP);
            code_fill(c.distance - 2, OP_DUP);
            fix_resolve(FIX_JUMPS, code_state.code_pos, chain);
        } else {
            int32_t top = code_label();
            code_fill(-c.distance - 1, OP_DUP);
            jump_at = code_state.code_pos;
            code_jump(false, top, OP_JMP);
        }
        end_body(start, 0);
        Bytes got(code_state.code_buf + jump_at, code_state.code_buf + jump_at + c.jump.size());
        EXPECT_EQ(got, c.jump) << "distance " << c.distance;
        int32_t length = 3 + 1 + (c.forward ? c.distance - 2 : -c.distance - 1) + 3;
        EXPECT_EQ(code_state.code_pos - start, length - (c.jump.size() == 2 ? 1 : 0));
    }
}

// Many jumps, forward and backward, at distances around the short limit: a jump shortened
// early brings later ones into range, and the decisions follow the table order on the
// moved positions. A model of that rule (each shortening moves every position above the
// shortened operand down by one) gives each jump's form and destination; the image must
// hold exactly those, and every target must still hold the byte that stood there.
TEST_F(FixTest, ShorteningCascadesThroughManyJumpsInTableOrder) {
    for (unsigned seed = 1; seed <= 40; seed++) {
        code_init();
        fix_init();
        std::mt19937 random(seed);
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        int32_t start = start_body();
        struct Jump {
            int32_t origin, dest;   // the operand and the target, as emitted
            int32_t chain;          // a forward jump's chain until resolved, else 0
            int resolve_step;
        };
        std::vector<Jump> jumps;
        std::vector<int32_t> marks;
        uint8_t tag = 0;
        auto fill = [&](int count) {
            code_fill(1, uint8_t(0x40 + tag++ % 64));   // each target's byte tells them apart
            code_fill(count - 1, OP_DUP);
        };
        const int steps = 60;
        for (int step = 0; step <= steps; step++) {
            for (Jump& j : jumps) {
                if (j.chain != 0 && (j.resolve_step == step || step == steps)) {
                    j.dest = code_state.code_pos;
                    fix_resolve(FIX_JUMPS, j.dest, j.chain);
                    j.chain = 0;
                }
            }
            fill(pick(1, 40));
            if (step == steps) break;
            if (pick(0, 2) == 0) marks.push_back(code_label());
            fill(pick(1, 40));
            Jump j{code_state.code_pos + 1, 0, 0, 0};
            if (!marks.empty() && pick(0, 1) == 0) {
                j.dest = marks[size_t(pick(0, int(marks.size()) - 1))];
                code_jump(false, j.dest, OP_JMP);
            } else {
                j.chain = code_jump(false, FIX_NEW_CHAIN, OP_JMP);
                j.resolve_step = step + pick(1, 6);
            }
            jumps.push_back(j);
        }
        const Bytes before = image();

        // The model: the rule applied jump by jump, moving the recorded positions.
        std::vector<int32_t> origin, dest, moved_targets;
        for (const Jump& j : jumps) {
            origin.push_back(j.origin);
            dest.push_back(j.dest);
        }
        moved_targets = dest;
        std::vector<bool> is_short(jumps.size(), false);
        int shortened = 0;
        for (size_t i = 0; i < jumps.size(); i++) {
            int32_t distance = dest[i] - origin[i];
            if (distance < FIX_SHORT_MIN || distance > FIX_SHORT_MAX) continue;
            is_short[i] = true;
            shortened++;
            int32_t after = origin[i];
            for (size_t k = 0; k < jumps.size(); k++) {
                if (origin[k] > after) origin[k]--;
                if (dest[k] > after) dest[k]--;
            }
        }
        int32_t end_before = code_state.code_pos;
        end_body(start, 0);
        ASSERT_EQ(diag_state.message_count, 0) << trap_output;
        EXPECT_EQ(code_state.code_pos, end_before + 1 - shortened) << "seed " << seed;
        const uint8_t* image_now = code_state.code_buf;
        for (size_t i = 0; i < jumps.size(); i++) {
            int32_t at = origin[i];
            int32_t displacement = is_short[i] ? int8_t(image_now[at]) : int16_t(image_now[at] | image_now[at + 1] << 8);
            EXPECT_EQ(image_now[at - 1], is_short[i] ? OP_JMPS : OP_JMP) << "seed " << seed << " jump " << i;
            EXPECT_EQ(at + displacement, dest[i]) << "seed " << seed << " jump " << i;
            EXPECT_EQ(image_now[dest[i]], before[size_t(jumps[i].dest)]) << "seed " << seed << " jump " << i;
        }
    }
}

// `if x ... endif` around a call: the JF becomes JFS, the call's operand moves down with
// the body, and the absolute resolution at the end writes the procedure's address there.
TEST_F(FixTest, ShortJumpMovesTheBodyAndItsAbsoluteReferences) {
    int32_t start = start_body();
    load_i();
    int32_t skip = code_jump(true, FIX_NEW_CHAIN, OP_JF);
    code_op(OP_CALL);
    int32_t proc_chain = fix_absolute(SYM_NO_ADDRESS, code_state.code_pos);
    code_word(proc_chain);
    fix_resolve(FIX_JUMPS, code_state.code_pos, skip);
    load_i();
    int32_t later = code_jump(true, FIX_NEW_CHAIN, OP_JT);   // a second if, moved as well
    code_op(OP_CALL);
    proc_chain = fix_absolute(proc_chain, code_state.code_pos);
    code_word(proc_chain);
    fix_resolve(FIX_JUMPS, code_state.code_pos, later);
    end_body(start, 0);
    int32_t proc = code_state.code_pos;   // the procedure is compiled here, later
    fix_resolve(FIX_ABSOLUTES, proc, proc_chain);
    code_op(OP_RET);
    fix_resolve_absolute();
    EXPECT_EQ(diag_state.message_count, 0) << trap_output;
    EXPECT_EQ(proc, start + 18);
    EXPECT_EQ(image(start), (Bytes{OP_ENTER, 0, 0, OP_LDLOCINTB, I_BYTE, OP_JFS, 4, OP_CALL,
                                   proc, 0, OP_LDLOCINTB, I_BYTE, OP_JTS, 4, OP_CALL, proc, 0,
                                   OP_RET, OP_RET}));
}

// break twice in a loop: both jumps wait on one chain and reach the end once it is known.
TEST_F(FixTest, ChainReachesItsTargetWhenCompiled) {
    int32_t start = start_body();
    int32_t chain = FIX_NEW_CHAIN;
    chain = code_jump(false, chain, OP_JMP);
    code_op(OP_DUP);
    EXPECT_EQ(code_jump(false, chain, OP_JMP), chain);
    code_op(OP_DUP);
    fix_resolve(FIX_JUMPS, code_state.code_pos, chain);
    end_body(start, 0);
    EXPECT_EQ(image(start), (Bytes{OP_ENTER, 0, 0, OP_JMPS, 5, OP_DUP, OP_JMPS, 2, OP_DUP,
                                   OP_RET}));
}

TEST_F(FixTest, NewChainsCountDownFromMinusFour) {
    code_set_context(CTX_PROC);
    EXPECT_EQ(fix_add(FIX_JUMPS, FIX_NEW_CHAIN, 0, OP_JMP), -4);
    EXPECT_EQ(fix_add(FIX_JUMPS, FIX_NEW_CHAIN, 3, OP_JMP), -5);
    EXPECT_EQ(fix_add(FIX_ABSOLUTES, FIX_NEW_CHAIN, 3, FIX_ABSOLUTE), -4);
    fix_start_body();
    EXPECT_EQ(fix_add(FIX_JUMPS, FIX_NEW_CHAIN, 0, OP_JMP), -4);
    fix_state.tables[FIX_JUMPS].next_chain = INT32_MIN;
    EXPECT_TRUE(ends_run([] { fix_add(FIX_JUMPS, FIX_NEW_CHAIN, 0, OP_JMP); }));
    EXPECT_NE(trap_output.find("Fixup table overflow"), std::string::npos) << trap_output;
}

// A jump that lands where another jump begins is threaded: it goes on where that jump
// goes, or just past it when that jump tests the opposite condition.
TEST_F(FixTest, JumpsLandingOnJumpsAreThreaded) {
    // Image after resolution: 3 i, 5 first jump, 7 DUP, 8 second jump, 10 LDONE, 11 RET.
    constexpr int32_t SECOND = 8, PAST_SECOND = 10, WHERE_SECOND_GOES = 11;
    struct Case {
        int32_t first, second;
        bool keep_value;
        int32_t lands;
    } cases[] = {
        {OP_JF, OP_JF, false, WHERE_SECOND_GOES},
        {OP_JT, OP_JT, false, WHERE_SECOND_GOES},
        {OP_JT, OP_JF, false, PAST_SECOND},
        {OP_JF, OP_JT, false, PAST_SECOND},
        {OP_JT, OP_JMP, false, WHERE_SECOND_GOES},
        {OP_JMP, OP_JMP, false, WHERE_SECOND_GOES},
        {OP_JMP, OP_JF, false, SECOND},
        {OP_JF, OP_JF, true, SECOND},
    };
    for (const Case& c : cases) {
        code_init();
        int32_t start = start_body();
        load_i();
        int32_t first = code_jump(false, FIX_NEW_CHAIN, c.first);
        code_op(OP_DUP);
        fix_resolve(FIX_JUMPS, code_state.code_pos, first);
        fix_set_keep_value(c.keep_value);
        int32_t second = code_jump(false, FIX_NEW_CHAIN, c.second);
        fix_set_keep_value(false);
        code_op(OP_LDONE);
        fix_resolve(FIX_JUMPS, code_state.code_pos, second);
        end_body(start, 0);
        EXPECT_EQ(short_dest(5), c.lands) << c.first << " then " << c.second;
        EXPECT_EQ(short_dest(SECOND), WHERE_SECOND_GOES);
    }
}

// if not i: the LNOT goes into the jump, which tests the opposite condition.
TEST_F(FixTest, LnotFoldsIntoTheConditionalJump) {
    int32_t start = start_body();
    load_i();
    code_op(OP_LNOT);
    int32_t skip = code_jump(true, FIX_NEW_CHAIN, OP_JF);
    code_op(OP_DUP);
    fix_resolve(FIX_JUMPS, code_state.code_pos, skip);
    end_body(start, 0);
    EXPECT_EQ(image(start), (Bytes{OP_ENTER, 0, 0, OP_LDLOCINTB, I_BYTE, OP_JTS, 2, OP_DUP,
                                   OP_RET}));
}

// Without fold, under keep_value, or for JMP the LNOT stays.
TEST_F(FixTest, LnotStaysWhereTheValueMatters) {
    struct Case {
        bool fold, keep_value;
        int32_t opcode;
    } cases[] = {{false, false, OP_JF}, {true, true, OP_JF}, {true, false, OP_JMP}};
    for (const Case& c : cases) {
        code_init();
        int32_t start = start_body();
        load_i();
        code_op(OP_LNOT);
        fix_set_keep_value(c.keep_value);
        int32_t skip = code_jump(c.fold, FIX_NEW_CHAIN, c.opcode);
        fix_set_keep_value(false);
        code_op(OP_DUP);
        fix_resolve(FIX_JUMPS, code_state.code_pos, skip);
        end_body(start, 0);
        EXPECT_EQ(image(start), (Bytes{OP_ENTER, 0, 0, OP_LDLOCINTB, I_BYTE, OP_LNOT,
                                       c.opcode + 3, 2, OP_DUP, OP_RET}));
    }
}

// if a or not b ... endif: the LNOT is folded (JT to the end of the if), and the or's
// JT, which landed after the LNOT, now lands after the folded jump: a true `a` enters
// the if's statements.
TEST_F(FixTest, LnotFoldingRedirectsTheJumpsOfOr) {
    int32_t start = start_body();
    load_i();                                   // a
    int32_t or_chain = code_jump(false, FIX_NEW_CHAIN, OP_JT);
    code_load_int_at(-8, false);                // b
    code_op(OP_LNOT);
    fix_resolve(FIX_JUMPS, code_state.code_pos, or_chain);
    int32_t skip = code_jump(true, FIX_NEW_CHAIN, OP_JF);
    code_op(OP_DUP);                            // the if's statements
    fix_resolve(FIX_JUMPS, code_state.code_pos, skip);
    end_body(start, 0);
    EXPECT_EQ(image(start), (Bytes{OP_ENTER, 0, 0, OP_LDLOCINTB, I_BYTE, OP_JTS, 5,
                                   OP_LDLOCINTB, 0xF8, OP_JTS, 2, OP_DUP, OP_RET}));
    EXPECT_EQ(short_dest(start + 5), start + 11);
}

// repeat ... until not i: a known target is reached by the inverted jump.
TEST_F(FixTest, LnotFoldsIntoABackwardJump) {
    int32_t start = start_body();
    int32_t top = fix_anchor(code_state.code_pos, OP_JF);
    code_op(OP_DUP);
    load_i();
    code_op(OP_LNOT);
    code_jump(true, top, OP_JF);
    end_body(start, 0);
    EXPECT_EQ(image(start), (Bytes{OP_ENTER, 0, 0, OP_DUP, OP_LDLOCINTB, I_BYTE, OP_JTS,
                                   int(uint8_t(-4)), OP_RET}));
}

// 32767 is the farthest jump. One more is reported when the body is resolved; in
// install mode, where nothing ends the run, the patch then reports the jump itself.
TEST_F(FixTest, JumpsFartherThan32767AreReported) {
    int32_t start = start_body();
    int32_t chain = code_jump(false, FIX_NEW_CHAIN, OP_JMP);
    code_fill(32765, OP_DUP);
    fix_resolve(FIX_JUMPS, code_state.code_pos, chain);
    end_body(start, 0);
    EXPECT_EQ(diag_state.message_count, 0) << trap_output;
    EXPECT_EQ(code_read_word(start + 4), 32767);

    code_init();
    diag_state.report_mode = REPORT_MODE_INSTALL;
    set_position(7, 3);
    start = start_body();
    chain = code_jump(false, FIX_NEW_CHAIN, OP_JMP);
    code_fill(32766, OP_DUP);
    fix_resolve(FIX_JUMPS, code_state.code_pos, chain);
    end_body(start, 0);
    EXPECT_NE(trap_output.find("(7,3)      Range of loop or goto > 32k, please reduce size\n"),
              std::string::npos) << trap_output;
    EXPECT_NE(trap_output.find("(7,3)      Jump exceeds 32767\n"), std::string::npos) << trap_output;
}

TEST_F(FixTest, KnownTargetFartherThan32767IsReportedAtTheJump) {
    int32_t start = start_body();
    int32_t top = code_label();
    code_fill(32768, OP_DUP);
    (void)start;
    EXPECT_TRUE(ends_run([top] { code_jump(false, top, OP_JMP); }));
    EXPECT_NE(trap_output.find("Range of loop or goto > 32k, please reduce size"), std::string::npos);
}

// The check runs at the end of the body: the message stands at the token current then,
// not at the jump.
TEST_F(FixTest, UnresolvedChainIsAnUndefinedFixup) {
    int32_t start = start_body();
    set_position(12, 5);
    code_jump(false, FIX_NEW_CHAIN, OP_JF);
    set_position(14, 1);
    end_body(start, 0);
    EXPECT_EQ(trap_output, "Error   2225  (14,1)     Undefined Fixup  Origin: 4   Destination: -4\n");
}

// After any error no body and no absolute reference is patched: jumps keep their long
// form with the placeholder 2, calls their chain.
TEST_F(FixTest, NothingIsResolvedAfterAnError) {
    diag_state.error_count = 1;
    int32_t start = start_body();
    int32_t chain = code_jump(false, FIX_NEW_CHAIN, OP_JMP);
    code_op(OP_CALL);
    code_word(fix_absolute(SYM_NO_ADDRESS, code_state.code_pos));
    fix_resolve(FIX_JUMPS, code_state.code_pos, chain);
    end_body(start, 0);
    fix_resolve(FIX_ABSOLUTES, 0, -4);
    fix_resolve_absolute();
    EXPECT_EQ(image(start), (Bytes{OP_ENTER, 0, 0, OP_JMP, 2, 0, OP_CALL, 0xFC, 0xFF, OP_RET}));
}

// A body given back (a key assigned a lone call) takes its call out of resolution; an
// operand outside the image is reported instead of written.
TEST_F(FixTest, AbsoluteResolutionSkipsGivenBackCodeAndChecksTheImage) {
    code_set_context(CTX_KEY);
    int32_t start = start_body();
    code_op(OP_CALL);
    code_word(fix_absolute(SYM_NO_ADDRESS, code_state.code_pos));
    fix_deactivate(start, code_state.code_pos);
    code_rewind(start);
    code_op(OP_RET);
    fix_resolve(FIX_ABSOLUTES, 0, -4);
    fix_resolve_absolute();
    EXPECT_EQ(diag_state.message_count, 0) << trap_output;
    fix_absolute(0x1234, code_state.code_pos);   // the operand was never emitted
    fix_resolve_absolute();
    EXPECT_NE(trap_output.find("Undefined Fixup  Origin: 1   Destination: 4660"), std::string::npos)
        << trap_output;
}

// A folded `and` withdraws its jump: at top level it was entered in the absolute table.
TEST_F(FixTest, DropLastTakesTheContextsTable) {
    code_set_context(CTX_TOP_LEVEL);
    code_int_literal(1);
    int32_t start = 0;
    code_jump(false, FIX_NEW_CHAIN, OP_JF);
    EXPECT_EQ(fix_state.tables[FIX_ABSOLUTES].count, 1);
    EXPECT_EQ(fix_state.tables[FIX_JUMPS].count, 0);
    fix_drop_last();
    code_rewind(start);
    EXPECT_EQ(fix_state.tables[FIX_ABSOLUTES].count, 0);
    EXPECT_TRUE(ends_run([] { fix_drop_last(); }));
    EXPECT_NE(trap_output.find("Fixup error"), std::string::npos);
}

// A body that ends in its own RET: the jumps to the end are moved back onto it.
TEST_F(FixTest, JumpsToTheEndMoveOntoAnExistingRet) {
    int32_t start = start_body();
    load_i();
    int32_t skip = code_jump(true, FIX_NEW_CHAIN, OP_JF);
    code_op(OP_RET);   // return inside the if
    fix_resolve(FIX_JUMPS, code_state.code_pos, skip);
    EXPECT_TRUE(fix_targets(code_state.code_pos));
    ASSERT_EQ(code_last_emitted(), OP_RET);
    fix_shift(FIX_JUMPS, -1, code_state.code_pos - 1);
    EXPECT_FALSE(fix_targets(code_state.code_pos));
    fix_resolve_body(start);
    EXPECT_EQ(image(start), (Bytes{OP_ENTER, 0, 0, OP_LDLOCINTB, I_BYTE, OP_JFS, 1, OP_RET}));
}

// ---- Labels ----

// goto L before L: and after it; both reach L. The first waits on the label's chain.
TEST_F(FixTest, GotoReachesALabelForwardAndBackward) {
    int32_t start = start_body();
    fix_goto_label("L", OP_JMP);
    Symbol* label = sym_find_in(&sym_state.local, "L");
    ASSERT_NE(label, nullptr);
    EXPECT_LT(label->address, 0);
    EXPECT_TRUE(label->flags & SYM_REFERENCED);
    code_op(OP_DUP);
    int32_t at = code_state.code_pos;
    define_label("l", 1, 6, 0);
    EXPECT_EQ(label->address, at);
    EXPECT_TRUE(label->flags & SYM_DEFINED);
    code_op(OP_DUP);
    fix_goto_label("L", OP_JMP);
    end_body(start, 0);
    EXPECT_EQ(diag_state.message_count, 0) << trap_output;
    EXPECT_EQ(image(start), (Bytes{OP_ENTER, 0, 0, OP_JMPS, 2, OP_DUP, OP_DUP, OP_JMPS,
                                   int(uint8_t(-2)), OP_RET}));
}

TEST_F(FixTest, ALabelDefinedFirstIsAnAnchor) {
    int32_t start = start_body();
    define_label("Top", 1, 2, 0);
    Symbol* label = sym_find_in(&sym_state.local, "Top");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->address, start + 3);
    EXPECT_TRUE(fix_targets(start + 3));
    code_op(OP_DUP);
    fix_goto_label("top", OP_JMP);
    end_body(start, 0);
    EXPECT_EQ(image(start), (Bytes{OP_ENTER, 0, 0, OP_DUP, OP_JMPS, int(uint8_t(-2)), OP_RET}));
}

TEST_F(FixTest, ASecondLabelOfTheSameNameIsADuplicate) {
    start_body();
    define_label("L", 1, 2, 0);
    code_op(OP_DUP);
    define_label("L", 3, 4, 0);
    EXPECT_EQ(trap_output, "Error   2214  (4,3)      duplicate label 'L'\n");
}

}  // namespace
