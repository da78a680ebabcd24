// The statement list's stop tokens in each compilation context: a statement list ends,
// without reading it, at a token that closes it in that context, and meets any other
// token that starts no statement as a syntax error. Bodies of key assignments, menus and
// command maps are compiled here in their own contexts, as their sections will.
#include <gtest/gtest.h>

#include <string>

#include "base/diag.h"
#include "base/file.h"
#include "codegen/code.h"
#include "codegen/fix.h"
#include "codegen/stmt.h"
#include "codegen/temp.h"
#include "compiler_setup.h"
#include "front/lex.h"
#include "platform/plat.h"
#include "symbols/sym.h"

namespace {

class StmtTest : public CompilerTest {
protected:
    void TearDown() override {
        plat_state.write_hook = nullptr;
        plat_state.exit_hook = nullptr;
    }

    // Compiles the statement list of `text` in `context`; returns what happened:
    // "stop at <text of the current token>" or the message that ended the run.
    std::string compile(CodeContext context, const std::string& text) {
        std::string result;
        RUN_TRAPPED({
            begin_source(text, "t.s");
            code_set_context(context);
            fix_start_body();
            temp_body_start();
            compile_statements();
            result = cur_token.code == TOK_EOF
                         ? "stop at the end"
                         : "stop at " + std::string(cur_token.text, cur_token.length);
        });
        if (trap_exit_code != -1) return trap_output.substr(trap_output.rfind("Error"));
        return result;
    }
};

struct StopCase {
    CodeContext context;
    const char* follower;   // the token after a `halt` statement
    const char* result;
};

const char* const SYNTAX_ERROR = "Error   2333  (1,6)      syntax error\n";

TEST_F(StmtTest, ListsEndAtTheStopTokensOfTheirContext) {
    const StopCase cases[] = {
        // Closers of statements stop every list.
        {CTX_PROC, "endwhile", "stop at endwhile"},
        {CTX_MENU, "otherwise", "stop at otherwise"},
        {CTX_KEY, "until", "stop at until"},
        {CTX_CMDMAP, ")", "stop at )"},
        {CTX_MENU, "binary", "stop at binary"},
        // `end` closes procedures, key assignments and command maps, not menus.
        {CTX_PROC, "end", "stop at end"},
        {CTX_KEY, "end", "stop at end"},
        {CTX_CMDMAP, "end", "stop at end"},
        {CTX_MENU, "end", SYNTAX_ERROR},
        // "[" starts the next entry of a command map only.
        {CTX_CMDMAP, "[", "stop at ["},
        {CTX_PROC, "[", SYNTAX_ERROR},
        // A key assignment ends where a top-level declaration begins.
        {CTX_KEY, "integer", "stop at integer"},
        {CTX_KEY, "protected", "stop at protected"},
        {CTX_PROC, "integer", SYNTAX_ERROR},
        {CTX_CMDMAP, "menu", SYNTAX_ERROR},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(std::string(c.follower) + " in context " + std::to_string(c.context));
        SetUp();
        EXPECT_EQ(compile(c.context, std::string("halt ") + c.follower + "\n"), c.result);
    }
}

TEST_F(StmtTest, AKeyLiteralAtALineStartEndsAKeyAssignment) {
    EXPECT_EQ(compile(CTX_KEY, "halt\n<F1> halt\n"), "stop at <");
    SetUp();
    EXPECT_EQ(compile(CTX_PROC, "halt\n<F1> halt\n"),
              "Error   2333  (2,1)      syntax error\n");
}

TEST_F(StmtTest, TheEndOfTheFileEndsEveryList) {
    EXPECT_EQ(compile(CTX_MENU, "halt\n"), "stop at the end");
    EXPECT_EQ(code_state.code_pos, 1);
    EXPECT_EQ(code_state.code_buf[0], OP_HALT);
}

}  // namespace
