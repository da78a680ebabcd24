// The macro debugger information (-v): the list of source files, the code-offset-to-line
// table, the variable records gathered as scopes end, and the block that follows the code
// image in the compiled file. The file module, the lexer, the statement and procedure
// compilers, the fixups and the symbol table feed it, all from layers below, through their
// hooks (drv_connect_hooks); the writer of the compiled file calls dbg_write.
#pragma once

#include <cstdint>
#include <vector>

#include "base/file.h"

struct Symbol;

constexpr int DBG_HEADER_SIZE = 50;        // signature with kind 4, then zeros
constexpr int DBG_VARIABLE_NAME_MAX = 64;  // characters of a variable record's name
constexpr int DBG_RECORD_MAX = 255;        // a record's length is stored in one byte
constexpr int32_t DBG_CLOSING_PROCEDURE = -1;  // procedure number of the closing record
constexpr int32_t DBG_NO_FILE = 0;         // the current file number before any source

// One source file opened, numbered from 1 in opening order.
struct DbgFile {
    char name[FILE_NAME_SIZE];  // completed and found on disk
    uint16_t date, time;        // last write, DOS format, local time
    int32_t previous;           // number of the file current when this one was opened
};

// A statement's code offset and where it stands in the source.
struct DbgLine {
    int32_t file;    // file number (1-based)
    int32_t line;
    int32_t offset;  // code offset
};

// One variable, recorded when its scope ended.
struct DbgVariable {
    int32_t file;       // file number of the declaration
    int32_t procedure;  // procedure number; 0 for a global; -1 for the closing record
    int32_t type;       // the type word
    int32_t address;    // code offset (global) or frame offset (local)
    int32_t size;       // the `size` field (string capacity)
    char name[DBG_VARIABLE_NAME_MAX + 1];  // qualified name
};

struct DbgState {
    std::vector<DbgFile> files;
    int32_t current_file;        // number of the file being read; DBG_NO_FILE before any
    std::vector<DbgLine> lines;  // in source order
    std::vector<DbgVariable> variables;  // in the order their scopes ended
    int32_t global_count;        // variables declared in context 0
    int32_t local_count;         // locals and parameters declared in procedures
};
extern DbgState dbg_state;

void dbg_init();

// The file list: a source opened (it becomes current), and the end of an included source
// (the including file is current again).
void dbg_file_open(uint16_t date, uint16_t time, const char* name);
void dbg_file_close();

// A line entry for code at offset, in the current token's file.
void dbg_line(int32_t offset, int32_t line);
// Adds delta to every line entry whose offset is greater than position (code moved).
void dbg_shift_lines(int32_t delta, int32_t position);
// Drops the line entries of code discarded after offset.
void dbg_discard_lines(int32_t offset);

// Counts a declared variable: in context 0 as a global, in a procedure as a local.
void dbg_count_variable();
// Counts a procedure's parameters with its locals.
void dbg_count_parameters(int32_t count);
// The procedure number the variables of the local scope belong to: the current body's.
int32_t dbg_current_procedure();
// Appends a symbol's variable record (nothing while a forward declaration or a binary block
// is compiled); procedure 0 for a global.
void dbg_variable(const Symbol* sym, int32_t procedure);
// The closing record after the globals' records, at the end of the compilation.
void dbg_close_variables();

// The whole block as it is written after the code image.
std::vector<uint8_t> dbg_block();
// Writes the block to an output's slot; false when it was not written whole (reported).
bool dbg_write(int slot);
// With -a in an internal source: the debugger file, the block alone in a ".mac" file.
void dbg_write_file();
