// The generated reference pages: each committed page under docs/ is exactly what docgen
// renders from the tables today; every message has its prose and the numbering holds;
// the calling forms of the command page; and docgen's command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../../tools/docgen/docgen.h"
#include "../../tools/docgen/pages.h"
#include "program_run.h"
#include "sections/cfg.h"
#include "symbols/builtin.h"
#include "tables/settings.h"

namespace {

// The committed page docs/NAME.md; empty when it cannot be read.
std::string committed_page(const std::string& name) {
    // A page that exists but holds no text gives the same empty result as one that cannot be read,
    // so callers assert that the result is not empty before they compare it.
    std::string text;
    return ScratchDir::read(std::string(ARDC_TEST_DATA) + "/../docs/" + name + ".md", &text) ? text : "";
}

// A missing page ends the test at once, while a page that differs lets the loop go on, so one run
// can name several outdated pages.
TEST(DocsPages, CommittedPagesMatchTheTables) {
    for (int p = 0; p < PAGE_COUNT; p++) {
        std::string name = pages_name(DocPage(p));
        SCOPED_TRACE(name);
        std::string committed = committed_page(name);
        ASSERT_FALSE(committed.empty()) << "docs/" << name << ".md missing";
        // Comparing with == inside EXPECT_TRUE keeps a failure down to the hint with the command
        // to run; EXPECT_EQ would print the text of both pages as well.
        EXPECT_TRUE(committed == pages_render(DocPage(p)))
            << "docs/" << name << ".md differs from the tables: run build/docgen -o docs " << name;
    }
}

TEST(DocsPages, HandWrittenPagesHaveCurrentBlocks) {
    for (const char* name : PAGES_HAND_WRITTEN) {
        SCOPED_TRACE(name);
        std::string committed = committed_page(name);
        ASSERT_FALSE(committed.empty());
        std::string filled, error;
        // Just the marked blocks of these pages are generated, so filling the blocks of the
        // committed text again must give back the same text.
        ASSERT_TRUE(pages_fill_blocks(committed, &filled, &error)) << error;
        // A page without blocks would come back unchanged and pass the comparison below, so the
        // keywords block, with its first words, is asked for in each page.
        EXPECT_NE(committed.find("<!-- docgen keywords -->\n`by`, `do`, "), std::string::npos);
        EXPECT_TRUE(filled == committed) << "run build/docgen -o docs " << name;
    }
}

TEST(DocsPages, FillsBlocksAndRefusesBadOnes) {
    std::string filled, error;
    // The line "stale" between the markers must give way to the generated table, while the marker
    // lines and the text around them stay.
    ASSERT_TRUE(pages_fill_blocks("a\n<!-- docgen predefined -->\nstale\n<!-- /docgen -->\nb\n", &filled, &error));
    // Searching backwards from position 0 can match only at the start of the text, so a result of
    // 0 means that it begins with this string.
    EXPECT_EQ(filled.rfind("a\n<!-- docgen predefined -->\n| name | type | value |\n", 0), 0u) << filled;
    EXPECT_NE(filled.find("| `True` | boolean | 1 |\n"), std::string::npos);
    // The closing marker has 16 characters; its newline, the b and the last newline make 19.
    EXPECT_EQ(filled.substr(filled.size() - 19), "<!-- /docgen -->\nb\n");
    // This block is closed, so its unknown name alone causes the refusal. The next case is the
    // reverse: a known name without a closing marker.
    EXPECT_FALSE(pages_fill_blocks("<!-- docgen nothing -->\n<!-- /docgen -->\n", &filled, &error));
    EXPECT_EQ(error, "no generated block named 'nothing'");
    EXPECT_FALSE(pages_fill_blocks("<!-- docgen keywords -->\nopen\n", &filled, &error));
    EXPECT_EQ(error, "a generated block is not closed with <!-- /docgen -->");
}

TEST(DocsPages, EveryMessageHasProse) {
    // The result lists the messages that lack prose, so comparing it with an empty string makes a
    // failure print their names.
    EXPECT_EQ(pages_messages_without_prose(), "")
        << "add a PROSE row to src/tables/message_prose.def for each message named";
}

TEST(DocsPages, MessageNumbersAreNotReused) {
    EXPECT_EQ(pages_message_number_problems(), "");
    // The checks themselves, on small tables: a number shared by rows that stand together
    // is fine; shared across another number, repeated with its text, or given two prose
    // rows, it is named.
    EXPECT_EQ(pages_number_problems({{"A", 7, "a", 1}, {"B", 7, "b", 1}, {"C", 8, "c", 1}}), "");
    // A row holds a name, a number, a text and the count of its prose rows. C with 8 stands
    // between the two rows with 7, so B is reported against A, which had the number first.
    EXPECT_EQ(pages_number_problems({{"A", 7, "a", 1}, {"C", 8, "c", 1}, {"B", 7, "b", 1}}),
              "B shares number 7 with A but does not stand next to it in messages.def\n");
    EXPECT_EQ(pages_number_problems({{"A", 7, "a", 1}, {"B", 7, "a", 1}}), "B repeats the number and text of A\n");
    EXPECT_EQ(pages_number_problems({{"A", 7, "a", 2}}), "A has more than one prose entry\n");
}

int index_of(const char* name) {
    int index = builtin_lookup(BUILTIN_COMMANDS, name, true);
    // The ASSERT macros need a function that returns void, so the failure is recorded with EXPECT.
    // Index 0 is then returned, which lets the caller read a real table entry and go on to its
    // other cases.
    EXPECT_NE(index, BUILTIN_NOT_FOUND) << name;
    return index < 0 ? 0 : index;
}

TEST(DocsPages, CallingForms) {
    // The entry is the name in the command table, where a trailing + or 2 tells apart entries that
    // are written alike in a call. The form starts with called_as, the name without that mark.
    struct Case {
        const char* entry;
        const char* called_as;
        const char* form;
    };
    const Case cases[] = {
        {"Ask", "Ask", "Ask(string, var string [, integer])"},
        {"AbandonFile+", "AbandonFile", "AbandonFile(integer)"},
        {"isAutoLoaded2", "isAutoLoaded", "isAutoLoaded(string)"},
        {"BackSpace", "BackSpace", "BackSpace([count])"},
        {"HookDisplay", "HookDisplay", "HookDisplay(proc?, proc?, proc?, proc?)"},
        {"Set", "Set", "Set(configuration variable, value)"},
        {"QueryInt", "QueryInt", "QueryInt(number)"},
        {"Message", "Message", "Message(item, ...)"},
    };
    for (const Case& c : cases) EXPECT_EQ(pages_calling_form(c.called_as, index_of(c.entry)), c.form);
    // From 256 up, the number is followed by a pair: 247 plus the high byte, then the low byte.
    // 1402 is 5 * 256 + 122, which gives 252 and 122; 256 gives 248 and 0. 255 still fits in one
    // byte and gets no pair.
    EXPECT_EQ(pages_number_text(1402), "1402 (252 122)");
    EXPECT_EQ(pages_number_text(255), "255");
    EXPECT_EQ(pages_number_text(256), "256 (248 0)");
    EXPECT_EQ(pages_number_text(-1), "none");
}

// The editor fixes the number and calling form of these commands and no other; of Str and
// KeyName (keywords of the language) only the number.
TEST(DocsPages, CommandSourceColumn) {
    const std::set<std::string> given = {
        "AbandonEditor", "AbandonFile", "AbandonFile+", "About", "Addr", "AddrPageSize",
        "AddTrailingSlash", "Ask", "BackSpace", "ChrSet", "CurrChar", "CurrChar+", "DecodeDTA",
        "Disable", "Enable", "Find", "Find+", "FindFirst", "Format", "fRead", "GetBit", "GetData",
        "GetDir", "Hook", "HookDisplay", "Intr", "isAutoLoaded", "isAutoLoaded2", "LogDrive",
        "Lower+", "lProcess", "MenuStr", "Message", "Ofs", "PopWinOpen", "Query", "QueryInt",
        "QuickHelp", "Read", "Set", "SetBit", "SetInt", "SetMenuBar", "SubStr", "Toggle",
        "ToggleInt", "Unknown", "Val", "Warn", "Write", "WriteLine", "WriteProfileInt"};
    // A set drops repeated names without a word, so the count catches a name that was entered
    // twice or lost in an edit.
    ASSERT_EQ(given.size(), 52u);
    for (int i = 0; i < BUILTIN_COUNT; i++) {
        std::string name = builtin_entry(i).name, source = pages_command_source(i);
        SCOPED_TRACE(name);
        if (given.count(name)) EXPECT_EQ(source, "editor");
        else if (name == "Str" || name == "KeyName") EXPECT_EQ(source, "number: editor");
        else EXPECT_TRUE(source == "inferred" || source == "inferred, uncertain") << source;
    }
    // The loop above accepts either inferred wording, so these five pin down entries that must
    // carry the uncertain one.
    for (const char* name : {"GetSynQuote", "PickFile", "isBlockMarked", "SwapPosition+", "QueryStr"})
        EXPECT_EQ(pages_command_source(index_of(name)), "inferred, uncertain") << name;
}

// ---- The access column of settings.md, against the compiler ----

// Compiles `text` as `name` with the real compiler; what it printed.
std::string compile(const std::string& name, const std::string& text) {
    ScratchDir::write(name, text);
    // Input comes from /dev/null, so a prompt would meet the end of input instead of holding up
    // the test. Both output streams are joined, so callers can search for a message without
    // knowing which stream it went to.
    ProgramRun r = program_run(program_path("ardc32") + " -q " + name + " </dev/null");
    return r.out + r.err;
}

// One variable of each kind of access, type, storage and availability: the page's access
// column for it must be what the compiler accepts.
TEST(DocsSettings, AccessColumnIsWhatTheCompilerDoes) {
    ASSERT_TRUE(program_built("ardc32")) << "no compiler at " << program_path("ardc32");
    ScratchDir dir;
    std::vector<std::string> kinds;
    int checked = 0;
    for (int i = 0; i < CONFIG_VAR_COUNT; i++) {
        const ConfigVar& v = config_var_table[i];
        bool stored = v.location != CFG_NO_LOCATION;
        // The key joins the properties that the access column may depend on. Each variable tested
        // costs four compiler runs, so only the first one with a given key is tried;
        // StartupVideoMode is tried even when its key was seen before.
        std::string kind = std::to_string(v.access) + "/" + std::to_string(v.type) + "/" +
                           std::to_string(stored) + "/" + std::to_string(v.internal_only) + "/" +
                           std::to_string(cfg_int_number(v));
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end() && std::string(v.name) != "StartupVideoMode")
            continue;
        kinds.push_back(kind);
        SCOPED_TRACE(v.name);
        std::string name = v.internal_only ? "probe.si" : "probe.s";
        // The value is matched to the variable: a quoted string for string variables, _LINE_ for
        // MouseBlockType and 1 for the rest.
        std::string value = v.type == CFG_STRING ? "\"x\"" : std::string(v.name) == "MouseBlockType" ? "_LINE_" : "1";
        std::string got;
        // A use counts as accepted when its own refusal text is absent from the output; other
        // messages do not matter. The names are joined in call order, so a variable that refuses
        // just Toggle and section yields "Query, Set", and the calls below must keep the order of
        // the page's column.
        auto accepted = [&](const char* what, const std::string& source, const char* refusal) {
            std::string out = compile(name, source);
            // Without this check, a compiler that failed to start would print no refusal and pass
            // for one that accepts everything.
            EXPECT_NE(out.find("Compiling"), std::string::npos) << out;
            if (out.find(refusal) == std::string::npos) got += (got.empty() ? "" : ", ") + std::string(what);
        };
        // The temporary string behind c_str() lives until the end of the whole call, so the
        // refusal pointer stays valid while the compiler runs.
        accepted("Query", "proc Main()\n    Message(Query(" + std::string(v.name) + "))\nend\n",
                 (std::string("Cannot Query '") + v.name + "'").c_str());
        accepted("Set", "proc Main()\n    Set(" + std::string(v.name) + ", " + value + ")\nend\n",
                 (std::string("Cannot Set '") + v.name + "'").c_str());
        accepted("Toggle", "proc Main()\n    Toggle(" + std::string(v.name) + ")\nend\n",
                 (std::string("Cannot Toggle '") + v.name + "'").c_str());
        accepted("section", "config\n    " + std::string(v.name) + " = " + value + "\nendconfig\n",
                 "Option may not be set within Config/EndConfig");
        // A variable that refuses all four uses is shown on the page as a dash.
        EXPECT_EQ(pages_settings_access(i), got.empty() ? "—" : got);
        checked++;
    }
    // A lower bound on the variables tried keeps the test from passing when the loop skips nearly
    // all of them.
    EXPECT_GE(checked, 10);
}

// ---- The command line ----

// A run of docgen's main in this process, its outputs caught.
ProgramRun docgen(std::vector<std::string> args) {
    // The program name goes in before the pointers are taken, since inserting may move the
    // strings. The args parameter is a copy, so docgen_run gets writable text that lives until
    // this function returns.
    args.insert(args.begin(), "docgen");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    char *out_text = nullptr, *err_text = nullptr;
    size_t out_size = 0, err_size = 0;
    std::FILE* out = open_memstream(&out_text, &out_size);
    std::FILE* err = open_memstream(&err_text, &err_size);
    ProgramRun r;
    r.status = docgen_run(int(args.size()), argv.data(), out, err);
    // The text and size of a memory stream are current only after a flush or close, so both
    // streams are closed before the results are copied. The buffers then belong to this function
    // and are freed below.
    std::fclose(out);
    std::fclose(err);
    r.out.assign(out_text, out_size);
    r.err.assign(err_text, err_size);
    std::free(out_text);
    std::free(err_text);
    return r;
}

TEST(DocsProgram, HelpAndUsageErrors) {
    ProgramRun help = docgen({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: docgen [options] [PAGE...]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--bogus"}, "docgen: unknown option '--bogus'\n"},
        {{"-x", "keys"}, "docgen: unknown option '-x'\n"},
        {{"docs/keys.md"}, "docgen: no page named 'docs/keys.md'\n"},
        {{"-o"}, "docgen: option '-o' needs a folder\n"},
        {{}, "docgen: name one page to print, or give --output-dir or --check\n"},
        {{"keys", "settings"}, "docgen: name one page to print, or give --output-dir or --check\n"},
        {{"-o", "a", "--check", "b"}, "docgen: give either --output-dir or --check\n"},
        {{"language"}, "docgen: the page 'language' is written by hand: give --output-dir or --check to fill its blocks\n"},
    };
    // A usage error gives status 2, leaves standard output empty and ends its message with the
    // same hint line.
    for (const Case& c : cases) {
        ProgramRun r = docgen(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(c.message) + "(docgen --help shows the usage)\n");
    }
    // After "--" a name starting with "-" is a page name, never an option.
    EXPECT_EQ(docgen({"--", "--help"}).err, "docgen: no page named '--help'\n(docgen --help shows the usage)\n");
}

TEST(DocsProgram, PrintsWritesAndChecksPages) {
    ProgramRun keys = docgen({"keys"});
    EXPECT_EQ(keys.status, 0);
    EXPECT_TRUE(keys.out == pages_render(PAGE_KEYS));

    // The list holds the generated pages in their DocPage order; the hand-written page language is
    // not among them.
    ProgramRun list = docgen({"--list"});
    EXPECT_EQ(list.out, "commands\nmessages\nkeys\nconstants\nsettings\n");

    // From this point on the pages are written to the scratch folder, which the "." arguments
    // refer to.
    ScratchDir dir;
    ProgramRun all = docgen({"-o", "."});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.err, "");
    for (int p = 0; p < PAGE_COUNT; p++)
        EXPECT_TRUE(ScratchDir::read(std::string(pages_name(DocPage(p))) + ".md") == pages_render(DocPage(p)));
    EXPECT_EQ(docgen({"--check", "."}).status, 0);

    ScratchDir::write("constants.md", "stale\n");
    ProgramRun stale = docgen({"--check", "."});
    // An outdated page gives status 1, apart from the 2 of usage errors. The message repeats the
    // folder as it was given, so its command can be run as printed.
    EXPECT_EQ(stale.status, 1);
    EXPECT_EQ(stale.err, "docgen: ./constants.md is not up to date (run: docgen -o . constants)\n");
    EXPECT_EQ(docgen({"--check", ".", "keys"}).status, 0);  // only the pages named are compared

    ProgramRun unwritable = docgen({"-o", "no/such/folder", "keys"});
    EXPECT_EQ(unwritable.status, 1);
    // Only the start of the message is compared; the reason after the colon is left open.
    EXPECT_EQ(unwritable.err.rfind("docgen: cannot write no/such/folder/keys.md: ", 0), 0u) << unwritable.err;
}

}  // namespace
