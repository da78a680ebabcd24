// The compiled file's writer: the packed text format, the block table, the header and
// the order of the blocks, checked byte for byte on files built from known parts.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/opt.h"
#include "codegen/code.h"
#include "output/out.h"
#include "run_trap.h"
#include "scratch_dir.h"
#include "sections/cfgarea.h"
#include "reader/reader.h"
#include "symbols/sym.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A list of entries as the packer takes it: 16-bit length, then the bytes.
Bytes entry_list(const std::vector<std::string>& entries) {
    Bytes list;
    for (const std::string& e : entries) {
        list.push_back(static_cast<uint8_t>(e.size()));
        list.push_back(static_cast<uint8_t>(e.size() >> 8));
        list.insert(list.end(), e.begin(), e.end());
    }
    return list;
}

// Packs a list built from the strings. out_pack_texts returns the greatest entry length, which is
// passed on only to callers that ask for it.
Bytes pack(const std::vector<std::string>& entries, int* greatest = nullptr) {
    Bytes list = entry_list(entries), packed;
    int g = out_pack_texts(list.data(), static_cast<int>(list.size()), &packed);
    if (greatest) *greatest = g;
    return packed;
}

// Units to bytes, the first unit of each pair in the low half, an odd last one padded.
Bytes units(std::initializer_list<int> list) {
    Bytes out;
    bool high = false;
    for (int u : list) {
        // A unit is four bits, and `high` tells which half of a byte is filled next. So 0, 3
        // becomes 0x30, not 0x03, and {0, 3, 0, 0, 1} gives 30 00 01 with the last high half left
        // 0.
        if (high)
            out.back() |= static_cast<uint8_t>(u << 4);
        else
            out.push_back(static_cast<uint8_t>(u));
        high = !high;
    }
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The 16-byte head: entry count and the fourteen-byte code table (missing places 0).
Bytes head(int count, std::initializer_list<uint8_t> table) {
    Bytes out = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)};
    out.insert(out.end(), table);
    // Fills the table up to the full 16 bytes: count 1 with {'a'} gives 01 00 61 and thirteen
    // zeros.
    out.resize(PACKED_HEADER_SIZE, 0);
    return out;
}

// ---- Packed texts ----

struct PackCase {
    const char* what;
    std::vector<std::string> entries;
    Bytes expected;
};

TEST(PackTexts, WorkedExamples) {
    // An entry starts with two length units, the high one first, then come the units of its bytes.
    // "abc" is 0, 3, 0, 1, 2 and a padding 0, so 30 10 02. A run is the unit 15, the number of
    // copies less two, then the code: "aaaa" gives 0, 4, 15, 2, 0. The count unit ends at 15, so a
    // run covers at most 17 copies, and twenty become 15, 15, 0 and 15, 1, 0.
    const PackCase cases[] = {
        {"abc", {"abc"}, concat({head(1, {'a', 'b', 'c'}), {0x30, 0x10, 0x02}})},
        {"aaaa: a run of four copies of code 0", {"aaaa"}, concat({head(1, {'a'}), {0x40, 0x2F, 0x00}})},
        {"20 equal coded bytes: runs of 17 and 3",
         {std::string(20, 'a')},
         concat({head(1, {'a'}), {0x41, 0xFF, 0xF0, 0x01}})},
        {"two equal coded bytes stay two units", {"aab"}, concat({head(1, {'a', 'b'}), units({0, 3, 0, 0, 1})})},
        {"the unit phase runs on across entries",
         {"a", "b"},
         concat({head(2, {'a', 'b'}), units({0, 1, 0, 0, 1, 1})})},
        {"equal counts: the lower byte value gets the shorter code",
         {"ba"},
         concat({head(1, {'a', 'b'}), units({0, 2, 1, 0})})},
        {"an empty entry is its two length units", {""}, concat({head(1, {}), {0x00}})},
    };
    for (const PackCase& c : cases) EXPECT_EQ(pack(c.entries), c.expected) << c.what;
}

// Fourteen byte values that are more frequent than the one under test, so it gets no code.
std::string fill_table() {
    std::string s;
    // Four copies each of 'A' to 'N' beat the one to three z's of the test below, so all fourteen
    // places are taken.
    for (char c = 'A'; c < 'A' + PACKED_TABLE_SIZE; ++c) s += std::string(4, c);
    return s;
}

TEST(PackTexts, UncodedBytesUseTheEscape) {
    // z has no code: three copies are one run of the escaped byte, two copies too.
    Bytes three = pack({"zzz", fill_table()});
    // 'z' is 0x7A, hence 7 and 10 after the escape. Seven units fill three bytes and the low half
    // of a fourth. Its high half already belongs to the length of the next entry (56 is 0x38, so
    // it holds 3), which is why the fourth byte is masked.
    Bytes expected = units({0, 3, PACKED_RUN, 1, PACKED_ESCAPE, 7, 10});
    ASSERT_GE(three.size(), PACKED_HEADER_SIZE + 3);
    EXPECT_EQ(Bytes(three.begin() + PACKED_HEADER_SIZE, three.begin() + PACKED_HEADER_SIZE + 3),
              Bytes(expected.begin(), expected.begin() + 3));
    EXPECT_EQ(three[PACKED_HEADER_SIZE + 3] & 0x0F, 10);

    Bytes two = pack({"zz", fill_table()});
    // Two escaped bytes already pay as a run: run, count and three escape units make five, against
    // six for two escapes. Two coded bytes take two units and a run of them three, so "aab" above
    // keeps them apart.
    Bytes expected_two = units({0, 2, PACKED_RUN, 0, PACKED_ESCAPE, 7, 10});
    EXPECT_EQ(Bytes(two.begin() + PACKED_HEADER_SIZE, two.begin() + PACKED_HEADER_SIZE + 3),
              Bytes(expected_two.begin(), expected_two.begin() + 3));

    // A single uncoded byte: escape, high half, low half.
    Bytes one = pack({"z", fill_table()});
    EXPECT_EQ(one[PACKED_HEADER_SIZE], 0x10);      // length units 0, 1
    EXPECT_EQ(one[PACKED_HEADER_SIZE + 1], 0x7E);  // escape, then 7
    EXPECT_EQ(one[PACKED_HEADER_SIZE + 2] & 0x0F, 10);
}

TEST(PackTexts, EmptyListAndGreatestLength) {
    // Starting at -1 shows that the 0 below was set by the packer and not left over.
    int greatest = -1;
    EXPECT_TRUE(pack({}, &greatest).empty());
    EXPECT_EQ(greatest, 0);
    pack({"ab", "abcdefg", "", "xyz"}, &greatest);
    EXPECT_EQ(greatest, 7);
}

TEST(PackTexts, AnEntryLongerThanTheLengthByteKeepsItsFirst255Bytes) {
    std::string long_entry(300, 'q');
    for (size_t i = 0; i < long_entry.size(); i += 7) long_entry[i] = static_cast<char>('a' + i % 26);
    int greatest = 0;
    Bytes packed = pack({long_entry, "after"}, &greatest);
    // The greatest length is taken before the cut, so it is 300 although only 255 bytes are
    // packed. Two length units hold no more than 255; 300 would wrap to 44 there and the reader
    // would lose its place before "after".
    EXPECT_EQ(greatest, 300);
    std::vector<std::string> decoded;
    std::string error;
    ASSERT_TRUE(reader_unpack_texts(packed.data(), packed.size(), &decoded, &error)) << error;
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[0], long_entry.substr(0, PACKED_MAX_ENTRY));
    EXPECT_EQ(decoded[1], "after");  // the entries after it are still read correctly
}

TEST(PackTexts, RandomListsDecodeToWhatWasPacked) {
    // The fixed seed gives the same lists in each run, so the round number in a failure message is
    // enough to find the list again.
    std::mt19937 rng(12411);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> entries(rng() % 6);
        int alphabet = 1 + static_cast<int>(rng() % 40);  // small alphabets make long runs
        for (std::string& e : entries) {
            // At most 255 bytes, so no entry is cut and the decoded list must equal the packed
            // one.
            e.resize(rng() % 256);
            // About a third of the bytes take any value and the rest come from the small alphabet,
            // so runs, coded bytes and escapes mix within one list.
            for (char& c : e) c = static_cast<char>(rng() % 3 == 0 ? rng() % 256 : rng() % alphabet);
        }
        Bytes packed = pack(entries);
        std::vector<std::string> decoded;
        std::string error;
        ASSERT_TRUE(reader_unpack_texts(packed.data(), packed.size(), &decoded, &error))
            << "round " << round << ": " << error;
        // An empty list packs to nothing, not even the 16-byte head, and the reader must accept
        // zero bytes as an empty list.
        if (entries.empty()) {
            EXPECT_TRUE(packed.empty());
        }
        EXPECT_EQ(decoded, entries) << "round " << round;
    }
}

// ---- The compiled file ----

// The pieces the writer would write, in order, as one byte string.
Bytes composed() {
    Bytes out;
    // A piece is a data pointer with a size, so this must run while the buffers behind the pieces
    // still exist unchanged.
    for (int i = 0; i < out_state.piece_count; ++i)
        out.insert(out.end(), out_state.pieces[i].data,
                   out_state.pieces[i].data + out_state.pieces[i].size);
    return out;
}

// Ten bytes of key data without a key. In the file it appears as a block of size 0 at offset 0,
// and none of these bytes are written.
const Bytes kEmptyKeyData = {0x01, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// The publics area holding only "++main++" at `address`.
Bytes main_publics(uint16_t address) {
    // Nine leading bytes, eight zeros, the name's length and its eight letters make 26, the 0x1A
    // in front. The address stands at bytes 6 and 7, low byte first.
    Bytes p = {0x1A, 0x00, 0x01, 0x00, 0x14, 0x00, static_cast<uint8_t>(address),
               static_cast<uint8_t>(address >> 8), 0x01};
    p.insert(p.end(), 8, 0);
    p.push_back(8);
    for (char c : std::string("++main++")) p.push_back(static_cast<uint8_t>(c));
    return p;
}

// Builds a file from buffers the fixture owns. A test changes the buffers first, then calls
// compose(), or make_parts() and the out_ functions itself when it must set flags in `parts`.
struct FileFixture : ::testing::Test {
    Bytes key_data = kEmptyKeyData;
    Bytes publics = main_publics(4);
    Bytes code = {5, 0, 0, 0, 165, 182, 0, 151};  // integer a = 5; proc Main() a = 1 end
    std::string first_raw;
    Bytes raw_lines;
    OutParts parts{};

    // out_state and cfgarea_state are globals, and preparing the headers writes into the area, so
    // both are set up anew for each test.
    void SetUp() override {
        cfgarea_init();
        out_init();
    }

    // Stores bare pointers and sizes of the members, so a buffer changed afterwards needs another
    // call. The reset clears the flags as well: config_compiled and burn_in have to be set after
    // it.
    const OutParts& make_parts() {
        parts = {};
        // Main starts at 4 because the first four code bytes are the initial value of a. The other
        // three entry points have no procedure and come out as FF FF FF FF.
        parts.entry_points[0] = 4;
        parts.entry_points[1] = parts.entry_points[2] = parts.entry_points[3] = NO_ADDRESS;
        parts.key_data = key_data.data();
        parts.key_data_length = static_cast<int>(key_data.size());
        parts.publics = publics.data();
        parts.publics_length = static_cast<int>(publics.size());
        parts.code = code.data();
        parts.code_length = static_cast<int>(code.size());
        parts.first_raw_line = reinterpret_cast<const uint8_t*>(first_raw.data());
        parts.first_raw_length = static_cast<int>(first_raw.size());
        parts.raw_lines = raw_lines.data();
        parts.raw_lines_length = static_cast<int>(raw_lines.size());
        parts.key_assignments_offset = NO_ADDRESS;
        parts.prompt_keys_offset = NO_ADDRESS;
        return parts;
    }

    Bytes compose() {
        const OutParts& p = make_parts();
        // The result begins with the header, so that is prepared first. The check below is an
        // EXPECT because a fatal assertion cannot be used in a function that returns a value.
        out_prepare_headers(p);
        EXPECT_TRUE(out_compose_compiled(p));
        return composed();
    }
};

TEST_F(FileFixture, EightyFourByteFileOfOneGlobalAndMain) {
    // The header takes 50 bytes: 10 of signature and kind, 16 of entry points, three block entries
    // of 6 (two-byte size, four-byte offset) and 6 of raw text sizes. With 26 of publics and 8 of
    // code that makes 84. Block offset 26 is thus file position 76 here.
    const Bytes expected = {
        0xFF, 0xFF, 'Q',  'u',  'e',  'n',  'z',  0x7B, 0x30, 0x00,  // signature, kind 0
        0x04, 0x00, 0x00, 0x00,                                      // Main
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,              // WhenLoaded, WhenPurged
        0xFF, 0xFF, 0xFF, 0xFF,                                      // MainMenu
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          // key data: empty
        0x1A, 0x00, 0x00, 0x00, 0x00, 0x00,                          // publics: 26 at 0
        0x08, 0x00, 0x1A, 0x00, 0x00, 0x00,                          // code: 8 at 26
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          // raw text sizes, 0
        0x1A, 0x00, 0x01, 0x00, 0x14, 0x00, 0x04, 0x00, 0x01,        // publics area
        0,    0,    0,    0,    0,    0,    0,    0,    8,
        '+',  '+',  'm',  'a',  'i',  'n',  '+',  '+',
        5,    0,    0,    0,    165,  182,  0,    151,                // code image
    };
    // Catches a byte lost or doubled in the table above before the writer is blamed for it.
    ASSERT_EQ(expected.size(), 84u);
    EXPECT_EQ(compose(), expected);
}

TEST_F(FileFixture, OneRawLineHasNoPackedBlock) {
    first_raw = "first line";
    Bytes file = compose();
    ASSERT_EQ(file.size(), 84u + first_raw.size());
    // The total equals the first line's length, which says that no packed lines follow.
    EXPECT_EQ(file[HDR_RAW_TOTAL], first_raw.size());
    EXPECT_EQ(file[HDR_RAW_FIRST], first_raw.size());
    EXPECT_EQ(std::string(file.begin() + COMPILED_HEADER_SIZE,
                          file.begin() + COMPILED_HEADER_SIZE + first_raw.size()),
              first_raw);
    // The block offsets count from the key data block, after the raw text.
    EXPECT_EQ(file[HDR_BLOCK_TABLE + 2 * BLOCK_ENTRY_SIZE + 2], 26);
    EXPECT_EQ(Bytes(file.begin() + COMPILED_HEADER_SIZE + first_raw.size(),
                    file.begin() + COMPILED_HEADER_SIZE + first_raw.size() + 26),
              publics);
}

TEST_F(FileFixture, TwoRawLinesPackTheSecond) {
    first_raw = "one";
    raw_lines = entry_list({"aaaa"});
    Bytes file = compose();
    // 16 bytes of head and 3 of units, so the raw text is 3 plain bytes followed by 19 packed
    // ones.
    const Bytes packed = concat({head(1, {'a'}), {0x40, 0x2F, 0x00}});
    ASSERT_EQ(packed.size(), 19u);
    EXPECT_EQ(file[HDR_RAW_FIRST], 3);
    EXPECT_EQ(file[HDR_RAW_TOTAL], 3 + 19);
    ASSERT_EQ(file.size(), 84u + 3 + 19);
    EXPECT_EQ(Bytes(file.begin() + COMPILED_HEADER_SIZE + 3, file.begin() + COMPILED_HEADER_SIZE + 22),
              packed);
    EXPECT_EQ(Bytes(file.end() - 8, file.end()), code);
}

TEST_F(FileFixture, KeyDataBlockIsWrittenWhenItHoldsKeys) {
    key_data = {0x01, 0x00, 0x12, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,  // one table, one key
                0x70, 0x10, 0x0C, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    // The literal has 19 bytes; this adds a zero as the twentieth.
    key_data.resize(20);
    Bytes file = compose();
    ASSERT_EQ(file.size(), 84u + 20);
    const uint8_t* table = file.data() + HDR_BLOCK_TABLE;
    // Size and offset of each block: key data 20 at 0, publics 26 at 20, code 8 at 20 + 26 = 46.
    EXPECT_EQ(Bytes(table, table + 18),
              Bytes({20, 0, 0, 0, 0, 0, 26, 0, 20, 0, 0, 0, 8, 0, 46, 0, 0, 0}));
    EXPECT_EQ(Bytes(file.begin() + 50, file.begin() + 70), key_data);
    // The same table in the interface header of the configuration area.
    EXPECT_EQ(Bytes(cfgarea_state.area + IFH_BLOCK_TABLE, cfgarea_state.area + IFH_BLOCK_TABLE + 18),
              Bytes(table, table + 18));
}

TEST_F(FileFixture, ConfigurationVariantStartsWithTheAreaAndOmitsPublics) {
    first_raw = "r";
    // Copied before out_prepare_headers writes the interface header into this same area, so that
    // the settings behind the header can be compared with their earlier state.
    Bytes before(cfgarea_state.area, cfgarea_state.area + CONFIG_AREA_SIZE);
    make_parts();
    parts.config_compiled = true;
    parts.key_assignments_offset = 0x30;
    out_prepare_headers(parts);
    ASSERT_TRUE(out_compose_compiled(parts));
    Bytes file = composed();
    // The area takes the place of the 50-byte header. Neither key data nor publics follow it, only
    // the one raw byte and the 8 of code.
    ASSERT_EQ(file.size(), static_cast<size_t>(CONFIG_AREA_SIZE) + 1 + 8);
    EXPECT_EQ(file[SIGNATURE_KIND_AT], KIND_CONFIG_FILE);
    EXPECT_EQ(file[IFH_ENTRY_POINTS], 4);
    EXPECT_EQ(file[IFH_KEY_ASSIGNMENTS], 0x30);
    EXPECT_EQ(file[IFH_BLOCK_TABLE + 2 * BLOCK_ENTRY_SIZE + 2], 26);  // code offset counts publics
    for (int i = 44; i < 50; ++i) EXPECT_EQ(file[i], 0) << i;           // no raw text sizes
    EXPECT_EQ(Bytes(file.begin() + SETTINGS_START, file.begin() + CONFIG_AREA_SIZE),
              Bytes(before.begin() + SETTINGS_START, before.end()));
    EXPECT_EQ(file[CONFIG_AREA_SIZE], 'r');
    EXPECT_EQ(Bytes(file.end() - 8, file.end()), code);
}

TEST_F(FileFixture, PaddingAlignsTheCodeOnlyForAnInstalledInterface) {
    // 21 + 26 = 47, so padding shows as 48. It needs both burn_in and a true second argument;
    // either one alone leaves 47.
    key_data.assign(21, 0);
    make_parts();
    out_layout_blocks(parts, true);
    EXPECT_EQ(out_state.blocks[BLOCK_CODE].offset, 21 + 26);
    parts.burn_in = true;
    out_layout_blocks(parts, true);
    EXPECT_EQ(out_state.blocks[BLOCK_CODE].offset, 48);
    out_layout_blocks(parts, false);
    EXPECT_EQ(out_state.blocks[BLOCK_CODE].offset, 21 + 26);
}

TEST_F(FileFixture, RawTextBeyondItsSizeFieldIsRefused) {
    first_raw = std::string(256, 'x');
    // Bytes of every value in no order: most need the three-unit escape.
    std::mt19937 rng(5);
    // An escaped byte takes one and a half bytes, so these 76,500 random bytes grow to more than
    // 100,000 when packed.
    std::vector<std::string> lines(300, std::string(255, ' '));
    for (std::string& line : lines)
        for (char& c : line) c = static_cast<char>(rng());
    raw_lines = entry_list(lines);
    make_parts();
    out_prepare_headers(parts);
    EXPECT_FALSE(out_compose_compiled(parts));
    // A refused file leaves no pieces, so there is no part of one to write.
    EXPECT_EQ(out_state.piece_count, 0);
}

}  // namespace

// ---- The output stage through the file module ----

namespace stage {

Bytes read_file(const char* name) {
    std::string bytes = ScratchDir::read(name);
    // Converts to unsigned bytes, so that 0xFF compares equal to the expected value even where
    // char is signed.
    return Bytes(bytes.begin(), bytes.end());
}

// One compilation's modules holding the parts of the 84-byte file, the output named
// after prog.s in a scratch directory.
struct OutputStage : ::testing::Test {
    ScratchDir dir;

    // Stands in for a compilation by filling the modules' global state directly; the init calls
    // precede the values put into the state they set up.
    void SetUp() override {
        trap_reset();
        sym_init();
        sym_init_predefined();
        code_init();
        cfgarea_init();
        out_init();
        file_copy_name(file_state.source_name, "prog.s");
        const uint8_t code[] = {5, 0, 0, 0, 165, 182, 0, 151};
        code_bytes(sizeof code, code);
        Bytes publics = main_publics(4);
        std::memcpy(sym_state.publics, publics.data(), publics.size());
        sym_state.publics_used = static_cast<int32_t>(publics.size());
        std::memcpy(sym_state.key_data, kEmptyKeyData.data(), kEmptyKeyData.size());
        sym_state.key_data_length = static_cast<int32_t>(kEmptyKeyData.size());
        sym_state.entry[ENTRY_MAIN]->address = 4;
    }
    void TearDown() override {
        // The hooks are global and outlive the fixture; one left set would still act in later
        // tests.
        plat_state.exit_hook = nullptr;
        plat_state.write_hook = nullptr;
    }

    // Runs the output stage and closes the output as file_shutdown would.
    void write_result() {
        // The slot is tested because the stage may have opened no output, as after an error.
        RUN_TRAPPED(out_write_result();
                    if (file_state.output_slot != FILE_NO_SLOT) file_close(file_state.output_slot));
    }
};

TEST_F(OutputStage, WritesTheCompiledFile) {
    write_result();
    // -1 means that the stage returned without ending the program; the cases below that end it see
    // 2.
    EXPECT_EQ(trap_exit_code, -1);
    EXPECT_EQ(trap_output, "Writing output to file 'prog.mac'\n");
    Bytes file = read_file("prog.mac");
    ASSERT_EQ(file.size(), 84u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 14),
              Bytes({0xFF, 0xFF, 'Q', 'u', 'e', 'n', 'z', 0x7B, 0x30, 0x00, 4, 0, 0, 0}));
    EXPECT_EQ(Bytes(file.begin() + 50, file.begin() + 76), main_publics(4));
    EXPECT_EQ(Bytes(file.end() - 8, file.end()), Bytes({5, 0, 0, 0, 165, 182, 0, 151}));
    // The inspector reads back what the writer wrote.
    ReaderFile loaded;
    EXPECT_TRUE(reader_load(file.data(), file.size(), &loaded)) << loaded.error;
}

TEST_F(OutputStage, WritesNothingAfterAnError) {
    // With an error counted, the stage returns quietly: no exit, no message, no output opened.
    diag_state.error_count = 1;
    write_result();
    EXPECT_EQ(trap_exit_code, -1);
    EXPECT_FALSE(file_state.output_opened);
    EXPECT_EQ(trap_output, "");
    EXPECT_EQ(plat_kind("prog.mac"), PLAT_KIND_NONE);
}

TEST_F(OutputStage, RawLinesReachTheFile) {
    // The first line stays plain and the second joins the list to be packed, which gives the same
    // 3 + 19 bytes as TwoRawLinesPackTheSecond.
    EXPECT_TRUE(out_add_raw_line("one", 3));
    EXPECT_TRUE(out_add_raw_line("aaaa", 4));
    write_result();
    Bytes file = read_file("prog.mac");
    ASSERT_EQ(file.size(), 84u + 3 + 19);
    EXPECT_EQ(file[HDR_RAW_FIRST], 3);
    EXPECT_EQ(file[HDR_RAW_TOTAL], 22);
    EXPECT_EQ(Bytes(file.begin() + 50, file.begin() + 53), Bytes({'o', 'n', 'e'}));
    EXPECT_EQ(Bytes(file.begin() + 53, file.begin() + 72),
              concat({head(1, {'a'}), {0x40, 0x2F, 0x00}}));
}

TEST_F(OutputStage, RawLinesAreCutToWhatTheFileCanHold) {
    std::string first(300, 'f'), later(300, 'l');
    // False reports that the line was cut; the shortened line is kept all the same.
    EXPECT_FALSE(out_add_raw_line(first.c_str(), 300));
    EXPECT_EQ(out_state.first_raw_length, RAW_FIRST_LINE_MAX);
    EXPECT_FALSE(out_add_raw_line(later.c_str(), 300));
    EXPECT_TRUE(out_add_raw_line("", 0));
    // Two length bytes and 255 letters for the cut line, then two length bytes for the empty one,
    // which still counts as an entry. The first line is not in this list.
    ASSERT_EQ(out_state.raw_lines.size(), 2u + 255 + 2);
    EXPECT_EQ(out_state.raw_lines[0], 255);
    EXPECT_EQ(out_state.raw_lines[1], 0);
}

TEST_F(OutputStage, RawTextTooLargeForItsFieldEndsTheRunWithoutAFile) {
    std::mt19937 rng(7);
    std::string line(255, ' ');
    // The first of the 301 lines is stored plain, which leaves 300 to pack, again more than
    // 100,000 bytes.
    for (int i = 0; i < 301; ++i) {
        for (char& c : line) c = static_cast<char>(rng());
        out_add_raw_line(line.c_str(), 255);
    }
    write_result();
    // Unlike a counted error, this ends the run with code 2, and prog.mac must not exist
    // afterwards.
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_NE(trap_output.find("Macro too long"), std::string::npos) << trap_output;
    EXPECT_EQ(plat_kind("prog.mac"), PLAT_KIND_NONE);
}

TEST_F(OutputStage, AnIncludedFileStillOpenIsAnInternalError) {
    // A depth of 1 stands for an included file not yet closed when the output stage begins.
    file_state.depth = 1;
    write_result();
    EXPECT_EQ(trap_exit_code, 2);
    EXPECT_NE(trap_output.find("Too many files"), std::string::npos) << trap_output;
    EXPECT_EQ(plat_kind("prog.mac"), PLAT_KIND_NONE);
}

TEST_F(OutputStage, AnInterfaceGoesToTheInstallationNotToACompiledFile) {
    opt_state.burn_in = true;
    opt_state.no_prompt = true;   // no editor here: the burn-in fails, nothing is asked
    write_result();
    // The message shows that the burn-in was tried; the checks after it show that the way to a
    // compiled file was not taken as well.
    EXPECT_NE(trap_output.find("Error burning in configuration in 'j.exe'"), std::string::npos)
        << trap_output;
    EXPECT_FALSE(file_state.output_opened);
    EXPECT_EQ(plat_kind("prog.mac"), PLAT_KIND_NONE);
}

}  // namespace stage
