// Key literals, the key tables with their duplicate checks, their serialized form in the key
// data area, and the reverse lookup from a body of code to its key (the words of a key text
// and the names of codes are base/keytext's). The key assignment compiler (keys.cpp) and the
// menus enter and look up keys here; the symbol table's end-of-compilation pass calls
// key_serialize for every table.
#include "sections/key.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/diag.h"
#include "base/keytext.h"
#include "base/mem.h"
#include "base/opt.h"
#include "codegen/code.h"
#include "codegen/fix.h"
#include "front/lex.h"
#include "sections/keys.h"
#include "symbols/sym.h"

KeyState key_state;

namespace {

constexpr int32_t EMPTY_LIST_BYTES = 4;
constexpr int32_t TABLE_HEAD_BYTES = 4;
constexpr uint32_t TABLE_NAMED_BIT = 0x8000;

void put_u16(uint8_t* at, uint32_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

void put_u32(uint8_t* at, uint32_t v) {
    put_u16(at, v);
    put_u16(at + 2, v >> 16);
}

// ---- Key literals ----

void keep_word(KeyParse* r, std::string_view word) {
    size_t n = word.size() < KEY_WORD_MAX - 1 ? word.size() : KEY_WORD_MAX - 1;
    std::memcpy(r->word, word.data(), n);
    r->word[n] = '\0';
}

// An integer constant named by a literal's whole text stands for the key code it holds.
bool constant_key(const char* text, int32_t* code) {
    Symbol* s = sym_find(text);
    if (!s || s->kind != KIND_VARIABLE || !(s->flags & SYM_CONSTANT) ||
        (s->type & TYPE_CLASS_MASK) != TYPE_CLASS_INTEGER)
        return false;
    *code = s->value & KEY_NONE;
    return true;
}

// ---- Key tables ----

KeyNode* new_node(int32_t key, int32_t value, int32_t length) {
    if (key_state.node_count == key_state.node_capacity) {
        int32_t grown = key_state.node_capacity ? 2 * key_state.node_capacity : 64;
        key_state.nodes = static_cast<KeyNode**>(
            mem_resize(long(grown) * long(sizeof(KeyNode*)),
                       long(key_state.node_capacity) * long(sizeof(KeyNode*)), key_state.nodes));
        key_state.node_capacity = grown;
    }
    KeyNode* n = static_cast<KeyNode*>(mem_allocate(sizeof(KeyNode)));
    n->key = uint16_t(key);
    n->value = value;
    n->length = length;
    key_state.nodes[key_state.node_count++] = n;
    return n;
}

int32_t list_nodes(const KeyNode* list) {
    int32_t n = 0;
    for (; list; list = list->next) n++;
    return n;
}

// Writes one list at the end of the area; a list of second keys carries the sequence text
// of its first key. The lists of second keys follow, each where its link points.
void write_list(const KeyNode* list, int32_t list_base, const KeyNode* first_key) {
    uint8_t* area = sym_state.key_data;
    int32_t at = sym_state.key_data_length;
    if (!list) {
        if (at + EMPTY_LIST_BYTES > SYM_KEY_DATA_SIZE) return diag_out_of_memory();
        std::memset(area + at, 0, EMPTY_LIST_BYTES);
        sym_state.key_data_length += EMPTY_LIST_BYTES;
        return;
    }
    char prompt[KEY_NAME_MAX] = "";
    int32_t prompt_bytes = 0;
    if (first_key) {
        int n = keytext_sequence(first_key->key, 0, prompt);
        prompt_bytes = n ? n + 1 : 0;
    }
    int32_t n = list_nodes(list);
    int32_t size = 1 + prompt_bytes + 2 + 6 * n;
    if (at + size > SYM_KEY_DATA_SIZE) return diag_out_of_memory();
    area[at] = uint8_t(prompt_bytes);
    std::memcpy(area + at + 1, prompt, size_t(prompt_bytes));
    put_u16(area + at + 1 + prompt_bytes, uint32_t(n));
    int32_t codes = at + 3 + prompt_bytes;
    int32_t values = codes + 2 * n;
    sym_state.key_data_length = values + 4 * n;
    int32_t i = 0;
    for (const KeyNode* node = list; node; node = node->next, i++) {
        put_u16(area + codes + 2 * i, node->key);
        if (node->children) {
            uint32_t link = uint32_t(sym_state.key_data_length - list_base) | KEY_LIST_LINK;
            put_u32(area + values + 4 * i, link);
            write_list(node->children, list_base, node);
        } else {
            put_u32(area + values + 4 * i, uint32_t(node->value));
        }
    }
}

// Whether a key-table entry holds the code looked for: the same body bytes, or the value.
bool holds(const KeyNode* node, int32_t length, int32_t code_offset) {
    if (length == 0) return node->value == code_offset;
    if (node->length != length || node->value < KEY_VALUE_CODE_BASE) return false;
    int32_t body = node->value - KEY_VALUE_CODE_BASE;
    int32_t end = code_state.code_pos;
    if (body + length > end || code_offset < 0 || code_offset + length > end) return false;
    return std::memcmp(code_state.code_buf + body, code_state.code_buf + code_offset,
                       size_t(length)) == 0;
}

}  // namespace

void key_init() {
    for (int32_t i = 0; i < key_state.node_count; i++)
        mem_release(sizeof(KeyNode), key_state.nodes[i]);
    mem_release(long(key_state.node_capacity) * long(sizeof(KeyNode*)), key_state.nodes);
    key_state.nodes = nullptr;
    key_state.node_count = 0;
    key_state.node_capacity = 0;
    key_state.top_level = nullptr;
    key_state.current = &key_state.top_level;
}

// ---- Key literals ----

// text = [modifier] key [further words]  |  number; a number reads as the lexer reads one.
KeyParse key_parse(const char* text) {
    KeyParse r{KEY_NONE, 0, ""};
    KeyText t = keytext_read(text);
    if (t.word.empty()) {
        r.status = KEY_STATUS_ERROR;
        return r;
    }
    if (t.number) {
        r.status |= KEY_STATUS_NUMBER;
        int32_t value = lex_parse_number(0, t.word);
        r.code = value & KEY_NONE;
        if (size_t(lex_state.number_used) != t.word.size()) r.status |= KEY_STATUS_ERROR;
    } else {
        if (t.modifier) r.status |= KEY_STATUS_MODIFIER;
        r.code = t.code;
        if (r.code == KEY_NONE) r.status |= KEY_STATUS_ERROR;
    }
    keep_word(&r, t.word);
    if (t.further || (r.status & KEY_STATUS_ERROR)) r.status |= KEY_STATUS_ERROR | KEY_STATUS_REPORT;
    if (r.status & KEY_STATUS_ERROR) r.code = KEY_NONE;
    return r;
}

int32_t key_literal(bool* failed) {
    lex_read_key_literal();
    KeyParse p = key_parse(cur_token.text);
    int32_t code = p.code;
    bool bad = false;
    if (p.status & KEY_STATUS_ERROR) {
        if (!constant_key(cur_token.text, &code)) {
            bad = true;
            code = KEY_NONE;
            if (p.status & KEY_STATUS_REPORT) {
                if (p.status & KEY_STATUS_MODIFIER)
                    diag_msg_at_token(MSG_UNKNOWN_KEY_IN, p.word, cur_token.text);
                else
                    diag_msg_at_token(MSG_UNKNOWN_KEY, cur_token.text);
                lex_next_token();
            }
        }
    } else if (p.status & KEY_STATUS_NUMBER) {
        char name[KEY_NAME_MAX];
        if (keytext_name(code, name)) diag_msg_at_token(MSG_VKE_KEY_NAME, cur_token.text, name);
    }
    if (failed) *failed = bad;
    return code;
}

// sequence = key [key]   (the keys on one line)
KeySequence key_sequence() {
    KeySequence s{0, 0, true};
    int32_t line = cur_token.line;
    bool failed = false;
    s.first = key_literal(&failed);
    if (failed) s.ok = false;
    lex_next_token();
    auto key_follows = [line] {
        return cur_token.line == line &&
               (cur_token.code == TOK_LT || cur_token.code == TOK_LE);
    };
    if (!key_follows()) return s;
    s.second = key_literal(&failed);
    if (failed) s.ok = false;
    lex_next_token();
    if (key_follows()) {
        diag_msg_at_token(MSG_TOO_MANY_KEYS);
        s.ok = false;
    }
    return s;
}

// ---- Key names ----

bool key_is_help_line(int32_t code) { return (code & ~KEY_MODIFIERS) == KEY_HELP_LINE; }

// ---- Key tables ----

bool key_insert(KeyNode** list, int32_t key, int32_t value, int32_t length, KeyNode** node) {
    KeyNode* last = nullptr;
    for (KeyNode* n = *list; n; last = n, n = n->next) {
        if (n->key != uint16_t(key)) continue;
        *node = n;
        return n->value == value;
    }
    KeyNode* n = new_node(key, value, length);
    if (last) {
        last->next = n;
        (*list)->count++;
    } else {
        *list = n;
        n->count = 1;
    }
    *node = n;
    return true;
}

int32_t key_assign(int file, int line, int column, KeySequence keys, KeyBody body) {
    if (body.length <= 1) return body.length;  // only its RET: nothing to bind
    KeysValue v = keys_body_value(body.start, body.length);
    KeyNode* node = nullptr;
    bool ok;
    if (keys.second == 0) {
        ok = key_insert(key_state.current, keys.first, v.value, v.length, &node);
    } else {
        ok = key_insert(key_state.current, keys.first, KEY_VALUE_SEQUENCE, v.length, &node) &&
             key_insert(&node->children, keys.second, v.value, v.length, &node);
    }
    if (ok) return v.length;
    diag_duplicate_key(column, line, file);
    if (v.length > 0) code_discard_body(body.start);  // the earlier assignment stays
    return 0;
}

// area = count {table};  table = size 0 list {list}
int32_t key_serialize(const KeyNode* table, bool named) {
    uint8_t* area = sym_state.key_data;
    if (sym_state.key_data_length == 0) {
        std::memset(area, 0xFF, SYM_KEY_DATA_SIZE);
        put_u16(area, 0);
        sym_state.key_data_length = 2;
    }
    put_u16(area, uint32_t(area[0] | area[1] << 8) + 1);
    int32_t offset = sym_state.key_data_length;
    if (offset + TABLE_HEAD_BYTES > SYM_KEY_DATA_SIZE) {
        diag_out_of_memory();
        return offset;
    }
    sym_state.key_data_length += TABLE_HEAD_BYTES;
    write_list(table, offset + TABLE_HEAD_BYTES, nullptr);
    uint32_t size = uint32_t(sym_state.key_data_length - offset);
    put_u16(area + offset, size | (named ? TABLE_NAMED_BIT : 0));
    put_u16(area + offset + 2, 0);
    return offset;
}

KeyMatch key_find_assignment(int32_t length, int32_t code_offset, const KeyNode* table) {
    for (const KeyNode* n = table; n; n = n->next) {
        if (n->children) {
            for (const KeyNode* c = n->children; c; c = c->next)
                if (holds(c, length, code_offset)) return {n->key, c->key};
        } else if (holds(n, length, code_offset)) {
            return {n->key, 0};
        }
    }
    return {KEY_NONE, 0};
}

// ---- The end of the compilation ----

static constexpr const char* PROMPT_KEYS_NAME = "PromptKeys";  // the table prompts use

// A key table's map line: the bytes its serialization added to the key data area.
static int32_t serialize_with_map_line(const KeyNode* table, bool named, const char* name) {
    int32_t before = sym_state.key_data_length;
    int32_t offset = key_serialize(table, named);
    if (opt_state.map_file)
        code_hooks.map_line(0, sym_state.key_data_length - before, name, KIND_KEYDEF);
    return offset;
}

void key_finish_tables() {
    serialize_with_map_line(key_state.top_level, false, "unnamed");
    // Every key definition was created as one (a symbol changes its kind only by a failed
    // redeclaration), in declaration order.
    for (int32_t i = 0; i < sym_state.keydefs_declared.count; i++) {
        Symbol* sym = sym_state.keydefs_declared.items[i];
        if (sym->kind != KIND_KEYDEF) continue;
        int32_t offset = serialize_with_map_line(sym->key_table, true, sym->name);
        // An address below -1 is the chain of the references waiting for the table.
        if (sym->address < SYM_NO_ADDRESS) fix_resolve(FIX_ABSOLUTES, offset, sym->address);
        sym->address = offset;
        if (sym_compare_names(sym->name, PROMPT_KEYS_NAME) == 0) {
            sym_state.prompt_keys = offset;
            sym->flags |= SYM_REFERENCED;
        }
        sym->flags |= SYM_INITIALIZED;
    }
}
