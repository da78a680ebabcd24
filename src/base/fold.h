// Case helpers: bytes folded as the C locale does (ASCII letters only), the one rule by
// which keywords, names, options, directives and file extensions compare.
#pragma once

int fold_lower(int c);
int fold_upper(int c);
// Compares after folding both to upper case: the difference of the first differing
// folded bytes, 0 when equal; so it also orders names.
int compare_no_case(const char* a, const char* b);
