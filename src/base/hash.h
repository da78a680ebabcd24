// A chained hash table from keys to data, each a string or an integer. The compiler uses
// one: the keyword table the lexer asks whether a word is a keyword (the preprocessor adds
// "defined" to it around an #if condition). Allocation failures end the program with an
// assertion message naming the failing expression, this module and a line.
#pragma once

#include <cstddef>
#include <cstdint>

// Datum types.
inline constexpr uint8_t HASH_BORROWED = 1;  // string; the table keeps the pointer, never frees it
inline constexpr uint8_t HASH_INTEGER = 2;   // 32-bit integer
inline constexpr uint8_t HASH_OWNED = 4;     // string; the table keeps its own copy and frees it

// Table flags.
inline constexpr uint32_t HASH_NO_CASE = 1;   // string keys compare and hash case-insensitively
inline constexpr uint32_t HASH_NO_LOOKUP = 2; // every store adds a node; nothing is replaced

inline constexpr uint32_t HASH_MIN_BUCKETS = 32;  // a new table's buckets; resizing never goes below

// A key or a datum: a tagged string or integer.
struct HashDatum {
    union {
        const char* string;
        int32_t integer;
    } u;
    uint8_t type;  // HASH_BORROWED, HASH_INTEGER or HASH_OWNED
};

struct HashNode {
    HashNode* next;  // next node of the same bucket
    uint32_t hash;   // the key's full hash (before masking)
    HashDatum key;
    HashDatum data;
};

struct HashTable {
    int (*compare)(const char* a, const char* b);  // 0 when equal
    uint32_t (*hash)(const char* text);
    uint32_t flags;         // HASH_NO_CASE, HASH_NO_LOOKUP
    uint32_t bucket_count;  // a power of two
    uint32_t entries;       // nodes
    uint32_t used_buckets;  // non-empty buckets
    uint32_t operations;    // stores and removals since the last resize check that went through
    HashNode** tab;         // bucket heads
};

// The allocator behind every node, copy and bucket array (calloc semantics). Tests swap
// it for one that fails, to see the assertion path.
struct HashState {
    void* (*alloc)(size_t count, size_t size);
};
extern HashState hash_state;
void hash_init();  // back to the memory module's counted allocator (mem_try_calloc)

inline HashDatum hash_text(const char* text, uint8_t type = HASH_OWNED) {
    HashDatum d;
    d.u.string = text;
    d.type = type;
    return d;
}
inline HashDatum hash_int(int32_t value) {
    HashDatum d;
    d.u.integer = value;
    d.type = HASH_INTEGER;
    return d;
}

HashTable* hash_create(uint32_t flags);
void hash_destroy(HashTable* table);  // frees every node, owned text and the table
// Inserts, or replaces the datum of an equal key; returns 1.
int hash_store(HashDatum data, HashDatum key, HashTable* table);
HashNode* hash_lookup(HashDatum key, const HashTable* table);
// The datum stored under the string `name` as an integer: an integer datum as is, an
// owned text read as a decimal number; 0 when absent or of another type.
int32_t hash_get_int(const char* name, const HashTable* table);
// Removes the entry of `key`; returns 1 when one was removed, 0 when the key was absent.
int hash_remove(HashDatum key, HashTable* table);

// The string hash: 5381, then value * 33 + byte for each byte (bytes folded to upper
// case for the case-insensitive variant).
uint32_t hash_string(const char* text);
uint32_t hash_string_no_case(const char* text);
