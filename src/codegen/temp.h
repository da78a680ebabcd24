// String temporaries and hidden loop slots of the body being compiled: frame space below
// the local data, handed out per statement and given back at the next one. Expressions,
// calls and statements allocate here; ENTER's operand counts the most a body needed.
#pragma once

#include <cstdint>

// The five values an allocation changes; temp_release puts the copy saved by the last
// temp_alloc back, so only the last allocation can be given back.
struct TempMarks {
    int32_t temp_used;    // bytes of temporaries in use below the local data
    int32_t temp_max;     // the largest temp_used of this body (part of the frame size)
    int32_t temp_base;    // bytes held by enclosing statements (loop slots, case selectors)
    int32_t temp_last;    // frame offset of the last temporary allocated
    bool temp_in_use;     // the current string chain already owns a temporary
};

struct TempState {
    TempMarks now;        // the live values
    TempMarks saved;      // the copy taken by the last temp_alloc
};
extern TempState temp_state;

// Bytes a temporary takes besides its capacity: the 16-bit length in front of the text.
inline constexpr int32_t TEMP_LENGTH_BYTES = 2;
// Capacity of a loop slot: 2 + 2 bytes hold one 32-bit integer.
inline constexpr int32_t TEMP_COUNTER_CAPACITY = 2;

// Resets the whole record.
void temp_init();

// A new body: nothing held, nothing used, no maximum yet.
void temp_body_start();
// Before each statement and each local string declaration: the temporaries of the
// previous one are free again (those held by enclosing statements stay).
void temp_statement_start();
// Takes capacity + 2 bytes below the local data and emits LDLOCADDR of them; sets
// temp_in_use. Returns the frame offset.
int32_t temp_alloc(int32_t capacity);
// Gives back the last temp_alloc (a join that folded to a constant).
void temp_release();
// The marks as they are now, and giving back every allocation made since they were taken:
// a join of two constants whose right operand took and gave back a temporary of its own
// (str() folded in an internal source) cannot give its own back with temp_release, whose
// one saved copy that operand has overwritten.
TempMarks temp_marks();
void temp_release_to(const TempMarks& marks);

// A 4-byte frame slot that stays reserved until temp_restore_base: the hidden counter,
// limit and step of loops and the value of `in`. Emits nothing.
struct TempCounter {
    int32_t old_base;     // temp_base before the reservation, for temp_restore_base
    int32_t slot;         // frame offset of the slot
};
TempCounter temp_reserve_counter();
// Ends the reservations made since temp_base was `base` (the end of the loop).
void temp_restore_base(int32_t base);

// Sets temp_in_use and returns its previous value, for the caller to restore (every
// expression and every built-in call saves and clears it).
bool temp_set_in_use(bool on);
