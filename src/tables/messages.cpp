// Compile-time checks on the message table: every number is one the classes cover.
#include "tables/messages.h"

static_assert(MSG_COUNT > 0);

static constexpr bool messages_numbers_valid() {
    for (const MessageInfo& m : message_table)
        if (m.number < 0 || m.number > 999 || m.text == nullptr) return false;
    return true;
}
static_assert(messages_numbers_valid(), "message numbers lie in 0..999");
