// The generated reference pages of docs/: the built-in commands, the messages, the key
// names and codes, the editor constants and the configuration variables, each rendered
// from the compiler's own tables (src/tables) and, where a rule has no table, from the
// compiler's own functions (key codes, key names). docgen writes and checks them; the unit
// tests render them again to check the committed pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum DocPage {
    PAGE_COMMANDS,
    PAGE_MESSAGES,
    PAGE_KEYS,
    PAGE_CONSTANTS,
    PAGE_SETTINGS,
    PAGE_COUNT,
};

inline constexpr int PAGE_NOT_FOUND = -1;  // pages_find: no page of that name

// The page's name as docgen takes it ("commands"); its file is docs/<name>.md.
const char* pages_name(DocPage page);
// The page of that name, or PAGE_NOT_FOUND.
int pages_find(std::string_view name);
// The whole text of the page.
std::string pages_render(DocPage page);

// The pages written by hand (docs/language.md): generated blocks inside them, each between
// a line "<!-- docgen NAME -->" and a line "<!-- /docgen -->", are rendered from the tables
// (NAME: keywords, operators, predefined). Fills every block of `text` into *filled; false
// with *error for an unknown or unclosed block.
bool pages_fill_blocks(const std::string& text, std::string* filled, std::string* error);
inline constexpr const char* PAGES_HAND_WRITTEN[] = {"language"};

// ---- Pieces the tests pin ----

// "Name(a, b [, c])": how a call of the command at `index` is written; called_as is the name
// the call uses (a class-1 command's argument form is called by the command's own name).
std::string pages_calling_form(const char* called_as, int index);
// A command number as the bytecode writes it: "36", or "1402 (252 122)" with prefix and
// low byte, or "none" for a command that emits nothing.
std::string pages_number_text(int number);
// The source column of the command at `index`: "editor" (number and calling form fixed by
// the editor), "number: editor", "inferred" or "inferred, uncertain".
std::string pages_command_source(int index);
// The access column of the configuration variable at `index` of config_var_table: which of
// "Query", "Set", "Toggle" and "section" (an assignment in a configuration section) the
// compiler accepts, comma-separated, or "—" for none.
std::string pages_settings_access(int index);
// The messages that have no prose in message_prose.def, one name per line (empty: none).
std::string pages_messages_without_prose();
// Problems of the message numbering: a message with more than one prose row, two messages
// with the same number and text, messages of one number that do not stand together in
// messages.def; one line each (empty: none). The first checks the real tables.
struct PagesMessageRow {
    const char* name;
    int number;
    const char* text;
    int prose_rows;  // rows of message_prose.def naming the message
};
std::string pages_message_number_problems();
std::string pages_number_problems(const std::vector<PagesMessageRow>& rows);
