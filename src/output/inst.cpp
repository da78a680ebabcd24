// Interface installation into the editor's executable or into separate files. The
// executable is never changed in place: its new bytes go to a work file in its directory
// (created exclusively, given the old file's permission bits), which is renamed over the
// old file only once it is complete, so a failure at any step leaves the old one intact.
#include "output/inst.h"

#include <cstdio>
#include <cstring>

#include "base/con.h"
#include "base/diag.h"
#include "base/mem.h"
#include "base/opt.h"
#include "platform/plat.h"

InstState inst_state;

static const char* const UI_FILE_NAME = "vkeui.dat";
static const char* const CFG_FILE_NAME = "vkecfg.dat";
static const uint8_t signature_bytes[SIGNATURE_SEARCH_SIZE] = {0xFF, 0xFF, 'Q', 'u', 'e', 'n', 'z'};

// The setting whose bits can ask for separate files, found by name in the settings table.
static constexpr int gui_startup_flags_number() {
    for (const ConfigVar& v : config_var_table) {
        const char* a = v.name;
        const char* b = "GuiStartupFlags";
        while (*a && *a == *b) a++, b++;
        if (*a == 0 && *b == 0) return int_setting_number(v.location);
    }
    return -1;
}
constexpr int GUI_STARTUP_FLAGS = gui_startup_flags_number();
static_assert(GUI_STARTUP_FLAGS >= 0 && GUI_STARTUP_FLAGS < INT_SETTING_COUNT);

void inst_init() {
    inst_state.random_seeded = false;
    inst_state.random_state = 0;
    inst_state.forced_separate = false;
    inst_state.work_name[0] = 0;
    inst_state.exe_slot = FILE_NO_SLOT;
    mem_release(inst_state.exe_length, inst_state.exe_bytes);
    inst_state.exe_bytes = nullptr;
    inst_state.exe_length = 0;
}

static uint32_t get32(const uint8_t* at) {
    return at[0] | (at[1] << 8) | (at[2] << 16) | (uint32_t(at[3]) << 24);
}
static void put16(uint8_t* at, uint32_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}
static void put32(uint8_t* at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
}

// ---- Names ----

static bool is_separator(char c) { return c == '/' || c == '\\'; }

static int fold(int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

// The home directory: USERPROFILE when set, else HOMEDRIVE and HOMEPATH (either may be
// missing), else HOME; "" when none is set.
static void home_directory(char* out, size_t size) {
    out[0] = 0;
    if (const char* profile = plat_getenv("USERPROFILE")) {
        snprintf(out, size, "%s", profile);
        return;
    }
    const char* drive = plat_getenv("HOMEDRIVE");
    const char* path = plat_getenv("HOMEPATH");
    if (drive || path) {
        snprintf(out, size, "%s%s", drive ? drive : "", path ? path : "");
        return;
    }
    if (const char* home = plat_getenv("HOME")) snprintf(out, size, "%s", home);
}

void inst_home_prefix(char* name) {
    char home[PLAT_PATH_SIZE];
    home_directory(home, sizeof home);
    size_t n = strlen(home);
    if (n == 0 || strlen(name) < n) return;
    for (size_t i = 0; i < n; i++) {
        bool same = fold((unsigned char)name[i]) == fold((unsigned char)home[i]) ||
                    (is_separator(name[i]) && is_separator(home[i]));
        if (!same) return;
    }
    name[0] = '~';
    memmove(name + 1, name + n, strlen(name + n) + 1);
}

// A source in a directory whose name starts with a digit (a versioned install folder) is
// recorded as lying in the sibling directory "ui", keeping the separator the name used.
static void use_sibling_ui_directory(char* name) {
    size_t start = (((name[0] | 32) >= 'a' && (name[0] | 32) <= 'z') && name[1] == ':') ? 2 : 0;
    size_t dir_end = 0;  // one past the directory's final separator
    for (size_t i = start; name[i]; i++)
        if (is_separator(name[i])) dir_end = i + 1;
    if (dir_end <= start + 1) return;  // no directory, or only the root
    size_t last_sep = dir_end - 1;
    size_t component = start;           // start of the directory's last component
    for (size_t i = start; i < last_sep; i++)
        if (is_separator(name[i])) component = i + 1;
    if (!(name[component] >= '0' && name[component] <= '9')) return;
    char rebuilt[FILE_NAME_SIZE];
    snprintf(rebuilt, sizeof rebuilt, "%.*sui%c%s", int(component), name, name[last_sep],
             name + dir_end);
    strcpy(name, rebuilt);
}

void inst_recorded_name(const char* source, char* out) {
    snprintf(out, FILE_NAME_SIZE, "%s", source);
    inst_home_prefix(out);
    bool no_prompt = opt_state.no_prompt || inst_state.forced_separate;
    if (opt_state.quiet && no_prompt) use_sibling_ui_directory(out);
}

// ---- Work files ----

// A pseudo-random number 0..32767, the generator seeded from the process id on first use.
static uint32_t next_random() {
    if (!inst_state.random_seeded) {
        inst_state.random_state = uint32_t(plat_process_id());
        inst_state.random_seeded = true;
    }
    inst_state.random_state = inst_state.random_state * 214013u + 2531011u;
    return (inst_state.random_state >> 16) & 0x7FFF;
}

int inst_create_work_file(const char* extension, const char* name) {
    char dir[FILE_NAME_SIZE];
    file_directory_of(name, dir);
    for (int attempt = 0; attempt < INST_WORK_ATTEMPTS; attempt++) {
        uint32_t product = next_random() * next_random();
        char work[FILE_NAME_SIZE];
        int n = snprintf(work, sizeof work, "%s%x%s", dir, product, extension);
        if (n < 0 || n >= int(sizeof work)) break;
        int slot = file_create_work(work);
        if (slot == FILE_NO_SLOT) continue;
        strcpy(inst_state.work_name, work);
        return slot;
    }
    diag_msg_general(MSG_CANNOT_CREATE_WORK_FILE);
    return FILE_NO_SLOT;
}

// ---- The interface image ----

long inst_interface_macro_length() {
    const BlockEntry* b = out_state.blocks;
    if (b[BLOCK_KEY_DATA].size == 0 && b[BLOCK_PUBLICS].size <= INST_EMPTY_PUBLICS_SIZE &&
        b[BLOCK_CODE].size == 0)
        return 0;
    return long(b[BLOCK_CODE].offset) + b[BLOCK_CODE].size;
}

long inst_write_interface(const OutParts& parts, int slot) {
    char recorded[FILE_NAME_SIZE];
    inst_recorded_name(file_state.source_name, recorded);
    cfgarea_store_source_name(recorded);
    const BlockEntry* b = out_state.blocks;
    if (!file_write_block(INTERFACE_HEADER_SIZE, cfgarea_state.area, slot)) return 0;
    if (!file_write_block(b[BLOCK_KEY_DATA].size, parts.key_data, slot)) return 0;
    if (!file_write_block(b[BLOCK_PUBLICS].size, parts.publics, slot)) return 0;
    if (!file_write_block(b[BLOCK_CODE].size, parts.code, slot)) return 0;
    return long(INTERFACE_HEADER_SIZE) + b[BLOCK_KEY_DATA].size + b[BLOCK_PUBLICS].size +
           b[BLOCK_CODE].size;
}

// ---- Burning into the executable ----

// SOURCE_DATE_EPOCH's value, seconds since 1970 (UTC): decimal digits only.
static bool parse_epoch(const char* text, int64_t* when) {
    int64_t value = 0;
    if (!*text) return false;
    for (const char* p = text; *p; p++) {
        if (*p < '0' || *p > '9' || value > (INT64_MAX - 9) / 10) return false;
        value = value * 10 + (*p - '0');
    }
    *when = value;
    return true;
}

// A SOURCE_DATE_EPOCH that is not a number ends the run (checked before the burn-in, whose
// messages end nothing).
static void check_source_date_epoch() {
    int64_t when;
    const char* fixed = plat_getenv("SOURCE_DATE_EPOCH");
    if (fixed && !parse_epoch(fixed, &when)) diag_msg_general(MSG_SOURCE_DATE_EPOCH_INVALID, fixed);
}

// The installation time: the current UTC time in the DOS format, or the time that
// SOURCE_DATE_EPOCH fixes, so that the same sources give the same bytes (a reproducible
// build).
static bool current_time(uint16_t* date, uint16_t* time) {
    int64_t now;
    const char* fixed = plat_getenv("SOURCE_DATE_EPOCH");
    if (fixed ? !parse_epoch(fixed, &now) : !plat_now(&now)) return false;
    plat_pack_dos_time(now, false, date, time);
    return true;
}

// The first signature whose whole configuration area lies inside the loaded bytes, or -1.
static long find_config_area(const uint8_t* bytes, long length) {
    for (long at = 0; at + CONFIG_AREA_SIZE <= length; at++)
        if (bytes[at] == 0xFF && memcmp(bytes + at, signature_bytes, SIGNATURE_SEARCH_SIZE) == 0)
            return at;
    return -1;
}

// Loads the whole executable; false after a reported failure.
static bool load_executable() {
    int slot = inst_state.exe_slot;
    long length = file_seek(PLAT_SEEK_END, 0, slot);
    if (length < 0 || file_seek(PLAT_SEEK_SET, 0, slot) < 0) return false;
    if (length == 0) return true;
    inst_state.exe_bytes = static_cast<uint8_t*>(mem_allocate(length));
    if (!inst_state.exe_bytes) return false;  // "Out of Memory" was reported
    inst_state.exe_length = length;
    int errors = diag_state.error_count;
    if (file_read_block(length, inst_state.exe_bytes, slot) == length) return true;
    if (diag_state.error_count == errors) diag_msg_general(MSG_ERROR_READING_FILE, file_state.editor_name);
    return false;
}

// The new executable into the work file: all of the old one when only the settings
// change, else the old one without its earlier interface, then the new image.
static bool write_new_executable(const OutParts& parts, uint8_t* area, long macro_length,
                                 uint16_t date, uint16_t time, int work) {
    if (macro_length == 0) return file_write_block(inst_state.exe_length, inst_state.exe_bytes, work);
    put16(area + IFH_INTERFACE_DATE, date);
    put16(area + IFH_INTERFACE_TIME, time);
    put32(area + IFH_IMAGE_LENGTH, uint32_t(macro_length + INTERFACE_HEADER_SIZE));
    long base = long(get32(area + IFH_EXE_LENGTH));
    return file_write_block(base, inst_state.exe_bytes, work) && inst_write_interface(parts, work) != 0;
}

// The editor's area in the loaded executable, its fields updated for this installation;
// nullptr after a reported failure (a version mismatch ends the run).
static uint8_t* update_config_area(const OutParts& parts, long macro_length, uint16_t date,
                                   uint16_t time) {
    long at = find_config_area(inst_state.exe_bytes, inst_state.exe_length);
    if (at < 0) {
        diag_msg_general(MSG_CONFIGURATION_AREA_NOT_FOUND);
        return nullptr;
    }
    uint8_t* area = inst_state.exe_bytes + at;
    if ((area[SIGNATURE_VERSION_AT] | (area[SIGNATURE_VERSION_AT + 1] << 8)) != SIGNATURE_VERSION) {
        diag_msg_general(MSG_VERSION_NUMBER_MISMATCH);
        // The run ends here without installing anything: that is a failed run.
        diag_raise_exit_code(SEVERITY_ERROR);
        file_shutdown();
        return nullptr;
    }
    if (get32(area + IFH_EXE_LENGTH) == 0) put32(area + IFH_EXE_LENGTH, uint32_t(inst_state.exe_length));
    long base = long(get32(area + IFH_EXE_LENGTH));
    if (macro_length != 0 && (base > inst_state.exe_length || base < at + CONFIG_AREA_SIZE)) {
        // The recorded length would cut the area off or reach past the file's end.
        diag_msg_general(MSG_CONFIGURATION_AREA_NOT_FOUND);
        return nullptr;
    }
    if (parts.config_compiled) {
        put16(area + IFH_CONFIG_DATE, date);
        put16(area + IFH_CONFIG_TIME, time);
        area[SIGNATURE_KIND_AT] =
            opt_state.alt_install_mark ? KIND_CONFIG_ALT_MARK : KIND_CONFIG_INITIAL;
        memcpy(area + SETTINGS_START, cfgarea_state.area + SETTINGS_START,
               CONFIG_AREA_SIZE - SETTINGS_START);
    }
    return area;
}

// From the opened executable to the work file renamed over it.
static bool replace_executable(const OutParts& parts, long macro_length, uint16_t date,
                               uint16_t time) {
    if (!load_executable()) return false;
    uint8_t* area = update_config_area(parts, macro_length, date, time);
    if (!area) return false;
    if (macro_length == 0 && !parts.config_compiled) return false;  // nothing to install

    int work = inst_create_work_file(".exe", file_state.editor_name);
    if (work == FILE_NO_SLOT) return false;
    file_mark_incomplete(work);  // removed when closed before it is complete
    if (!file_copy_mode(file_state.editor_name, work)) {
        diag_msg_general(MSG_ERROR_WRITING_FILE, inst_state.work_name);
        file_close(work);
        return false;
    }
    if (!write_new_executable(parts, area, macro_length, date, time, work)) {
        file_close(work);
        return false;
    }
    file_mark_complete(work);
    if (!file_close(work)) {
        file_remove(inst_state.work_name);
        return false;
    }
    int exe = inst_state.exe_slot;
    inst_state.exe_slot = FILE_NO_SLOT;
    if (!file_close(exe)) {
        file_remove(inst_state.work_name);
        return false;
    }
    return file_replace(inst_state.work_name, file_state.editor_name);
}

bool inst_burn_in(const OutParts& parts, long macro_length) {
    uint16_t date, time;
    if (!current_time(&date, &time)) {
        diag_msg_general(MSG_TIME_OF_DAY_ERROR);
        return false;
    }
    inst_state.exe_slot = file_open_editor(FILE_MODE_UPDATE);
    if (inst_state.exe_slot == FILE_NO_SLOT) return false;
    bool done = replace_executable(parts, macro_length, date, time);
    if (inst_state.exe_slot != FILE_NO_SLOT) file_close(inst_state.exe_slot);
    inst_state.exe_slot = FILE_NO_SLOT;
    mem_release(inst_state.exe_length, inst_state.exe_bytes);
    inst_state.exe_bytes = nullptr;
    inst_state.exe_length = 0;
    if (done) con_put_line("Installation successful! Interface burned into editor.");
    return done;
}

// ---- Separate files ----

void inst_write_separate(const OutParts& parts, bool settings) {
    char path[FILE_NAME_SIZE];
    file_directory_of(file_state.editor_name, path);
    const char* file_name = settings ? CFG_FILE_NAME : UI_FILE_NAME;
    if (strlen(path) + strlen(file_name) > size_t(FILE_NAME_MAX)) {
        diag_msg_general(MSG_NAME_TOO_LONG, file_state.editor_name);
        return;
    }
    strcat(path, file_name);
    con_put_line(format_message(settings ? "Creating separate settings files '%s'"
                                         : "Creating separate user-interface file '%s'",
                                path));
    bool existed = file_exists(path);
    int slot = existed ? inst_create_work_file(".mac", file_state.editor_name)
                       : file_open(FILE_MODE_WRITE, path);
    if (slot == FILE_NO_SLOT) return;
    if (existed) {
        file_mark_incomplete(slot);   // an early end removes the work file
        // The replaced file keeps its permission bits, or it is not replaced.
        if (!file_copy_mode(path, slot)) {
            diag_msg_general(MSG_ERROR_WRITING_FILE, inst_state.work_name);
            file_close(slot);
            return;
        }
    }
    if (settings) {
        cfgarea_set_kind(KIND_CONFIG_FILE);
        file_write_block(CONFIG_AREA_SIZE, cfgarea_state.area, slot);
    } else {
        inst_write_interface(parts, slot);
    }
    file_mark_complete(slot);
    file_close(slot);
    if (existed) file_replace(inst_state.work_name, path);
}

// ---- The installation ----

// Whether to write separate files after a failed or forced burn-in.
static bool separate_files_wanted(bool separate, bool no_prompt) {
    if (separate) return true;
    if (no_prompt) return false;
    con_write("Create separate automatically-loaded interface file(s) instead? [Y/N] ");
    char answer[INST_ANSWER_MAX + 1];
    if (!con_read_answer(answer, INST_ANSWER_MAX)) return false;
    return answer[0] == 'Y' || answer[0] == 'y';
}

bool inst_install(const OutParts& parts) {
    long macro_length = inst_interface_macro_length();
    bool installed = false;
    if (!opt_state.separate_files) {
        check_source_date_epoch();
        int mode = diag_set_report_mode(REPORT_MODE_INSTALL);
        installed = inst_burn_in(parts, macro_length);
        diag_set_report_mode(mode);
    }
    inst_state.forced_separate =
        (cfgarea_int_setting(GUI_STARTUP_FLAGS) & INST_SEPARATE_FLAGS_MASK) != 0;
    bool separate = opt_state.separate_files || inst_state.forced_separate;
    bool no_prompt = opt_state.no_prompt || inst_state.forced_separate;
    if (!installed || inst_state.forced_separate) {
        if (!separate) con_put_line("Unable to burn in interface - continuing...");
        if (separate_files_wanted(separate, no_prompt)) {
            if (macro_length != 0) inst_write_separate(parts, false);
            if (parts.config_compiled) inst_write_separate(parts, true);
            con_put_line("Installation successful! Separate interface file(s) created.");
            installed = true;
        }
    }
    if (!installed) diag_msg_general(MSG_ERROR_BURNING_IN, file_state.editor_name);
    return installed;
}
