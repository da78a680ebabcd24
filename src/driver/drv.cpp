// The driver: start-up of the fixed tables, the command line and the console menu, the
// phases of one compilation in their order, and multi-file mode, which compiles nothing
// itself but runs one child compilation per file.
#include "driver/drv.h"

#include <cerrno>
#include <cstring>

#include "base/con.h"
#include "base/diag.h"
#include "base/file.h"
#include "base/fold.h"
#include "base/opt.h"
#include "codegen/call.h"
#include "codegen/code.h"
#include "codegen/decl.h"
#include "codegen/expr.h"
#include "codegen/fix.h"
#include "codegen/proc.h"
#include "codegen/stmt.h"
#include "codegen/temp.h"
#include "front/incscan.h"
#include "front/lex.h"
#include "front/pp.h"
#include "output/csrc.h"
#include "output/dbg.h"
#include "output/deps.h"
#include "output/inst.h"
#include "output/map.h"
#include "output/out.h"
#include "platform/plat.h"
#include "sections/cfg.h"
#include "sections/cfgarea.h"
#include "sections/cmdmap.h"
#include "sections/key.h"
#include "sections/keydef.h"
#include "sections/keys.h"
#include "sections/menu.h"
#include "sections/textdef.h"
#include "symbols/builtin.h"
#include "symbols/sym.h"

DrvState drv_state;

void drv_init() {
    drv_state.define_text.clear();
    drv_state.define_args.clear();
    drv_state.file_names.clear();
    drv_state.typed_line.clear();
    drv_state.child_args.clear();
    drv_state.child_argv.clear();
    drv_state.child_env.clear();
    drv_state.child_nesting.clear();
    drv_state.program_name = "";
    drv_state.nesting = 0;
}

// ---- The syntax text ----

static const char* const syntax_lines[] = {
    "",
    "Syntax:  ARDC32 [options] <source> [<macro>]",
    "",
    "source      - Macro source or interface filename.",
    "              If standalone macro, default extension is '.s'",
    "              If burning in a new configuration, default extension is '.ui'",
    "macro       - Optional macro filename. Default is <source> with .mac extension",
    "",
    "                               Options",
    "",
    "-b[Editor]  - Burn-in new interface into the editor",
    "              [Editor] is optional filename of VKE executable",
    "              Default is 'k32.exe'",
    "-s[Path]    - Same as -b, except the interface is written to disk",
    "              [Path] is optional path of where to write the interface",
    "-m[Mapfile] - Generate map file",
    "              [Mapfile] is optional name of map file",
    "              Default is <source> with '.map' extension",
    "-dSym[=Val] - Define symbol Sym and optionally define to constant value Val",
    "-v          - Generate macro debugger information",
    "-!          - No prompting",
    "-? or /?    - Show Syntax",
};

void drv_print_syntax() {
    for (const char* line : syntax_lines) con_write_line(line);
}

// ---- The command line ----

// "-" always starts an option; "/" only where the argument cannot be a path: no second
// "/" and no existing file or directory of that name.
static bool is_option(const char* arg) {
    if (arg[0] == '-') return true;
    if (arg[0] != '/') return false;
    return !strchr(arg + 1, '/') && plat_kind(arg) == PLAT_KIND_NONE;
}

// The long options, the Unix way. They stand where "Invalid option" stood (the letter
// "-"), so no command line that worked before changes meaning. False: none of them.
static bool apply_long_option(const char* arg) {
    static constexpr char DEPS_IS[] = "--deps=";
    static constexpr size_t DEPS_IS_LENGTH = sizeof DEPS_IS - 1;
    if (strcmp(arg, "--help") == 0) {
        opt_state.help = true;
    } else if (strcmp(arg, "--version") == 0) {
        opt_state.version = true;
    } else if (strcmp(arg, "--diagnostics=gnu") == 0) {
        diag_set_form(DIAG_FORM_GNU);
    } else if (strcmp(arg, "--diagnostics=json") == 0) {
        diag_set_form(DIAG_FORM_JSON);
    } else if (strcmp(arg, "--deps") == 0) {
        opt_state.deps = true;
    } else if (strncmp(arg, DEPS_IS, DEPS_IS_LENGTH) == 0 && arg[DEPS_IS_LENGTH]) {
        file_copy_name(file_state.deps_name, arg + DEPS_IS_LENGTH);
        opt_state.deps = true;
    } else {
        return false;
    }
    return true;
}

// Applies one option; false for an invalid one (already reported).
static bool apply_option(const char* arg) {
    if (arg[0] == '-' && arg[1] == '-' && apply_long_option(arg)) return true;
    int letter = arg[0] ? fold_lower((unsigned char)arg[1]) : 0;
    const char* value = arg[1] ? arg + 2 : arg + 1;
    switch (letter) {
    case '!': opt_state.no_prompt = true; return true;
    case '?': opt_state.show_syntax = true; return true;
    case 'd': drv_define_from_option(value); return true;
    case 'i': opt_state.force_internal = true; return true;
    case 'm':
        opt_state.map_file = true;
        if (*value) file_copy_name(file_state.map_name, value);
        return true;
    case 'q': opt_state.quiet = true; return true;
    case 'v': opt_state.debug_info = true; return true;
    case 's':
    case 'b':
        opt_state.separate_files |= letter == 's';
        opt_state.burn_in = true;
        if (*value) file_copy_name(file_state.editor_name, value);
        return true;
    default: break;
    }
    // The internal options exist only while internal mode is on (always, while the command
    // line is read: the first source has not been opened yet).
    if (file_state.internal_mode) {
        switch (letter) {
        case 'a': opt_state.c_source = true; return true;
        case 'c': opt_state.config_in_macro = true; return true;
        case 'x': return true;
        case '~': opt_state.alt_install_mark = true; return true;
        default: break;
        }
    }
    diag_msg_general(MSG_INVALID_OPTION, arg);
    return false;
}

uint16_t drv_parse_command_line(char** argv, int argc) {
    int i = 1;
    for (; i < argc && is_option(argv[i]); i++) {
        if (!apply_option(argv[i])) return DRV_SHOW_SYNTAX;
        if (opt_state.show_syntax) return DRV_SHOW_SYNTAX;
        if (opt_state.help) return DRV_SHOW_HELP;
        if (opt_state.version) return DRV_SHOW_VERSION;
    }
    if (i == argc) {
        if (argc <= 1) return DRV_RUN_MENU;
        con_write_line("No source file specified");
        return DRV_SHOW_SYNTAX;
    }
    file_copy_name(file_state.source_name, argv[i]);
    if (i + 1 < argc) file_copy_name(file_state.output_name, argv[i + 1]);
    if (i + 2 < argc) {
        con_write_line("Too many parameters");
        // Most often a shell that expanded an unquoted wild card (ardc32 *.s).
        static constexpr char QUOTE_HINT[] =
            "ardc32: more than two names: if the shell expanded a wild card, quote the pattern "
            "(ardc32 '*.s')\n";
        plat_error_write(QUOTE_HINT, sizeof QUOTE_HINT - 1);
        return DRV_SHOW_SYNTAX;
    }
    file_strip_quotes(file_state.source_name);
    file_strip_quotes(file_state.output_name);
    file_strip_quotes(file_state.map_name);
    file_strip_quotes(file_state.editor_name);
    file_strip_quotes(file_state.deps_name);
    const char* source = file_state.source_name;
    if (source[0] == '@' || strpbrk(source, "*?")) {
        if (file_state.deps_name[0]) diag_msg_general(MSG_DEPS_FILE_WITH_MANY, file_state.deps_name);
        return DRV_COMPILE_MANY;
    }
    return DRV_COMPILE_ONE;
}

void drv_define_from_option(const char* text) {
    drv_state.define_text += " -d";
    drv_state.define_text += text;
    drv_state.define_args.push_back(std::string("-d") + text);

    const char* equals = strchr(text, '=');
    size_t length = equals ? (size_t)(equals - text) : strlen(text);
    char name[DRV_DEFINE_NAME_MAX + 1];
    if (length > (size_t)DRV_DEFINE_NAME_MAX) length = DRV_DEFINE_NAME_MAX;  // as identifiers are
    memcpy(name, text, length);
    name[length] = 0;
    // "invalid number" stands where the lexer reports it, at the current token: before any
    // source is read that is (0,0) of file 0, under no header.
    int32_t value = equals ? lex_parse_number_text(equals + 1) : 1;

    if (lex_keyword_code(name) != TOK_IDENT)
        diag_reserved_keyword(SYM_NO_POSITION, SYM_NO_POSITION, SYM_NO_POSITION, name);
    SymInsert entry = sym_insert(&sym_state.global, name, 0, SYM_NO_POSITION, SYM_NO_POSITION,
                                 SYM_NO_POSITION);
    if (!entry.sym || entry.existed) return;
    Symbol* sym = entry.sym;
    sym->kind = KIND_VARIABLE;
    sym->type = TYPE_INTEGER;
    sym->flags = SYM_CONSTANT | SYM_REFERENCED | SYM_INITIALIZED | SYM_DEFINED;
    sym->value = value;
}

// ---- The menu ----

// Reads a whole line, however long, without its line end; false at the end of input.
static bool read_whole_line(std::string& line) {
    line.clear();
    char chunk[256];
    plat_console_flush();
    while (plat_console_read_line(chunk, sizeof chunk)) {
        line += chunk;
        if (!line.empty() && line.back() == '\n') break;
    }
    if (line.empty()) return false;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return true;
}

bool drv_prompt_name(const char* prompt, char* name, int limit) {
    con_write(prompt);
    if (name[0]) {
        con_write("[");
        con_write(name);
        con_write("] ");
    }
    if (limit > DRV_PROMPT_ANSWER_MAX) limit = DRV_PROMPT_ANSWER_MAX;
    std::string& line = drv_state.typed_line;
    if (!read_whole_line(line) || line.empty()) return false;
    if (line.size() > (size_t)limit) {
        diag_msg_general(MSG_NAME_TOO_LONG, line.c_str());
        return false;
    }
    strcpy(name, line.c_str());
    return true;
}

DrvMenuOutcome drv_run_menu() {
    for (;;) {
        con_write_line("B - Burnin/Configure editor");
        con_write_line("C - Compile stand-alone Macro");
        con_write_line("? - Show command-line parameters");
        con_write_line("");
        char answer[DRV_MENU_ANSWER_MAX + 2] = "?";
        if (!opt_state.no_prompt) {
            con_write("Choice: ");
            if (!con_read_answer(answer, DRV_MENU_ANSWER_MAX) || !answer[0]) return DRV_MENU_QUIT;
        }
        con_write_line("");
        switch (fold_lower((unsigned char)answer[0])) {
        case '?':
            opt_state.show_syntax = true;
            return DRV_MENU_SHOW_SYNTAX;
        case 'b':
            opt_state.burn_in = true;
            if (!drv_prompt_name("Filename of interface file: ", file_state.source_name, DRV_PROMPT_ANSWER_MAX))
                return DRV_MENU_QUIT;
            file_settle_editor_name();
            drv_prompt_name("Filename of The Vornic Editor:  ", file_state.editor_name, DRV_PROMPT_ANSWER_MAX);
            file_settle_editor_name();
            return DRV_MENU_COMPILE;
        case 'c':
            if (!drv_prompt_name("Name of source file to compile: ", file_state.source_name, DRV_PROMPT_ANSWER_MAX))
                return DRV_MENU_QUIT;
            return DRV_MENU_COMPILE;
        default: break;   // anything else asks again
        }
    }
}

// ---- Multi-file mode ----

// The file names of a list file ("@name"): its non-empty lines.
static void read_list_file(const char* list_name, std::vector<std::string>& names) {
    char path[FILE_NAME_SIZE + 1];   // a source name and "." (so that no default extension applies)
    size_t n = strlen(list_name);
    memcpy(path, list_name, n);
    memcpy(path + n, ".", 2);
    lex_open_source(0, FILE_NO_POSITION, 0, path);
    // Read with room to spare, so that a line too long for a name is seen and refused.
    char line[PLAT_PATH_SIZE];
    while (!reader.at_eof && file_state.depth > 0) {
        int n = lex_read_line_into(PLAT_PATH_SIZE, line);
        if (n > DRV_PROMPT_ANSWER_MAX) {
            diag_msg_general(MSG_NAME_TOO_LONG, line);
            return;
        }
        if (n > 0) names.push_back(line);
    }
}

// The stored names of the files a wild card matches, in the order of the search. A
// directory that cannot be read is "Error reading file", never a shorter list.
static void expand_pattern(const char* pattern, std::vector<std::string>& names) {
    for (bool found = file_find_first(0, pattern); found; found = file_find_next()) {
        names.push_back(file_state.found_name);
        if (names.back().find('.') == std::string::npos) names.back() += ".";
    }
    file_find_close();
    if (names.empty() && file_state.find_error) diag_msg_general(MSG_ERROR_READING_FILE, pattern);
}

// The depth this run was started at: DRV_NESTING_VARIABLE, 0 when unset or not a number.
static int nesting_from_environment() {
    const char* text = plat_getenv(DRV_NESTING_VARIABLE);
    if (!text || !*text) return 0;
    int depth = 0;
    for (const char* p = text; *p; p++) {
        if (*p < '0' || *p > '9') return 0;
        if (depth <= DRV_NESTING_MAX) depth = depth * 10 + (*p - '0');
    }
    return depth;
}

// The children's environment: this run's, with DRV_NESTING_VARIABLE one deeper.
static char* const* child_environment() {
    std::vector<char*>& env = drv_state.child_env;
    env.clear();
    size_t name_length = strlen(DRV_NESTING_VARIABLE);
    for (char* const* e = plat_environment(); e && *e; e++)
        if (strncmp(*e, DRV_NESTING_VARIABLE, name_length) != 0 || (*e)[name_length] != '=')
            env.push_back(*e);
    drv_state.child_nesting = std::string(DRV_NESTING_VARIABLE) + "=" + std::to_string(drv_state.nesting + 1);
    env.push_back(drv_state.child_nesting.data());
    env.push_back(nullptr);
    return env.data();
}

// The argument vector of the child compilation of one file.
static char* const* child_arguments(const std::string& name, const std::string& source_dir,
                                    const char* output_dir, const char* program_name) {
    std::vector<std::string>& args = drv_state.child_args;
    args.clear();
    args.push_back(program_name);
    for (const std::string& d : drv_state.define_args) args.push_back(d);
    args.push_back("-q");
    if (diag_state.form == DIAG_FORM_GNU) args.push_back("--diagnostics=gnu");
    if (diag_state.form == DIAG_FORM_JSON) args.push_back("--diagnostics=json");
    if (opt_state.deps) args.push_back("--deps");
    bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    args.push_back(absolute ? name : source_dir + name);
    if (output_dir[0]) args.push_back(output_dir);
    std::vector<char*>& argv = drv_state.child_argv;
    argv.clear();
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv.data();
}

// Runs one child compilation per file and raises the exit code to the highest of theirs, so
// that a build which runs a multi-file compilation sees a file that did not compile. A
// child that ends by a signal, or with a code no compilation gives, counts as an error; one
// that cannot start ends the series and counts as an error too.
static void run_children(const std::vector<std::string>& names, const std::string& source_dir,
                         const char* program_name) {
    char output_dir[FILE_NAME_SIZE];
    file_directory_of(file_state.output_name, output_dir);
    char* const* env = child_environment();
    for (const std::string& name : names) {
        char* const* argv = child_arguments(name, source_dir, output_dir, program_name);
        int code = 0;
        int err = plat_run_child(argv, env, &code);
        if (err != 0) {
            con_write(format_message("error %d on %s\n", err, program_name));
            diag_raise_exit_code(SEVERITY_ERROR);
            return;
        }
        bool failed = code == PLAT_CHILD_SIGNALLED || code < 0 || code > SEVERITY_ERROR;
        diag_raise_exit_code(failed ? SEVERITY_ERROR : code);
    }
}

void drv_compile_multiple_files(const char* program_name) {
    const char* source = file_state.source_name;
    if (drv_state.nesting >= DRV_NESTING_MAX) {
        diag_msg_general(MSG_LIST_FILES_NESTED_TOO_DEEPLY, source[0] == '@' ? source + 1 : source);
        return;
    }
    con_write_line("Compiling multiple files...");
    std::vector<std::string>& names = drv_state.file_names;
    char source_dir[FILE_NAME_SIZE];
    if (source[0] == '@') {
        // Listed names are taken relative to the list file's directory.
        file_directory_of(source + 1, source_dir);
        read_list_file(source + 1, names);
    } else {
        file_directory_of(source, source_dir);
        expand_pattern(source, names);
        if (names.empty()) {
            diag_msg_general(MSG_NO_FILES_MATCHING, source);
            return;
        }
    }
    run_children(names, source_dir, program_name);
}

// ---- One compilation ----

// The end-of-source work on the symbol table: the publics area ("++main++" first once any
// code was begun), the key tables, then the findings over the global scope.
static void finish_symbols() {
    bool main_entry = proc_body_begun() || code_state.code_last_op != CODE_NO_OP;
    sym_build_publics(main_entry);
    key_finish_tables();
    sym_end_scope(true);
}

// The built-in macro source and header; the debugger information of an internal source
// goes to a compiled-macro file of its own, which holds nothing else.
static void write_c_source() {
    csrc_write();
    if (file_state.internal_mode && opt_state.debug_info) dbg_write_file();
}

// Opens the main source and names it in its "File: " header. A child of a multi-file run
// names it first: a file of the list that cannot be opened then has its message under its
// own name, not under the file before it (the console is the same when it opens).
static void open_main_source() {
    if (drv_state.nesting > 0) {
        file_settle_source_name();
        con_put_line("");
        con_name_header(file_state.source_name);
        lex_open_main_source();
    } else {
        lex_open_main_source();
        con_put_line("");
        con_file_header(0);
    }
    file_check_source_date(0, 0, 0);
}

// --deps: the dependency file, once every output of the run has its final name, and not
// at all after a failure. Named after the compiled file, or the first file an interface
// installation wrote, unless --deps=FILE names it.
static void write_dependencies() {
    file_close_complete_outputs();
    if (diag_state.exit_code >= SEVERITY_ERROR || file_state.written.empty()) return;
    std::string name = file_state.deps_name;
    if (name.empty()) {
        name = opt_state.burn_in ? file_state.written.front() : file_state.output_name;
        name += ".d";
    }
    const char* main_output = opt_state.burn_in ? nullptr : file_state.output_name;
    deps_write(name.c_str(), main_output);
}

// The phases of one compilation, in their order.
static void compile_one_source() {
    if (opt_state.burn_in || opt_state.separate_files) sym_set_ui_macro(1);
    code_init();
    open_main_source();
    file_settle_output_names();
    file_open_map();
    compile_top_level();
    code_set_context(CTX_TOP_LEVEL);
    finish_symbols();
    fix_resolve_absolute();
    menu_key_pass();
    if (opt_state.c_source) write_c_source();
    // The map file is complete once its summary is written, not before: a run that stops
    // in the summary must not leave a map without it under the map's name.
    if (opt_state.map_file) map_summary();
    if (file_state.map_slot != FILE_NO_SLOT) file_mark_complete(file_state.map_slot);
    if (!opt_state.c_source) out_write_result();
    if (opt_state.deps) write_dependencies();
}

// ---- The entry ----

// The fixed tables every compilation starts from, in their order.
static void prepare_tables() {
    sym_init_predefined();   // the predefined constants and entry-point names
    lex_load_keywords();
    fix_init();              // the jump and label structures
}

void drv_connect_hooks() {
    file_hooks.source_opened = dbg_file_open;
    file_hooks.source_closed = dbg_file_close;
    file_hooks.block_read = incscan_block;
    lex_hooks.debug_file = [] { return dbg_state.current_file; };
    pp_hooks.find_symbol = sym_find_current;
    pp_hooks.constant_expression = expr_constant;
    pp_hooks.define_constant = declare_constant_definition;
    pp_hooks.add_raw_line = out_add_raw_line;
    sym_hooks.resolve_definition = fix_resolve_definition;
    sym_hooks.debug_procedure = dbg_current_procedure;
    sym_hooks.debug_variable = dbg_variable;
    sym_hooks.debug_close_variables = dbg_close_variables;
    sym_hooks.map_set_total = map_set_total;
    call_hooks.config_access = cfg_access;
    expr_hooks.key_literal = key_literal;
    expr_hooks.config_lookup = cfg_lookup;
    expr_hooks.config_string_number = cfg_string_number;
    expr_hooks.config_int_number = cfg_int_number;
    code_hooks.debug_line = dbg_line;
    code_hooks.debug_shift_lines = dbg_shift_lines;
    code_hooks.debug_discard_lines = dbg_discard_lines;
    code_hooks.debug_count_variable = dbg_count_variable;
    code_hooks.debug_count_parameters = dbg_count_parameters;
    code_hooks.debug_procedure = dbg_current_procedure;
    code_hooks.map_header = map_header;
    code_hooks.map_line = map_line;
    code_hooks.map_add = map_add;
    decl_hooks.menu_section = menu_section;
    decl_hooks.cmdmap_section = cmdmap_section;
    decl_hooks.keydef_section = keydef_section;
    decl_hooks.textdef_section = textdef_section;
    decl_hooks.cfg_section = cfg_section;
    decl_hooks.keys_assignment = keys_assignment;
    textdef_hooks.pack_texts = out_pack_texts;
    textdef_hooks.set_key_assignments = out_set_key_assignments;
}

// The records of the run itself: messages, files, options, the driver, the lexer.
static void init_run() {
    drv_connect_hooks();
    diag_init();
    file_init();
    opt_init();
    drv_init();
    lex_init();
}

void drv_prepare_compilation() {
    sym_init();
    key_init();
    pp_init();
    expr_init();
    temp_init();
    call_init();
    proc_init();
    stmt_init();
    decl_init();
    menu_init();
    cfgarea_init();
    out_init();
    map_init();
    dbg_init();
    inst_init();
    csrc_init();
    prepare_tables();
}

void drv_main(int argc, char** argv) {
    init_run();
    drv_prepare_compilation();
    drv_state.program_name = argc > 0 ? argv[0] : "ardc32";
    drv_state.nesting = nesting_from_environment();
    if (!plat_stdout_is_terminal()) opt_state.no_prompt = true;
    switch (drv_parse_command_line(argv, argc)) {
    case DRV_RUN_MENU:
        switch (drv_run_menu()) {
        case DRV_MENU_QUIT: file_shutdown(); break;
        case DRV_MENU_SHOW_SYNTAX:
            drv_print_syntax();
            file_shutdown();
            break;
        case DRV_MENU_COMPILE: compile_one_source(); break;
        }
        break;
    case DRV_COMPILE_ONE: compile_one_source(); break;
    case DRV_COMPILE_MANY: drv_compile_multiple_files(drv_state.program_name); break;
    case DRV_SHOW_HELP: drv_print_syntax(); break;
    case DRV_SHOW_VERSION: con_write_version(); break;
    default:
        drv_print_syntax();
        if (diag_state.exit_code == SEVERITY_NOTE) diag_raise_exit_code(SEVERITY_ERROR);
        break;
    }
    file_shutdown();
    plat_exit(diag_state.exit_code);   // only when a shutdown was already under way
}
