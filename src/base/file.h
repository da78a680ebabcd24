// Source and output files: the file table that doubles as the stack of nested sources,
// the block reader the lexer reads through, name settling (default extensions, output
// directories, the spelling stored on disk), every file operation with its message, the
// outputs that stay incomplete until their writer marks them, and the end of the process.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/plat.h"

constexpr int FILE_SLOTS = 11;            // slot 0 the map file, 1..10 the source stack
constexpr int FILE_SOURCE_SLOTS = 10;     // the main source and 9 nested includes
constexpr int FILE_NAME_SIZE = 255;       // every name buffer
constexpr int FILE_NAME_MAX = FILE_NAME_SIZE - 1;  // longer names are refused, never cut
constexpr int FILE_NO_SLOT = -1;          // "no file"
constexpr int FILE_BUFFER_SIZE = 4096;    // a source's read buffer
constexpr int FILE_BLOCK_SIZE = 4095;     // bytes read per refill, after the kept byte
constexpr int FILE_AHEAD_SIZE = 32768;    // bytes after a first block shown to the block hook
constexpr int FILE_END_OF_DATA = -1;      // file_next_byte: the current file has no more bytes
constexpr int READER_EOF_CHAR = 256;      // cur_char at the end of a file
constexpr int FILE_NO_POSITION = 0;       // line 0: report at (0,0)

// File modes of file_open / file_create.
constexpr char FILE_MODE_READ = 'r';      // read only
constexpr char FILE_MODE_UPDATE = 'u';    // read and write an existing file
constexpr char FILE_MODE_WRITE = 'w';     // read and write, created or replaced

// The reading state of the current source. The file module owns the buffer fields and
// saves and restores the whole record around included files; the lexer (lex_read_char,
// lex_next_token) keeps cur_char, at_eof, line, column and at_line_start up to date.
//
// lex_read_char reads a character like this:
//     int c = file_next_byte();
//     if (c == FILE_END_OF_DATA) {              // end of this file
//         reader.cur_char = READER_EOF_CHAR;
//         reader.at_eof = true;
//         file_end_of_source();                 // pops an include: restores its includer
//     } else {
//         reader.cur_char = c;
//     }
//     reader.column++;
// After the main source has ended (file_state.depth 0) the reader must not be called again.
struct ReaderState {
    int slot;               // file table slot of the file being read, FILE_NO_SLOT when none
    unsigned char* buffer;  // FILE_BUFFER_SIZE bytes; byte 0 keeps the previous block's last
    int read_pos;           // index in buffer of the next byte to deliver
    int buffer_bytes;       // bytes valid in buffer (byte 0 included); read_pos == it: refill
    bool last_block;        // the block in buffer was the file's last: next refill is the end
    int cur_char;           // current character 0..255, or READER_EOF_CHAR
    bool at_eof;            // the end of the file was reached
    int file_index;         // the file's index in the source-name list (messages)
    int line;               // line of cur_char, from 1
    int column;             // characters read so far on the line: cur_char's column, from 1
    bool at_line_start;     // from the start of a file and after a line end until a token
    bool internal_mode;     // internal_mode while this file is read (saved under an include)
    long blocks_end;        // the file offset just after the last block read
    long scanned_end;       // the file offset up to which the block hook has seen the file
};
extern ReaderState reader;

struct FileSlot {
    char name[FILE_NAME_SIZE];  // the path as it was opened (the final name of an output)
    bool is_open;
    int os_handle;
    bool delete_on_close;       // an output not complete yet: closing it removes it
    bool staged;                // written to work_name, renamed onto name when closed complete
    // The work file of a staged output and the file it replaces (through a symbolic link):
    // PLAT_PATH_SIZE bytes each in FileState's staging names, set only while staged. They
    // lie outside the slot so that setting up the file table touches none of them.
    char* work_name;
    char* target_name;
    int work_registration;      // plat_register_work_path slot of work_name, or -1
    ReaderState saved_reader;   // the reader of this source while an include is read on top
};

struct FileState {
    FileSlot slots[FILE_SLOTS];
    int depth;                  // most recently opened slot; 0 when no source is open
    bool internal_mode;         // the current source is an internal ".si" source
    bool shutdown_started;      // file_shutdown is running: a second call returns
    bool output_opened;         // the compiled-macro output was opened (file_open_output)
    bool source_opened;         // the main source was opened (file_mark_main_source_opened)
    bool output_names_tried;    // the output names were settled (or refused)
    int output_slot;            // slot of the compiled-macro output, or FILE_NO_SLOT
    int map_slot;               // slot of the map file, or FILE_NO_SLOT

    // Name buffers, settled by the file_settle_* functions.
    char source_name[FILE_NAME_SIZE];
    char output_name[FILE_NAME_SIZE];
    char header_name[FILE_NAME_SIZE];
    char map_name[FILE_NAME_SIZE];
    char editor_name[FILE_NAME_SIZE];  // with -s also the path of the separate files
    char editor_base[FILE_NAME_SIZE];  // base name the default editor name is built from
    int editor_base_next;              // next entry of the editor base-name list to try
    char deps_name[FILE_NAME_SIZE];    // --deps=FILE: the dependency file's name, or empty

    // What the run read and wrote, as paths on disk ('/' between directories, the stored
    // spelling), for the dependency file: each file opened for reading, in opening order,
    // and each output at the moment it took its final name.
    std::vector<std::string> read;
    std::vector<std::string> written;

    unsigned char* spare_buffer;   // a read buffer no source holds now, or nullptr
    // Every source opened, by file index (never reused): its path as given, each in a block
    // of its own length.
    char** source_names;
    int source_name_count;
    int source_name_capacity;

    // The last directory search and its current match.
    PlatFind find;
    int find_error;                    // why file_find_first found nothing, 0: no match
    char found_name[FILE_NAME_SIZE];   // stored name of the current match
    uint16_t found_date, found_time;   // its last-write time, DOS format, local time

    // The last source opened, as the debugger file list records it: the name completed and
    // found on disk, with its last-write time (DOS format, local time).
    char debug_name[FILE_NAME_SIZE];
    uint16_t debug_date, debug_time;
    bool debug_date_known;             // the system gave that time (else both are 0)

    // A work file closed complete and still waiting for its rename (file_replace) or its
    // removal; it stays registered for the signal clean-up, and file_shutdown removes it.
    char pending_work[FILE_NAME_SIZE];
    int pending_work_registration;     // its plat_register_work_path slot; -1: none

    // Each slot's work and target name, last: only a staged output writes (and so touches)
    // the pages of its two.
    char staging_names[FILE_SLOTS][2][PLAT_PATH_SIZE];
    // Text after a first block, for the block hook; last too, for the same reason.
    unsigned char ahead[FILE_AHEAD_SIZE];
};
extern FileState file_state;

// The macro debugger information, written by the output layer far above, keeps its own
// list of the sources read; the source stack tells it of each source opened and ended
// through these, which the driver fills at start-up.
struct FileHooks {
    void (*source_opened)(uint16_t date, uint16_t time, const char* name);  // with its time
    void (*source_closed)();   // an include ended: its includer is read again
    // A block of a source was read into the reader's buffer (the source in slot; first: its
    // first block; last: its last), before the lexer reads a byte of it; or bytes further on
    // in the file, seen early (the blocks that hold them are then not shown again). True
    // when it asked for a read-ahead. May be unset.
    bool (*block_read)(int slot, const unsigned char* bytes, long size, bool first, bool last);
};
extern FileHooks file_hooks;

void file_init();   // resets file_state and reader (no file open, internal mode on)

// ---- Names ----
// Copies a name into a name buffer; a name longer than FILE_NAME_MAX characters is refused
// with a fatal message (never cut, never written past the buffer).
void file_copy_name(char* buffer, const char* name);
void file_settle_name(bool force, const char* default_ext, const char* name_source, char* name);
void file_settle_source_name();
void file_settle_output_names();
void file_settle_map_name();
void file_settle_editor_name();
void file_directory_of(const char* path, char* result);   // drive and directory, "\" ending
void file_strip_quotes(char* text);
const char* file_source_name(int file_index);   // as recorded when opened; "" for -1

// ---- Files ----
int file_open(char mode, const char* path);
int file_open_at(int column, int line, int file_index, char mode, const char* path);
int file_create(char mode, const char* path);
// Creates a new file of that exact name (O_EXCL), without a message; -1 if it cannot. It
// is registered for removal on a fatal signal at once; once closed complete it waits for
// file_replace or file_remove (and file_shutdown removes it if neither comes).
int file_create_work(const char* path);
// Opens a source on top of the source stack (the main source, an include, a list file) and
// makes it the reader's file (the main source: after file_settle_source_name); false when it cannot be opened (reported). Its first
// character is read by the lexer (lex_open_source), which then reads on in it.
bool file_open_source(int column, int line, int file_index, const char* path);
// The main source was opened: a failed compilation from here on (an empty source too)
// removes an older compiled file of the output's name.
void file_mark_main_source_opened();
// With -v: "Cannot read the date of" the source opened last, at the position given, when
// the system could not give its date (it is then recorded as 0).
void file_check_source_date(int column, int line, int file_index);
void file_end_of_source();
// Has the source path read ahead for a later file_open_source of the same path (a hint: a
// path that cannot be read is left for the open to report).
void file_read_ahead(const char* path);
// Refills the current source's buffer; file_next_byte calls it when the buffer is used up.
// A read that fails is the fatal "Error reading file" (never the end of the file).
int file_refill();
inline int file_next_byte() {
    if (reader.read_pos < reader.buffer_bytes) return reader.buffer[reader.read_pos++];
    return file_refill();
}
// Closes a slot (removing an incomplete output); false when the close failed (reported).
bool file_close(int slot);
// Closes a file read in the middle of the compilation (a binary block's file) and gives its
// slot back, so that the source stack is as it was before the file was opened.
void file_close_read(int slot);
// Writes a block; false when it was not written whole (reported).
bool file_write_block(long size, const void* data, int slot);
long file_read_block(long size, void* buffer, int slot);   // returns the bytes read
long file_seek(int origin, long offset, int slot);   // returns the new position
void file_rename(const char* new_name, const char* old_name);
void file_rename_slot(int new_slot, int old_slot);
void file_remove(const char* path);
void file_write_map_text(const char* text);
// The output of the compilation under its settled name (".mac", with -a ".c"), incomplete
// until marked; "Writing output to file" on the console. FILE_NO_SLOT after a failure.
int file_open_output();
// file_open_output with the ".mac" name whatever the options: the debugger file of -a.
int file_open_macro_output();
void file_open_map();
int file_open_editor(char mode);
void file_mark_complete(int slot);
// Marks an open file as an output not complete yet: closing it removes it.
void file_mark_incomplete(int slot);
// Gives the open file of a slot the permission bits of the file at from_path.
bool file_copy_mode(const char* from_path, int slot);
// Renames a complete work file over the regular file at path in one step, so that path
// always names either the old or the new file. On failure the work file is removed and
// "Error renaming" reported; false then.
bool file_replace(const char* work_path, const char* path);
// Closes every output marked complete now, so that each takes its final name (a failure is
// reported); the others stay open for file_shutdown.
void file_close_complete_outputs();
// Closes every file (removing incomplete outputs), removes a stale compiled file after a
// failed compilation, ends an open console line and ends the process with the exit code.
// Returns only when a shutdown is already in progress (a fatal message while closing).
void file_shutdown();

// ---- Directory search and times ----
bool file_find_first(int wanted, const char* pattern);
bool file_find_next();
void file_find_close();
bool file_exists(const char* path);
void file_pack_dos_time(int64_t when, uint16_t* date, uint16_t* time);  // local time
