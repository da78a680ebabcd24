// Symbol table: tree order (publics by name, findings by declaration), scopes, reference
// marking, the usage findings and declaration messages as printed, the publics area and
// key data bytes, the entry points, and lookups that stay fast on sorted declarations.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/fix.h"
#include "compiler_setup.h"
#include "sections/key.h"
#include "symbols/builtin.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t USED = SYM_REFERENCED | SYM_INITIALIZED | SYM_DEFINED;

class SymTest : public CompilerTest {
protected:
    void SetUp() override {
        CompilerTest::SetUp();
        plat_state.exit_hook = unexpected_end;
    }

    // Makes `text` the source (file index 0) and reads its first token.
    void source(const char* text) {
        close_sources();
        begin_source(text);
    }

    // Everything the reporters print while `run` runs; a fatal message ends the run there
    // and leaves its exit code in trap_exit_code.
    template <typename F>
    std::string printed(F run) {
        plat_state.exit_hook = trap_exit;
        std::string out = ::printed(run);
        plat_state.exit_hook = unexpected_end;
        return out;
    }

    // A run that ends outside printed() has no place to return to.
    static void unexpected_end(int code) {
        std::fprintf(stderr, "the run ended outside printed() with %d: %s\n", code,
                     trap_output.c_str());
        std::abort();
    }

    // A local or global variable declared as if by the declaration modules.
    Symbol* variable(Scope* scope, const char* name, int line, int column, uint32_t flags,
                     int32_t type = TYPE_INTEGER) {
        SymInsert r = sym_insert(scope, name, scope == &sym_state.global ? SYM_CREATE_GLOBAL : 0,
                                 0, line, column);
        EXPECT_FALSE(r.existed) << name;
        r.sym->kind = KIND_VARIABLE;
        r.sym->type = type;
        r.sym->flags = flags;
        return r.sym;
    }

    // A compiled procedure with an address.
    Symbol* procedure(const char* name, int32_t address, uint32_t extra_flags) {
        Symbol* s = sym_insert(&sym_state.global, name, SYM_CREATE_GLOBAL, 0, 1, 1).sym;
        s->kind = KIND_PROC;
        s->flags = USED | (extra_flags & ~SYM_PUBLIC);
        if (extra_flags & SYM_PUBLIC) sym_mark_public(s);
        s->address = address;
        return s;
    }

    Bytes publics() const {
        return Bytes(sym_state.publics, sym_state.publics + sym_state.publics_used);
    }
};

// The names of the publics area's entries, in their stored order.
std::vector<std::string> public_names(const Bytes& area) {
    std::vector<std::string> names;
    size_t at = 4;
    while (at < area.size()) {
        size_t length = area[at + 13];
        names.emplace_back(reinterpret_cast<const char*>(&area[at + 14]), length);
        at += 14 + length;
    }
    return names;
}

// ---- Start-up names ----

TEST_F(SymTest, PredefinedNamesComeFirstWithTheirValues) {
    struct Row {
        const char* name;
        int32_t type, value;
    };
    const Row rows[] = {
        {"False", 17, 0},          {"Off", 17, 0},
        {"On", 17, 1},             {"True", 17, 1},
        {"MaxInt", 18, 2147483647}, {"MinInt", 18, INT32_MIN},
        {"MaxLineLen", 18, 32000}, {"MaxStringLen", 18, 255},
        {"ARDC_INVOKED", 18, 1},   {"EDITOR_VERSION", 18, 0x4500},
        {"_UI_MACRO_", 18, 0},     {"INTERNAL_VERSION", 18, 12411},
        {"WIN32", 18, 1},          {"WIN32CONSOLE", 18, 1},
    };
    const Symbol* s = sym_state.global.first;
    for (const Row& row : rows) {
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s->name, row.name);
        EXPECT_EQ(s->kind, KIND_VARIABLE) << row.name;
        EXPECT_EQ(s->type, row.type) << row.name;
        EXPECT_EQ(s->value, row.value) << row.name;
        EXPECT_EQ(s->flags, SYM_CONSTANT | USED) << row.name;
        EXPECT_EQ(s->decl_line, 0);
        s = s->next;
    }
    const struct {
        const char* name;
        int32_t kind, type;
    } entries[] = {{"Main", KIND_PROC, 0}, {"WhenLoaded", KIND_PROC, 0},
                   {"WhenPurged", KIND_PROC, 0}, {"MainMenu", KIND_MENU, 18}};
    for (int i = 0; i < ENTRY_COUNT; i++) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s, sym_state.entry[i]);
        EXPECT_STREQ(s->name, entries[i].name);
        EXPECT_EQ(s->kind, entries[i].kind);
        EXPECT_EQ(s->type, entries[i].type);
        EXPECT_EQ(s->flags, SYM_CONSTANT);
        EXPECT_EQ(s->address, SYM_NO_ADDRESS);
        s = s->next;
    }
    EXPECT_EQ(s, nullptr);

    sym_set_ui_macro(1);
    EXPECT_EQ(sym_find("_ui_macro_")->value, 1);
}

TEST_F(SymTest, EntryPointsReadTheFourAddresses) {
    SymEntryPoints none = sym_entry_points();
    EXPECT_EQ(none.main, -1);
    EXPECT_EQ(none.when_loaded, -1);
    EXPECT_EQ(none.when_purged, -1);
    EXPECT_EQ(none.main_menu, -1);

    sym_find("main")->address = 0x10;
    sym_find("WHENPURGED")->address = 0x2345;
    sym_find("MainMenu")->address = 0;
    // Called before its body, never compiled: the address holds a reference chain.
    sym_find("WhenLoaded")->address = -4;
    SymEntryPoints e = sym_entry_points();
    EXPECT_EQ(e.main, 0x10);
    EXPECT_EQ(e.when_loaded, -1);
    EXPECT_EQ(e.when_purged, 0x2345);
    EXPECT_EQ(e.main_menu, 0);
}

// ---- Order ----

TEST(SymNames, CompareCaseInsensitivelyPrefixFirst) {
    struct Row {
        const char* a;
        const char* b;
        int sign;
    } rows[] = {
        {"main", "MAIN", 0},  {"abc", "ABD", -1}, {"ab", "abc", -1}, {"b", "A", 1},
        {"a_", "aZ", 1},      // '_' (0x5F) orders after 'Z' (0x5A)
        {"x1", "xa", -1},     {"\xe9", "z", 1},  // bytes compare unsigned
    };
    for (const Row& r : rows) {
        int c = sym_compare_names(r.a, r.b);
        EXPECT_EQ((c > 0) - (c < 0), r.sign) << r.a << " vs " << r.b;
    }
}

TEST_F(SymTest, PublicsAreInNameOrderFindingsInDeclarationOrder) {
    const char* declared[] = {"zeta", "Alpha", "mid", "BETA", "alphabet", "Gamma"};
    int line = 1;
    for (const char* name : declared) procedure(name, 0x100 + line++, SYM_PUBLIC);
    sym_build_publics(false);
    EXPECT_EQ(public_names(publics()),
              (std::vector<std::string>{"Alpha", "alphabet", "BETA", "Gamma", "mid", "zeta"}));

    // Locals never used are reported in the order they were declared, not by name.
    const char* locals[] = {"q", "B", "a", "Z"};
    int column = 1;
    for (const char* name : locals) variable(&sym_state.local, name, 7, column++, 0);
    std::string out = printed([] { sym_end_scope(false); });
    EXPECT_EQ(out,
              "Note    0001  (7,1)      'q' declared but never used\n"
              "Note    0001  (7,2)      'B' declared but never used\n"
              "Note    0001  (7,3)      'a' declared but never used\n"
              "Note    0001  (7,4)      'Z' declared but never used\n");
}

// ---- Scopes ----

TEST_F(SymTest, LocalShadowsGlobalUntilTheScopeEnds) {
    Symbol* global = variable(&sym_state.global, "count", 1, 9, USED);
    Symbol* local = variable(&sym_state.local, "Count", 3, 11, USED);
    EXPECT_EQ(sym_find("COUNT"), local);
    EXPECT_EQ(sym_state.local.first, local);

    sym_end_scope(false);
    EXPECT_EQ(sym_state.local.count, 0u);
    EXPECT_EQ(sym_state.local.first, nullptr);
    EXPECT_EQ(sym_state.local.last, nullptr);
    EXPECT_EQ(sym_find("count"), global);

    // The same name in the next body is no duplicate.
    std::string out = printed([&] { variable(&sym_state.local, "count", 9, 11, USED); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(sym_find("count")->decl_line, 9);
}

TEST_F(SymTest, EachBodyStartsWithAnEmptyLocalScope) {
    // The local records and table are used again by the next body: bodies of 3, 40 (past
    // the first block of records and past the table's first size) and 2 locals, each
    // finding only its own names, each new record zero-filled but for what it is given.
    variable(&sym_state.global, "shared", 1, 1, USED);
    char name[32];
    const int sizes[] = {3, 40, 2, 40, 1};
    for (int body = 0; body < int(std::size(sizes)); body++) {
        for (int i = 0; i < sizes[body]; i++) {
            std::snprintf(name, sizeof name, "local%d_%d", body, i);
            SymInsert r = sym_insert(&sym_state.local, name, 0, 0, body + 1, i + 1);
            ASSERT_FALSE(r.existed) << name;
            const Symbol& s = *r.sym;
            EXPECT_EQ(s.kind, 0);
            EXPECT_EQ(s.flags, 0u);
            EXPECT_EQ(s.text, nullptr);
            EXPECT_EQ(s.members, nullptr);
            EXPECT_EQ(s.value, 0);
            EXPECT_EQ(s.next, nullptr);
            EXPECT_EQ(s.address, SYM_NO_ADDRESS);
            EXPECT_EQ(s.decl_line, body + 1);
            r.sym->kind = KIND_VARIABLE;
            r.sym->type = TYPE_INTEGER;
            r.sym->flags = USED;
            r.sym->value = 7;
        }
        for (int i = 0; i < sizes[body]; i++) {
            std::snprintf(name, sizeof name, "LOCAL%d_%d", body, i);
            Symbol* sym = sym_find(name);
            ASSERT_NE(sym, nullptr) << name;
            EXPECT_EQ(sym->decl_column, i + 1);
        }
        if (body > 0) {
            std::snprintf(name, sizeof name, "local%d_0", body - 1);
            EXPECT_EQ(sym_find(name), nullptr) << name;
        }
        EXPECT_EQ(sym_state.local.count, uint32_t(sizes[body]));
        EXPECT_NE(sym_find("shared"), nullptr);
        sym_end_scope(false);
        EXPECT_EQ(sym_state.local.first, nullptr);
    }
}

TEST_F(SymTest, ReferenceMarkingFollowsTheSwitch) {
    Symbol* target = variable(&sym_state.local, "target", 2, 3, SYM_INITIALIZED | SYM_DEFINED);
    sym_set_reference_marking(false);
    EXPECT_EQ(sym_find("target"), target);
    EXPECT_FALSE(target->flags & SYM_REFERENCED);
    sym_set_reference_marking(true);
    EXPECT_EQ(sym_find("TARGET"), target);
    EXPECT_TRUE(target->flags & SYM_REFERENCED);
    EXPECT_EQ(sym_find("targets"), nullptr);
}

// ---- Usage findings ----

TEST_F(SymTest, FindingsNameTheSymbolAtItsDeclaration) {
    variable(&sym_state.local, "never", 4, 13, 0);                           // note 1
    variable(&sym_state.local, "written", 5, 13, SYM_INITIALIZED | SYM_DEFINED);  // note 2
    variable(&sym_state.local, "seen", 6, 13, USED);                         // nothing
    variable(&sym_state.local, "limit", 7, 13, SYM_CONSTANT);                // constants: nothing
    Symbol* label = sym_insert(&sym_state.local, "again", 0, 0, 8, 2).sym;   // a label
    label->kind = KIND_LABEL;
    label->flags = SYM_INITIALIZED | SYM_DEFINED;                            // note 1, not 2
    Symbol* proc = sym_insert(&sym_state.global, "Helper", SYM_CREATE_GLOBAL, 0, 2, 6).sym;
    proc->kind = KIND_PROC;
    proc->flags = SYM_REFERENCED;  // called, never given a body

    std::string local = printed([] { sym_end_scope(false); });
    EXPECT_EQ(local,
              "Note    0001  (4,13)     'never' declared but never used\n"
              "Note    0002  (5,13)     'written' is assigned a value but never used\n"
              "Note    0001  (8,2)      'again' declared but never used\n");
    std::string global = printed([] { sym_end_scope(true); });
    EXPECT_EQ(global, "Error   2224  (2,6)      'Helper' declared but not defined\n");
    EXPECT_EQ(diag_state.error_count, 1);
}

TEST_F(SymTest, RegisterMembersAreReachedAndReportedQualified) {
    Symbol* regs = variable(&sym_state.local, "regs", 3, 14, 0, TYPE_REGISTER);
    regs->size = REGISTER_RECORD_SIZE;
    const char* members[] = {"flags", "ax", "bx", "cx", "dx", "si", "di", "bp", "es", "ds"};
    int32_t offset = 0;
    for (const char* m : members) {
        Symbol* s = sym_insert_member(regs, m, 0, 3, 14);
        s->kind = KIND_VARIABLE;
        s->type = TYPE_INTEGER;
        s->flags = USED;
        s->address = offset;
        offset += 4;
    }
    Symbol* ax = sym_find_in(regs->members, "AX");
    ASSERT_NE(ax, nullptr);
    EXPECT_EQ(ax->parent, regs);
    EXPECT_EQ(ax->address, 4);
    EXPECT_STREQ(sym_qualified_name(ax), "regs.ax");
    EXPECT_EQ(sym_find("ax"), nullptr);  // members are not in the enclosing scopes

    // record.member through the token stream: the record counts as used and set.
    source("regs.bx\n");
    Symbol* bx = sym_find_current(true);
    EXPECT_STREQ(bx ? bx->name : "", "bx");
    EXPECT_EQ(regs->flags & (SYM_REFERENCED | SYM_DEFINED), SYM_REFERENCED | SYM_DEFINED);
    EXPECT_STREQ(cur_token.text, "bx");  // the member name is not consumed

    sym_find_in(regs->members, "ds")->flags = SYM_INITIALIZED | SYM_DEFINED;
    std::string out = printed([] { sym_end_scope(false); });
    EXPECT_EQ(out, "Note    0002  (3,14)     'regs.ds' is assigned a value but never used\n");
}

TEST_F(SymTest, DiscardedForwardParametersDrawNoFindings) {
    variable(&sym_state.local, "unused_param", 2, 20, 0);
    sym_set_forward_declaration(true);
    EXPECT_EQ(printed([] { sym_end_scope(false); }), "");
    sym_set_forward_declaration(false);
    EXPECT_EQ(sym_state.local.first, nullptr);
}

// ---- Declaration messages ----

// Duplicate and reserved names are fatal (numbers 300 and above): the run ends at once.
TEST_F(SymTest, DeclarationMessagesInNormalMode) {
    struct Case {
        const char* what;
        const char* text;              // the source, when the case reads a token
        void (*run)();
        const char* printed;
        int exit_code;                 // -1: the run goes on
    };
    const Case cases[] = {
        {"twice in one scope", nullptr,
         [] {
             sym_insert(&sym_state.local, "twice", 0, 0, 2, 9);
             sym_insert(&sym_state.local, "TWICE", 0, 0, 3, 9);
         },
         "Error   2327  (3,9)      duplicate identifier 'TWICE'\n", 2},
        {"a global integer named Main", "\n  main = 1\n", [] { sym_declare(true); },
         "Error   2327  (2,3)      duplicate identifier 'main'\n", 2},
        {"a keyword as a name", " while\n", [] { sym_declare(false); },
         "Error   2342  (1,2)      Reserved keyword 'while'\n", 2},
        {"-d True", nullptr, [] { sym_insert(&sym_state.global, "True", 0, -1, -1, -1); },
         "File: \nError   2327  (-1,-1)    duplicate identifier 'True'\n", 2},
        {"a menu named Main", "MAIN\n", [] { sym_declare_block(TYPE_INTEGER, KIND_MENU); },
         "Error   2217  (1,1)      Error in redeclaration of 'MAIN'\n", -1},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.text) source(c.text);
        EXPECT_EQ(printed(c.run), c.printed) << c.what;
        EXPECT_EQ(trap_exit_code, c.exit_code) << c.what;
    }
}

// The install report mode shows errors as warnings and ends nothing, so these tests can
// see what follows a message.
void continue_after_fatal() { diag_state.report_mode = REPORT_MODE_INSTALL; }

TEST_F(SymTest, DeclarationMessagesAndWhatFollows) {
    continue_after_fatal();
    Symbol* first = variable(&sym_state.local, "twice", 2, 9, USED);
    SymInsert again{};
    std::string out = printed([&] { again = sym_insert(&sym_state.local, "Twice", 0, 0, 3, 9); });
    EXPECT_EQ(out, "Warning 1327  (3,9)      duplicate identifier 'Twice'\n");
    EXPECT_TRUE(again.existed);
    EXPECT_EQ(again.sym, first);

    // An existing symbol is acceptable with creation flag bit 1.
    out = printed([&] {
        again = sym_insert(&sym_state.local, "twice", SYM_CREATE_EXISTING_OK, 0, 4, 9);
    });
    EXPECT_EQ(out, "");
    EXPECT_TRUE(again.existed);

    // A keyword where a name is declared: reported, entered anyway.
    source("\n  while\n");
    Symbol* kw = nullptr;
    out = printed([&] { kw = sym_declare(false); });
    EXPECT_EQ(out, "Warning 1342  (2,3)      Reserved keyword 'while'\n");
    ASSERT_NE(kw, nullptr);
    EXPECT_EQ(sym_find("while"), kw);

    // A global integer named Main meets the predefined entry point.
    source("main\n");
    out = printed([&] { sym_declare(true); });
    EXPECT_EQ(out, "Warning 1327  (1,1)      duplicate identifier 'main'\n");
}

TEST_F(SymTest, ReservedCommandNamesAreRefusedInAnyCase) {
    continue_after_fatal();
    struct Case {
        const char* file;  // the source being compiled decides internal mode
        const char* name;
        const char* printed;
    } cases[] = {
        {"test.s", "lEFT", "Warning 1342  (5,9)      Reserved keyword 'lEFT'\n"},
        {"test.s", "Lefty", ""},
        {"test.s", "GetData", ""},  // a command of internal sources only
        {"test.si", "getdata", "Warning 1342  (5,9)      Reserved keyword 'getdata'\n"},
        {"test.si", "_left", ""},   // names beginning with "_" are never commands
    };
    for (const Case& c : cases) {
        SetUp();
        continue_after_fatal();
        close_sources();
        ScratchDir::write(c.file, "x\n");
        lex_open_source(0, FILE_NO_POSITION, 0, c.file);
        EXPECT_EQ(printed([&] { sym_insert(&sym_state.global, c.name, 1, 0, 5, 9); }), c.printed)
            << c.file << " " << c.name;
        EXPECT_NE(sym_find(c.name), nullptr) << c.name;  // entered anyway
    }
}

TEST_F(SymTest, BlockDeclarationsCompleteOrRedeclare) {
    continue_after_fatal();
    // main, MAIN and Main are one symbol: a procedure main completes the entry point.
    source("main (\n");
    SymInsert r{};
    std::string out = printed([&] { r = sym_declare_block(TYPE_NONE, KIND_PROC); });
    EXPECT_EQ(out, "");
    EXPECT_TRUE(r.existed);
    EXPECT_EQ(r.sym, sym_state.entry[ENTRY_MAIN]);
    EXPECT_STREQ(r.sym->name, "Main");  // the spelling first declared stays
    EXPECT_EQ(r.sym->decl_line, 1);
    EXPECT_EQ(cur_token.code, TOK_LPAREN);  // advanced past the name

    // A menu named Main: another kind.
    source("  MAIN\n");
    out = printed([&] { r = sym_declare_block(TYPE_INTEGER, KIND_MENU); });
    EXPECT_EQ(out, "Warning 1217  (1,3)      Error in redeclaration of 'MAIN'\n");

    // A body compiled twice.
    Symbol* done = procedure("Done", 0x40, 0);
    source("done\n");
    out = printed([&] { r = sym_declare_block(TYPE_NONE, KIND_PROC); });
    EXPECT_EQ(out, "Warning 1327  (1,1)      duplicate identifier 'done'\n");
    EXPECT_EQ(r.sym, done);

    // A new block gets its kind and type; `public` only on what a public declaration creates.
    source("Later Shown\n");
    r = sym_declare_block(TYPE_STRING, KIND_PROC);
    EXPECT_FALSE(r.existed);
    EXPECT_EQ(r.sym->kind, KIND_PROC);
    EXPECT_EQ(r.sym->type, TYPE_STRING);
    EXPECT_EQ(r.sym->flags, 0u);
    EXPECT_EQ(r.sym->is_global, 1);
    sym_set_public_declaration(true);
    SymInsert shown = sym_declare_block(TYPE_NONE, KIND_PROC);
    EXPECT_EQ(shown.sym->flags, SYM_PUBLIC);
    source("later\n");
    r = sym_declare_block(TYPE_STRING, KIND_PROC);  // a public body for a plain forward
    sym_set_public_declaration(false);
    EXPECT_TRUE(r.existed);
    EXPECT_FALSE(r.sym->flags & SYM_PUBLIC);
}

// References made before a body was compiled wait in a chain held in the address.
TEST_F(SymTest, BlockBodyResolvesTheReferencesWaitingForIt) {
    const FixTable& absolute = fix_state.tables[FIX_ABSOLUTES];
    source("Later Menu1 Later\n");
    Symbol* later = sym_declare_block(TYPE_NONE, KIND_PROC).sym;  // forward-declared
    Symbol* menu = sym_declare_block(TYPE_INTEGER, KIND_MENU).sym;
    later->address = fix_add(FIX_ABSOLUTES, FIX_NEW_CHAIN, 5, FIX_ABSOLUTE);
    fix_add(FIX_ABSOLUTES, later->address, 9, FIX_ABSOLUTE);
    menu->address = fix_add(FIX_ABSOLUTES, FIX_NEW_CHAIN, 14, FIX_ABSOLUTE);
    for (int i = 0; i < 20; i++) code_byte(0);

    // A forward declaration of it again resolves nothing and keeps its position.
    sym_set_forward_declaration(true);
    SymInsert again = sym_declare_block(TYPE_NONE, KIND_PROC);
    sym_set_forward_declaration(false);
    EXPECT_EQ(again.sym, later);
    EXPECT_EQ(absolute.items[0].dest, later->address);
    EXPECT_EQ(later->decl_column, 1);

    source("\n later\n");
    sym_declare_block(TYPE_NONE, KIND_PROC);
    ASSERT_EQ(absolute.count, 3);
    EXPECT_EQ(absolute.items[0].dest, 20);
    EXPECT_EQ(absolute.items[1].dest, 20);
    EXPECT_EQ(later->decl_line, 2);
    EXPECT_EQ(later->decl_column, 2);

    // In a menu context the menu's own records resolve its references later.
    code_set_context(CTX_MENU);
    source("menu1\n");
    sym_declare_block(TYPE_INTEGER, KIND_MENU);
    EXPECT_EQ(absolute.items[2].dest, menu->address);
}

TEST_F(SymTest, VariableLookupsReportWhatIsMissing) {
    continue_after_fatal();
    Symbol* text = variable(&sym_state.global, "text", 1, 8, USED, TYPE_STRING);
    Symbol* n = variable(&sym_state.local, "n", 1, 8, USED, TYPE_INTEGER);

    source("text n True nothing\n");
    EXPECT_EQ(sym_match_variable(TYPE_INTEGER), nullptr);  // silent on a class mismatch
    EXPECT_EQ(sym_expect_string_variable(), text);          // advances
    EXPECT_EQ(sym_expect_integer_variable(), n);
    std::string out;
    out = printed([&] { EXPECT_EQ(sym_expect_integer_variable(), nullptr); });
    EXPECT_EQ(out, "Warning 1336  (1,8)      Integer variable expected\n");
    out = printed([&] { EXPECT_NE(sym_find_assignable(), nullptr); });
    EXPECT_EQ(out, "Warning 1210  (1,8)      Constant identifier not allowed\n");
    lex_next_token();
    out = printed([&] { EXPECT_EQ(sym_find_variable(), nullptr); });
    EXPECT_EQ(out, "Warning 1318  (1,13)     Variable 'nothing' not found\n");

    out = printed([&] {
        EXPECT_EQ(sym_check_range(7, 10, 1, 10), 10);
        EXPECT_EQ(sym_check_range(7, 10, 1, 11), 7);
    });
    EXPECT_EQ(out, "Warning 1340  (1,13)     Out of range\n");
}

// ---- Publics area and key data area ----

TEST_F(SymTest, PublicsAreaBytes) {
    procedure("Zap", 0x1234, SYM_PUBLIC);
    procedure("Hidden", 0x0040, 0);  // not public: not listed
    procedure("keep", 0x0102, SYM_PUBLIC | SYM_PROTECTED);
    sym_find("Main")->address = 0x0010;
    sym_mark_public(sym_find("Main"));      // Main is never listed by name
    sym_build_publics(true);
    key_finish_tables();
    sym_end_scope(true);
    const Bytes expected = {
        0x3D, 0x00, 0x03, 0x00,                                   // 61 bytes, 3 entries
        0x14, 0x00, 0x10, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0,     // ++main++, kind 1
        0x08, '+', '+', 'm', 'a', 'i', 'n', '+', '+',
        0x10, 0x00, 0x02, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0,     // keep, protected
        0x04, 'k', 'e', 'e', 'p',
        0x0F, 0x00, 0x34, 0x12, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,     // Zap, public
        0x03, 'Z', 'a', 'p',
    };
    EXPECT_EQ(publics(), expected);
}

TEST_F(SymTest, PublicsWithoutCodeAndMainUndefined) {
    sym_build_publics(false);
    sym_end_scope(true);
    EXPECT_EQ(publics(), (Bytes{4, 0, 0, 0}));

    sym_init();
    sym_init_predefined();
    sym_build_publics(true);  // code was begun but Main has no body
    EXPECT_EQ(publics(), (Bytes{0x1A, 0, 1, 0, 0x14, 0, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0, 8,
                                '+', '+', 'm', 'a', 'i', 'n', '+', '+'}));
}

TEST_F(SymTest, FullPublicsAreaRefusesTheEntryThatReachesItsEnd) {
    continue_after_fatal();
    // Entries of 64-character names take 78 bytes: 102 of them end at byte 7960; the
    // 103rd would end at 8038.
    char name[65] = {};
    for (int i = 0; i < 103; i++) {
        std::snprintf(name, sizeof name, "p%03d%060d", i, 0);
        procedure(name, i, SYM_PUBLIC);
    }
    std::string out = printed([] { sym_build_publics(false); });
    EXPECT_EQ(out, "Warning 1315  (0,0)      Too many publics\n");
    EXPECT_EQ(sym_state.publics_count, 102);
    EXPECT_EQ(sym_state.publics_used, 4 + 102 * 78);
    EXPECT_EQ(public_names(publics()).back().substr(0, 4), "p101");
}

TEST_F(SymTest, SourceWithoutKeysGivesTheTenByteKeyDataArea) {
    key_finish_tables();
    EXPECT_EQ(Bytes(sym_state.key_data, sym_state.key_data + sym_state.key_data_length),
              (Bytes{1, 0, 8, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sym_state.prompt_keys, SYM_NO_ADDRESS);
}

TEST_F(SymTest, KeyDefinitionsGetTheirTablesInDeclarationOrder) {
    const FixTable& absolute = fix_state.tables[FIX_ABSOLUTES];
    source("Zkeys promptKEYS\n");
    Symbol* first = sym_declare_block(TYPE_NONE, KIND_KEYDEF).sym;
    Symbol* prompt = sym_declare_block(TYPE_NONE, KIND_KEYDEF).sym;
    prompt->address = fix_add(FIX_ABSOLUTES, FIX_NEW_CHAIN, 3, FIX_ABSOLUTE);
    key_finish_tables();
    EXPECT_EQ(Bytes(sym_state.key_data, sym_state.key_data + sym_state.key_data_length),
              (Bytes{3, 0,                        // three tables
                     8, 0, 0, 0, 0, 0, 0, 0,      // the top-level table
                     8, 0x80, 0, 0, 0, 0, 0, 0,   // Zkeys: bit 15 marks a named table
                     8, 0x80, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(first->address, 10);
    EXPECT_EQ(prompt->address, 18);
    EXPECT_EQ(absolute.items[0].dest, 18);
    EXPECT_EQ(sym_state.prompt_keys, 18);
    EXPECT_EQ(prompt->flags & (SYM_REFERENCED | SYM_INITIALIZED),
              SYM_REFERENCED | SYM_INITIALIZED);
    EXPECT_EQ(first->flags & (SYM_REFERENCED | SYM_INITIALIZED), SYM_INITIALIZED);
}

// ---- Scale ----

TEST_F(SymTest, ManyNamesInAnyOrderAreFoundInAnyCase) {
    // Sorted names, then the same stems shuffled and in other cases: every table size the
    // scope grows through, and names whose hashes collide in a small table.
    constexpr int N = 20000;
    char name[32];
    std::vector<int> order(N);
    for (int i = 0; i < N; i++) order[i] = i;
    for (int i = N - 1; i > 0; i--) std::swap(order[i], order[(i * 7919) % (i + 1)]);
    for (int i = 0; i < N; i++) {
        std::snprintf(name, sizeof name, "name%06d", i);
        variable(&sym_state.global, name, 1, 1, USED);
        std::snprintf(name, sizeof name, "Other_%d", order[i]);
        variable(&sym_state.global, name, 1, 1, USED);
    }
    for (int i = 0; i < N; i++) {
        std::snprintf(name, sizeof name, "NAME%06d", i);
        Symbol* sym = sym_find(name);
        ASSERT_NE(sym, nullptr) << name;
        std::snprintf(name, sizeof name, "name%06d", i);
        EXPECT_STREQ(sym->name, name);
        std::snprintf(name, sizeof name, "oTHER_%d", i);
        ASSERT_NE(sym_find(name), nullptr) << name;
    }
    EXPECT_EQ(sym_find("name0200000"), nullptr);
    EXPECT_EQ(sym_find("name02000"), nullptr);
    // A name declared again is found as the existing one, and is no new entry.
    SymInsert again = sym_insert(&sym_state.global, "OTHER_5", SYM_CREATE_EXISTING_OK, 1, 1, 1);
    EXPECT_TRUE(again.existed);
    EXPECT_STREQ(again.sym->name, "Other_5");
    // The declaration order is kept: the list ends with the last name declared.
    std::snprintf(name, sizeof name, "Other_%d", order[N - 1]);
    EXPECT_STREQ(sym_state.global.last->name, name);
    EXPECT_EQ(sym_state.global.count, uint32_t(2 * N + 18));
}

}  // namespace
