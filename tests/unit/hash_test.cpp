// The hash table: case-insensitive keys, replacement, removal, the resize schedule
// (growth only at bucket count + 10 % when a check is due, never below 32 buckets),
// integer against string keys, and the assertion path of a failed allocation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/hash.h"
#include "run_trap.h"

namespace {

class HashTest : public ::testing::Test {
protected:
    HashTable* t = nullptr;
    void SetUp() override { hash_init(); }
    void TearDown() override { hash_destroy(t); }
    void store_keys(int from, int to) {
        for (int i = from; i < to; i++)
            hash_store(hash_int(i), hash_text(("k" + std::to_string(i)).c_str()), t);
    }
    void replace_key(int times) {
        for (int i = 0; i < times; i++) hash_store(hash_int(-i), hash_text("k0"), t);
    }
};

TEST_F(HashTest, StringHashFunctions) {
    EXPECT_EQ(hash_string(""), 5381u);
    EXPECT_EQ(hash_string("a"), 5381u * 33 + 'a');
    EXPECT_EQ(hash_string_no_case("a"), 5381u * 33 + 'A');
    EXPECT_EQ(hash_string_no_case("While"), hash_string("WHILE"));
    EXPECT_NE(hash_string("while"), hash_string("WHILE"));
}

TEST_F(HashTest, CaseInsensitiveKeywords) {
    t = hash_create(HASH_NO_CASE);
    hash_store(hash_int(34), hash_text("while"), t);
    hash_store(hash_int(56), hash_text("endwhile"), t);
    for (const char* spelling : {"WHILE", "While", "while"}) EXPECT_EQ(hash_get_int(spelling, t), 34);
    EXPECT_EQ(hash_get_int("whilex", t), 0);
    EXPECT_EQ(hash_get_int("whil", t), 0);
    EXPECT_EQ(hash_get_int("EndWhile", t), 56);

    HashTable* plain = hash_create(0);
    hash_store(hash_int(34), hash_text("while"), plain);
    EXPECT_EQ(hash_get_int("while", plain), 34);
    EXPECT_EQ(hash_get_int("While", plain), 0);
    hash_destroy(plain);
}

TEST_F(HashTest, StoreReplacesWithoutNewEntry) {
    t = hash_create(HASH_NO_CASE);
    hash_store(hash_text("first"), hash_text("name"), t);
    hash_store(hash_int(9), hash_text("other"), t);
    EXPECT_EQ(t->entries, 2u);
    EXPECT_EQ(hash_store(hash_text("42"), hash_text("NAME"), t), 1);
    EXPECT_EQ(t->entries, 2u);
    HashNode* n = hash_lookup(hash_text("name"), t);
    ASSERT_NE(n, nullptr);
    EXPECT_STREQ(n->data.u.string, "42");
    EXPECT_STREQ(n->key.u.string, "NAME");          // the latest spelling is kept
    EXPECT_EQ(hash_get_int("name", t), 42);          // an owned text datum reads as a number

    // Storing the stored text itself is safe: it is copied before the old one is freed.
    hash_store(n->data, n->key, t);
    EXPECT_STREQ(hash_lookup(hash_text("name"), t)->data.u.string, "42");

    static const char borrowed[] = "7";
    hash_store(hash_text(borrowed, HASH_BORROWED), hash_text("b"), t);
    EXPECT_EQ(hash_lookup(hash_text("b"), t)->data.u.string, borrowed);  // the pointer itself
    EXPECT_EQ(hash_get_int("b", t), 0);              // a borrowed datum is not read
}

// A text datum reads as a decimal number the way the compiler reads one: blanks and a sign
// first, digits up to the first other character, wrapping in 32 bits.
TEST_F(HashTest, TextDataReadAsDecimalNumbers) {
    t = hash_create(0);
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"123", 123},         {" \t-45", -45},        {"+7", 7},          {"12abc", 12},
        {"0x10", 0},          {"abc", 0},             {"", 0},            {"- 5", 0},
        {"2147483648", INT32_MIN}, {"4294967297", 1}, {"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases) {
        hash_store(hash_text(c.text), hash_text("n"), t);
        EXPECT_EQ(hash_get_int("n", t), c.value) << '"' << c.text << '"';
    }
}

TEST_F(HashTest, NoLookupFlagAddsEveryStore) {
    t = hash_create(HASH_NO_LOOKUP);
    hash_store(hash_int(1), hash_text("same"), t);
    hash_store(hash_int(2), hash_text("same"), t);
    EXPECT_EQ(t->entries, 2u);
    EXPECT_EQ(t->used_buckets, 1u);
    EXPECT_EQ(hash_get_int("same", t), 2);           // the newest node heads the chain
}

TEST_F(HashTest, RemoveAndDefined) {
    t = hash_create(HASH_NO_CASE);
    hash_store(hash_int(87), hash_text("defined"), t);
    EXPECT_EQ(hash_get_int("DEFINED", t), 87);
    EXPECT_EQ(hash_remove(hash_text("Defined"), t), 1);
    EXPECT_EQ(hash_get_int("defined", t), 0);
    EXPECT_EQ(hash_remove(hash_text("defined"), t), 0);
    EXPECT_EQ(t->entries, 0u);
    EXPECT_EQ(t->used_buckets, 0u);
}

TEST_F(HashTest, RemoveInsideChainKeepsOthers) {
    t = hash_create(HASH_NO_LOOKUP);
    for (int i = 1; i <= 3; i++) hash_store(hash_int(i), hash_int(5), t);  // one bucket
    EXPECT_EQ(t->used_buckets, 1u);
    EXPECT_EQ(hash_remove(hash_int(5), t), 1);       // the head: the newest
    EXPECT_EQ(t->entries, 2u);
    EXPECT_EQ(t->used_buckets, 1u);
    EXPECT_EQ(hash_lookup(hash_int(5), t)->data.u.integer, 2);
    hash_remove(hash_int(5), t);
    hash_remove(hash_int(5), t);
    EXPECT_EQ(t->used_buckets, 0u);
}

TEST_F(HashTest, IntegerAndStringKeysNeverMatch) {
    t = hash_create(0);
    hash_store(hash_int(1), hash_int(7), t);
    EXPECT_EQ(hash_get_int("7", t), 0);
    EXPECT_EQ(hash_lookup(hash_text("7"), t), nullptr);
    hash_store(hash_int(2), hash_text("7"), t);
    EXPECT_EQ(t->entries, 2u);
    EXPECT_EQ(t->used_buckets, 1u);                  // same bucket: the text "7" hashed
    EXPECT_EQ(hash_lookup(hash_int(7), t)->data.u.integer, 1);
    EXPECT_EQ(hash_get_int("7", t), 2);
    EXPECT_EQ(hash_remove(hash_int(7), t), 1);
    EXPECT_EQ(hash_get_int("7", t), 2);
    // Negative integer keys hash as "-5".
    hash_store(hash_int(3), hash_int(-5), t);
    EXPECT_EQ(hash_lookup(hash_int(-5), t)->hash, hash_string("-5"));
}

// A resize check goes through on the 17th counted operation (stores on an empty table are
// not counted); it grows only when the entries reach 32 + 3.
TEST_F(HashTest, GrowthNeedsMarginAndDueCheck) {
    struct Case {
        int keys, replacements;
        uint32_t buckets;
    };
    const Case cases[] = {
        {35, 16, 32},   // 35 entries, no check due yet
        {35, 17, 64},   // the check comes with 35 entries
        {34, 34, 32},   // two checks at 34 entries: below the margin
        {51, 0, 32},    // checks at 17 and 34 entries
        {52, 0, 64},    // the check before the 52nd store sees 51
    };
    for (const Case& c : cases) {
        t = hash_create(0);
        store_keys(0, c.keys);
        replace_key(c.replacements);
        EXPECT_EQ(t->bucket_count, c.buckets) << c.keys << " keys, " << c.replacements << " replacements";
        EXPECT_EQ(t->entries, uint32_t(c.keys));
        hash_destroy(t);
        t = nullptr;
    }
}

TEST_F(HashTest, ShrinksAfterRemovalsButNeverBelow32) {
    t = hash_create(0);
    store_keys(0, 52);
    ASSERT_EQ(t->bucket_count, 64u);
    for (int i = 0; i < 16; i++) hash_remove(hash_text(("k" + std::to_string(i)).c_str()), t);
    EXPECT_EQ(t->bucket_count, 64u);
    hash_remove(hash_text("k16"), t);                // the 17th removal checks: 35 <= 58
    EXPECT_EQ(t->bucket_count, 32u);
    for (int i = 17; i < 51; i++) hash_remove(hash_text(("k" + std::to_string(i)).c_str()), t);
    EXPECT_EQ(t->bucket_count, 32u);
    EXPECT_EQ(t->entries, 1u);
    // Every entry is still found after the rehash, and the counts were rebuilt.
    EXPECT_EQ(hash_get_int("k51", t), 51);
    EXPECT_EQ(t->used_buckets, 1u);
}

TEST_F(HashTest, EntriesSurviveGrowth) {
    t = hash_create(HASH_NO_CASE);
    store_keys(0, 300);
    EXPECT_GE(t->bucket_count, 256u);
    uint32_t used = 0;
    for (uint32_t b = 0; b < t->bucket_count; b++) used += t->tab[b] != nullptr;
    EXPECT_EQ(t->used_buckets, used);
    for (int i = 0; i < 300; i++) EXPECT_EQ(hash_get_int(("K" + std::to_string(i)).c_str(), t), i);
}

// Allocation failures: the assertion message names the expression and its line, and the
// run ends (through the normal end of the process, so outputs are cleaned up).
int allocations_left;

void* failing_alloc(size_t count, size_t size) {
    return allocations_left-- > 0 ? std::calloc(count, size) : nullptr;
}

TEST(HashAllocation, FailuresEndWithTheAssertionMessage) {
    struct Case {
        int allocations;  // that succeed before the failing one
        const char* expected;
    };
    const Case cases[] = {
        {0, "Assertion failed: h, file hash.cpp, line 502\n"},
        {1, "Assertion failed: h->tab, file hash.cpp, line 231\n"},
        {2, "Assertion failed: t, file hash.cpp, line 266\n"},
        {3, "Assertion failed: d->u.string, file hash.cpp, line 253\n"},
    };
    for (const Case& c : cases) {
        trap_reset();
        hash_state.alloc = failing_alloc;
        allocations_left = c.allocations;
        HashTable* t = nullptr;
        RUN_TRAPPED(t = hash_create(0);
                    hash_store(hash_int(1), hash_text("key"), t));  // the node, then the key's copy
        hash_init();
        EXPECT_EQ(trap_output, c.expected);
        EXPECT_EQ(trap_exit_code, 2);
        hash_destroy(t);
    }
    trap_reset();
    plat_state.write_hook = nullptr;
    plat_state.exit_hook = nullptr;
}

}  // namespace
