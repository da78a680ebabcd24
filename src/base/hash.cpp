// The chained hash table: string or integer keys and data, buckets a power of two that
// double or halve when a periodic check finds the load 10 % past the bucket count. Each
// node keeps its key's full hash, so chains compare and resizes rehash without hashing
// keys again. Allocation failures end the run with an assertion message.
#include "base/hash.h"

#include <cstdlib>
#include <cstring>

#include "base/con.h"
#include "base/diag.h"
#include "base/file.h"
#include "base/mem.h"
#include "platform/plat.h"

HashState hash_state = {mem_try_calloc};

// The lines the assertion message names, one per allocation that can fail.
static constexpr int ASSERT_LINE_BUCKETS = 231;  // "h->tab"
static constexpr int ASSERT_LINE_COPY = 253;     // "d->u.string"
static constexpr int ASSERT_LINE_NODE = 266;     // "t"
static constexpr int ASSERT_LINE_HEADER = 502;   // "h"
static constexpr uint32_t HASH_SEED = 5381;
static constexpr uint32_t CHECK_INTERVAL_MIN = 16;  // operations between resize checks, at least

void hash_init() { hash_state.alloc = mem_try_calloc; }

// The runtime's assertion message, then the end of the run (outputs are cleaned up).
[[noreturn]] static void assert_failed(const char* expression, int line) {
    con_put_line(format_message("Assertion failed: %s, file %s, line %ld", expression,
                                "hash.cpp", int32_t(line)));
    diag_raise_exit_code(SEVERITY_ERROR);
    file_shutdown();
    plat_exit(diag_state.exit_code);  // file_shutdown returns only when already ending
}

static void* allocate(size_t count, size_t size) { return hash_state.alloc(count, size); }

static int fold(int c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

static int compare_plain(const char* a, const char* b) { return std::strcmp(a, b); }

static int compare_folded(const char* a, const char* b) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
    while (*p && fold(*p) == fold(*q)) p++, q++;
    return fold(*p) - fold(*q);
}

uint32_t hash_string(const char* text) {
    uint32_t h = HASH_SEED;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++)
        h = h * 33 + *p;
    return h;
}

uint32_t hash_string_no_case(const char* text) {
    uint32_t h = HASH_SEED;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++)
        h = h * 33 + uint32_t(fold(*p));
    return h;
}

static bool is_string(uint8_t type) { return type == HASH_BORROWED || type == HASH_OWNED; }

// An integer key hashes as its decimal text, always case-sensitively.
static uint32_t key_hash(HashDatum key, const HashTable* t) {
    if (is_string(key.type)) return t->hash(key.u.string);
    char digits[16];
    uint32_t magnitude = key.u.integer < 0 ? 0u - uint32_t(key.u.integer) : uint32_t(key.u.integer);
    int n = sizeof digits - 1;
    digits[n] = '\0';
    do {
        digits[--n] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (key.u.integer < 0) digits[--n] = '-';
    return hash_string(digits + n);
}

static bool keys_equal(const HashNode* node, HashDatum key, uint32_t hash, const HashTable* t) {
    if (node->key.type != key.type) return false;
    if (key.type == HASH_INTEGER) return node->key.u.integer == key.u.integer;
    return node->hash == hash && t->compare(node->key.u.string, key.u.string) == 0;
}

// The node of key and the node before it in its chain (nullptr at the head).
static HashNode* find(HashDatum key, const HashTable* t, HashNode** before) {
    uint32_t hash = key_hash(key, t);
    HashNode* prev = nullptr;
    for (HashNode* n = t->tab[hash & (t->bucket_count - 1)]; n; prev = n, n = n->next) {
        if (keys_equal(n, key, hash, t)) {
            if (before) *before = prev;
            return n;
        }
    }
    return nullptr;
}

static HashNode** new_buckets(uint32_t count) {
    HashNode** tab = static_cast<HashNode**>(allocate(count, sizeof(HashNode*)));
    if (!tab) assert_failed("h->tab", ASSERT_LINE_BUCKETS);
    return tab;
}

// Rehashes every node into count buckets, bucket by bucket, each chain in order.
static void rebuild(HashTable* t, uint32_t count) {
    HashNode** tab = new_buckets(count);
    HashNode** old = t->tab;
    uint32_t old_count = t->bucket_count;
    t->entries = 0;
    t->used_buckets = 0;
    for (uint32_t b = 0; b < old_count; b++) {
        HashNode* n = old[b];
        while (n) {
            HashNode* next = n->next;
            HashNode** head = &tab[n->hash & (count - 1)];
            if (!*head) t->used_buckets++;
            n->next = *head;
            *head = n;
            t->entries++;
            n = next;
        }
    }
    t->tab = tab;
    t->bucket_count = count;
    std::free(old);
}

// Every CHECK_INTERVAL_MIN (or buckets / 16) operations: grow before a store, shrink after
// a removal, when the entries are 10 % past the bucket count that way.
static void check_size(HashTable* t, bool grow) {
    if (t->entries == 0 || t->used_buckets == 0) return;
    uint32_t interval = t->bucket_count / 16 > CHECK_INTERVAL_MIN ? t->bucket_count / 16
                                                                  : CHECK_INTERVAL_MIN;
    if (++t->operations <= interval) return;
    t->operations = 0;
    uint32_t margin = t->bucket_count / 10;
    uint32_t count = t->bucket_count;
    if (grow && t->entries >= t->bucket_count + margin) count = t->bucket_count * 2;
    if (!grow && t->entries <= t->bucket_count - margin) count = t->bucket_count / 2;
    if (count < HASH_MIN_BUCKETS || count == t->bucket_count) return;
    rebuild(t, count);
}

HashTable* hash_create(uint32_t flags) {
    HashTable* t = static_cast<HashTable*>(allocate(1, sizeof(HashTable)));
    if (!t) assert_failed("h", ASSERT_LINE_HEADER);
    t->flags = flags;
    t->compare = (flags & HASH_NO_CASE) ? compare_folded : compare_plain;
    t->hash = (flags & HASH_NO_CASE) ? hash_string_no_case : hash_string;
    t->bucket_count = HASH_MIN_BUCKETS;
    t->entries = t->used_buckets = t->operations = 0;
    t->tab = static_cast<HashNode**>(allocate(HASH_MIN_BUCKETS, sizeof(HashNode*)));
    if (!t->tab) {
        std::free(t);
        assert_failed("h->tab", ASSERT_LINE_BUCKETS);
    }
    return t;
}

static void release(HashDatum* d) {
    if (d->type == HASH_OWNED) std::free(const_cast<char*>(d->u.string));
    d->type = 0;
}

// The datum as a node keeps it (owned text copied); false when the copy fails.
static bool keep(HashDatum d, HashDatum* kept) {
    *kept = d;
    if (d.type != HASH_OWNED) return true;
    size_t size = std::strlen(d.u.string) + 1;
    char* copy = static_cast<char*>(allocate(size, 1));
    if (!copy) return false;
    std::memcpy(copy, d.u.string, size);
    kept->u.string = copy;
    return true;
}

int hash_store(HashDatum data, HashDatum key, HashTable* t) {
    check_size(t, true);
    HashNode* node = (t->flags & HASH_NO_LOOKUP) ? nullptr : find(key, t, nullptr);
    bool fresh = node == nullptr;
    if (fresh) {
        node = static_cast<HashNode*>(allocate(1, sizeof(HashNode)));
        if (!node) assert_failed("t", ASSERT_LINE_NODE);
    }
    // The new key and datum are copied before the old ones are freed, so a caller may
    // pass the stored text itself.
    HashDatum new_key, new_data;
    bool kept = keep(key, &new_key);
    if (kept && !keep(data, &new_data)) {
        release(&new_key);
        kept = false;
    }
    if (!kept) {
        if (fresh) std::free(node);
        assert_failed("d->u.string", ASSERT_LINE_COPY);
    }
    if (fresh) {
        node->hash = key_hash(key, t);
        HashNode** head = &t->tab[node->hash & (t->bucket_count - 1)];
        if (!*head) t->used_buckets++;
        node->next = *head;
        *head = node;
        t->entries++;
    } else {
        release(&node->key);
        release(&node->data);
    }
    node->key = new_key;
    node->data = new_data;
    return 1;
}

HashNode* hash_lookup(HashDatum key, const HashTable* t) { return find(key, t, nullptr); }

// A text datum read as a decimal number, as the compiler reads numbers: blanks and a sign
// first, then digits up to the first other character, wrapping in 32 bits.
static int32_t decimal_value(const char* text) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') p++;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    uint32_t value = 0;
    while (*p >= '0' && *p <= '9') value = value * 10 + uint32_t(*p++ - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

int32_t hash_get_int(const char* name, const HashTable* t) {
    // A string key is found under either string type (the keyword table owns its keys).
    const HashNode* n = find(hash_text(name, HASH_OWNED), t, nullptr);
    if (!n) n = find(hash_text(name, HASH_BORROWED), t, nullptr);
    if (!n) return 0;
    if (n->data.type == HASH_INTEGER) return n->data.u.integer;
    if (n->data.type == HASH_OWNED) return decimal_value(n->data.u.string);
    return 0;
}

int hash_remove(HashDatum key, HashTable* t) {
    HashNode* before = nullptr;
    HashNode* n = find(key, t, &before);
    if (!n) return 0;
    if (before) {
        before->next = n->next;
    } else {
        HashNode** head = &t->tab[n->hash & (t->bucket_count - 1)];
        *head = n->next;
        if (!*head) t->used_buckets--;
    }
    t->entries--;
    release(&n->key);
    release(&n->data);
    std::free(n);
    check_size(t, false);
    return 1;
}

void hash_destroy(HashTable* t) {
    if (!t) return;
    for (uint32_t b = 0; b < t->bucket_count; b++) {
        HashNode* n = t->tab[b];
        while (n) {
            HashNode* next = n->next;
            release(&n->key);
            release(&n->data);
            std::free(n);
            n = next;
        }
    }
    std::free(t->tab);
    std::free(t);
}
