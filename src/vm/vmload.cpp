// The loader: a compiled file through reader_load, the kinds the machine runs (a compiled
// macro file, with or without a configuration area at its head), and the initial
// configuration settings built from tables/settings.def for a file without an area.
#include "vm/vmload.h"

#include <cstring>

#include "tables/settings.h"

// The area starts zeroed, so bytes no setting writes stay 0.
std::vector<uint8_t> vmload_initial_config() {
    std::vector<uint8_t> area(CONFIG_AREA_SIZE, 0);
    for (const StringSetting& st : string_setting_table) {
        uint8_t* p = area.data() + st.offset;
        // Capacity, then length, go in low byte first whatever the host's byte order: 300 is
        // stored as 2C 01.
        p[0] = uint8_t(st.capacity);
        p[1] = uint8_t(st.capacity >> 8);
        p[2] = uint8_t(st.initial_length);
        p[3] = uint8_t(st.initial_length >> 8);
        std::memcpy(p + STRING_SETTING_HEAD, st.initial_text, size_t(st.initial_text_bytes));
    }
    for (int n = 0; n < INT_SETTING_COUNT; ++n) {
        // The cast keeps the low 16 bits, so -2 becomes 0xFFFE, stored as FE FF.
        uint16_t v = uint16_t(int_setting_initial[n]);
        area[size_t(int_setting_offset(n))] = uint8_t(v);
        area[size_t(int_setting_offset(n)) + 1] = uint8_t(v >> 8);
    }
    return area;
}

// The image is cleared first, so a failed load never leaves the previous program's code or
// settings in it.
bool vmload_image(const std::vector<uint8_t>& bytes, VmImage* image, std::string* error) {
    *image = VmImage{};
    ReaderFile& f = image->file;
    if (!reader_load(bytes.data(), bytes.size(), &f)) {
        *error = f.error;
        return false;
    }
    // A file can read well and still hold no program to run, so the layout is checked separately.
    if (f.layout != READER_LAYOUT_COMPILED && f.layout != READER_LAYOUT_CONFIG_COMPILED) {
        *error = "not a compiled macro file (a configuration area, interface image or debugger block)";
        return false;
    }
    image->code = f.code;
    if (f.config_area != nullptr)
        image->config.assign(f.config_area, f.config_area + READER_CONFIG_AREA_SIZE);
    else
        image->config = vmload_initial_config();
    codemap_build(f, nullptr, &image->codemap);
    return true;
}

// Use *value only after true: a key bound on its own still writes it when a second key was asked
// for, then gives false.
bool vmload_find_key(const VmImage& image, int32_t first, int32_t second, uint32_t* value) {
    for (const ReaderKeyTable& t : image.file.keys.tables) {
        // The first unnamed table with a list decides; its list 0 holds the first keys, and
        // second_list picks the list of second keys.
        if (t.named || t.lists.empty()) continue;
        for (const ReaderKey& k : t.lists[0].keys) {
            if (k.code != uint32_t(first)) continue;
            if (k.kind != READER_KEY_SECOND_KEYS) {
                *value = k.value;
                return second == 0;
            }
            // A key that only begins sequences counts as unassigned when asked for alone.
            if (second == 0 || k.second_list < 0 || size_t(k.second_list) >= t.lists.size())
                return false;
            for (const ReaderKey& k2 : t.lists[size_t(k.second_list)].keys)
                if (k2.code == uint32_t(second) && k2.kind != READER_KEY_SECOND_KEYS) {
                    *value = k2.value;
                    return true;
                }
            return false;
        }
        return false;
    }
    return false;
}
