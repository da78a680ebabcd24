// Help and data definitions: the header options of a help definition (read by the menu
// option parser), the title, the lines as constant strings, their packing, and the offset
// of the "KeyAssignments" help that the interface header records.
#include "sections/textdef.h"

#include <string>
#include <vector>

#include "base/con.h"
#include "base/diag.h"
#include "base/fold.h"
#include "base/opt.h"
#include "codegen/code.h"
#include "front/lex.h"
#include "front/pp.h"
#include "sections/menu.h"
#include "symbols/sym.h"
#include "tables/packed.h"

TextdefHooks textdef_hooks;

namespace {

// One line: a constant string, appended to the list as a 16-bit length and its
// characters. Lines keep what a packed entry can hold.
bool read_line(std::vector<uint8_t>* list, int32_t* longest) {
    std::string text;
    if (!menu_read_text(&text)) return false;
    int32_t length = text.size() > size_t(PACKED_MAX_ENTRY) ? PACKED_MAX_ENTRY : int32_t(text.size());
    if (length > *longest) *longest = length;
    list->push_back(uint8_t(length));
    list->push_back(uint8_t(length >> 8));
    list->insert(list->end(), text.begin(), text.begin() + length);
    return true;
}

void write_title(const std::string& title) {
    int32_t length = title.size() > size_t(MENU_MAX_TEXT) ? MENU_MAX_TEXT : int32_t(title.size());
    code_byte(length);
    code_bytes(length, title.data());
}

}  // namespace

Symbol* textdef_declare(int32_t kind) { return sym_declare_block(TYPE_NONE, kind).sym; }

TextdefLines textdef_lines() {
    TextdefLines result = {0, 0};
    std::vector<uint8_t> list;
    while (cur_token.code != TOK_END && cur_token.code != TOK_EOF) {
        if (cur_token.code == TOK_HASH) {
            pp_handle_directive();
            continue;
        }
        if (read_line(&list, &result.longest)) ++result.count;
    }
    std::vector<uint8_t> packed;
    textdef_hooks.pack_texts(list.data(), int(list.size()), &packed);
    int32_t size = int32_t(packed.size());
    // The packed text must leave a byte to spare below the end of the image.
    if (size == 0 || !code_room(size + 1)) return result;
    code_bytes(size, packed.data());
    return result;
}

// textdef = ("helpdef" | "datadef") name [options] {line} "end" [name]
void textdef_section(int32_t kind) {
    int32_t start = code_state.code_pos;
    con_dot();
    code_set_context(CTX_TEXT_DEF);
    lex_next_token();
    std::string name = cur_token.text;
    Symbol* sym = textdef_declare(kind);
    sym->flags |= SYM_INITIALIZED | SYM_DEFINED;
    int32_t address = code_state.code_pos;
    sym->address = address;
    if (kind == KIND_HELPDEF) {
        menu_clear_options();
        menu_options(MENU_SECTION_HELP);
        code_fill(MENU_HEADER_SIZE, 0);
        write_title(menu_state.title);
        if (compare_no_case(name.c_str(), TEXTDEF_KEY_HELP) == 0) {
            textdef_hooks.set_key_assignments(code_state.code_pos);
            sym->flags |= SYM_REFERENCED;
        }
        TextdefLines lines = textdef_lines();
        MenuHeader h = menu_state.header;
        if (h.width == 0) h.width = uint8_t(lines.longest);
        if (h.count == 0) h.count = uint8_t(lines.count > TEXTDEF_MAX_HEIGHT ? TEXTDEF_MAX_HEIGHT : lines.count);
        menu_patch_header(address, 0, h);
    } else {
        textdef_lines();
    }
    menu_expect_end(name.c_str());
    if (opt_state.map_file) code_hooks.map_line(0, code_state.code_pos - start, name.c_str(), kind);
}
