// Source and output files: the file table and source stack, the block reader under the
// lexer, name settling, the wrappers that report their own errors, and file_shutdown.
// Outputs created here are written to a hidden work file beside their final name and
// renamed onto it when closed complete, so an early end never leaves one half-written.
#include "base/file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/con.h"
#include "base/diag.h"
#include "base/fold.h"
#include "base/mem.h"
#include "base/opt.h"

FileState file_state;
ReaderState reader;
FileHooks file_hooks;

constexpr int WORK_NAME_ATTEMPTS = 16;   // fresh work-file names tried before giving up
constexpr int SOURCE_NAMES_FIRST = 8;    // entries of the source-name list at first; it doubles

// The base names tried, in this order, for a default editor name.
static const char* const editor_bases[] = {"x32", "k32", "x", "k", "j"};
constexpr int EDITOR_BASE_COUNT = sizeof editor_bases / sizeof editor_bases[0];

// The reader of a file about to be read: its buffer used up, so the first read fills it.
static ReaderState fresh_reader() {
    ReaderState r;
    r.slot = FILE_NO_SLOT;
    r.buffer = nullptr;
    r.read_pos = 0;
    r.buffer_bytes = 0;
    r.last_block = false;
    r.cur_char = 0;
    r.at_eof = false;
    r.file_index = 0;
    r.blocks_end = 0;
    r.scanned_end = 0;
    r.line = 1;
    r.column = 0;
    r.at_line_start = true;
    r.internal_mode = true;
    return r;
}

// Releases the read buffers of the current source and of every including file.
static void release_read_buffers() {
    mem_release(FILE_BUFFER_SIZE, reader.buffer);
    reader.buffer = nullptr;
    mem_release(FILE_BUFFER_SIZE, file_state.spare_buffer);
    file_state.spare_buffer = nullptr;
    for (FileSlot& s : file_state.slots) {
        mem_release(FILE_BUFFER_SIZE, s.saved_reader.buffer);
        s.saved_reader.buffer = nullptr;
    }
}

static void forget_pending_work() {
    plat_unregister_work_path(file_state.pending_work_registration);
    file_state.pending_work_registration = -1;
    file_state.pending_work[0] = 0;
}

static void reset_slot(FileSlot& s) {
    s.name[0] = 0;
    s.is_open = false;
    s.os_handle = PLAT_NO_HANDLE;
    s.delete_on_close = false;
    s.staged = false;
    s.work_registration = -1;
    s.saved_reader = fresh_reader();
}

void file_init() {
    // Buffers still held after a run that ended inside a test are released here.
    release_read_buffers();
    plat_forget_read_ahead();
    for (int i = 0; i < file_state.source_name_count; i++)
        mem_release(long(strlen(file_state.source_names[i])) + 1, file_state.source_names[i]);
    mem_release(file_state.source_name_capacity * (long)sizeof(char*), file_state.source_names);
    plat_find_close(&file_state.find);

    reader = fresh_reader();
    for (int i = 0; i < FILE_SLOTS; i++) {
        FileSlot& s = file_state.slots[i];
        reset_slot(s);
        s.work_name = file_state.staging_names[i][0];
        s.target_name = file_state.staging_names[i][1];
    }
    file_state.depth = 0;
    file_state.internal_mode = true;
    file_state.shutdown_started = false;
    file_state.output_opened = false;
    file_state.source_opened = false;
    file_state.output_names_tried = false;
    file_state.output_slot = FILE_NO_SLOT;
    file_state.map_slot = FILE_NO_SLOT;
    file_state.source_name[0] = 0;
    file_state.output_name[0] = 0;
    file_state.header_name[0] = 0;
    file_state.map_name[0] = 0;
    file_state.editor_name[0] = 0;
    strcpy(file_state.editor_base, "x");
    file_state.editor_base_next = 0;
    file_state.deps_name[0] = 0;
    file_state.read.clear();
    file_state.written.clear();
    file_state.source_names = nullptr;
    file_state.source_name_count = 0;
    file_state.source_name_capacity = 0;
    file_state.find = PlatFind{nullptr, 0, 0, 0};
    file_state.find_error = 0;
    file_state.found_name[0] = 0;
    file_state.found_date = file_state.found_time = 0;
    file_state.debug_name[0] = 0;
    file_state.debug_date = file_state.debug_time = 0;
    file_state.debug_date_known = true;
    file_state.pending_work[0] = 0;
    file_state.pending_work_registration = -1;
}

// A directory search: false when nothing matches. A search the platform could not make for
// want of memory ends the run as every allocation failure does; any other failure reads as
// "no such file", as a name the search cannot see (last_error tells which).
static bool find_first(PlatFind* find, const char* pattern, int wanted) {
    if (plat_find_first(find, pattern, wanted)) return true;
    if (plat_state.last_error == ENOMEM) mem_out_of_memory();
    return false;
}

// The first entry a search for one name finds (plat_find_name), the same way.
static bool find_name(const char* path, PlatFoundName* found, int wanted = 0) {
    if (plat_find_name(path, wanted, found)) return true;
    if (plat_state.last_error == ENOMEM) mem_out_of_memory();
    return false;
}

// ---- Names ----

static bool is_separator(char c) { return c == '/' || c == '\\'; }

// Start of the file-name part of a path (after the last separator).
static const char* file_part(const char* path) {
    const char* part = path;
    for (const char* p = path; *p; p++)
        if (is_separator(*p)) part = p + 1;
    return part;
}

// The extension of the file-name part, from its last "." (nullptr when it has none).
static const char* extension_of(const char* path) { return strrchr(file_part(path), '.'); }

static bool equal_no_case(const char* a, const char* b) { return compare_no_case(a, b) == 0; }

static bool name_fits(const char* name) { return strlen(name) <= (size_t)FILE_NAME_MAX; }

// "Name longer than 254 characters" at (0,0); returns false for the caller to stop.
static bool refuse_long_name(const char* name) {
    diag_msg_general(MSG_NAME_TOO_LONG, name);
    return false;
}

void file_copy_name(char* buffer, const char* name) {
    if (!name_fits(name)) {
        refuse_long_name(name);
        return;
    }
    strcpy(buffer, name);
}

void file_strip_quotes(char* text) {
    char* out = text;
    for (const char* p = text; *p; p++)
        if (*p != '"') *out++ = *p;
    *out = 0;
}

void file_directory_of(const char* path, char* result) {
    size_t n = file_part(path) - path;
    memcpy(result, path, n);
    result[n] = 0;
}

// Appends text to a name buffer; a result longer than FILE_NAME_MAX is refused.
static bool append_name(char* name, const char* text) {
    size_t have = strlen(name), more = strlen(text);
    if (have + more > (size_t)FILE_NAME_MAX) {
        char whole[2 * FILE_NAME_SIZE];
        snprintf(whole, sizeof whole, "%s%s", name, text);
        return refuse_long_name(whole);
    }
    memcpy(name + have, text, more + 1);
    return true;
}

void file_settle_name(bool force, const char* default_ext, const char* name_source, char* name) {
    // The name is built in a copy and written back only when it is complete: a fatal message
    // on the way (a name too long, memory running out) must not leave another file's name
    // in the buffer (an output name holding the source's would have the source removed as
    // a stale output).
    bool ended_with_dot = false;
    char copy[FILE_NAME_SIZE];
    if (!*name) {
        if (!name_fits(name_source)) {
            refuse_long_name(name_source);
            return;
        }
        strcpy(copy, name_source);
        force = true;
    } else {
        ended_with_dot = name[strlen(name) - 1] == '.';
        strcpy(copy, name);
    }
    // A directory given as the name receives a file named after the source.
    if (*copy && plat_kind(copy) == PLAT_KIND_DIRECTORY) {
        char base[FILE_NAME_SIZE];
        strcpy(base, file_part(name_source));
        if (char* dot = strrchr(base, '.')) *dot = 0;
        if (strlen(copy) + strlen(base) + 1 < (size_t)FILE_NAME_SIZE) {
            if (!is_separator(copy[strlen(copy) - 1])) strcat(copy, "/");
            strcat(copy, base);
        }
        force = true;
    }
    if (!force && !extension_of(copy) && !ended_with_dot) force = true;
    if (force) {
        if (char* dot = const_cast<char*>(extension_of(copy))) *dot = 0;
        if (!append_name(copy, default_ext)) return;
    }
    // The spelling stored on disk replaces the file-name part as written.
    PlatFoundName found;
    if (find_name(copy, &found)) {
        char* part = copy + (file_part(copy) - copy);
        if ((part - copy) + strlen(found.name) <= (size_t)FILE_NAME_MAX) strcpy(part, found.name);
    }
    strcpy(name, copy);
    file_strip_quotes(name);
}

void file_settle_source_name() {
    char* source = file_state.source_name;
    if (!opt_state.force_internal) {
        const char* ext = extension_of(source);
        file_state.internal_mode = ext && equal_no_case(ext, ".si");
    }
    const char* ext = opt_state.burn_in ? ".ui" : file_state.internal_mode ? ".si" : ".s";
    if (!extension_of(source) && !append_name(source, ext)) return;
    file_settle_name(false, ext, source, source);
}

// The output names of a compilation: ".mac", or with c_source ".c" and the header's ".h".
static void settle_output_names(bool c_source) {
    file_state.output_names_tried = true;
    file_settle_name(true, c_source ? ".c" : ".mac", file_state.source_name,
                     file_state.output_name);
    if (c_source)
        file_settle_name(true, ".h", file_state.source_name, file_state.header_name);
}

void file_settle_output_names() { settle_output_names(opt_state.c_source); }

void file_settle_map_name() {
    file_settle_name(false, ".map", file_state.source_name, file_state.map_name);
}

void file_settle_editor_name() {
    file_settle_name(true, ".exe", file_state.editor_base, file_state.editor_name);
}

const char* file_source_name(int file_index) {
    if (file_index < 0 || file_index >= file_state.source_name_count) return "";
    return file_state.source_names[file_index];
}

// Appends a path to the source-name list; returns its file index.
static int add_source_name(const char* path) {
    if (file_state.source_name_count == file_state.source_name_capacity) {
        int grown = file_state.source_name_capacity ? 2 * file_state.source_name_capacity
                                                    : SOURCE_NAMES_FIRST;
        file_state.source_names = (char**)mem_resize(grown * (long)sizeof(char*),
                                                     file_state.source_name_capacity * (long)sizeof(char*),
                                                     file_state.source_names);
        file_state.source_name_capacity = grown;
    }
    size_t size = strlen(path) + 1;
    char* name = (char*)mem_allocate(long(size));
    memcpy(name, path, size);
    file_state.source_names[file_state.source_name_count] = name;
    return file_state.source_name_count++;
}

// ---- Opening ----

static bool valid_slot(int slot) { return slot >= 0 && slot < FILE_SLOTS; }

// The slot the next open takes, or FILE_NO_SLOT after "Too many files open".
static int next_slot(int column, int line, int file_index) {
    int slot = file_state.depth + 1;
    if (slot >= FILE_SLOTS) {
        diag_msg_at(MSG_TOO_MANY_FILES_OPEN, column, line, file_index);
        return FILE_NO_SLOT;
    }
    return slot;
}

// An output: a fresh work file beside path, which must be a writable regular file or
// nothing yet. Returns the handle, with the slot's staging fields filled; the work file is
// registered for removal on a fatal signal from the moment it exists.
static int create_staged(FileSlot& s, const char* path) {
    PlatKind kind = plat_kind(path);
    if (kind == PLAT_KIND_DIRECTORY || kind == PLAT_KIND_OTHER) return PLAT_NO_HANDLE;
    if (kind == PLAT_KIND_REGULAR && !plat_is_writable(path)) return PLAT_NO_HANDLE;
    if (!plat_output_target(path, s.target_name, PLAT_PATH_SIZE)) return PLAT_NO_HANDLE;
    for (int attempt = 0; attempt < WORK_NAME_ATTEMPTS; attempt++) {
        if (!plat_work_name(s.target_name, s.work_name, PLAT_PATH_SIZE)) return PLAT_NO_HANDLE;
        int handle = plat_create_work(s.work_name, &s.work_registration);
        if (handle == PLAT_NO_HANDLE) continue;
        if (kind == PLAT_KIND_REGULAR) plat_copy_mode(s.target_name, handle);   // keep the old mode
        s.staged = true;
        return handle;
    }
    return PLAT_NO_HANDLE;
}

// A file the run read or wrote, by the path the system uses for it; only the dependency
// file (--deps) lists them, so only then are they recorded.
static void record_path(std::vector<std::string>& list, const char* path) {
    if (!opt_state.deps) return;
    char on_disk[PLAT_PATH_SIZE];
    if (!plat_resolve(path, on_disk, sizeof on_disk)) return;
    for (const std::string& p : list)
        if (p == on_disk) return;
    list.push_back(on_disk);
}

// A source opened for reading: FILE_MODE_READ, and what was read ahead of it is used.
constexpr char FILE_MODE_SOURCE = 's';

// Opens path in a mode into the next slot; the caller reports a failure.
static int open_into_slot(int slot, char mode, const char* path) {
    FileSlot& s = file_state.slots[slot];
    reset_slot(s);
    int handle = mode == FILE_MODE_READ     ? plat_open_read(path)
                 : mode == FILE_MODE_SOURCE ? plat_open_source(path)
                 : mode == FILE_MODE_UPDATE ? plat_open_update(path)
                                            : create_staged(s, path);
    if (handle == PLAT_NO_HANDLE) {
        reset_slot(s);
        return FILE_NO_SLOT;
    }
    strcpy(s.name, path);
    s.is_open = true;
    s.os_handle = handle;
    file_state.depth = slot;
    if (mode != FILE_MODE_WRITE) record_path(file_state.read, path);
    return slot;
}

static int open_reporting(MessageId failure, int column, int line, int file_index, char mode,
                          const char* path) {
    if (!name_fits(path)) {
        diag_msg_at(MSG_NAME_TOO_LONG, column, line, file_index, path);
        return FILE_NO_SLOT;
    }
    int slot = next_slot(column, line, file_index);
    if (slot == FILE_NO_SLOT) return FILE_NO_SLOT;
    slot = open_into_slot(slot, mode, path);
    if (slot == FILE_NO_SLOT) diag_msg_at(failure, column, line, file_index, path);
    return slot;
}

int file_open_at(int column, int line, int file_index, char mode, const char* path) {
    return open_reporting(MSG_ERROR_OPENING_FILE, column, line, file_index, mode, path);
}

int file_open(char mode, const char* path) {
    return open_reporting(MSG_ERROR_OPENING_FILE, 0, 0, diag_state.last_header_file, mode, path);
}

int file_create(char mode, const char* path) {
    return open_reporting(MSG_ERROR_CREATING_FILE, 0, 0, diag_state.last_header_file, mode, path);
}

int file_create_work(const char* path) {
    int slot = file_state.depth + 1;
    if (slot >= FILE_SLOTS || !name_fits(path)) return FILE_NO_SLOT;
    int registration;
    int handle = plat_create_work(path, &registration);
    if (handle == PLAT_NO_HANDLE) return FILE_NO_SLOT;
    FileSlot& s = file_state.slots[slot];
    reset_slot(s);
    strcpy(s.name, path);
    s.is_open = true;
    s.os_handle = handle;
    s.work_registration = registration;
    file_state.depth = slot;
    return slot;
}

// ---- The source stack and block reading ----

// The debugger's record of a source: its name completed and found on disk, and its time
// (date and time 0 when the system cannot give them; file_check_source_date tells). Only
// the debugger information shows them, so without -v the name is kept as opened and
// nothing is looked up.
static void record_for_debugger(const char* path) {
    char copy[FILE_NAME_SIZE];
    strcpy(copy, path);
    file_state.debug_date = file_state.debug_time = 0;
    if (!opt_state.debug_info) {
        strcpy(file_state.debug_name, copy);
        return;
    }
    // A name the default extension would make too long is recorded as it was opened: the
    // file is open, and the record must not end the run with a name nobody gave.
    if (strlen(path) + strlen(".s") <= (size_t)FILE_NAME_MAX) file_settle_name(false, ".s", path, copy);
    strcpy(file_state.debug_name, copy);
    file_state.debug_date_known = false;
    // A name starting with "." is hidden from searches, but a source opened by that name is
    // read like any other, so its date is recorded like any other's.
    PlatFoundName found;
    if (find_name(copy, &found, PLAT_ATTR_HIDDEN)) {
        file_pack_dos_time(found.mtime, &file_state.debug_date, &file_state.debug_time);
        file_state.debug_date_known = true;
    }
}

void file_check_source_date(int column, int line, int file_index) {
    if (!opt_state.debug_info || file_state.debug_date_known) return;
    diag_msg_at(MSG_CANNOT_READ_DATE, column, line, file_index, file_source_name(reader.file_index));
}

bool file_open_source(int column, int line, int file_index, const char* path) {
    int including = file_state.depth;
    int slot = line ? file_open_at(column, line, file_index, FILE_MODE_SOURCE, path)
                    : file_open(FILE_MODE_SOURCE, path);
    if (slot == FILE_NO_SLOT) return false;
    // The including file's reader waits in its slot, its buffer with it. The reader lets go
    // of that buffer at once: a fatal message from here on (memory running out) must not
    // release it twice.
    reader.internal_mode = file_state.internal_mode;
    if (including > 0) file_state.slots[including].saved_reader = reader;
    reader = fresh_reader();
    record_for_debugger(path);
    file_hooks.source_opened(file_state.debug_date, file_state.debug_time, file_state.debug_name);
    int index = add_source_name(path);

    reader.slot = slot;
    // An ended include leaves its buffer for the next one (a refill writes it before any
    // byte is read from it).
    reader.buffer = file_state.spare_buffer ? file_state.spare_buffer
                                            : (unsigned char*)mem_allocate(FILE_BUFFER_SIZE);
    file_state.spare_buffer = nullptr;
    reader.file_index = index;
    if (!opt_state.force_internal) {
        const char* ext = extension_of(path);
        file_state.internal_mode = ext && equal_no_case(ext, ".si");
    }
    reader.internal_mode = file_state.internal_mode;
    // An include's date is told at its name in the including file; the main source's after
    // its "File: " header (the driver).
    if (line != FILE_NO_POSITION) file_check_source_date(column, line, file_index);
    return true;
}

// An empty main source ends at its first character, but it was opened all the same: a
// failed compilation of it removes an older compiled file as every other one does.
void file_mark_main_source_opened() { file_state.source_opened = true; }

void file_read_ahead(const char* path) {
    if (mem_state.fail_at == 0 && name_fits(path)) plat_read_ahead(path);
}

// A source whose first block names includes (the main source of a project, mostly) has
// the text after that block shown to the hook at once, so that the includes of the next
// blocks are read ahead while the first block's are compiled, not only when their block
// is read. The bytes are only looked at: the blocks are read as always.
static void show_hook_ahead(int handle) {
    long n = plat_peek(handle, reader.blocks_end, file_state.ahead, FILE_AHEAD_SIZE);
    if (n <= 0) return;
    file_hooks.block_read(reader.slot, file_state.ahead, n, false, n < FILE_AHEAD_SIZE);
    reader.scanned_end = reader.blocks_end + n;
}

int file_refill() {
    if (reader.slot == FILE_NO_SLOT || !reader.buffer || reader.last_block) return FILE_END_OF_DATA;
    bool first = reader.buffer_bytes == 0;
    reader.buffer[0] = reader.buffer_bytes > 0 ? reader.buffer[reader.buffer_bytes - 1] : 0;
    FileSlot& s = file_state.slots[reader.slot];
    long n = plat_read(s.os_handle, reader.buffer + 1, FILE_BLOCK_SIZE);
    // A read that fails is not the end of the file: the rest of the source would be left
    // out of a compilation that reports success. It is the fatal "Error reading file".
    if (n < 0) {
        diag_msg_general(MSG_ERROR_READING_FILE, s.name);
        return FILE_END_OF_DATA;   // only while a shutdown is already under way
    }
    reader.buffer_bytes = 1 + (int)n;
    reader.read_pos = 1;
    if (n < FILE_BLOCK_SIZE) reader.last_block = true;
    long block_start = reader.blocks_end;
    reader.blocks_end += n;
    if (file_hooks.block_read && reader.blocks_end > reader.scanned_end) {
        long seen = reader.scanned_end - block_start;   // > 0: the hook saw the start early
        if (seen < 0) seen = 0;
        bool asked = file_hooks.block_read(reader.slot, reader.buffer + 1 + seen, n - seen,
                                           first, reader.last_block);
        reader.scanned_end = reader.blocks_end;
        if (first && asked && !reader.last_block) show_hook_ahead(s.os_handle);
    }
    if (n == 0) return FILE_END_OF_DATA;
    return reader.buffer[reader.read_pos++];
}

void file_end_of_source() {
    if (file_state.depth <= 0) {
        diag_report_internal(msg_text(MSG_INCLUDE_ERROR));
        return;
    }
    int slot = file_state.depth;
    if (!file_state.spare_buffer)
        file_state.spare_buffer = reader.buffer;
    else
        mem_release(FILE_BUFFER_SIZE, reader.buffer);
    reader.buffer = nullptr;
    reader.slot = FILE_NO_SLOT;
    file_state.depth--;
    file_close(slot);
    if (file_state.depth > 0) {
        FileSlot& including = file_state.slots[file_state.depth];
        reader = including.saved_reader;
        including.saved_reader = fresh_reader();   // the buffer belongs to reader again
    }
    file_hooks.source_closed();
    file_state.internal_mode = reader.internal_mode;
    if (file_state.depth == 0) plat_forget_read_ahead();   // the main source has ended
}

// ---- Closing, removing, renaming ----

static void unregister_work(FileSlot& s) {
    plat_unregister_work_path(s.work_registration);
    s.work_registration = -1;
}

bool file_close(int slot) {
    if (!valid_slot(slot)) {
        diag_report_internal(msg_text(MSG_INVALID_FILE_HANDLE));
        return false;
    }
    FileSlot& s = file_state.slots[slot];
    if (!s.is_open) return true;
    s.is_open = false;
    bool closed = plat_close(s.os_handle);
    s.os_handle = PLAT_NO_HANDLE;
    if (s.staged) {
        // Only a complete, cleanly closed output takes its final name; a failed rename is
        // reported as the output's failed close.
        bool complete = closed && !s.delete_on_close;
        bool renamed = complete && plat_replace(s.work_name, s.target_name);
        // The dependency file is written before the shutdown; recording an output while it
        // closes files could only run out of memory and cut the shutdown short.
        if (renamed && !file_state.shutdown_started) record_path(file_state.written, s.name);
        if (!renamed) plat_remove(s.work_name);
        if (complete && !renamed) closed = false;
        s.staged = false;
    } else if (s.work_registration >= 0 && !s.delete_on_close) {
        // A complete work file waits for its rename (file_replace) or its removal (the
        // caller's, also after a failed close): until then a fatal signal or the end of the
        // run removes it.
        if (file_state.pending_work_registration >= 0) {
            plat_remove(file_state.pending_work);
            forget_pending_work();
        }
        strcpy(file_state.pending_work, s.name);
        file_state.pending_work_registration = s.work_registration;
        s.work_registration = -1;
    } else if (s.delete_on_close && !plat_remove(s.name)) {
        s.delete_on_close = false;
        file_remove(s.name);
    }
    unregister_work(s);
    s.delete_on_close = false;
    if (!closed) diag_msg_general(MSG_ERROR_CLOSING_FILE, s.name);
    return closed;
}

void file_close_read(int slot) {
    file_close(slot);
    if (slot > 0 && slot == file_state.depth) file_state.depth--;
}

// Whether path is the closed work file waiting for its rename.
static bool is_pending_work(const char* path) {
    return file_state.pending_work_registration >= 0 && strcmp(file_state.pending_work, path) == 0;
}

void file_remove(const char* path) {
    bool removed = plat_remove(path);
    if (is_pending_work(path)) forget_pending_work();
    if (!removed) diag_msg_general(MSG_ERROR_ERASING_FILE, path);
}

void file_rename(const char* new_name, const char* old_name) {
    bool renamed = plat_rename(old_name, new_name);
    if (renamed && is_pending_work(old_name)) forget_pending_work();
    if (!renamed) diag_msg_general(MSG_ERROR_RENAMING_TO, old_name, new_name);
}

void file_rename_slot(int new_slot, int old_slot) {
    if (!valid_slot(new_slot) || !valid_slot(old_slot)) {
        diag_report_internal(msg_text(MSG_INVALID_FILE_HANDLE));
        return;
    }
    file_rename(file_state.slots[new_slot].name, file_state.slots[old_slot].name);
}

void file_mark_complete(int slot) {
    if (valid_slot(slot)) file_state.slots[slot].delete_on_close = false;
}

void file_mark_incomplete(int slot) {
    if (valid_slot(slot) && file_state.slots[slot].is_open) file_state.slots[slot].delete_on_close = true;
}

bool file_copy_mode(const char* from_path, int slot) {
    return valid_slot(slot) && file_state.slots[slot].is_open &&
           plat_copy_mode(from_path, file_state.slots[slot].os_handle);
}

bool file_replace(const char* work_path, const char* path) {
    // The work file stays registered until it is gone under its own name: renamed, or
    // removed after a failed rename.
    bool renamed = plat_rename(work_path, path);
    if (!renamed) plat_remove(work_path);
    if (is_pending_work(work_path)) forget_pending_work();
    if (!renamed) {
        diag_msg_general(MSG_ERROR_RENAMING_TO, work_path, path);
        return false;
    }
    record_path(file_state.written, path);
    return true;
}

// ---- Reading and writing ----

// The open slot for an operation, or nullptr after "Invalid file handle".
static FileSlot* slot_for_io(int slot) {
    if (!valid_slot(slot) || !file_state.slots[slot].is_open) {
        diag_report_internal(msg_text(MSG_INVALID_FILE_HANDLE));
        return nullptr;
    }
    return &file_state.slots[slot];
}

bool file_write_block(long size, const void* data, int slot) {
    if (slot == FILE_NO_SLOT) {
        diag_report_internal(msg_text(MSG_INVALID_FILE_HANDLE));
        return false;
    }
    if (size == 0) return true;
    FileSlot* s = slot_for_io(slot);
    if (!s) return false;
    long written = plat_write(s->os_handle, data, size);
    if (written == size) return true;
    if (s->staged) s->delete_on_close = true;   // a short output never takes its final name
    if (written < 0)
        diag_msg_general(MSG_ERROR_WRITING_FILE, s->name);
    else
        diag_msg_general(MSG_DISK_FULL);
    return false;
}

long file_read_block(long size, void* buffer, int slot) {
    FileSlot* s = slot_for_io(slot);
    if (!s) return 0;
    long n = plat_read(s->os_handle, buffer, size);
    if (n < 0) {
        diag_msg_general(MSG_ERROR_READING_FILE, s->name);
        return 0;
    }
    return n;
}

long file_seek(int origin, long offset, int slot) {
    FileSlot* s = slot_for_io(slot);
    if (!s) return -1;
    long pos = plat_seek(s->os_handle, origin, offset);
    if (pos < 0) diag_msg_general(MSG_SEEK_ERROR_IN_FILE, s->name);
    return pos;
}

void file_write_map_text(const char* text) {
    if (file_state.map_slot != FILE_NO_SLOT) file_write_block((long)strlen(text), text, file_state.map_slot);
}

// ---- The outputs ----

static int open_output(bool c_source) {
    settle_output_names(c_source);
    int slot = file_open(FILE_MODE_WRITE, file_state.output_name);
    if (slot == FILE_NO_SLOT) return slot;
    file_state.output_opened = true;
    file_state.slots[slot].delete_on_close = true;
    file_state.output_slot = slot;
    con_put_line(format_message("Writing output to file '%s'", file_state.output_name));
    return slot;
}

int file_open_output() { return open_output(opt_state.c_source); }

int file_open_macro_output() { return open_output(false); }

void file_open_map() {
    // Without -m the map name is never used: a source name too long to take ".map" must
    // not end the run over it.
    if (!opt_state.map_file) return;
    file_settle_map_name();
    int depth = file_state.depth;
    file_state.depth = -1;   // the map file always takes slot 0
    int slot = file_create(FILE_MODE_WRITE, file_state.map_name);
    file_state.depth = depth;
    if (slot == FILE_NO_SLOT) return;
    file_state.slots[slot].delete_on_close = true;
    file_state.map_slot = slot;
}

int file_open_editor(char mode) {
    bool was_empty = !file_state.editor_name[0];
    file_settle_editor_name();
    while (was_empty && !file_exists(file_state.editor_name) &&
           file_state.editor_base_next < EDITOR_BASE_COUNT) {
        strcpy(file_state.editor_base, editor_bases[file_state.editor_base_next++]);
        file_state.editor_name[0] = 0;
        file_settle_editor_name();
    }
    con_put_line("");
    con_put_line(format_message("Burning configuration into file '%s'", file_state.editor_name));
    return file_open(mode, file_state.editor_name);
}

// An older compiled file must not survive a failed compilation.
static void remove_stale_output() {
    if (file_state.output_opened || !file_state.source_opened || opt_state.burn_in) return;
    if (diag_state.exit_code != SEVERITY_ERROR) return;
    // A run that failed in the source's first read had not settled the output's name yet.
    if (!file_state.output_names_tried) file_settle_output_names();
    if (!file_state.output_name[0]) return;
    // Nothing there, or a directory, device, FIFO or link: nothing to remove as a compiled file.
    if (plat_kind(file_state.output_name) != PLAT_KIND_REGULAR || plat_is_symlink(file_state.output_name))
        return;
    // Whatever the names say, the source itself is never a stale output.
    if (strcmp(file_state.output_name, file_state.source_name) == 0) return;
    // A file this process may not write is not removed either (as a read-only file is not).
    if (!plat_is_writable(file_state.output_name) || !plat_remove(file_state.output_name))
        diag_msg_general(MSG_ERROR_ERASING_FILE, file_state.output_name);
}

void file_close_complete_outputs() {
    for (int slot = FILE_SLOTS - 1; slot >= 0; slot--) {
        FileSlot& s = file_state.slots[slot];
        if (s.is_open && s.staged && !s.delete_on_close) file_close(slot);
    }
}

void file_shutdown() {
    if (file_state.shutdown_started) return;
    file_state.shutdown_started = true;
    for (int slot = FILE_SLOTS - 1; slot >= 0; slot--) file_close(slot);
    // A work file closed complete whose rename never came is not a result.
    if (file_state.pending_work_registration >= 0) {
        plat_remove(file_state.pending_work);
        forget_pending_work();
    }
    release_read_buffers();
    remove_stale_output();
    con_close_open_line();
    plat_exit(diag_state.exit_code);
}

// ---- Directory search and times ----

// Takes the next match of the current search. A stored name too long for a name buffer is
// refused rather than passed over: a wild card must not silently leave out a file.
static bool take_next_match() {
    while (const PlatFindEntry* e = plat_find_next(&file_state.find)) {
        if (!name_fits(e->name)) {
            refuse_long_name(e->name);
            continue;
        }
        strcpy(file_state.found_name, e->name);
        file_pack_dos_time(e->mtime, &file_state.found_date, &file_state.found_time);
        return true;
    }
    return false;
}

bool file_find_first(int wanted, const char* pattern) {
    plat_find_close(&file_state.find);
    file_state.find_error = 0;
    if (!find_first(&file_state.find, pattern, wanted)) {
        if (plat_state.last_error != ENOENT) file_state.find_error = plat_state.last_error;
        return false;
    }
    return take_next_match();
}

bool file_find_next() { return take_next_match(); }

void file_find_close() { plat_find_close(&file_state.find); }

bool file_exists(const char* path) {
    PlatFoundName found;
    return find_name(path, &found);
}

void file_pack_dos_time(int64_t when, uint16_t* date, uint16_t* time) {
    plat_pack_dos_time(when, true, date, time);
}
