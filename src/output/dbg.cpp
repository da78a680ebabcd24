// The macro debugger information: the source-file list kept as sources open and close, the
// line table that follows the code as it is rewound, shortened and moved, the variable
// records of ended scopes, and the block writer. Every record of the block is a text of
// fixed-width hexadecimal fields (the formatter's "%4x" forms) behind a one-byte length.
#include "output/dbg.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "base/diag.h"
#include "base/opt.h"
#include "codegen/code.h"
#include "codegen/decl.h"
#include "codegen/proc.h"
#include "front/lex.h"
#include "sections/cfgarea.h"
#include "symbols/sym.h"

DbgState dbg_state;

void dbg_init() {
    dbg_state.files.clear();
    dbg_state.current_file = DBG_NO_FILE;
    dbg_state.lines.clear();
    dbg_state.variables.clear();
    dbg_state.global_count = 0;
    dbg_state.local_count = 0;
}

// ---- The file list ----

// Only the debugger information (-v) shows the list, and the file numbers it gives the
// tokens: without -v no list is kept.
void dbg_file_open(uint16_t date, uint16_t time, const char* name) {
    if (!opt_state.debug_info) return;
    DbgFile entry{};
    std::strncpy(entry.name, name, sizeof entry.name - 1);
    entry.date = date;
    entry.time = time;
    entry.previous = dbg_state.current_file;
    dbg_state.files.push_back(entry);
    dbg_state.current_file = int32_t(dbg_state.files.size());
}

// The main source was opened with no file before it: stepping back from it stays on it.
void dbg_file_close() {
    int32_t current = dbg_state.current_file;
    if (current < 1 || current > int32_t(dbg_state.files.size())) return;
    int32_t previous = dbg_state.files[size_t(current - 1)].previous;
    dbg_state.current_file = previous != DBG_NO_FILE ? previous : 1;
}

// ---- The line table ----

void dbg_line(int32_t offset, int32_t line) {
    if (!opt_state.debug_info) return;
    dbg_state.lines.push_back({cur_token.file_record, line, offset});
}

void dbg_shift_lines(int32_t delta, int32_t position) {
    for (DbgLine& entry : dbg_state.lines)
        if (entry.offset > position) entry.offset += delta;
}

// An entry at the rewind point stays: it is the statement whose code is rewritten there.
void dbg_discard_lines(int32_t offset) {
    auto& lines = dbg_state.lines;
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [offset](const DbgLine& entry) { return entry.offset > offset; }),
                lines.end());
}

// ---- Variables ----

void dbg_count_variable() {
    if (code_state.context == CTX_TOP_LEVEL) dbg_state.global_count++;
    else if (code_state.context == CTX_PROC) dbg_state.local_count++;
}

void dbg_count_parameters(int32_t count) { dbg_state.local_count += count; }

int32_t dbg_current_procedure() { return proc_state.debug_number; }

void dbg_variable(const Symbol* sym, int32_t procedure) {
    if (!opt_state.debug_info) return;
    if (sym_state.forward_declaration || decl_state.binary_mode) return;
    DbgVariable record{};
    record.file = sym->file_record;
    record.procedure = procedure;
    record.type = sym->type;
    record.address = sym->address;
    record.size = sym->size;
    std::strncpy(record.name, sym_qualified_name(sym), DBG_VARIABLE_NAME_MAX);
    dbg_state.variables.push_back(record);
}

void dbg_close_variables() {
    if (!opt_state.debug_info) return;
    DbgVariable closing{};
    closing.file = 1;
    closing.procedure = DBG_CLOSING_PROCEDURE;
    dbg_state.variables.push_back(closing);
}

// ---- The block ----

// One record: the low 8 bits of the text's length, then the text. Every caller keeps its
// text within DBG_RECORD_MAX, so the length byte is the whole length.
static void put_record(std::vector<uint8_t>* block, const char* text) {
    size_t length = std::strlen(text);
    assert(length <= size_t(DBG_RECORD_MAX));
    if (length > size_t(DBG_RECORD_MAX)) length = DBG_RECORD_MAX;
    block->push_back(uint8_t(length));
    block->insert(block->end(), text, text + length);
}

// The variables recorded before the closing record.
static size_t open_variable_count() {
    size_t n = 0;
    while (n < dbg_state.variables.size() &&
           dbg_state.variables[n].procedure != DBG_CLOSING_PROCEDURE)
        n++;
    return n;
}

static int32_t variables_of(int32_t procedure) {
    int32_t count = 0;
    for (size_t i = 0, n = open_variable_count(); i < n; i++)
        if (dbg_state.variables[i].procedure == procedure) count++;
    return count;
}

// The compiled procedure that carries a number: the first in declaration order that was
// defined and is not a binary or dll routine (those share the number of the next body).
static const Symbol* procedure_numbered(int32_t number) {
    for (const Symbol* sym = sym_state.global.first; sym; sym = sym->next)
        if (sym->kind == KIND_PROC && sym->debug_index == number && sym->address >= 0 &&
            !(sym->flags & SYM_EXTERNAL))
            return sym;
    return nullptr;
}

static void put_counts(std::vector<uint8_t>* block) {
    put_record(block, format_message("%4x%4x%4x%4x%4x", proc_state.debug_number - 1,
                                     dbg_state.local_count, dbg_state.global_count,
                                     int32_t(dbg_state.lines.size()),
                                     int32_t(dbg_state.files.size())));
}

// A name too long for its record keeps its tail: the file's own name.
static void put_files(std::vector<uint8_t>* block) {
    constexpr size_t fixed = 12;  // "%4x%4lx%4lx"
    int32_t number = 1;
    for (const DbgFile& f : dbg_state.files) {
        const char* name = f.name;
        size_t length = std::strlen(name);
        if (length > DBG_RECORD_MAX - fixed) name += length - (DBG_RECORD_MAX - fixed);
        put_record(block, format_message("%4x%4lx%4lx%fs", number++, int32_t(f.date),
                                         int32_t(f.time), name));
    }
}

static void put_procedures(std::vector<uint8_t>* block) {
    int32_t first = 0;
    for (int32_t number = 1; number < proc_state.debug_number; number++) {
        const Symbol* proc = procedure_numbered(number);
        if (!proc) continue;
        int32_t count = variables_of(number);
        put_record(block, format_message("%2x%4x%4x%4x%4x%4x%4x%4x%fs", proc->file_record, number,
                                         proc->address, proc->code_end, count, first, proc->type,
                                         proc->kind, proc->name));
        first += count;
    }
}

static void put_variables_of(std::vector<uint8_t>* block, int32_t procedure) {
    for (size_t i = 0, n = open_variable_count(); i < n; i++) {
        const DbgVariable& v = dbg_state.variables[i];
        if (v.procedure != procedure) continue;
        put_record(block, format_message("%2x%8x%4x%4x%fs", v.file, v.address, v.type, v.size,
                                         v.name));
    }
}

// The procedures' variables in procedure order, each procedure's in recording order, then
// the globals'; the same procedures as the procedure records, so the first-record indexes
// there count these records.
static void put_variables(std::vector<uint8_t>* block) {
    for (int32_t number = 1; number < proc_state.debug_number; number++)
        if (procedure_numbered(number)) put_variables_of(block, number);
    put_variables_of(block, 0);
}

static void put_lines(std::vector<uint8_t>* block) {
    for (const DbgLine& entry : dbg_state.lines)
        put_record(block, format_message("%2x%4x%4x", entry.file, entry.offset, entry.line));
}

std::vector<uint8_t> dbg_block() {
    std::vector<uint8_t> block(DBG_HEADER_SIZE, 0);
    std::memcpy(block.data(), cfgarea_state.area, SIGNATURE_SIZE);
    block[SIGNATURE_VERSION_AT] = uint8_t(SIGNATURE_VERSION & 0xFF);
    block[SIGNATURE_VERSION_AT + 1] = uint8_t(SIGNATURE_VERSION >> 8);
    block[SIGNATURE_KIND_AT] = KIND_DEBUG_INFO;
    put_counts(&block);
    put_files(&block);
    put_procedures(&block);
    put_variables(&block);
    put_lines(&block);
    return block;
}

bool dbg_write(int slot) {
    std::vector<uint8_t> block = dbg_block();
    return file_write_block(long(block.size()), block.data(), slot);
}

// The compiled-macro output named as without -a (".mac"), holding the block alone. Like
// every output it is written only for a compilation without errors.
void dbg_write_file() {
    if (diag_state.error_count > 0) return;
    int slot = file_open_macro_output();
    if (slot != FILE_NO_SLOT && dbg_write(slot)) file_mark_complete(slot);
}
