// Case helpers (ASCII letters only).
#include "base/fold.h"

int fold_lower(int c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

int fold_upper(int c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

int compare_no_case(const char* a, const char* b) {
    for (;; a++, b++) {
        int ca = fold_upper(static_cast<unsigned char>(*a));
        int cb = fold_upper(static_cast<unsigned char>(*b));
        if (ca != cb || ca == 0) return ca - cb;
    }
}
