// The machine: decodes the instruction stream of a code image by the rows of
// tables/opcodes.def and runs it -- frames, the stack, string stores cut to their capacity,
// jumps, comparisons, 32-bit arithmetic that agrees with the compiler's constant folding,
// the formatting and configuration operations -- and hands built-in commands and menus to
// its host. Nothing a file holds is trusted: a jump or call outside the image, an unknown
// instruction, a stack that underflows, a frame offset outside its frame, an index past
// its bound and an address that is no storage all stop the run with a message.
#include "vm/vm.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "tables/opcodes.h"
#include "tables/settings.h"

// Executes a macro by repeatedly decoding the instruction at pc and applying it to one shared
// state, vm_state, so a single run exists at a time. vm_start loads that state, then vm_run_body
// pushes a frame with call_body and loops over step until that frame has returned or the status is
// no longer running. Values travel through the accumulator acc and a stack that grows downward;
// strings travel as addresses of a 16-bit length followed by the bytes. Helpers return false after
// vm_stop has recorded the first message, and callers pass that false up to the loop. Hooks may
// call vm_run_body again in the middle of an instruction, which is why it saves pc and the frame
// depth.
VmState vm_state;

namespace {

// Result strings live in equal slots with an address range of their own, so a program can hold
// their addresses like any other.
constexpr uint32_t kScratchBytes = VM_SCRATCH_SLOTS * VM_SCRATCH_SLOT;
constexpr int kShiftLimit = 32;        // a shift count above 32 counts as 32
constexpr int kLowestBase = 2;         // number bases the formatting accepts
constexpr int kHighestBase = 36;
constexpr int kDefaultBase = 10;       // base 0 stands for it

// ---- Integer arithmetic (the compiler's folding rules) ----

int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// The result stays within 0..31, the range in which a C++ shift of 32 bits is defined. A count of
// 32 or more gives 0 and leaves the value unchanged, so 33 does not act as 1; a negative count
// keeps its low five bits, so -1 shifts by 31.
int shift_count(int32_t r) { return r >= kShiftLimit ? 0 : (r & 31); }

// The caller must have ruled out r == 0. The quotient is cut toward zero: -7 / 2 gives -3.
int32_t divide(int32_t l, int32_t r) {
    if (r == -1) return wrap(-static_cast<int64_t>(l));   // the minimum integer stays
    return l / r;
}

// The minimum integer % -1 is undefined in C++ although the answer is 0, hence the separate case.
// The sign follows the left operand: -7 % 2 gives -1. As in divide, r must not be 0.
int32_t remainder_of(int32_t l, int32_t r) {
    if (r == -1) return 0;
    return l % r;
}

// ---- Storage ----

uint8_t* region(uint32_t address, uint32_t size) {
    VmState& s = vm_state;
    // The sum is made in 64 bits so that an address near the top of the 32-bit range cannot wrap
    // around and look small.
    uint64_t end = uint64_t(address) + size;
    // The code image is mapped at address 0, so image offsets double as addresses for globals and
    // string literals. The range must lie wholly inside one region.
    if (end <= s.image.code.size()) return s.image.code.data() + address;
    if (address >= VM_STACK_BASE && end <= uint64_t(VM_STACK_BASE) + VM_STACK_BYTES)
        return s.stack.data() + (address - VM_STACK_BASE);
    if (address >= VM_SCRATCH_BASE && end <= uint64_t(VM_SCRATCH_BASE) + kScratchBytes)
        return s.scratch.data() + (address - VM_SCRATCH_BASE);
    // Nothing is reported here; storage turns the null into a stop.
    return nullptr;
}

// The pointer leads into the live region, so writing through it changes the image, stack or
// scratch memory directly. A null means the run is already stopped and the caller just returns
// false.
uint8_t* storage(uint32_t address, uint32_t size) {
    uint8_t* p = region(address, size);
    if (p == nullptr)
        vm_stop("%u bytes at address 0x%x are no storage", unsigned(size), unsigned(address));
    return p;
}

// Values are put together byte by byte, low byte first, so neither the host's byte order nor the
// alignment of the address matters.
uint32_t get16(const uint8_t* p) { return p[0] | (p[1] << 8); }
int32_t get32(const uint8_t* p) {
    // Each byte becomes unsigned before its shift; a byte of 0x80 or more shifted by 24 would
    // otherwise overflow a signed int.
    return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                                (uint32_t(p[3]) << 24));
}
// Bits above the low 16 are dropped.
void put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(u >> (8 * i));
}

// On failure *value keeps its old content, so loading straight into acc does not spoil it.
bool load32(uint32_t address, int32_t* value) {
    uint8_t* p = storage(address, 4);
    if (p == nullptr) return false;
    *value = get32(p);
    return true;
}

bool store32(uint32_t address, int32_t value) {
    uint8_t* p = storage(address, 4);
    if (p == nullptr) return false;
    put32(p, value);
    return true;
}

// The address of `size` bytes at a frame offset of the current frame: inside its locals
// (below the base) or its parameters (above the linkage).
bool frame_address(int32_t offset, uint32_t size, uint32_t* address) {
    // Needs at least one frame; an instruction runs only inside a body, so there is one.
    const VmFrame& f = vm_state.frames.back();
    // Offsets count from the frame's base: negative ones reach the locals, and those from
    // VM_FRAME_LINKAGE upward reach the parameters.
    int64_t lo = offset, hi = int64_t(offset) + size;
    // With 8 bytes of locals, 4 bytes at offset -8 span -8..-4 and pass, while 4 bytes at -2 would
    // end at 2, inside the linkage, and are refused.
    bool in_locals = lo >= -int64_t(f.locals) && hi <= 0;
    bool in_params = lo >= VM_FRAME_LINKAGE && hi <= VM_FRAME_LINKAGE + int64_t(f.params);
    if (!in_locals && !in_params) {
        vm_stop("frame offset %d is outside the frame (%d bytes of locals, %d of parameters)",
                int(offset), int(f.locals), int(f.params));
        return false;
    }
    *address = uint32_t(int64_t(f.base) + offset);
    return true;
}

// ---- Strings ----

std::string substring(const std::string& s, int32_t start, int32_t count) {
    // Positions count from 1. A start outside the text or a count below 1 gives an empty string
    // and does not stop the run.
    if (start < 1 || count < 1 || size_t(start) > s.size()) return std::string();
    // substr cuts the count at the end of the text: start 3, count 10 of "abcdef" gives "cdef".
    return s.substr(size_t(start) - 1, size_t(count));
}

// s with the part start..start+|count|-1 replaced by value: positions before 1 do not
// exist, a part that starts past the end is appended.
std::string splice(const std::string& s, int32_t start, int32_t count, const std::string& value) {
    // The negation is done in 64 bits because the minimum integer has no positive 32-bit
    // counterpart.
    int64_t n = count < 0 ? -int64_t(count) : int64_t(count);
    int64_t len = int64_t(s.size());
    int64_t first = std::max<int64_t>(start, 1);
    // The end is derived from the start as given, not from the clamped one, so positions before 1
    // use up part of the count. Replacing 3 from -1 in "abcde" covers -1, 0 and 1, and with "X"
    // gives "Xbcde".
    int64_t last = std::min<int64_t>(int64_t(start) + n - 1, len);
    // A start of 10 in "abc" becomes 4, just past the end, which makes the splice an append.
    first = std::min(first, len + 1);
    // A count of 0 puts last one before first, so nothing is removed and the value is inserted.
    int64_t replaced = std::max<int64_t>(0, last - first + 1);
    return s.substr(0, size_t(first - 1)) + value + s.substr(size_t(first - 1 + replaced));
}

// Bytes compare as unsigned values and zero bytes are ordinary content. When one text is a prefix
// of the other the shorter sorts first, so "ab" comes before "abc"; the result is exactly -1, 0 or
// 1.
int compare_strings(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    int c = std::memcmp(a.data(), b.data(), n);
    if (c != 0) return c < 0 ? -1 : 1;
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// A positive width aligns right and a negative one left: "42" becomes three blanks and "42" at
// width 5, and "42" and three blanks at -5. Text longer than the width is kept whole.
std::string pad_text(const std::string& text, int32_t width, const VmFormatParts& parts) {
    // Only the first character of the fill string counts; an empty one falls back to a blank.
    char fill = parts.has_fill && !parts.fill.empty() ? parts.fill[0] : ' ';
    int64_t n = width < 0 ? -int64_t(width) : int64_t(width);
    // The cap keeps a huge width from building a padding longer than a string may be.
    n = std::min<int64_t>(n, VM_STRING_MAX);
    if (int64_t(text.size()) >= n) return text;
    std::string padding(size_t(n) - text.size(), fill);
    return width > 0 ? padding + text : text + padding;
}

// ---- The stack ----

VmFrame& frame() { return vm_state.frames.back(); }

// Reads the top item without removing it. The limit is the frame's floor and not the end of the
// stack, so a body cannot pop its own locals or values its caller pushed.
bool peek(int32_t* value) {
    VmState& s = vm_state;
    if (s.sp + 4 > frame().floor) {
        vm_stop("stack underflow");
        return false;
    }
    *value = get32(s.stack.data() + (s.sp - VM_STACK_BASE));
    return true;
}

// Does no check of its own: a successful peek must come first, as in LOOPCMD and SWAP.
bool replace_top(int32_t value) {
    put32(vm_state.stack.data() + (vm_state.sp - VM_STACK_BASE), value);
    return true;
}

// ---- Calls ----

bool call_body(uint32_t target, uint32_t return_pc) {
    VmState& s = vm_state;
    // A negative address from the file arrives here as a large unsigned number and fails the same
    // test.
    if (target >= s.image.code.size()) {
        vm_stop("call of 0x%x outside the code image of %zu bytes", unsigned(target),
                s.image.code.size());
        return false;
    }
    // The second half of the test guarantees room for the linkage before sp is lowered.
    if (int(s.frames.size()) >= VM_MAX_FRAMES || s.sp < VM_STACK_BASE + VM_FRAME_LINKAGE) {
        vm_stop("stack overflow (%zu nested calls)", s.frames.size());
        return false;
    }
    // The outermost frame has no caller, so its saved base is 0.
    uint32_t old_base = s.frames.empty() ? 0 : s.frames.back().base;
    s.sp -= VM_FRAME_LINKAGE;
    uint8_t* link = s.stack.data() + (s.sp - VM_STACK_BASE);
    // These bytes mirror what VmFrame holds: old base, return address and, later, the argument
    // size. The return itself works from VmFrame.
    put32(link, int32_t(old_base));
    put32(link + 4, int32_t(return_pc));
    put32(link + 8, 0);
    // Base and floor both start at the linkage with no locals or parameters; enter_args and enter
    // fill in the sizes when the body's first instructions run.
    s.frames.push_back({s.sp, s.sp, 0, 0, return_pc, target});
    s.pc = target;
    return true;
}

// Declares how many bytes above the linkage the body may address as parameters. It must precede
// enter and any push, since frame_address and the return rely on this size.
bool enter_args(uint32_t bytes) {
    VmState& s = vm_state;
    VmFrame& f = frame();
    if (f.params != 0 || f.locals != 0 || s.sp != f.base) {
        vm_stop("ENTERARGS after the start of the body");
        return false;
    }
    // Stays 0 for a body started by the host: what lies above its linkage was not passed to it.
    uint32_t available = 0;
    if (s.frames.size() >= 2) {
        const VmFrame& caller = s.frames[s.frames.size() - 2];
        // The arguments are what the caller has pushed between its floor and the callee's linkage.
        // If the caller holds three 4-byte items, 12 bytes are available.
        if (f.return_pc != VM_RETURN_TO_HOST) available = caller.floor - (f.base + VM_FRAME_LINKAGE);
    }
    if (bytes > available) {
        vm_stop("the body takes %u bytes of arguments, the call passed %u", unsigned(bytes),
                unsigned(available));
        return false;
    }
    // return_from_body adds this size to sp, so it decides how many bytes of the caller's stack
    // the return removes.
    f.params = int32_t(bytes);
    put32(s.stack.data() + (f.base - VM_STACK_BASE) + 8, int32_t(bytes));
    return true;
}

// Reserves the locals below the base. It has to run before anything is pushed, because locals are
// addressed from the base and must lie directly beneath it.
bool enter(uint32_t bytes) {
    VmState& s = vm_state;
    VmFrame& f = frame();
    if (f.locals != 0 || s.sp != f.base) {
        vm_stop("ENTER after the start of the body");
        return false;
    }
    // The extra 4 bytes leave room for at least one pushed item under the locals.
    if (s.sp - VM_STACK_BASE < bytes + 4) {
        vm_stop("stack overflow (a frame of %u bytes)", unsigned(bytes));
        return false;
    }
    s.sp -= bytes;
    // The stack still holds bytes of earlier calls; clearing them makes integer locals start at 0
    // and string locals empty.
    std::memset(s.stack.data() + (s.sp - VM_STACK_BASE), 0, bytes);
    f.locals = int32_t(bytes);
    // From here on peek refuses to go above the lowest local, so operands and locals stay apart.
    f.floor = s.sp;
    return true;
}

// Drops the body's leftovers, locals, linkage and arguments in one move of sp. acc is left alone,
// so a result in it reaches the caller.
void return_from_body() {
    VmState& s = vm_state;
    // A copy, since the pop ends the life of the vector's element.
    VmFrame f = s.frames.back();
    s.frames.pop_back();
    s.sp = f.base + VM_FRAME_LINKAGE + uint32_t(f.params);
    // A body started by the host leaves pc as it is; vm_run_body puts the saved one back.
    if (f.return_pc != VM_RETURN_TO_HOST) s.pc = f.return_pc;
}

// ---- Extended operations ----

bool format_number() {
    VmState& s = vm_state;
    // The width is in acc and the number on the stack.
    int32_t width = s.acc, value;
    if (!vm_pop(&value)) return false;
    int32_t base = s.format.has_base ? s.format.base : kDefaultBase;
    // An explicit base of 0 means decimal as well.
    if (base == 0) base = kDefaultBase;
    if (base < kLowestBase || base > kHighestBase) {
        vm_stop("number base %d in a format", int(base));
        return false;
    }
    std::string text = pad_text(vm_number_text(value, base), width, s.format);
    // Base and fill apply to one formatted item; clearing them keeps them from leaking into the
    // next. With base 16 set beforehand, 255 at width 4 gives two blanks and "ff", and the
    // following number is decimal again.
    s.format = {};
    uint32_t a = vm_result_string(text);
    // An address of 0 means that no slot was free and the run has been stopped.
    if (a == 0) return false;
    s.acc = int32_t(a);
    return true;
}

// Works like format_number, but pops the address of a string. A base set earlier has no effect
// here, yet it is cleared along with the fill.
bool format_string() {
    VmState& s = vm_state;
    int32_t width = s.acc, address;
    std::string text;
    if (!vm_pop(&address) || !vm_read_string(uint32_t(address), &text)) return false;
    text = pad_text(text, width, s.format);
    s.format = {};
    uint32_t a = vm_result_string(text);
    if (a == 0) return false;
    s.acc = int32_t(a);
    return true;
}

// Numbered configuration access (QueryInt, QueryStr, SetInt, SetStr, ToggleInt).
bool numbered_setting(int op) {
    VmState& s = vm_state;
    int32_t number, value;
    // The setters find the new value, or its string's address, in acc and the setting's number on
    // the stack.
    if (op == XOP_SETINTN || op == XOP_SETSTRN) {
        if (!vm_pop(&number)) return false;
        if (op == XOP_SETINTN) return vm_set_int_setting(number, s.acc);
        std::string text;
        return vm_read_string(uint32_t(s.acc), &text) && vm_set_string_setting(number, text);
    }
    if (!vm_pop(&number)) return false;
    if (op == XOP_QRYSTRN) {
        std::string text;
        if (!vm_string_setting(number, &text)) return false;
        uint32_t a = vm_result_string(text);
        s.acc = int32_t(a);
        return a != 0;
    }
    if (!vm_int_setting(number, &value)) return false;
    if (op == XOP_TGLINTN) {
        // Any nonzero value toggles to 0, and 0 to 1; acc receives the new value.
        value = value == 0 ? 1 : 0;
        if (!vm_set_int_setting(number, value)) return false;
    }
    s.acc = value;
    return true;
}

// Splits commands in two: those that touch the format state or the configuration are done here,
// and the rest go to the host's hook, which takes its arguments with vm_pop and leaves a result in
// acc.
bool run_command(int number) {
    VmState& s = vm_state;
    switch (number) {
    case XOP_QRYINTN: case XOP_QRYSTRN: case XOP_SETINTN: case XOP_SETSTRN: case XOP_TGLINTN:
        return numbered_setting(number);
    case XOP_FMTSTR: return format_string();
    case XOP_FMTINT: return format_number();
    // This and FMTSTRARG only prepare s.format; the next FMTINT or FMTSTR uses it up.
    case XOP_FMTINTARG:
        s.format.has_base = true;
        s.format.base = s.acc;
        return true;
    case XOP_FMTSTRARG:
        s.format.has_fill = true;
        return vm_read_string(uint32_t(s.acc), &s.format.fill);
    default:
        if (s.hooks.command == nullptr) {
            vm_stop("command %d is not simulated", number);
            return false;
        }
        return s.hooks.command(number);
    }
}

// ---- One instruction ----

// The instruction at pc, decoded by the reader (one decoder for the listing and the machine).
bool decode(uint32_t pc, ReaderInstruction* in) {
    const std::vector<uint8_t>& code = vm_state.image.code;
    if (reader_decode(code.data(), code.size(), pc, in)) return true;
    if (in->cut_off) vm_stop("the code ends inside an instruction");
    else vm_stop("unknown instruction byte %d", int(code[pc]));
    return false;
}

// The displacement counts from the operand's own address, not from the next instruction: an
// operand at 0x101 with displacement 5 leads to 0x106. pc changes only when the target lies inside
// the image.
bool jump(uint32_t operand_at, int32_t displacement) {
    int64_t target = int64_t(operand_at) + displacement;
    if (target < 0 || target >= int64_t(vm_state.image.code.size())) {
        vm_stop("jump to %lld outside the code image", static_cast<long long>(target));
        return false;
    }
    vm_state.pc = uint32_t(target);
    return true;
}

// The left operand was pushed first and is popped here; the right one is in acc. Comparisons leave
// 1 or 0.
bool binary(int op) {
    VmState& s = vm_state;
    int32_t l, r = s.acc;
    if (!vm_pop(&l)) return false;
    switch (op) {
    // Computing in 64 bits and then wrapping avoids signed overflow: 65536 * 65536 gives 0.
    case OP_MUL: s.acc = wrap(int64_t(l) * r); break;
    case OP_ADD: s.acc = wrap(int64_t(l) + r); break;
    case OP_SUB: s.acc = wrap(int64_t(l) - r); break;
    case OP_DIV:
    case OP_MOD:
        // Must be tested before divide or remainder_of, which do not check for it.
        if (r == 0) {
            vm_stop("division by zero");
            return false;
        }
        s.acc = op == OP_DIV ? divide(l, r) : remainder_of(l, r);
        break;
    case OP_BITAND: s.acc = l & r; break;
    case OP_BITXOR: s.acc = l ^ r; break;
    case OP_BITOR: s.acc = l | r; break;
    // The shift is made on the unsigned value, so bits pushed out at the top are simply lost.
    case OP_SHL: s.acc = int32_t(uint32_t(l) << shift_count(r)); break;
    case OP_SHR: s.acc = l >> shift_count(r); break;
    case OP_MIN: s.acc = std::min(l, r); break;
    case OP_MAX: s.acc = std::max(l, r); break;
    case OP_LT: s.acc = l < r; break;
    case OP_GT: s.acc = l > r; break;
    case OP_GE: s.acc = l >= r; break;
    case OP_LE: s.acc = l <= r; break;
    case OP_EQ: s.acc = l == r; break;
    case OP_NE: s.acc = l != r; break;
    default: break;
    }
    return true;
}

// Compares contents, not addresses: the left string's address is popped and the right one's is in
// acc. One three-way result serves all six operators.
bool string_compare(int op) {
    VmState& s = vm_state;
    int32_t l;
    std::string a, b;
    if (!vm_pop(&l) || !vm_read_string(uint32_t(l), &a) || !vm_read_string(uint32_t(s.acc), &b))
        return false;
    int c = compare_strings(a, b);
    switch (op) {
    case OP_SLT: s.acc = c < 0; break;
    case OP_SGT: s.acc = c > 0; break;
    case OP_SLE: s.acc = c <= 0; break;
    case OP_SGE: s.acc = c >= 0; break;
    case OP_SEQ: s.acc = c == 0; break;
    case OP_SNE: s.acc = c != 0; break;
    default: break;
    }
    return true;
}

// STSTR, CATSTR, STCHR, CATCHR: the value in acc, the destination popped.
bool string_store(int op, int capacity) {
    VmState& s = vm_state;
    int32_t dest;
    if (!vm_pop(&dest)) return false;
    std::string value, old;
    // The character forms carry a character code, not an address, in acc; its low byte becomes a
    // string of length 1.
    if (op == OP_STCHR || op == OP_CATCHR) value.assign(1, char(s.acc & 0xFF));
    else if (!vm_read_string(uint32_t(s.acc), &value)) return false;
    // The joined text is cut as a whole: "abc" plus "def" with capacity 5 stores "abcde".
    if (op == OP_CATSTR || op == OP_CATCHR) {
        if (!vm_read_string(uint32_t(dest), &old)) return false;
        value = old + value;
    }
    if (!vm_store_string(uint32_t(dest), value, capacity)) return false;
    // The destination's address becomes the result, so a following instruction can use the stored
    // string.
    s.acc = dest;
    return true;
}

// STSTRIND, STCHRIND: destination and value on the stack, the capacity in acc.
bool string_store_indirect(int op) {
    VmState& s = vm_state;
    int32_t capacity = s.acc, value_item, dest;
    // The value was pushed after the destination and so comes off first.
    if (!vm_pop(&value_item) || !vm_pop(&dest)) return false;
    std::string value;
    if (op == OP_STCHRIND) value.assign(1, char(value_item & 0xFF));
    else if (!vm_read_string(uint32_t(value_item), &value)) return false;
    if (!vm_store_string(uint32_t(dest), value, capacity)) return false;
    s.acc = dest;
    return true;
}

// The destination is in acc; source, start and count were pushed in that order. The source is
// copied out before the store, so both may be the same string.
bool substring_load(int capacity) {
    VmState& s = vm_state;
    int32_t dest = s.acc, count, start, source;
    std::string text;
    if (!vm_pop(&count) || !vm_pop(&start) || !vm_pop(&source) ||
        !vm_read_string(uint32_t(source), &text))
        return false;
    if (!vm_store_string(uint32_t(dest), substring(text, start, count), capacity)) return false;
    s.acc = dest;
    return true;
}

// STSUBSTR (capacity from the operand, value in acc) and STSUBSTRIND (capacity in acc,
// value on the stack).
bool substring_store(bool indirect, int capacity) {
    VmState& s = vm_state;
    // In the direct form acc is the value's address. In the indirect form acc is the capacity, and
    // the address is popped just below.
    int32_t value_address = s.acc, dest, count, start;
    if (indirect) {
        capacity = s.acc;
        if (!vm_pop(&value_address)) return false;
    }
    std::string value, old;
    // The pushes were start, count and destination, with the value's address on top in the
    // indirect form.
    if (!vm_pop(&dest) || !vm_pop(&count) || !vm_pop(&start) ||
        !vm_read_string(uint32_t(value_address), &value) || !vm_read_string(uint32_t(dest), &old))
        return false;
    // The old content was read beforehand, and the spliced text is cut to the capacity like any
    // other store.
    if (!vm_store_string(uint32_t(dest), splice(old, start, count, value), capacity)) return false;
    s.acc = dest;
    return true;
}

// The counterpart of numbered_setting for instructions that carry the setting's number as an
// operand; only the value passes through acc.
bool config_access(int op, int index) {
    VmState& s = vm_state;
    int32_t value;
    std::string text;
    switch (op) {
    case OP_QRYCFGINT:
        if (!vm_int_setting(index, &value)) return false;
        s.acc = value;
        return true;
    case OP_SETCFGINT: return vm_set_int_setting(index, s.acc);
    case OP_TGLCFG:
        if (!vm_int_setting(index, &value) || !vm_set_int_setting(index, value == 0)) return false;
        // value still holds the state before the toggle, so this yields the new one.
        s.acc = value == 0;
        return true;
    case OP_QRYCFGSTR: {
        if (!vm_string_setting(index, &text)) return false;
        uint32_t a = vm_result_string(text);
        s.acc = int32_t(a);
        return a != 0;
    }
    case OP_SETCFGSTR:
        return vm_read_string(uint32_t(s.acc), &text) && vm_set_string_setting(index, text);
    default: return false;
    }
}

// Copies the string acc points to into a temporary among the caller's locals and pushes the
// temporary's address. The callee therefore works on a copy cut to the given capacity, and the
// copy lives as long as the caller's frame.
bool push_temporary(int32_t offset, int capacity) {
    VmState& s = vm_state;
    uint32_t address;
    std::string text;
    if (!frame_address(offset, uint32_t(2 + capacity), &address) ||
        !vm_read_string(uint32_t(s.acc), &text) || !vm_store_string(address, text, capacity))
        return false;
    return vm_push(int32_t(address));
}

void trace_instruction() {
    VmState& s = vm_state;
    char line[160];
    char top[24] = "-";
    // The same test as in peek but without its vm_stop: tracing an empty operand stack must not
    // end the run, so "-" is shown instead.
    if (!s.frames.empty() && s.sp + 4 <= s.frames.back().floor)
        std::snprintf(top, sizeof top, "%d", int(get32(s.stack.data() + (s.sp - VM_STACK_BASE))));
    std::string text = vm_disassemble(s.pc);
    int n = std::snprintf(line, sizeof line, "%04x  %-32s acc=%d top=%s\n", unsigned(s.pc),
                          text.c_str(), int(s.acc), top);
    // snprintf returns the length the full line would have had, which may exceed the buffer; the
    // minimum keeps the write within what was stored.
    if (n > 0 && s.hooks.write) s.hooks.write(line, std::min<size_t>(size_t(n), sizeof line - 1));
}

// Runs the instruction at pc.
bool step() {
    VmState& s = vm_state;
    // pc moves on during the instruction, so its start is kept here for the stop report.
    s.inst = s.pc;
    if (s.trace) trace_instruction();
    ReaderInstruction in;
    if (!decode(s.pc, &in)) return false;
    uint32_t here = s.pc;
    // Advancing before execution makes pc the return address of a call, and lets a jump simply
    // overwrite it.
    s.pc = here + in.length;
    int32_t a = in.operand[0].value, v;
    uint32_t address;
    // The low opcodes are built-in commands themselves: the byte is the command number.
    if (in.opcode <= OPCODE_LAST_COMMAND) return run_command(in.opcode);
    switch (in.opcode) {
    case OP_PUSHZERO: return vm_push(0);
    case OP_PUSHONE: return vm_push(1);
    case OP_CLRLOCSTR:
        if (!frame_address(a, 2, &address)) return false;
        // With capacity 0 just the two length bytes are written; the old characters stay but no
        // longer count.
        return vm_store_string(address, std::string(), 0);
    case OP_CALLBIN:
    case OP_PREPBIN:
        vm_stop("routines of binary and dll blocks are not run");
        return false;
    case OP_ENTERARGS: return enter_args(uint32_t(a));
    case OP_ENTER: return enter(uint32_t(a));
    case OP_RET:
        return_from_body();
        return true;
    case OP_HALT:
        s.status = VM_HALTED;
        // pc goes back to the halt itself. The false that follows is not taken for an error
        // because the status has already changed.
        s.pc = here;
        return false;
    case OP_CALL: return call_body(uint32_t(a), s.pc);
    case OP_POP: return vm_pop(&s.acc);
    case OP_PUSH: return vm_push(s.acc);
    // Keeps the low byte without a sign, so -1 is pushed as 255.
    case OP_PUSHBYTE: return vm_push(s.acc & 0xFF);
    // Keeps 16 bits with their sign: 0xFFFF is pushed as -1.
    case OP_PUSHINT: return vm_push(int16_t(s.acc & 0xFFFF));
    case OP_PUSHLONG: return vm_push(s.acc);
    case OP_PUSHSTR: return vm_push(s.acc);
    case OP_PUSHOUTSTR:
    case OP_PUSHCSTR: return push_temporary(a, in.operand[1].value);
    case OP_LDZERO: s.acc = 0; return true;
    case OP_LDONE: s.acc = 1; return true;
    case OP_LDLITBYTE:
    case OP_LDLITINT:
    case OP_LDLITLONG: s.acc = a; return true;
    case OP_LDLOCINT:
    case OP_LDLOCINTB: return frame_address(a, 4, &address) && load32(address, &s.acc);
    case OP_LDLOCADDR:
        // Only the length word is checked at this point; the characters are checked when the
        // string is read or written.
        if (!frame_address(a, 2, &address)) return false;
        s.acc = int32_t(address);
        return true;
    case OP_LDGLBINT:
    case OP_LDGLBINTB: return load32(uint32_t(a), &s.acc);
    case OP_LDGLBADDR:
        if (storage(uint32_t(a), 2) == nullptr) return false;
        s.acc = a;
        return true;
    case OP_LDCHR: {
        uint8_t* p = storage(uint32_t(s.acc), 1);
        if (p == nullptr) return false;
        s.acc = *p;
        return true;
    }
    case OP_STRLEN: {
        uint8_t* p = storage(uint32_t(s.acc), 2);
        if (p == nullptr) return false;
        s.acc = int32_t(get16(p));
        return true;
    }
    case OP_LDIND: return load32(uint32_t(s.acc), &s.acc);
    case OP_STLOCINT:
    case OP_STLOCINTB: return frame_address(a, 4, &address) && store32(address, s.acc);
    case OP_STGLBINT:
    case OP_STGLBINTB: return store32(uint32_t(a), s.acc);
    case OP_STIND: return vm_pop(&v) && store32(uint32_t(v), s.acc);
    // No copy is made: the literal's length and characters sit in the code image at the operand,
    // so the operand's position is already a string address.
    case OP_LDLITSTR: s.acc = int32_t(in.operand[0].at); return true;
    case OP_STSTR:
    case OP_CATSTR:
    case OP_STCHR:
    case OP_CATCHR: return string_store(in.opcode, a);
    case OP_STSTRIND:
    case OP_STCHRIND: return string_store_indirect(in.opcode);
    case OP_SUBSTR: return substring_load(a);
    case OP_STSUBSTR: return substring_store(false, a);
    case OP_STSUBSTRIND: return substring_store(true, 0);
    case OP_QRYCFGINT:
    case OP_QRYCFGSTR:
    case OP_SETCFGINT:
    case OP_SETCFGSTR:
    case OP_TGLCFG: return config_access(in.opcode, a);
    case OP_DUP: return peek(&v) && vm_push(v);
    // The counter stays on the stack while the loop runs. A count of 3 jumps twice, going 3, 2, 1,
    // and the third arrival pops it and falls through; 0 or a negative count also ends the loop at
    // once.
    case OP_LOOPCMD:
        if (!peek(&v)) return false;
        if (v > 1) {
            replace_top(v - 1);
            return jump(in.operand[0].at, a);
        }
        return vm_pop(&v);
    case OP_SWAP:
        if (!peek(&v)) return false;
        replace_top(s.acc);
        s.acc = v;
        return true;
    case OP_JMP:
    case OP_JMPS: return jump(in.operand[0].at, a);
    case OP_JT:
    // Not jumping counts as success, hence the true from the left side. The tested value remains
    // in acc.
    case OP_JTS: return s.acc == 0 || jump(in.operand[0].at, a);
    case OP_JF:
    case OP_JFS: return s.acc != 0 || jump(in.operand[0].at, a);
    case OP_INC: s.acc = wrap(int64_t(s.acc) + 1); return true;
    case OP_DEC: s.acc = wrap(int64_t(s.acc) - 1); return true;
    case OP_TOBOOL: s.acc = s.acc != 0; return true;
    // The minimum integer wraps back to itself.
    case OP_ABS: s.acc = s.acc < 0 ? wrap(-int64_t(s.acc)) : s.acc; return true;
    case OP_BITNOT: s.acc = ~s.acc; return true;
    case OP_LNOT: s.acc = s.acc == 0; return true;
    case OP_NEG: s.acc = wrap(-int64_t(s.acc)); return true;
    case OP_ARRIDX:
        if (!vm_pop(&v)) return false;
        // Indexes run from 0 to one below the bound.
        if (s.acc < 0 || s.acc >= a) {
            vm_stop("index %d is outside the bound %d", int(s.acc), int(a));
            return false;
        }
        // Elements are 4 bytes: index 3 of an array at 0x200 gives 0x20c. Only the address is
        // formed; the later load or store checks that it is storage.
        s.acc = int32_t(uint32_t(v) + 4u * uint32_t(s.acc));
        return true;
    case OP_SLT: case OP_SGT: case OP_SLE: case OP_SGE: case OP_SEQ: case OP_SNE:
        return string_compare(in.opcode);
    case OP_MENUCALL:
    case OP_MENUCALLARG:
        if (s.hooks.menu == nullptr) {
            vm_stop("menus are not simulated");
            return false;
        }
        return s.hooks.menu(uint32_t(a), in.opcode == OP_MENUCALLARG);
    case OP_CMDEXT1: case OP_CMDEXT2: case OP_CMDEXT3: case OP_CMDEXT4: case OP_CMDEXT5:
        // The opcode supplies the high part of the command number and the operand the low part: a
        // difference of 1 and an operand of 44 give command 300.
        return run_command((in.opcode - OPCODE_EXT_BASE) * 256 + a);
    default: return binary(in.opcode);
    }
}

}  // namespace

// ---- The interface ----

void vm_start(VmImage image, const VmHooks& hooks, uint64_t max_steps, bool trace) {
    VmState& s = vm_state;
    s.image = std::move(image);
    s.stack.assign(VM_STACK_BYTES, 0);
    s.scratch.assign(kScratchBytes, 0);
    s.scratch_next = 0;
    s.acc = 0;
    // The stack is empty when sp is one past its last byte.
    s.sp = VM_STACK_BASE + VM_STACK_BYTES;
    s.pc = 0;
    s.inst = 0;
    s.frames.clear();
    s.host_depth = 0;
    s.format = {};
    s.status = VM_RUNNING;
    s.stop_message.clear();
    s.stop_pc = 0;
    // Steps are counted over the whole run; neither vm_run_body nor vm_clear_halt resets them.
    s.steps = 0;
    s.max_steps = max_steps;
    s.trace = trace;
    s.hooks = hooks;
}

VmStatus vm_run_body(uint32_t address) {
    VmState& s = vm_state;
    if (s.status != VM_RUNNING) return s.status;
    // Each nested body uses the host program's own call stack as well, which the limit on machine
    // frames alone would not bound.
    if (s.host_depth >= VM_MAX_HOST_DEPTH) {
        vm_stop("menus and bodies nested %d deep", s.host_depth);
        return s.status;
    }
    uint32_t saved_pc = s.pc;
    // The loop ends when the frame count drops back to this level, so frames of an interrupted
    // outer body are left untouched.
    size_t level = s.frames.size();
    ++s.host_depth;
    if (call_body(address, VM_RETURN_TO_HOST)) {
        while (s.status == VM_RUNNING && s.frames.size() > level) {
            if (s.steps >= s.max_steps) {
                s.inst = s.pc;   // the instruction that would run next
                vm_stop("the step limit of %llu instructions is reached",
                        static_cast<unsigned long long>(s.max_steps));
                break;
            }
            ++s.steps;
            // Keeps the rule that a false from step comes with a changed status; otherwise the
            // loop would carry on after a failed instruction.
            if (!step() && s.status == VM_RUNNING) vm_stop("internal: an instruction failed silently");
        }
    }
    --s.host_depth;
    // After a stop or halt pc and the frames stay as they are, so vm_stop_report can still name
    // the body.
    if (s.status != VM_RUNNING) return s.status;
    s.pc = saved_pc;
    return VM_DONE;
}

VmStatus vm_run_command(int number) {
    VmState& s = vm_state;
    if (s.status != VM_RUNNING) return s.status;
    bool pushed = s.frames.empty();   // a command needs a frame to take arguments from
    // Base and floor at sp make the frame empty: the command can pop only what is pushed after
    // this point.
    if (pushed) s.frames.push_back({s.sp, s.sp, 0, 0, VM_RETURN_TO_HOST, 0});
    run_command(number);
    // A stopped run keeps the frame. The command's own return value is not needed, since the
    // status tells the outcome.
    if (s.status == VM_RUNNING && pushed) s.frames.pop_back();
    return s.status == VM_RUNNING ? VM_DONE : s.status;
}

// Lets further bodies run after a halt, with an empty stack and no frames. The image with its
// globals, the settings, acc and the step count carry over; a run that ended with an error stays
// stopped.
void vm_clear_halt() {
    VmState& s = vm_state;
    if (s.status != VM_HALTED) return;
    s.status = VM_RUNNING;
    s.frames.clear();
    s.sp = VM_STACK_BASE + VM_STACK_BYTES;
    s.host_depth = 0;
    s.format = {};
}

void vm_stop(const char* format, ...) {
    VmState& s = vm_state;
    // The first message wins: later failures while the calls unwind are consequences of it.
    if (s.status == VM_STOPPED) return;
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    s.status = VM_STOPPED;
    s.stop_message = buffer;
    // Taken from inst because pc may already point past the failing instruction.
    s.stop_pc = s.inst;
}

std::string vm_body_name(uint32_t body, uint32_t offset) {
    const VmImage& im = vm_state.image;
    // Debug information is asked first, by the exact offset; the code map serves as the fallback.
    if (const ReaderDebugProcedure* p = reader_procedure_at(im.file, offset)) return p->name;
    const CodemapBody* best = nullptr;
    for (const CodemapBody& b : im.codemap.bodies) {
        if (b.start == body) return b.name;
        // An end of 0 means the body's end is open. Of several bodies that contain the offset, the
        // one starting last is taken as the closest.
        if (b.start <= offset && (b.end == 0 || offset < b.end) && (!best || b.start > best->start))
            best = &b;
    }
    char text[96];
    if (best == nullptr) {
        std::snprintf(text, sizeof text, "the body at 0x%04x", unsigned(body));
        return text;
    }
    return best->name;
}

std::string vm_stop_report() {
    const VmState& s = vm_state;
    char text[160];
    std::snprintf(text, sizeof text, "at 0x%04x in ", unsigned(s.stop_pc));
    std::string report = text;
    // Without a frame the stop position stands in for the body's start.
    uint32_t body = s.frames.empty() ? s.stop_pc : s.frames.back().body;
    report += vm_body_name(body, s.stop_pc);
    if (const ReaderDebugLine* line = reader_line_at(s.image.file, s.stop_pc)) {
        const ReaderDebugFile* file = reader_debug_file(s.image.file, line->file);
        std::snprintf(text, sizeof text, " (%s line %d)", file ? file->name.c_str() : "?",
                      int(line->line));
        report += text;
    }
    return report + ": " + s.stop_message;
}

int32_t vm_entry_point(ReaderEntryPoint which) {
    // The offset is passed on as the header has it; call_body tests it against the image when it
    // is run.
    return vm_state.image.file.header.entry[which];
}

// When nothing can be popped, sp and *value stay unchanged.
bool vm_pop(int32_t* value) {
    VmState& s = vm_state;
    if (!peek(value)) return false;
    s.sp += 4;
    return true;
}

bool vm_push(int32_t value) {
    VmState& s = vm_state;
    if (s.sp < VM_STACK_BASE + 4) {
        vm_stop("stack overflow");
        return false;
    }
    s.sp -= 4;
    put32(s.stack.data() + (s.sp - VM_STACK_BASE), value);
    return true;
}

bool vm_read_string(uint32_t address, std::string* text) {
    // The length word has to be checked and read first, because it decides how many bytes the
    // second check covers.
    uint8_t* head = storage(address, 2);
    if (head == nullptr) return false;
    uint32_t n = get16(head);
    uint8_t* p = storage(address, 2 + n);
    if (p == nullptr) return false;
    // The text is a copy, so later stores into the same memory do not alter it.
    text->assign(reinterpret_cast<const char*>(p + 2), n);
    return true;
}

// Cuts the text to the capacity without reporting it; a negative capacity counts as 0. Only the
// bytes really written are checked: "hello" with capacity 80 needs 7 bytes of storage.
bool vm_store_string(uint32_t address, const std::string& text, int capacity) {
    size_t n = std::min(text.size(), size_t(std::max(capacity, 0)));
    uint8_t* p = storage(address, uint32_t(2 + n));
    if (p == nullptr) return false;
    std::string copy = text.substr(0, n);   // the source may overlap the destination
    put16(p, uint32_t(n));
    std::memcpy(p + 2, copy.data(), n);
    return true;
}

uint32_t vm_result_string(const std::string& text) {
    VmState& s = vm_state;
    // A slot counts as used while acc or the live stack holds an address anywhere inside it; no
    // other place is searched.
    auto referenced = [&](uint32_t slot) {
        auto inside = [&](uint32_t v) { return v >= slot && v < slot + VM_SCRATCH_SLOT; };
        if (inside(uint32_t(s.acc))) return true;
        // The scan moves by single bytes because string locals can leave a stored address at any
        // alignment. Bytes that merely look like such an address keep a slot too, which costs a
        // slot but loses no string.
        for (uint32_t at = s.sp; at + 4 <= VM_STACK_BASE + VM_STACK_BYTES; ++at)
            if (inside(uint32_t(get32(s.stack.data() + (at - VM_STACK_BASE))))) return true;
        return false;
    };
    // The search starts after the slot handed out last, so a released string is overwritten as
    // late as possible.
    for (int tries = 0; tries < VM_SCRATCH_SLOTS; ++tries) {
        int slot = (s.scratch_next + tries) % VM_SCRATCH_SLOTS;
        uint32_t address = VM_SCRATCH_BASE + uint32_t(slot) * VM_SCRATCH_SLOT;
        if (referenced(address)) continue;
        s.scratch_next = (slot + 1) % VM_SCRATCH_SLOTS;
        vm_store_string(address, text, VM_STRING_MAX);
        return address;
    }
    vm_stop("more than %d result strings are in use at once", VM_SCRATCH_SLOTS);
    // 0 is the failure mark that callers test for.
    return 0;
}

// Without a write hook the text is dropped and the run goes on.
void vm_output(const std::string& text) {
    if (vm_state.hooks.write) vm_state.hooks.write(text.data(), text.size());
}

bool vm_int_setting(int number, int32_t* value) {
    const std::vector<uint8_t>& area = vm_state.image.config;
    // The area's size is tested along with the number, so a configuration that is too short stops
    // the run before any offset is used.
    if (number < 0 || number >= INT_SETTING_COUNT || area.size() < size_t(CONFIG_AREA_SIZE)) {
        vm_stop("integer configuration setting %d does not exist", number);
        return false;
    }
    *value = int16_t(get16(area.data() + int_setting_offset(number)));
    return true;
}

bool vm_set_int_setting(int number, int32_t value) {
    std::vector<uint8_t>& area = vm_state.image.config;
    if (number < 0 || number >= INT_SETTING_COUNT || area.size() < size_t(CONFIG_AREA_SIZE)) {
        vm_stop("integer configuration setting %d does not exist", number);
        return false;
    }
    // Settings hold 16 bits: 70000 is stored as 4464, and values from 32768 to 65535 read back as
    // negative.
    put16(area.data() + int_setting_offset(number), uint32_t(value) & 0xFFFF);
    return true;
}

bool vm_string_setting(int number, std::string* text) {
    const std::vector<uint8_t>& area = vm_state.image.config;
    if (number < 0 || number >= STRING_SETTING_COUNT || area.size() < size_t(CONFIG_AREA_SIZE)) {
        vm_stop("string configuration setting %d does not exist", number);
        return false;
    }
    const StringSetting& st = string_setting_table[number];
    // The stored length comes from the file, so it is limited to the setting's capacity before it
    // is used.
    uint32_t length = std::min<uint32_t>(get16(area.data() + st.offset + 2), uint32_t(st.capacity));
    text->assign(reinterpret_cast<const char*>(area.data() + st.offset + STRING_SETTING_HEAD), length);
    return true;
}

bool vm_set_string_setting(int number, const std::string& text) {
    std::vector<uint8_t>& area = vm_state.image.config;
    if (number < 0 || number >= STRING_SETTING_COUNT || area.size() < size_t(CONFIG_AREA_SIZE)) {
        vm_stop("string configuration setting %d does not exist", number);
        return false;
    }
    const StringSetting& st = string_setting_table[number];
    size_t n = std::min(text.size(), size_t(st.capacity));
    uint8_t* p = area.data() + st.offset;
    // The length sits in the entry's third and fourth bytes; the first two are left as they were.
    put16(p + 2, uint32_t(n));
    std::memcpy(p + STRING_SETTING_HEAD, text.data(), n);
    // A text that fills the capacity puts this zero right behind it, so an entry needs one byte
    // more than its capacity.
    p[STRING_SETTING_HEAD + n] = 0;
    return true;
}

// Only decimal shows a sign; other bases print the 32-bit pattern, so -1 in base 16 is "ffffffff".
// The base must be at least 2, or the loop would divide by zero or never end.
std::string vm_number_text(int32_t n, int32_t base) {
    char digits[40];
    int count = 0;
    bool negative = base == kDefaultBase && n < 0;
    // Unsigned negation also works for the minimum integer, giving 2147483648.
    uint32_t v = negative ? 0u - uint32_t(n) : uint32_t(n);
    // Digits come out lowest first and are reversed below. Testing at the end makes 0 print as
    // "0".
    do {
        uint32_t d = v % uint32_t(base);
        digits[count++] = char(d < 10 ? '0' + d : 'a' + (d - 10));
        v /= uint32_t(base);
    } while (v != 0);
    std::string text = negative ? "-" : "";
    while (count > 0) text += digits[--count];
    return text;
}

std::string vm_disassemble(uint32_t offset) {
    const std::vector<uint8_t>& code = vm_state.image.code;
    ReaderInstruction in;
    char text[96];
    // Bad bytes yield a text instead of a stop, so tracing can show the spot before step reports
    // the failure.
    if (!reader_decode(code.data(), code.size(), offset, &in)) {
        std::snprintf(text, sizeof text, "(no instruction at 0x%04x)", unsigned(offset));
        return text;
    }
    std::string out = in.mnemonic;
    if (in.opcode <= OPCODE_LAST_COMMAND) {
        std::snprintf(text, sizeof text, " %d", int(in.opcode));
        out += text;
    }
    // The extended command forms skip their operands here, since the complete command number is
    // printed below.
    for (int i = 0; i < in.operand_count && in.opcode < OP_CMDEXT1; ++i) {
        const ReaderOperand& o = in.operand[i];
        if (o.kind == OPND_REL8 || o.kind == OPND_REL16)
            std::snprintf(text, sizeof text, " -> 0x%04x", unsigned(o.target));
        else if (o.kind == OPND_CODE8 || o.kind == OPND_CODE16)
            std::snprintf(text, sizeof text, " 0x%04x", unsigned(o.value));
        else if (o.kind == OPND_STR16)
            std::snprintf(text, sizeof text, " (%d bytes)", int(o.value));
        else
            std::snprintf(text, sizeof text, " %d", int(o.value));
        out += text;
    }
    if (in.command >= 0) {
        std::snprintf(text, sizeof text, "%s%d %s", in.opcode <= OPCODE_LAST_COMMAND ? " " : " ",
                      int(in.command), in.command_name ? in.command_name : "?");
        // A low opcode has its text replaced, as in "CMD 12 name"; an extended one keeps its
        // mnemonic and gets the number and name after a semicolon.
        out = in.opcode <= OPCODE_LAST_COMMAND ? "CMD" + std::string(text) : out + " ;" + text;
    }
    return out;
}
