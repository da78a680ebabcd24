// The built-in macro C source and header. Both texts are built in memory, member by
// member, and each file is written with one block write; lines end in CR LF.
#include "output/csrc.h"

#include <algorithm>
#include <cstdio>

#include "base/con.h"
#include "base/diag.h"
#include "base/file.h"
#include "codegen/code.h"
#include "output/out.h"
#include "symbols/sym.h"

CsrcState csrc_state;

void csrc_init() {
    csrc_state.source.clear();
    csrc_state.header.clear();
    csrc_state.line.clear();
    csrc_state.line_bytes = 0;
}

// ---- Gathering the members ----

static void sort_by_start(std::vector<CsrcMember>& members) {
    std::stable_sort(members.begin(), members.end(),
                     [](const CsrcMember& a, const CsrcMember& b) { return a.start < b.start; });
}

CsrcInput csrc_gather_input() {
    CsrcInput in;
    in.code = code_state.code_buf;
    in.code_length = code_state.code_pos;
    OutParts parts = out_gather_parts();
    out_layout_blocks(parts, true);
    in.key_data = parts.key_data;
    in.key_length = out_state.blocks[BLOCK_KEY_DATA].size;
    for (const Symbol* sym = sym_state.global.first; sym; sym = sym->next) {
        if ((sym->flags & SYM_PUBLIC) && sym->address >= 0 && sym->address <= in.code_length)
            in.code_members.push_back({sym->name, sym->address});
        if (sym->kind == KIND_KEYDEF && sym->address >= 0 && sym->address <= in.key_length)
            in.key_members.push_back({sym->name, sym->address});
    }
    sort_by_start(in.code_members);
    sort_by_start(in.key_members);
    return in;
}

// ---- Byte lines ----
//
// Each byte is "0x" and two hexadecimal digits, after two blanks at the start of a line and
// after ", " elsewhere. A line of 12 bytes is written with ", " after its last byte; so is
// every full line of the key data. In the code, the image's very last byte ends its line
// without the ", ". A partly filled line at a member's end is written as it is.

static void put_byte(uint8_t b) {
    char text[8];
    snprintf(text, sizeof text, "%s0x%02x", csrc_state.line_bytes ? ", " : "  ", b);
    csrc_state.line += text;
    csrc_state.line_bytes++;
}

static void end_line(bool separator) {
    csrc_state.source += csrc_state.line;
    if (separator) csrc_state.source += ", ";
    csrc_state.source += "\r\n";
    csrc_state.line.clear();
    csrc_state.line_bytes = 0;
}

static void end_partial_line() {
    if (csrc_state.line_bytes > 0) end_line(false);
}

// One member: its size in the header, its bytes in the source.
static void write_member(const uint8_t* bytes, int32_t start, int32_t end, int32_t last_of_image) {
    csrc_state.header += format_message("[%ld];\r\n", end - start);
    csrc_state.source += "{\r\n";
    for (int32_t i = start; i < end; i++) {
        put_byte(bytes[i]);
        if (i == last_of_image)
            end_line(false);
        else if (csrc_state.line_bytes == CSRC_BYTES_PER_LINE)
            end_line(true);
    }
    end_partial_line();
    csrc_state.source += "},\r\n";
}

// The base member and one member per entry, each up to the next one's start.
static void write_members(const char* base_name, const uint8_t* bytes, int32_t length,
                          const std::vector<CsrcMember>& members, int32_t last_of_image) {
    csrc_state.header += "    unsigned char ";
    csrc_state.header += base_name;
    int32_t start = 0;
    for (const CsrcMember& m : members) {
        write_member(bytes, start, m.start, last_of_image);
        csrc_state.header += "    unsigned char ";
        csrc_state.header += m.name;
        start = m.start;
    }
    write_member(bytes, start, length, last_of_image);
}

void csrc_compose(const CsrcInput& in) {
    csrc_init();
    csrc_state.source += "#include \"../local.h\"\r\n";
    csrc_state.source += "#include \"bind.h\"\r\n\r\nBindStuff bind_stuff = {\r\n";
    csrc_state.header += "typedef struct {\r\n";
    write_members("BuiltInMacroBase", in.code, in.code_length, in.code_members, in.code_length - 1);
    constexpr int32_t NO_LAST_BYTE = -1;  // full key data lines always end in ", "
    write_members("KeyDefBase", in.key_data, in.key_length, in.key_members, NO_LAST_BYTE);
    csrc_state.source += "};\r\n";
    csrc_state.header += "} BindStuff;\r\n\r\nextern BindStuff bind_stuff;\r\n";
}

// ---- The files ----

void csrc_write() {
    if (diag_state.error_count > 0) return;
    csrc_compose(csrc_gather_input());
    con_put_line(format_message("Writing output to file '%s'", file_state.output_name));
    int source = file_create(FILE_MODE_WRITE, file_state.output_name);
    if (source == FILE_NO_SLOT) return;
    file_mark_incomplete(source);   // neither file is kept unless both are written
    int header = file_create(FILE_MODE_WRITE, file_state.header_name);
    if (header == FILE_NO_SLOT) return;
    file_mark_incomplete(header);
    if (!file_write_block(long(csrc_state.source.size()), csrc_state.source.data(), source)) return;
    if (!file_write_block(long(csrc_state.header.size()), csrc_state.header.data(), header)) return;
    file_mark_complete(source);
    file_mark_complete(header);
    file_close(source);
    file_close(header);
}
