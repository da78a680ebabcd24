// Case helpers: bytes folded as the C locale does (ASCII letters only), the one rule by
// which keywords, names, options, directives and file extensions compare; and the hash of
// a name under that rule, which the lexer takes of each word as it reads it and the
// keyword, command and symbol tables look names up by.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

int fold_lower(int c);
int fold_upper(int c);
// Compares after folding both to upper case: the difference of the first differing
// folded bytes, 0 when equal; so it also orders names.
int compare_no_case(const char* a, const char* b);

// The hash of a text under that rule, 8 bytes at a time: bit 0x20 of every byte is
// cleared, which folds the letters' case and keeps every other difference a name's
// equality depends on (texts that compare equal hash alike; a few that differ, as "0"
// and a control character, collide, which the comparison after the lookup settles). The
// chunks are summed and multiplied in 64 bits; the hash is the product's upper half, the
// bits every byte has reached.
inline constexpr uint64_t FOLD_HASH_CASE_MASK = 0xDFDFDFDFDFDFDFDFull;

constexpr uint64_t fold_hash_step(uint64_t hash, uint64_t chunk) {
    return (hash + (chunk & FOLD_HASH_CASE_MASK)) * 0x9E3779B97F4A7C15ull;
}

constexpr uint32_t fold_hash_finish(uint64_t hash) { return uint32_t(hash >> 32); }

// The chunk of up to 8 bytes at text, in little-endian order, zero-filled past `count`.
constexpr uint64_t fold_hash_chunk(const char* text, size_t count) {
    uint64_t chunk = 0;
    if (!std::is_constant_evaluated() && count == 8 && std::endian::native == std::endian::little) {
        std::memcpy(&chunk, text, 8);
        return chunk;
    }
    for (size_t k = 0; k < count; k++) chunk |= uint64_t(static_cast<unsigned char>(text[k])) << (8 * k);
    return chunk;
}

constexpr uint32_t fold_hash(const char* text, size_t length) {
    uint64_t hash = 0;
    size_t i = 0;
    for (; i + 8 <= length; i += 8) hash = fold_hash_step(hash, fold_hash_chunk(text + i, 8));
    if (i < length) hash = fold_hash_step(hash, fold_hash_chunk(text + i, length - i));
    return fold_hash_finish(hash);
}

// The bytes of the first `count` (1..8, or more) of a chunk.
constexpr uint64_t fold_hash_tail_mask(size_t count) {
    return count >= 8 ? ~uint64_t(0) : ~uint64_t(0) >> (64 - 8 * count);
}

// fold_hash of a text whose storage may be read in whole chunks of 8 bytes, up to the end
// of its last chunk (the bytes past `length` are read and ignored): no byte-by-byte tail.
// Most names fit one chunk, which is taken apart from the loop.
inline uint32_t fold_hash_chunked(const char* text, size_t length) {
    if constexpr (std::endian::native != std::endian::little) return fold_hash(text, length);
    if (length == 0) return fold_hash_finish(0);
    uint64_t chunk;
    std::memcpy(&chunk, text, 8);
    if (length <= 8) return fold_hash_finish(fold_hash_step(0, chunk & fold_hash_tail_mask(length)));
    uint64_t hash = fold_hash_step(0, chunk);
    for (size_t i = 8; i < length; i += 8) {
        std::memcpy(&chunk, text + i, 8);
        hash = fold_hash_step(hash, chunk & fold_hash_tail_mask(length - i));
    }
    return fold_hash_finish(hash);
}
