// Key definitions: `keydef` Name, its key assignments, `end` [Name]. The assignments go into
// the definition's own key table, which the end of the compilation writes into the key data
// area; the name's address becomes the table's offset there.
#pragma once

struct Symbol;

// The section at its `keydef` keyword (called by the top-level loop).
void keydef_section();
// Declares or finds the key definition named by the current token and reads the name; also
// serves a forward declaration of a key definition.
Symbol* keydef_declare();
// The current token's text as a section's name (cut to the IDENT_MAX characters of a name)
// for the check at its `end`; name holds IDENT_MAX + 1 bytes.
void keydef_copy_name(char* name);
// `end` and, on its line, optionally the section's name again (command maps end alike).
void keydef_expect_end(const char* name);
