// The message table: every message the compiler prints, named once. Code reports a
// message by its MessageId; the number and text come from messages.def.
#pragma once

enum MessageId {
#define MSG(name, number, text) MSG_##name,
#include "messages.def"
#undef MSG
    MSG_COUNT
};

struct MessageInfo {
    int number;        // below 100 note, 100-199 warning, 200-299 error, 300+ fatal
    const char* text;  // a format_message format
};

inline constexpr MessageInfo message_table[MSG_COUNT] = {
#define MSG(name, number, text) {number, text},
#include "messages.def"
#undef MSG
};

inline int msg_number(MessageId id) { return message_table[id].number; }
inline const char* msg_text(MessageId id) { return message_table[id].text; }
