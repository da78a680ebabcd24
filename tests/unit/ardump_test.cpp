// The inspector: its listing of files the writer builds, its disassembly, and its
// refusal of truncated and corrupted files (every prefix, every byte changed), both
// through the reader library and through the ardump program itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler_setup.h"
#include "output/out.h"
#include "program_run.h"
#include "reader/listing.h"
#include "reader/reader.h"
#include "sections/cfgarea.h"
#include "sections/key.h"
#include "symbols/builtin.h"

namespace {

using ByteVec = std::vector<uint8_t>;

// Writes the low byte first and drops bits above 16, so 0x1070 becomes 70 10. The builders below
// use it for their sizes, counts, addresses and key codes, without a range check.
void put16(ByteVec& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, giving little-endian order over all four bytes: 0x8000000F is stored as
// 0F 00 00 80.
void put32(ByteVec& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Each entry is a two-byte length followed by its characters with no terminator, so "second" takes
// 8 bytes. Entries follow one another without padding, and the list carries no count of its own.
ByteVec entry_list(const std::vector<std::string>& entries) {
    ByteVec list;
    for (const std::string& e : entries) {
        put16(list, static_cast<uint32_t>(e.size()));
        list.insert(list.end(), e.begin(), e.end());
    }
    return list;
}

// A publics area from (name, address, kind) in the order given.
struct Public {
    // Its length is stored in a single byte, so a name must stay within 255 characters.
    std::string name;
    // Offset within the code image, counted from the image's first byte and not from the start of
    // the file.
    uint16_t address;
    // As the listing tests show, 0 is listed as public, 1 as the main entry and 2 as protected.
    uint8_t kind;
};
// An entry takes 14 bytes plus its name, after a 4-byte header. For "++main++" alone that is 4 +
// 14 + 8 = 26, the publics size in the expected listings. With no entries the header still
// remains, so an empty area is 4 bytes.
ByteVec publics_area(const std::vector<Public>& entries) {
    ByteVec p(4, 0);
    for (const Public& e : entries) {
        // The size field leaves out its own two bytes: address 2, kind 1, zeros 8 and name length
        // 1 make the 12, and the name is added to that.
        put16(p, static_cast<uint32_t>(e.name.size() + 12));
        put16(p, e.address);
        p.push_back(e.kind);
        p.insert(p.end(), 8, 0);
        p.push_back(static_cast<uint8_t>(e.name.size()));
        p.insert(p.end(), e.name.begin(), e.name.end());
    }
    // The header can be filled in only now that the total is known. That total covers the header
    // too. The entry count gets one byte, and the fourth header byte stays 0.
    p[0] = static_cast<uint8_t>(p.size());
    p[1] = static_cast<uint8_t>(p.size() >> 8);
    p[2] = static_cast<uint8_t>(entries.size());
    return p;
}

// Two key tables: the top-level one with F1, and Ctrl k followed by b; an empty key definition.
ByteVec rich_key_data() {
    ByteVec first, second;
    first.push_back(0);  // no prompt
    put16(first, 2);
    put16(first, 0x1070);
    put16(first, 0x026B);
    put32(first, 12);  // F1: command 12
    // The 4 allows for the link itself, which is not in the buffer yet. Here 11 bytes are present,
    // so the offset is 15. The first list starts 6 bytes into the area, which puts the second keys
    // at 21, the 0x0015 of the listing.
    size_t second_at = first.size() + 4;  // relative to the list of first keys
    // The top bit marks the value as a link to a further key list instead of a command or a code
    // address.
    put32(first, 0x80000000u | static_cast<uint32_t>(second_at));
    // The prompt's length counts its closing zero: 02, 'K' and 0 make 3. The listing shows the
    // text without that zero.
    second.push_back(3);
    second.insert(second.end(), {0x02, 'K', 0});
    put16(second, 1);
    put16(second, 0x0062);
    // Code addresses are stored with 0x100 added, which sets them apart from plain command numbers
    // such as the 12 above. Moving the body in kRichCode means changing 0x1B here as well as the
    // address of Pub.
    put32(second, 0x100 + 0x1B);  // Ctrl K b: the body at 0x1b
    ByteVec area;
    put16(area, 2);
    // A table's size includes its own 4-byte head: 4 + 15 + 12 = 31. With the 2-byte table count
    // in front, the next table therefore begins at 33, or 0x21.
    put16(area, static_cast<uint32_t>(4 + first.size() + second.size()));
    put16(area, 0);
    area.insert(area.end(), first.begin(), first.end());
    area.insert(area.end(), second.begin(), second.end());
    // The high bit marks a key definition and the low bits still hold the size, 8 bytes: this
    // word, the next one and four zeros. The whole area comes to 2 + 31 + 8 = 41 bytes.
    put16(area, 0x8000 | 8);  // the key definition's empty table
    put16(area, 0);
    area.insert(area.end(), 4, 0);
    return area;
}

// Code and data interleaved: a global, Main with a forward jump, a string literal, an
// extended command and a call, the called procedure looping back, two unreached bytes,
// and a public body bound to a key.
const ByteVec kRichCode = {
    0x2a, 0x00, 0x00, 0x00,        // 0000 a global integer
    0xa5,                          // 0004 LDONE
    0xd0, 0x03, 0x00,              // 0005 JF -> 0009
    0x97,                          // 0008 RET
    0xba, 0x02, 0x00, 'h', 'i',    // 0009 LDLITSTR "hi"
    0xfa, 0x00,                    // 000e CMDEXT3 0: command 768
    0x99, 0x14, 0x00,              // 0010 CALL 0014
    0x97,                          // 0013 RET
    0xa7, 0x00, 0x80,              // 0014 LDLITINT -32768
    0xd1, 0xfc,                    // 0017 JMPS -> 0014
    0xff, 0xee,                    // 0019 not reached
    0xab, 0xfc,                    // 001b LDLOCINTB -4
    0xa8, 0x78, 0x56, 0x34, 0x12,  // 001d LDLITLONG
    0x24,                          // 0022 command 36, BackSpace
    0x97,                          // 0023 RET
    0xf5,                          // 0024 never an instruction
};

// Owns the bytes that build_file lends to the writer by pointer, so it has to outlive that call.
// Parts left empty are passed with length 0.
struct Built {
    ByteVec key_data, publics, code, raw_lines;
    // The first raw line is held apart from the others as bare text. Unlike the entries of
    // raw_lines it has no length in front.
    std::string first_raw;
};

// The compiled file the writer makes of these parts.
ByteVec build_file(const Built& b, int32_t main_address, bool config = false) {
    // The writer works on global state, so both modules are set up afresh for each build. Without
    // this, settings or pieces from an earlier test could reach the new file.
    cfgarea_init();
    out_init();
    OutParts parts{};
    parts.entry_points[0] = main_address;
    // Just Main gets an address. The other three entry points are listed as "none".
    parts.entry_points[1] = parts.entry_points[2] = parts.entry_points[3] = NO_ADDRESS;
    parts.key_data = b.key_data.data();
    parts.key_data_length = static_cast<int>(b.key_data.size());
    parts.publics = b.publics.data();
    parts.publics_length = static_cast<int>(b.publics.size());
    parts.code = b.code.data();
    parts.code_length = static_cast<int>(b.code.size());
    parts.first_raw_line = reinterpret_cast<const uint8_t*>(b.first_raw.data());
    parts.first_raw_length = static_cast<int>(b.first_raw.size());
    parts.raw_lines = b.raw_lines.data();
    parts.raw_lines_length = static_cast<int>(b.raw_lines.size());
    parts.key_assignments_offset = parts.prompt_keys_offset = NO_ADDRESS;
    parts.config_compiled = config;
    out_prepare_headers(parts);
    // A fatal gtest assertion can be used only in a function returning void, so a failure is
    // recorded here and the build carries on.
    EXPECT_TRUE(out_compose_compiled(parts));
    ByteVec file;
    // The writer leaves its result as a series of separate pieces. Joining them in order gives the
    // bytes of the file, and the copy stays valid when a later build resets out_state.
    for (int i = 0; i < out_state.piece_count; ++i)
        file.insert(file.end(), out_state.pieces[i].data,
                    out_state.pieces[i].data + out_state.pieces[i].size);
    return file;
}

// The addresses here are tied to kRichCode: Main at 4 comes after the global integer, Helper at
// 0x14 is the target of the CALL, and Pub at 0x1b is the body bound to the key. Shifting the code
// means updating them together with the key data and the expected lines.
ByteVec rich_file() {
    Built b;
    b.key_data = rich_key_data();
    b.publics = publics_area({{"++main++", 4, 1}, {"Helper", 0x14, 2}, {"Pub", 0x1b, 0}});
    b.code = kRichCode;
    b.first_raw = "first";
    b.raw_lines = entry_list({"second", "third \"quoted\""});
    return build_file(b, 4);
}

// The key data holds one empty 8-byte table, and the writer leaves it out: the listing shows key
// data of size 0. The file is then 50 bytes of header, 26 of publics and 8 of code, 84 in all.
ByteVec small_file() {
    Built b;
    b.key_data = {0x01, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    b.publics = publics_area({{"++main++", 4, 1}});
    b.code = {5, 0, 0, 0, 165, 182, 0, 151};
    return build_file(b, 4);
}

// The text listing of a file's bytes, as ardump prints it; *ok says whether the reader took it.
std::string dump(const ByteVec& file, bool* ok, std::string* error) {
    ReaderFile loaded;
    *ok = reader_load(file.data(), file.size(), &loaded);
    *error = loaded.error;
    // The listing is written even when loading failed, so the truncation and corruption tests also
    // run the listing code on whatever a refused file left in `loaded`.
    ListingOptions options = {false, false, false, "", nullptr};
    Listing listing;
    listing_write(loaded, options, &listing);
    return listing.text;
}

// The code image part of the listing of a compiled file whose code is `code`, with Main and
// the publics given.
std::string code_listing(const ByteVec& code, int32_t main_address, const std::vector<Public>& publics);

// Compares the complete text, so any change of wording or spacing shows up here. The code follows
// the publics at offset 26, which is file offset 50 + 26 = 76. Its first four bytes are listed as
// data because execution starts at 4 and does not reach them.
TEST(Ardump, ListsTheEightyFourByteFile) {
    ByteVec file = small_file();
    ASSERT_EQ(file.size(), 84u);
    bool ok;
    std::string error;
    EXPECT_EQ(dump(file, &ok, &error),
              "Signature: compiled macro file (kind 0), version 12411, 84 bytes\n"
              "Entry points:\n"
              "  Main         0x0004\n"
              "  WhenLoaded   none\n"
              "  WhenPurged   none\n"
              "  MainMenu     none\n"
              "Blocks (offsets from file offset 50):\n"
              "  key data    size     0  offset     0  file offset 50\n"
              "  publics     size    26  offset     0  file offset 50\n"
              "  code image  size     8  offset    26  file offset 76\n"
              "  raw text    size     0  (first line 0, packed lines 0)  file offset 50\n"
              "Raw text: none\n"
              "Publics: 26 bytes, 1 entry\n"
              "  ++main++                         0x0004  main entry\n"
              "Key data: none\n"
              "Code image: 8 bytes\n"
              "  0000  05 00 00 00             data  ....\n"
              "  0004:  ; Main, ++main++\n"
              "  0004  a5                      LDONE\n"
              "  0005  b6 00                   STGLBINTB 0x0000\n"
              "  0007  97                      RET\n");
    EXPECT_TRUE(ok) << error;
}

// Looks for selected lines anywhere in the listing, without checking their order. Jump operands
// count from the byte after the opcode: JF at 0x0005 with 3 goes to 6 + 3 = 9, and JMPS at 0x0017
// with fc, or -4, goes to 0x18 - 4 = 0x14. CALL holds its target directly. The extended command is
// 3 * 256 + 0 = 768.
TEST(Ardump, ListsRawLinesPublicsKeysAndCode) {
    bool ok;
    std::string error;
    std::string listing = dump(rich_file(), &ok, &error);
    ASSERT_TRUE(ok) << error << "\n" << listing;
    const char* expected_lines[] = {
        "Raw text: 33 bytes, 3 line(s)\n",
        "  1  \"first\"\n",
        "  2  \"second\"\n",
        "  3  \"third \\\"quoted\\\"\"\n",
        "Publics: 63 bytes, 3 entries\n",
        "  Helper                           0x0014  protected\n",
        "  Pub                              0x001b  public\n",
        "Key data: 41 bytes, 2 table(s)\n",
        "  table 1 at 0x0002: 31 bytes, top-level key assignments\n",
        "    0x1070 <F1>                  -> command 12 CopyToWinClip\n",
        "    0x026b <Ctrl K>              -> second keys at 0x0015\n",
        "    second keys at 0x0015:\n",
        "      prompt \"\\x02K\"\n",
        "      0x0062 <b>                   -> code 0x001b <Pub>\n",
        "  table 2 at 0x0021: 8 bytes, key definition\n",
        "    (no keys)\n",
        "  0004:  ; Main, ++main++\n",
        "  0005  d0 03 00                JF -> 0x0009\n",
        "  0009  ba 02 00 68 69          LDLITSTR \"hi\"\n",
        "  000e  fa 00                   CMDEXT3 0  ; command 768 QRYINTN\n",
        "  0010  99 14 00                CALL 0x0014 <Helper>\n",
        "  0014:  ; Helper\n",
        "  0014  a7 00 80                LDLITINT -32768\n",
        "  0017  d1 fc                   JMPS -> 0x0014\n",
        "  0019  ff ee                   data  ..\n",
        "  001b:  ; Pub, key 0x0062 <b>\n",
        "  001b  ab fc                   LDLOCINTB -4\n",
        "  001d  a8 78 56 34 12          LDLITLONG 305419896\n",
        "  0022  24                      CMD 36  ; BackSpace\n",
        "  0023  97                      RET\n",
        "  0024  f5                      data  .\n",
    };
    for (const char* line : expected_lines)
        EXPECT_NE(listing.find(line), std::string::npos) << "missing: " << line << "\n" << listing;
}

std::string code_listing(const ByteVec& code, int32_t main_address, const std::vector<Public>& publics) {
    Built b;
    b.publics = publics_area(publics);
    b.code = code;
    bool ok;
    std::string error;
    std::string listing = dump(build_file(b, main_address), &ok, &error);
    EXPECT_TRUE(ok) << error;
    // The capital letter and the colon matter: the block table has its own "code image" line in
    // lower case, further up. The result starts after the heading line and runs to the end of the
    // listing.
    size_t at = listing.find("Code image:");
    // Without a heading the whole listing is returned, so that the failed comparison in the
    // calling test shows what was printed.
    return at == std::string::npos ? listing : listing.substr(listing.find('\n', at) + 1);
}

TEST(Ardump, CodeReachedOnlyByCallsAndJumps) {
    // A procedure that is neither public nor an entry point, reached through CALL, and a
    // jump into the middle of an instruction.
    const ByteVec code = {
        0x99, 0x05, 0x00,  // 0000 CALL 0005
        0xd1, 0x01,        // 0003 JMPS -> 0005
        0xa7, 0x00, 0x01,  // 0005 LDLITINT 256
        0xd0, 0xfb, 0xff,  // 0008 JF -> 0004 (inside JMPS)
        0x97,              // 000b RET
    };
    // The backward jump lands at 9 - 5 = 4, the operand byte of the JMPS at 3. The instruction
    // already decoded there is kept whole, and the odd target is reported in a closing note
    // instead of being given a label.
    EXPECT_EQ(code_listing(code, 0, {}),
              "  0000:  ; Main\n"
              "  0000  99 05 00                CALL 0x0005\n"
              "  0003  d1 01                   JMPS -> 0x0005\n"
              "  0005:  ; procedure at 0x0005\n"
              "  0005  a7 00 01                LDLITINT 256\n"
              "  0008  d0 fb ff                JF -> 0x0004\n"
              "  000b  97                      RET\n"
              "  (code reached at 0x0004, inside an instruction)\n");
    // Decoding stops at a reached byte that is no instruction, so the 97 after it is shown as data
    // although it would be a RET if reached. A public at 7 in an image of 3 bytes earns a note,
    // and the file is still accepted.
    const ByteVec bad = {0xa5, 0xf5, 0x97};
    EXPECT_EQ(code_listing(bad, 0, {{"Far", 7, 0}}),
              "  0000:  ; Main\n"
              "  0000  a5                      LDONE\n"
              "  0001  f5                      data  .  ; not an instruction\n"
              "  0002  97                      data  .\n"
              "  (Far at 0x0007 lies outside the code image)\n");
}

// The area is copied straight from the configuration module, without going through build_file. One
// number and one string are changed, and the neighbouring setting 159 must stay out of the
// listing.
TEST(Ardump, ConfigurationAreaListsChangedSettings) {
    cfgarea_init();
    cfgarea_store_int_setting(158, 4);
    cfgarea_store_string_setting(15, reinterpret_cast<const uint8_t*>("s ui"), 4);
    ByteVec area(cfgarea_state.area, cfgarea_state.area + CONFIG_AREA_SIZE);
    bool ok;
    std::string error;
    std::string listing = dump(area, &ok, &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_NE(listing.find("configuration area (initial or installed) (kind 5)"), std::string::npos);
    EXPECT_NE(listing.find("  string 15  DefaultExt             \"s ui\"\n"), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("  int 158     TabWidth               4\n"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("  int 159"), std::string::npos) << "unchanged settings are not listed";
}

TEST(Ardump, CompiledFileHeadedByTheConfigurationArea) {
    Built b;
    b.key_data = rich_key_data();
    b.publics = publics_area({{"++main++", 4, 1}});
    b.code = kRichCode;
    b.first_raw = "raw";
    cfgarea_init();
    ByteVec file = build_file(b, 4, true);
    // In this form the raw text comes directly after the area, followed by key data and code: 3997
    // + 3 + 41 + 37 = 4078. The publics are left out of the file but still counted in the offsets,
    // so the code has offset 67 = 41 + 26 while it lies at 4000 + 41 = 4041.
    ASSERT_EQ(file.size(), CONFIG_AREA_SIZE + 3 + b.key_data.size() + b.code.size());
    bool ok;
    std::string error;
    std::string listing = dump(file, &ok, &error);
    ASSERT_TRUE(ok) << error << listing;
    const char* expected_lines[] = {
        "Signature: configuration area (kind 1), version 12411, 4078 bytes\n",
        "  key data    size    41  offset     0  file offset 4000\n",
        "  publics     size    26  offset    41  not written, would be at 4041\n",
        "  code image  size    37  offset    67  file offset 4041\n",
        "Raw text: 3 bytes (sizes not recorded): \"raw\"\n",
        "  001b:  ; key 0x0062 <b>\n",
    };
    for (const char* line : expected_lines)
        EXPECT_NE(listing.find(line), std::string::npos) << "missing: " << line << "\n" << listing;
    // Covers the lengths 3998 to 4040, cuts that fall inside the raw text or the key data. The
    // bare area of 3997 bytes is not among them, as a file of that length can be valid by itself,
    // which the next test shows.
    for (size_t n = CONFIG_AREA_SIZE + 1; n < CONFIG_AREA_SIZE + 3 + b.key_data.size(); ++n) {
        ByteVec prefix(file.begin(), file.begin() + n);
        dump(prefix, &ok, &error);
        EXPECT_FALSE(ok) << "prefix of " << n << " bytes";
    }
}

// A compiled interface with no key data and no code is exactly the 3997-byte area: its
// blocks start after the area, at 3997, not after the interface header at 329. The same
// bytes marked as the editor's own area (kind 5) are an area whose blocks lie elsewhere.
TEST(Ardump, CompiledInterfaceWithoutCodeIsTheAreaAlone) {
    ScratchDir dir;
    ScratchDir::write("tabs.ui", "config TabWidth = 4 endconfig\n");
    trap_reset();
    // This file comes from a run of the compiler itself, so the test also covers what the compiler
    // writes for a source holding nothing but settings.
    ASSERT_EQ(run_program({"-q", "tabs.ui"}), 0) << trap_output;
    std::string bytes = ScratchDir::read("tabs.mac");
    ByteVec file(bytes.begin(), bytes.end());
    ASSERT_EQ(file.size(), CONFIG_AREA_SIZE);
    ASSERT_EQ(file[SIGNATURE_KIND_AT], KIND_CONFIG_FILE);

    bool ok;
    std::string error;
    std::string listing = dump(file, &ok, &error);
    ASSERT_TRUE(ok) << error << listing;
    const char* compiled_lines[] = {
        "Signature: configuration area (kind 1), version 12411, 3997 bytes\n",
        "Blocks (offsets from file offset 3997):\n"
        "  key data    size     0  offset     0  file offset 3997\n"
        "  publics     size     4  offset     0  not written, would be at 3997\n"
        "  code image  size     0  offset     4  file offset 3997\n",
        "  int 158     TabWidth               4\n",
        "Raw text: none\nKey data: none\nCode image: 0 bytes\n",
    };
    for (const char* line : compiled_lines)
        EXPECT_NE(listing.find(line), std::string::npos) << "missing: " << line << "\n" << listing;
    // Searches for the bare digits, so the header size must not turn up in any form, be it a block
    // start or a computed offset.
    EXPECT_EQ(listing.find("329"), std::string::npos) << listing;

    // Only the kind byte changes. The sizes and offsets in the block table stay as they were, but
    // the listing may no longer give them a place in the file or print a code section.
    file[SIGNATURE_KIND_AT] = KIND_CONFIG_INITIAL;
    listing = dump(file, &ok, &error);
    ASSERT_TRUE(ok) << error << listing;
    EXPECT_NE(listing.find("Blocks (not in this file):\n"
                           "  key data    size     0  offset     0\n"
                           "  publics     size     4  offset     0\n"
                           "  code image  size     0  offset     4\n"),
              std::string::npos)
        << listing;
    EXPECT_EQ(listing.find("file offset"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("Code image:"), std::string::npos) << listing;
}

// Every prefix of a well-formed file is refused with a message, and so is every byte
// changed to a few other values wherever the change breaks the layout; nothing crashes.
TEST(Ardump, TruncatedFilesAreRefused) {
    for (const ByteVec& file : {small_file(), rich_file()}) {
        // Starts with the empty prefix and stops one byte short of the full file, so even a file
        // that lacks just its last code byte has to be refused.
        for (size_t n = 0; n < file.size(); ++n) {
            ByteVec prefix(file.begin(), file.begin() + n);
            bool ok;
            std::string error;
            dump(prefix, &ok, &error);
            EXPECT_FALSE(ok) << "prefix of " << n << " bytes";
            EXPECT_FALSE(error.empty()) << "prefix of " << n << " bytes";
        }
    }
}

TEST(Ardump, CorruptedBytesNeverCrashTheReader) {
    ByteVec file = rich_file();
    int refused = 0;
    for (size_t at = 0; at < file.size(); ++at) {
        // Modulo 256 these add one, flip the top bit and subtract one: 0x00 becomes 0x01, 0x80 and
        // 0xFF. None of them leaves the byte as it was.
        for (uint8_t delta : {1, 0x80, 0xFF}) {
            ByteVec bad = file;
            bad[at] = static_cast<uint8_t>(bad[at] + delta);
            bool ok;
            std::string error;
            dump(bad, &ok, &error);
            // A change inside code or text may still give an acceptable file, so neither outcome
            // is demanded. What must hold is that a message is present exactly when the file is
            // refused.
            EXPECT_EQ(ok, error.empty()) << "byte " << at;
            refused += !ok;
        }
    }
    // Changes to the signature, the sizes and the structured blocks are caught.
    EXPECT_GT(refused, 100);
    ByteVec bad = file;
    // The low byte of the key data's offset, which follows its two-byte size in the block table.
    // Key data is the first block, so 0 is the one offset that fits.
    bad[HDR_BLOCK_TABLE + 2] = 1;  // key data offset not 0
    bool ok;
    std::string error;
    dump(bad, &ok, &error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "block table: the key data offset is 1, the blocks before it make 0");
}

TEST(Ardump, PackedTextFaultsAreNamed) {
    const ByteVec packed = {0x01, 0x00, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x2F, 0x00};
    std::vector<std::string> entries;
    std::string error;
    ASSERT_TRUE(reader_unpack_texts(packed.data(), packed.size(), &entries, &error)) << error;
    EXPECT_EQ(entries, std::vector<std::string>({"aaaa"}));
    // The unpacker has to use up its input exactly. The 19 bytes describe the one entry
    // completely, so a single spare byte is an error even though the text itself could be
    // restored.
    ByteVec longer = packed;
    longer.push_back(0);
    EXPECT_FALSE(reader_unpack_texts(longer.data(), longer.size(), &entries, &error));
    EXPECT_EQ(error, "packed text of 1 entries uses 19 of its 20 bytes");
    ByteVec run_too_long = packed;
    run_too_long[17] = 0x3F;  // a run of five copies in an entry of four
    EXPECT_FALSE(reader_unpack_texts(run_too_long.data(), run_too_long.size(), &entries, &error));
    EXPECT_EQ(error, "a run passes the end of entry 1");
}

// The reader keeps its own copy of the layout the writer uses (it may include nothing
// above the tables): every constant and every command name agree. (Keys it names by
// base/keytext, the namer the compiler uses.)
TEST(Ardump, ReaderAgreesWithTheWriter) {
    // These comparisons are made while compiling, so a constant changed on one side alone stops
    // this test from building. The command names further down come from function calls and are
    // compared when the test runs.
    static_assert(READER_SIGNATURE_SIZE == SIGNATURE_SIZE && READER_SIGNATURE_LETTERS == SIGNATURE_SEARCH_SIZE &&
                  READER_VERSION_AT == SIGNATURE_VERSION_AT && READER_KIND_AT == SIGNATURE_KIND_AT &&
                  READER_VERSION == SIGNATURE_VERSION);
    // The two sides are separate enumerations. Converting both to int compares their values
    // without mixing enumeration types.
    static_assert(int(READER_KIND_COMPILED) == int(KIND_COMPILED) &&
                  int(READER_KIND_CONFIG_FILE) == int(KIND_CONFIG_FILE) &&
                  int(READER_KIND_DEBUG_INFO) == int(KIND_DEBUG_INFO) &&
                  int(READER_KIND_CONFIG_INITIAL) == int(KIND_CONFIG_INITIAL) &&
                  int(READER_KIND_CONFIG_ALT_MARK) == int(KIND_CONFIG_ALT_MARK));
    static_assert(READER_COMPILED_HEADER_SIZE == COMPILED_HEADER_SIZE && READER_ENTRY_POINTS_AT == HDR_ENTRY_POINTS &&
                  READER_BLOCK_TABLE_AT == HDR_BLOCK_TABLE && READER_BLOCK_ENTRY_SIZE == BLOCK_ENTRY_SIZE &&
                  READER_RAW_TOTAL_AT == HDR_RAW_TOTAL && READER_RAW_FIRST_AT == HDR_RAW_FIRST);
    static_assert(READER_INTERFACE_HEADER_SIZE == INTERFACE_HEADER_SIZE && READER_CONFIG_AREA_SIZE == CONFIG_AREA_SIZE &&
                  READER_KEY_ASSIGNMENTS_AT == IFH_KEY_ASSIGNMENTS && READER_PROMPT_KEYS_AT == IFH_PROMPT_KEYS &&
                  READER_EXE_LENGTH_AT == IFH_EXE_LENGTH && READER_CONFIG_DATE_AT == IFH_CONFIG_DATE &&
                  READER_CONFIG_TIME_AT == IFH_CONFIG_TIME && READER_INTERFACE_DATE_AT == IFH_INTERFACE_DATE &&
                  READER_INTERFACE_TIME_AT == IFH_INTERFACE_TIME && READER_IMAGE_LENGTH_AT == IFH_IMAGE_LENGTH &&
                  READER_SOURCE_NAME_AT == IFH_SOURCE_NAME && READER_SOURCE_NAME_SIZE == IFH_SOURCE_NAME_SIZE);
    static_assert(READER_ENTRY_POINT_COUNT == ENTRY_POINT_COUNT && READER_NO_ADDRESS == NO_ADDRESS &&
                  int(READER_BLOCK_COUNT) == int(BLOCK_COUNT) && READER_PACKED_TABLE_SIZE == PACKED_TABLE_SIZE &&
                  READER_PACKED_HEADER_SIZE == PACKED_HEADER_SIZE && READER_PACKED_ESCAPE == PACKED_ESCAPE &&
                  READER_PACKED_RUN == PACKED_RUN);
    static_assert(READER_KEY_LIST_LINK == KEY_LIST_LINK && READER_KEY_CODE_BASE == KEY_VALUE_CODE_BASE &&
                  READER_KEY_NONE == KEY_NONE && READER_KEY_NAME_MAX == KEY_NAME_MAX);
    for (int i = 0; i < BUILTIN_COUNT; ++i) {
        const BuiltinEntry& e = builtin_entry(i);
        // Entries whose number is zero or negative are passed over, as there is no command name to
        // look up for them. Number 0 gets its own check after the loop.
        if (e.number <= 0) continue;
        // Stops at the first missing name and prints the entry concerned, before the texts
        // themselves are compared.
        ASSERT_NE(reader_command_name(e.number), nullptr) << e.name;
        EXPECT_STREQ(reader_command_name(e.number), e.name);
    }
    EXPECT_STREQ(reader_command_name(0), "Unknown");
    EXPECT_STREQ(reader_command_name(768), "QRYINTN");
    // A number without a command gives a null pointer, unlike 0, which has the name "Unknown".
    // Callers have to test for null before using the result as text.
    EXPECT_EQ(reader_command_name(255), nullptr);
}

// ---- The program ----

ProgramRun run_ardump(const std::string& args) { return program_run(program_path("ardump") + " " + args); }

TEST(ArdumpProgram, ExitStatusAndMessages) {
    // The program is a separate executable that may not have been built along with the tests. In
    // that case the test is skipped, not failed.
    if (!program_built("ardump")) GTEST_SKIP() << "no ardump at " << program_path("ardump");
    ScratchDir dir;
    ByteVec file = small_file();
    ScratchDir::write("good.mac", file);
    ProgramRun good = run_ardump("good.mac");
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.err, "");
    // The last line of the listing is the one looked for, which shows that the output arrived
    // through to its end.
    EXPECT_NE(good.out.find("  0007  97                      RET\n"), std::string::npos) << good.out;

    // Dropping three bytes leaves 81, while the block table still describes blocks ending at 84.
    // The message names both figures. Status 1 stands for a file that was read but refused.
    ScratchDir::write("cut.mac", ByteVec(file.begin(), file.end() - 3));
    ProgramRun cut = run_ardump("cut.mac");
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, "ardump: cut.mac: truncated: the blocks end at file offset 84, the file has 81 bytes\n");

    ScratchDir::write("text.mac", ByteVec({'h', 'e', 'l', 'l', 'o'}));
    ProgramRun text = run_ardump("text.mac");
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.err, "ardump: text.mac: too short for a signature: 5 bytes\n");

    // Status 2 separates a file that cannot be read, or a wrong command line, from the refused
    // contents above.
    ProgramRun missing = run_ardump("missing.mac");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("ardump: missing.mac: cannot read the file"), std::string::npos);

    EXPECT_EQ(run_ardump("").status, 2);  // no file named: usage
}

}  // namespace
