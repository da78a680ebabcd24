// The symbol table: scopes, declaration and lookup, the usage findings and the publics
// area. Each scope is its declaration-order list (findings, key tables) with a hash table
// on the case-folded names beside it: a declaration costs one search, whatever order the
// names come in. The publics area wants name order; it sorts the few publics once.
#include "symbols/sym.h"

#include <algorithm>
#include <cstring>

#include "base/diag.h"
#include "base/file.h"
#include "base/fold.h"
#include "base/mem.h"
#include "base/opt.h"
#include "front/expect.h"
#include "front/lex.h"
#include "platform/plat.h"
#include "symbols/builtin.h"
#include "tables/predefined.h"

SymState sym_state;
SymHooks sym_hooks;

namespace {

struct EntryPointName {
    const char* name;
    int32_t kind;
    int32_t type;
};

// Rows follow the order of SymEntry, because sym_init_predefined stores row i in
// sym_state.entry[i]. Kind and type must be those the parser passes to sym_declare_block, or the
// user's own Main would be reported as a redeclaration.
constexpr EntryPointName entry_point_names[ENTRY_COUNT] = {
    {"Main", KIND_PROC, TYPE_NONE},
    {"WhenLoaded", KIND_PROC, TYPE_NONE},
    {"WhenPurged", KIND_PROC, TYPE_NONE},
    {"MainMenu", KIND_MENU, TYPE_INTEGER},
};

constexpr const char* MAIN_PUBLIC_NAME = "++main++";
constexpr int PUBLICS_HEADER_SIZE = 4;
constexpr int PUBLIC_ENTRY_FIXED = 14;    // length word, address, kind, 8 zero bytes, name length
constexpr int PUBLIC_KIND_PUBLIC = 0;
constexpr int PUBLIC_KIND_MAIN = 1;
constexpr int PUBLIC_KIND_PROTECTED = 2;
// Equals the low 16 bits of SYM_NO_ADDRESS, so a public whose address is still -1 gets the same
// mark when add_publics_in_order narrows it.
constexpr uint16_t PUBLIC_NO_ADDRESS = 0xFFFF;

// Names fold as the C locale does: ASCII letters only.
int upper(int c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

static_assert(TOKEN_TEXT_MAX <= UINT16_MAX, "a symbol's name length fits its 16 bits");

long symbol_bytes(const Symbol* sym) { return long(sizeof(Symbol)) + long(sym->name_length) + 1; }

// A name to look up or declare, with its length and hash. The current token's text comes
// with both, from the lexer; any other name is measured and hashed here.
struct NameKey {
    const char* text;
    int32_t length;
    uint32_t hash;
};

NameKey measured_key(const char* name) {
    size_t length = std::strlen(name);
    return {name, int32_t(length), fold_hash(name, length)};
}

[[gnu::always_inline]] inline NameKey name_key(const char* name) {
    if (name == cur_token.text && cur_token.text_hashed)
        return {name, cur_token.length, cur_token.text_hash};
    return measured_key(name);
}

// Names of equal length, compared case-insensitively: most lookups spell a name as it was
// declared, so the bytes are compared first.
bool same_name(const char* a, const char* b, int32_t length) {
    if (std::memcmp(a, b, size_t(length)) == 0) return true;
    for (int32_t i = 0; i < length; i++)
        if (upper(static_cast<unsigned char>(a[i])) != upper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Stores the low byte first, so 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
void put_u16(uint8_t* at, uint32_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

// ---- The scope tables ----

constexpr uint32_t FIRST_CAPACITY = 32;      // slots of a scope's table at its first symbol
// The blocks of an arena: a small first one, which a small source needs no more than; then
// blocks the kernel gives zero-filled (PLAT_LARGE_ALLOCATION), whose pages cost nothing
// until records are written into them, each twice the one before up to a limit.
constexpr long ARENA_FIRST_BLOCK = 4 * 1024;
constexpr long ARENA_LARGE_BLOCK = 64 * 1024;
constexpr long ARENA_LARGEST_BLOCK = 1024 * 1024;
static_assert(ARENA_LARGE_BLOCK >= PLAT_LARGE_ALLOCATION);

constexpr int SLOT_TAG_SHIFT = 48;
constexpr uint64_t SLOT_ADDRESS_MASK = (uint64_t(1) << SLOT_TAG_SHIFT) - 1;

Symbol* slot_symbol(SymSlot slot) { return reinterpret_cast<Symbol*>(uintptr_t(slot & SLOT_ADDRESS_MASK)); }
uint64_t slot_tag(uint32_t hash) { return uint64_t(hash >> 16) << SLOT_TAG_SHIFT; }

SymSlot make_slot(Symbol* sym, uint32_t hash) {
    uint64_t address = uint64_t(reinterpret_cast<uintptr_t>(sym));
    if (address & ~SLOT_ADDRESS_MASK) diag_out_of_memory();   // memory the table cannot name
    return address | slot_tag(hash);
}

// The slot of name in a table: the one that holds it, or the free slot where it belongs.
SymSlot* probe(const Scope* scope, const NameKey& key) {
    uint32_t mask = scope->capacity - 1;
    uint64_t tag = slot_tag(key.hash);
    for (uint32_t i = key.hash & mask;; i = (i + 1) & mask) {
        SymSlot* slot = &scope->slots[i];
        if (!*slot) return slot;
        if ((*slot & ~SLOT_ADDRESS_MASK) == tag) {
            const Symbol* sym = slot_symbol(*slot);
            if (sym->name_length == key.length && same_name(sym->name, key.text, key.length)) return slot;
        }
    }
}

// The symbol of the scope the key names, or nullptr: probe without the slot, for the
// lookups every name in the source makes.
[[gnu::always_inline]] inline Symbol* find_in_scope(const Scope* scope, const NameKey& key) {
    if (!scope || !scope->slots) return nullptr;   // none: empty
    uint32_t mask = scope->capacity - 1;
    uint64_t tag = slot_tag(key.hash);
    for (uint32_t i = key.hash & mask;; i = (i + 1) & mask) {
        SymSlot slot = scope->slots[i];
        if (!slot) return nullptr;
        if ((slot & ~SLOT_ADDRESS_MASK) == tag) {
            Symbol* sym = slot_symbol(slot);
            if (sym->name_length == key.length && same_name(sym->name, key.text, key.length)) return sym;
        }
    }
}

// Makes the table hold all of the scope's symbols with room for more (kept at most three
// quarters full).
void grow_table(Scope* scope) {
    uint32_t capacity = scope->capacity ? scope->capacity * 2 : FIRST_CAPACITY;
    auto* slots = static_cast<SymSlot*>(mem_allocate(long(capacity) * long(sizeof(SymSlot))));
    mem_release(long(scope->capacity) * long(sizeof(SymSlot)), scope->slots);
    scope->slots = slots;
    scope->capacity = capacity;
    for (Symbol* s = scope->first; s; s = s->next) {
        uint32_t hash = s->name_hash;
        uint32_t mask = capacity - 1, i = hash & mask;
        while (slots[i]) i = (i + 1) & mask;
        slots[i] = make_slot(s, hash);
    }
}

void list_add(SymList* list, Symbol* sym) {
    if (list->count == list->capacity) {
        int32_t grown = list->capacity ? list->capacity * 2 : 16;
        list->items = static_cast<Symbol**>(mem_resize(long(grown) * long(sizeof(Symbol*)),
                                                       long(list->capacity) * long(sizeof(Symbol*)),
                                                       list->items));
        list->capacity = grown;
    }
    list->items[list->count++] = sym;
}

void list_release(SymList* list) {
    mem_release(long(list->capacity) * long(sizeof(Symbol*)), list->items);
    *list = SymList{};
}

// The start of each block of an arena: the block before it and its own size.
struct ArenaHead {
    char* older;
    long size;
};

// Room for a symbol's record: global symbols stay until sym_init and local ones until the
// end of their body, so they are carved from large blocks instead of being allocated one
// by one.
void* arena_allocate(SymArena* arena, long bytes) {
    bytes = (bytes + 7) & ~7L;
    if (!arena->block || arena->used + bytes > arena->size) {
        long size = !arena->block               ? ARENA_FIRST_BLOCK
                    : arena->size < ARENA_LARGE_BLOCK ? ARENA_LARGE_BLOCK
                    : arena->size < ARENA_LARGEST_BLOCK ? 2 * arena->size
                                                         : ARENA_LARGEST_BLOCK;
        if (bytes + long(sizeof(ArenaHead)) > size) size = bytes + long(sizeof(ArenaHead));
        auto* head = static_cast<ArenaHead*>(mem_allocate(size));
        head->older = arena->block;
        head->size = size;
        arena->block = reinterpret_cast<char*>(head);
        arena->size = size;
        arena->used = long(sizeof(ArenaHead));
    }
    void* at = arena->block + arena->used;
    arena->used += bytes;
    return at;
}

void release_blocks(char* block) {
    auto* head = reinterpret_cast<ArenaHead*>(block);
    while (head) {
        auto* older = reinterpret_cast<ArenaHead*>(head->older);
        mem_release(head->size, head);
        head = older;
    }
}

void arena_release(SymArena* arena) {
    release_blocks(arena->block);
    *arena = SymArena{};
}

// Empties an arena for its next records, keeping its newest block.
void arena_reset(SymArena* arena) {
    if (!arena->block) return;
    auto* head = reinterpret_cast<ArenaHead*>(arena->block);
    release_blocks(head->older);
    head->older = nullptr;
    arena->used = long(sizeof(ArenaHead));
}

Symbol* mark_found(Symbol* sym) {
    if (sym && sym_state.reference_marking) sym->flags |= SYM_REFERENCED;
    return sym;
}

// ---- Creation and release ----

Symbol* create_symbol(const Scope* scope, const NameKey& key, int creation_flags, int file,
                      int line, int column) {
    size_t length = size_t(key.length);
    long bytes = long(sizeof(Symbol)) + long(length) + 1;
    Symbol* sym;
    if (scope == &sym_state.global) {
        sym = static_cast<Symbol*>(arena_allocate(&sym_state.global_records, bytes));
    } else if (scope == &sym_state.local) {
        sym = static_cast<Symbol*>(arena_allocate(&sym_state.local_records, bytes));
        std::memset(static_cast<void*>(sym), 0, size_t(bytes));   // the block held an earlier body's
    } else {
        sym = static_cast<Symbol*>(mem_allocate(bytes));
    }
    char* stored = reinterpret_cast<char*>(sym + 1);
    std::memcpy(stored, key.text, length + 1);
    sym->name = stored;
    sym->name_length = uint16_t(key.length);
    sym->name_hash = key.hash;
    sym->address = SYM_NO_ADDRESS;
    sym->flags = 0;
    sym->is_global = creation_flags & SYM_CREATE_GLOBAL ? 1 : 0;
    sym->decl_file = file;
    sym->decl_line = line;
    sym->decl_column = column;
    sym->file_record = cur_token.file_record;
    return sym;
}

// Inserts without the reserved-name check: the start-up names and register members. One
// search of the scope finds an existing symbol or the place of the new one.
SymInsert insert_checked(Scope* scope, const char* name, int creation_flags, int file, int line,
                         int column) {
    NameKey key = name_key(name);
    SymSlot* slot = scope->slots ? probe(scope, key) : nullptr;
    Symbol* existing = slot ? slot_symbol(*slot) : nullptr;
    if (existing) {
        if (!(creation_flags & SYM_CREATE_EXISTING_OK))
            diag_duplicate_identifier(column, line, file, name);
        return {existing, true};
    }
    Symbol* sym = create_symbol(scope, key, creation_flags, file, line, column);
    if (scope->last)
        scope->last->next = sym;
    else
        scope->first = sym;
    scope->last = sym;
    scope->count++;
    if (slot && scope->count * 4 <= scope->capacity * 3)
        *slot = make_slot(sym, key.hash);
    else
        grow_table(scope);   // the first symbol, or the table is three quarters full
    return {sym, false};
}

void release_scope_symbols(Scope* scope);

void release_symbol(Symbol* sym, bool own_record) {
    if (sym->text) mem_release(sym->size + 1, sym->text);
    if (sym->members) {
        release_scope_symbols(sym->members);
        mem_release(long(sizeof(Scope)), sym->members);
    }
    if (own_record) mem_release(symbol_bytes(sym), sym);
}

void release_scope_symbols(Scope* scope) {
    // The global and local records are their arenas'; a member scope's are its own.
    bool own_records = scope != &sym_state.global && scope != &sym_state.local;
    Symbol* sym = scope->first;
    while (sym) {
        Symbol* next = sym->next;
        release_symbol(sym, own_records);
        sym = next;
    }
    if (scope == &sym_state.local) arena_reset(&sym_state.local_records);
    if (scope == &sym_state.local && scope->capacity == FIRST_CAPACITY) {
        // The next body's table: the same size, emptied.
        SymSlot* slots = scope->slots;
        std::memset(slots, 0, FIRST_CAPACITY * sizeof(SymSlot));
        *scope = Scope{};
        scope->slots = slots;
        scope->capacity = FIRST_CAPACITY;
        return;
    }
    mem_release(long(scope->capacity) * long(sizeof(SymSlot)), scope->slots);
    *scope = Scope{};
}

// ---- Usage findings ----

void report_finding(const Symbol* sym, MessageId id) {
    diag_msg_at(id, sym->decl_column, sym->decl_line, sym->decl_file, sym_qualified_name(sym));
}

// A name never referenced is reported as assigned but unused if it is a defined variable,
// otherwise as declared but unused. One that was referenced but never defined gets the third
// message. Constants, and with them the predefined names and entry points, give none.
void check_usage(const Symbol* sym) {
    if (sym->flags & SYM_CONSTANT) return;
    if (!sym_state.forward_declaration) {
        if (!(sym->flags & SYM_REFERENCED)) {
            bool assigned = (sym->flags & SYM_DEFINED) && sym->kind == KIND_VARIABLE;
            report_finding(sym, assigned ? MSG_ASSIGNED_BUT_NEVER_USED : MSG_DECLARED_BUT_NEVER_USED);
        } else if (!(sym->flags & SYM_DEFINED)) {
            report_finding(sym, MSG_DECLARED_BUT_NOT_DEFINED);
        }
    }
    // Members are checked even while a forward declaration silences the record itself. Using a
    // member marks its record as referenced and defined, so a record used that way gives no
    // finding of its own.
    if (sym->type == TYPE_REGISTER && sym->members)
        for (const Symbol* m = sym->members->first; m; m = m->next) check_usage(m);
}

// ---- Publics ----

void write_publics_header() {
    put_u16(sym_state.publics, uint32_t(sym_state.publics_used));
    put_u16(sym_state.publics + 2, uint32_t(sym_state.publics_count));
}

// Appends one entry or, if it does not fit, reports that and leaves the area and both counters as
// they were. The header is not touched, so write_publics_header has to follow the last addition.
void add_public(const char* name, uint16_t address, int kind) {
    int length = int(std::strlen(name));
    if (length > 255) length = 255;  // the name length is one byte
    int entry = PUBLIC_ENTRY_FIXED + length;
    // The comparison also refuses an exact fit, so publics_used stays below SYM_PUBLICS_SIZE.
    if (sym_state.publics_used + entry >= SYM_PUBLICS_SIZE) {
        diag_msg_general(MSG_TOO_MANY_PUBLICS);
        return;
    }
    uint8_t* at = sym_state.publics + sym_state.publics_used;
    std::memset(at, 0, size_t(entry));
    // The length word does not count itself. For "++main++" the entry takes 14 + 8 = 22 bytes, the
    // word holds 20, and as the first entry it moves publics_used from 4 to 26.
    put_u16(at, uint32_t(entry - 2));
    put_u16(at + 2, address);
    at[4] = uint8_t(kind);
    at[13] = uint8_t(length);
    std::memcpy(at + 14, name, size_t(length));
    sym_state.publics_used += entry;
    sym_state.publics_count++;
}

bool name_orders_first(const Symbol* a, const Symbol* b) {
    return sym_compare_names(a->name, b->name) < 0;
}

// The names of the editor's built-in commands are reserved (the internal-only ones while an
// internal source is compiled).
bool is_command_name(const char* name) {
    return builtin_lookup(BUILTIN_COMMANDS, name, file_state.internal_mode) != BUILTIN_NOT_FOUND;
}

// A chain identifier (below -1) in an address: the references waiting for the definition.
bool has_reference_chain(const Symbol* sym) { return sym->address < SYM_NO_ADDRESS; }

}  // namespace

// ---- Start-up ----

void sym_init() {
    release_scope_symbols(&sym_state.local);
    mem_release(long(sym_state.local.capacity) * long(sizeof(SymSlot)), sym_state.local.slots);
    sym_state.local = Scope{};
    release_scope_symbols(&sym_state.global);
    arena_release(&sym_state.global_records);
    arena_release(&sym_state.local_records);
    list_release(&sym_state.publics_declared);
    list_release(&sym_state.keydefs_declared);
    sym_state.reference_marking = true;
    sym_state.forward_declaration = false;
    sym_state.public_declaration = false;
    for (Symbol*& e : sym_state.entry) e = nullptr;
    sym_state.ui_macro = nullptr;
    // Only the bytes in use are ever read (each entry is cleared as it is added), and the
    // key data area is filled when its first table is written: a run touches neither
    // area before it needs it.
    sym_state.publics_used = PUBLICS_HEADER_SIZE;
    sym_state.publics_count = 0;
    write_publics_header();
    sym_state.key_data_length = 0;
    sym_state.prompt_keys = SYM_NO_ADDRESS;
    sym_state.qualified[0] = '\0';
}

void sym_init_predefined() {
    for (const PredefinedConstant& p : predefined_constants) {
        Symbol* sym = insert_checked(&sym_state.global, p.name, 0, 0, 0, 0).sym;
        sym->kind = KIND_VARIABLE;
        sym->type = p.type;
        sym->value = p.value;
        sym->flags = SYM_CONSTANT | SYM_REFERENCED | SYM_INITIALIZED | SYM_DEFINED;
        if (std::strcmp(p.name, "_UI_MACRO_") == 0) sym_state.ui_macro = sym;
    }
    for (int i = 0; i < ENTRY_COUNT; i++) {
        const EntryPointName& e = entry_point_names[i];
        Symbol* sym = insert_checked(&sym_state.global, e.name, SYM_CREATE_GLOBAL, 0, 0, 0).sym;
        sym->kind = e.kind;
        sym->type = e.type;
        sym->flags = SYM_CONSTANT;
        sym_state.entry[i] = sym;
    }
}

void sym_set_ui_macro(int32_t value) {
    if (sym_state.ui_macro) sym_state.ui_macro->value = value;
}

// ---- Names ----

uint32_t sym_hash_name(const char* name) { return fold_hash(name, std::strlen(name)); }

int sym_compare_names(const char* a, const char* b) {
    for (;; a++, b++) {
        int ca = upper(static_cast<unsigned char>(*a));
        int cb = upper(static_cast<unsigned char>(*b));
        if (ca != cb) return ca - cb;  // a prefix orders first: its NUL is the smaller byte
        if (ca == 0) return 0;
    }
}

const char* sym_qualified_name(const Symbol* sym) {
    // Collect the chain from the outermost record down to the symbol.
    const Symbol* chain[8];
    int depth = 0;
    // The chain runs from the symbol outwards, so for a member chain[0] is the member and chain[1]
    // its record. Reading it backwards below gives "record.member". Beyond eight levels the
    // outermost names are dropped.
    for (const Symbol* s = sym; s && depth < 8; s = s->parent) chain[depth++] = s;
    size_t used = 0;
    for (int i = depth - 1; i >= 0; i--) {
        // One byte stays reserved for the NUL, and a name that exceeds the remaining room is cut
        // off.
        size_t room = sizeof sym_state.qualified - 1 - used;
        size_t length = std::strlen(chain[i]->name);
        if (length > room) length = room;
        std::memcpy(sym_state.qualified + used, chain[i]->name, length);
        used += length;
        if (i > 0 && used < sizeof sym_state.qualified - 1) sym_state.qualified[used++] = '.';
    }
    sym_state.qualified[used] = '\0';
    return sym_state.qualified;
}

// ---- Declaration ----

SymInsert sym_insert(Scope* scope, const char* name, int creation_flags, int file, int line,
                     int column) {
    if (is_command_name(name)) diag_reserved_keyword(column, line, file, name);
    return insert_checked(scope, name, creation_flags, file, line, column);
}

// Goes round the reserved-name check, so a member may be named like a command. Members take over
// the storage class of their record.
Symbol* sym_insert_member(Symbol* record, const char* name, int file, int line, int column) {
    if (!record->members) record->members = static_cast<Scope*>(mem_allocate(long(sizeof(Scope))));
    Symbol* sym = insert_checked(record->members, name, record->is_global ? SYM_CREATE_GLOBAL : 0,
                                 file, line, column).sym;
    sym->parent = record;
    return sym;
}

// A keyword stands where a name is declared.
static void check_declared_name() {
    if (cur_token.code != TOK_IDENT)
        diag_reserved_keyword(cur_token.column, cur_token.line, cur_token.file, cur_token.text);
}

// A token that is no identifier is reported, and its text is then entered like a name.
Symbol* sym_declare(bool global) {
    check_declared_name();
    Scope* scope = global ? &sym_state.global : &sym_state.local;
    return sym_insert(scope, cur_token.text, global ? SYM_CREATE_GLOBAL : 0, cur_token.file,
                      cur_token.line, cur_token.column).sym;
}

SymInsert sym_declare_block(int32_t type, int32_t kind) {
    check_declared_name();
    SymInsert r = sym_insert(&sym_state.global, cur_token.text,
                             SYM_CREATE_GLOBAL | SYM_CREATE_EXISTING_OK, cur_token.file,
                             cur_token.line, cur_token.column);
    Symbol* sym = r.sym;
    if (r.existed) {
        if (sym->kind != kind || sym->type != type)
            diag_redeclaration(cur_token.column, cur_token.line, cur_token.file, cur_token.text);
        if (!sym_state.forward_declaration) {
            if (sym->flags & (SYM_INITIALIZED | SYM_DEFINED))
                diag_duplicate_identifier(cur_token.column, cur_token.line, cur_token.file,
                                          cur_token.text);
            if (has_reference_chain(sym)) sym_hooks.resolve_definition(sym->address);
            sym->decl_file = cur_token.file;
            sym->decl_line = cur_token.line;
            sym->decl_column = cur_token.column;
        }
    } else {
        sym->kind = kind;
        sym->type = type;
        sym->flags = 0;
        if (sym_state.public_declaration) sym_mark_public(sym);
        // Only a new block becomes a key definition: the end of the compilation looks at
        // this list instead of at every global.
        if (kind == KIND_KEYDEF) list_add(&sym_state.keydefs_declared, sym);
    }
    lex_next_token();
    return r;
}

void sym_mark_public(Symbol* sym) {
    if (!(sym->flags & SYM_PUBLIC)) list_add(&sym_state.publics_declared, sym);
    sym->flags |= SYM_PUBLIC;
}

// ---- Lookup ----

Symbol* sym_find_in(const Scope* scope, const char* name) {
    return mark_found(find_in_scope(scope, name_key(name)));
}

Symbol* sym_find(const char* name) {
    NameKey key = name_key(name);
    Symbol* sym = find_in_scope(&sym_state.local, key);
    if (!sym) sym = find_in_scope(&sym_state.global, key);
    return mark_found(sym);
}

Symbol* sym_current_of(Symbol* sym, bool member_access) {
    if (!sym || sym->type != TYPE_REGISTER || !member_access) return sym;
    sym->flags |= SYM_REFERENCED | SYM_DEFINED;
    lex_next_token();
    expect_token(TOK_DOT);
    return sym_find_in(sym->members, cur_token.text);
}

Symbol* sym_variable_of(Symbol* found) {
    Symbol* sym = sym_current_of(found, true);
    if (!sym || sym->kind != KIND_VARIABLE)
        diag_msg_at_token(MSG_VARIABLE_NOT_FOUND, cur_token.text);
    return sym;
}

Symbol* sym_assignable_of(Symbol* found) {
    Symbol* sym = sym_variable_of(found);
    if (sym && (sym->flags & SYM_CONSTANT)) diag_msg_at_token(MSG_CONSTANT_IDENTIFIER_NOT_ALLOWED);
    return sym;
}

Symbol* sym_find_current(bool member_access) { return sym_current_of(sym_find(cur_token.text), member_access); }
Symbol* sym_find_variable() { return sym_variable_of(sym_find(cur_token.text)); }
Symbol* sym_find_assignable() { return sym_assignable_of(sym_find(cur_token.text)); }

// Gives null without a message, which lets callers try one class and then another. For a dotted
// name the tokens before the member are already consumed by then, even when the result is null.
Symbol* sym_match_variable(int32_t type_class) {
    if (cur_token.code != TOK_IDENT) return nullptr;
    Symbol* sym = sym_find_current(true);
    if (!sym || sym->kind != KIND_VARIABLE || (sym->flags & SYM_CONSTANT)) return nullptr;
    // Only the class bits count: integer 18 and boolean 17 both reduce to 0x10 and match each
    // other, while string 40 reduces to 0x20.
    if ((sym->type & TYPE_CLASS_MASK) != (type_class & TYPE_CLASS_MASK)) return nullptr;
    return sym;
}

static Symbol* expect_variable(int32_t type, const char* what) {
    Symbol* sym = sym_match_variable(type);
    if (!sym) {
        diag_expected(what);
        return nullptr;
    }
    lex_next_token();
    return sym;
}

Symbol* sym_expect_string_variable() { return expect_variable(TYPE_STRING, "String variable"); }
Symbol* sym_expect_integer_variable() { return expect_variable(TYPE_INTEGER, "Integer variable"); }

Symbol* sym_expect_typed(const char* what, int kind) {
    Symbol* sym = sym_find(cur_token.text);
    if (!sym || sym->kind != kind) diag_msg_at_token(MSG_TYPE_EXPECTED, what);
    return sym;
}

// Both limits are inclusive, and high comes before low in the parameters. With default 1, high 10
// and low 0, a value of 10 is returned as is, while 12 is reported and gives 1.
int32_t sym_check_range(int32_t default_value, int32_t high, int32_t low, int32_t value) {
    if (value >= low && value <= high) return value;
    diag_msg_at_token(MSG_OUT_OF_RANGE);
    return default_value;
}

// ---- Switches ----

void sym_set_reference_marking(bool on) { sym_state.reference_marking = on; }
// Stays in force until switched off. Meanwhile sym_declare_block takes a known name as a repeated
// announcement, and check_usage skips the findings of the symbols themselves.
void sym_set_forward_declaration(bool on) { sym_state.forward_declaration = on; }
// Read by sym_declare_block when it creates a symbol; for a name that already exists the switch
// has no effect.
void sym_set_public_declaration(bool on) { sym_state.public_declaration = on; }

// ---- End of a scope, end of the compilation ----

// With -v, every variable of an ended scope gets its debugger record; a register record
// stands for its members.
static void record_for_debugger(const Symbol* sym, int32_t procedure) {
    if (!opt_state.debug_info || (sym->flags & SYM_CONSTANT)) return;
    if (sym->type == TYPE_REGISTER) {
        if (sym->members)
            for (const Symbol* m = sym->members->first; m; m = m->next)
                record_for_debugger(m, procedure);
        return;
    }
    if (sym->kind == KIND_VARIABLE) sym_hooks.debug_variable(sym, procedure);
}

void sym_end_scope(bool global) {
    Scope* scope = global ? &sym_state.global : &sym_state.local;
    int32_t procedure = global ? 0 : sym_hooks.debug_procedure();
    for (Symbol* sym = scope->first; sym; sym = sym->next) {
        if ((sym->flags & SYM_CONSTANT) && !global && sym->type == TYPE_STRING && sym->size > 0 &&
            sym->text) {
            mem_release(sym->size + 1, sym->text);
            sym->text = nullptr;
        }
        check_usage(sym);
        record_for_debugger(sym, procedure);
    }
    if (global) {
        write_publics_header();
        sym_hooks.map_set_total(KIND_PUBLICS, sym_state.publics_used);
        sym_hooks.debug_close_variables();
    } else {
        release_scope_symbols(scope);
    }
}

void sym_build_publics(bool main_entry) {
    if (opt_state.c_source) return;
    if (main_entry) {
        int32_t address = sym_state.entry[ENTRY_MAIN] ? sym_state.entry[ENTRY_MAIN]->address : -1;
        add_public(MAIN_PUBLIC_NAME, address < 0 ? PUBLIC_NO_ADDRESS : uint16_t(address),
                   PUBLIC_KIND_MAIN);
    }
    // In name order, as a walk of the scope sorted by name would give them.
    SymList& list = sym_state.publics_declared;
    std::sort(list.items, list.items + list.count, name_orders_first);
    for (int32_t i = 0; i < list.count; i++) {
        const Symbol* sym = list.items[i];
        if ((sym->flags & SYM_PUBLIC) && sym != sym_state.entry[ENTRY_MAIN])
            add_public(sym->name, uint16_t(sym->address),
                       sym->flags & SYM_PROTECTED ? PUBLIC_KIND_PROTECTED : PUBLIC_KIND_PUBLIC);
    }
    write_publics_header();
}

// Address 0 is a valid offset and is passed on. A chain identifier such as -7 is turned into -1,
// so callers have a single value to test for.
SymEntryPoints sym_entry_points() {
    int32_t a[ENTRY_COUNT];
    for (int i = 0; i < ENTRY_COUNT; i++) {
        const Symbol* sym = sym_state.entry[i];
        // A negative address other than -1 is a chain of references to a body never
        // compiled: the entry point does not exist.
        a[i] = sym && sym->address >= 0 ? sym->address : SYM_NO_ADDRESS;
    }
    return {a[ENTRY_MAIN], a[ENTRY_WHEN_LOADED], a[ENTRY_WHEN_PURGED], a[ENTRY_MAIN_MENU]};
}
