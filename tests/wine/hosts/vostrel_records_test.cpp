// The records of the real vostrel.gau, word by word, as the simulator reads
// them from the loaded module: ImportTable, Linkage, the two gauge headers,
// their elements and both mouse tables, and the bitmap resources. The
// expected values are written out here from the module's published layout,
// not taken from the module's own declarations.
//
//   vostrel_records_test PATH\vostrel.gau
#include "check.h"
#include "export_names.h"
#include "panel.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using word = std::uint32_t;

// Byte offsets in the records as the panel interface lays them out for the
// simulator's 32-bit process (panel.h holds them there).
constexpr std::size_t WORD_SIZE = sizeof(word);
constexpr std::size_t FIRST_GAUGE = offsetof(GAUGE_LINKAGE<3>, gauge_list);
constexpr std::size_t NEXT_LIST = offsetof(ELEMENT_HEADER, next_element);
constexpr std::size_t MOUSE_TABLE = offsetof(GAUGEHDR, mouse_rect);
constexpr std::size_t GAUGE_CALLBACK_AT = offsetof(GAUGEHDR, gauge_callback);

word at(const void* record, std::size_t offset) {
    word w;
    std::memcpy(&w, static_cast<const char*>(record) + offset, sizeof w);
    return w;
}

const void* pointer_at(const void* record, std::size_t offset) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(at(record, offset)));
}

void expect_word(const void* record, std::size_t offset, word expected, const std::string& what) {
    word got = at(record, offset);
    char text[256];
    std::snprintf(text, sizeof text, "%s: word %u is 0x%lX, expected 0x%lX", what.c_str(),
                  static_cast<unsigned>(offset / WORD_SIZE), static_cast<unsigned long>(got),
                  static_cast<unsigned long>(expected));
    check::that(got == expected, text);
}

HMODULE module = nullptr;
std::uintptr_t image_begin = 0, image_end = 0;

bool in_module(const void* p) {
    auto v = reinterpret_cast<std::uintptr_t>(p);
    return v >= image_begin && v < image_end;
}

// An element: static image, no failure record, previous position and offset zero.
void expect_static_image(const void* element, word resource, int x, int y, const void* gauge,
                         word flags, const std::string& what) {
    const auto gauge_word = static_cast<word>(reinterpret_cast<std::uintptr_t>(gauge));
    const struct {
        std::size_t offset;
        word value;
    } expected[] = {
        {offsetof(ELEMENT_HEADER, element_type), 0},
        {offsetof(ELEMENT_HEADER, resource_id), resource},
        {offsetof(ELEMENT_HEADER, position) + offsetof(PIXPOINT, x), static_cast<word>(x)},
        {offsetof(ELEMENT_HEADER, position) + offsetof(PIXPOINT, y), static_cast<word>(y)},
        {offsetof(ELEMENT_HEADER, previous_position) + offsetof(PIXPOINT, x), 0},
        {offsetof(ELEMENT_HEADER, previous_position) + offsetof(PIXPOINT, y), 0},
        {offsetof(ELEMENT_HEADER, offset) + offsetof(PIXPOINT, x), 0},
        {offsetof(ELEMENT_HEADER, offset) + offsetof(PIXPOINT, y), 0},
        {offsetof(ELEMENT_HEADER, gauge_header), gauge_word},
        {offsetof(ELEMENT_HEADER, previous_element), 0},
        // next_element: checked by the caller
        {offsetof(ELEMENT_HEADER, failure_systems), 0},
        {offsetof(ELEMENT_HEADER, image_flags), flags},
        {offsetof(ELEMENT_HEADER, aircraft_special_instrumentation), 0},
        {offsetof(ELEMENT_HEADER, reserved), 0},
    };
    for (const auto& e : expected)
        expect_word(element, e.offset, e.value, what);
}

struct mouse_row {
    word type;
    int x, y, w, h;
    int cursor;
    word flags;
    bool has_function;
};

// Returns the mouse functions found, in row order.
void expect_mouse_table(const void* table, const mouse_row* rows, int count, const void** functions,
                        const std::string& what) {
    int f = 0;
    for (int r = 0; r < count; ++r) {
        const void* row = static_cast<const char*>(table) + sizeof(MOUSERECT) * r;
        const std::string name = what + " row " + std::to_string(r + 1);
        const mouse_row& e = rows[r];
        constexpr std::size_t box = offsetof(MOUSERECT, relative_box);
        const struct {
            std::size_t offset;
            word value;
        } words[] = {
            {offsetof(MOUSERECT, rect_type), e.type},
            {box + offsetof(PIXBOX, x), static_cast<word>(e.x)},
            {box + offsetof(PIXBOX, y), static_cast<word>(e.y)},
            {box + offsetof(PIXBOX, w), static_cast<word>(e.w)},
            {box + offsetof(PIXBOX, h), static_cast<word>(e.h)},
            {offsetof(MOUSERECT, cursor), static_cast<word>(e.cursor)},
            {offsetof(MOUSERECT, help_id), 0},
            {offsetof(MOUSERECT, mouse_flags), e.flags},
            {offsetof(MOUSERECT, event_id), 0},
        };
        for (const auto& w : words)
            expect_word(row, w.offset, w.value, name);
        const void* function = pointer_at(row, offsetof(MOUSERECT, mouse_function));
        if (e.has_function) {
            check::that(in_module(function), name + ": mouse function is not in the module");
            functions[f++] = function;
        } else {
            check::that(function == nullptr, name + ": has a mouse function");
        }
        expect_word(row, offsetof(MOUSERECT, api_data), 0, name + " (extra data)");
    }
}

void expect_bitmap(word id, int width, int height, int bits) {
    const std::string what = "bitmap " + std::to_string(id);
    HRSRC found = FindResourceExA(module, MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(id),
                                  MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    check::that(found != nullptr, what + ": no bitmap of language 1033");
    if (found == nullptr) return;
    const auto* header =
        static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, found)));
    check::that(header->biWidth == width && header->biHeight == height,
                what + ": size " + std::to_string(header->biWidth) + " x " +
                    std::to_string(header->biHeight));
    check::that(header->biBitCount == bits,
                what + ": " + std::to_string(header->biBitCount) + " bits");
    if (bits == 8)
        check::that(header->biClrUsed == 0 || header->biClrUsed == 256, what + ": palette");
}

// The two gauges' headers, as Linkage lists them.
struct gauge_headers {
    const void* v2;
    const void* v2_open;
};

// ImportTable: (0xF, null), then the (0, null) end.
void test_import_table(const void* import_table) {
    const word imports[4] = {0xF, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        expect_word(import_table, WORD_SIZE * i, imports[i], "ImportTable");
}

// Linkage: id, init, deinit, flags, status, version, V2, V2_OPEN, null.
gauge_headers test_linkage(const void* linkage) {
    expect_word(linkage, offsetof(LINKAGE_HEAD, module_id), 0x13, "Linkage module id");
    constexpr std::size_t init = offsetof(LINKAGE_HEAD, module_init);
    constexpr std::size_t deinit = offsetof(LINKAGE_HEAD, module_deinit);
    check::that(in_module(pointer_at(linkage, init)) && in_module(pointer_at(linkage, deinit)) &&
                    at(linkage, init) != at(linkage, deinit),
                "Linkage init and deinit routines");
    expect_word(linkage, offsetof(LINKAGE_HEAD, flags), 0, "Linkage flags");
    expect_word(linkage, offsetof(LINKAGE_HEAD, module_status), 0, "Linkage status");
    expect_word(linkage, offsetof(LINKAGE_HEAD, module_version), 0x800, "Linkage version");
    expect_word(linkage, FIRST_GAUGE + 2 * WORD_SIZE, 0, "Linkage gauge list end");
    const void* v2 = pointer_at(linkage, FIRST_GAUGE);
    const void* v2_open = pointer_at(linkage, FIRST_GAUGE + WORD_SIZE);
    check::that(in_module(v2) && in_module(v2_open), "Linkage gauge headers");
    return {v2, v2_open};
}

// Gauge headers (27 words): version 800, name, element list, seven null
// routines, reserved, 312 / 0 mm, ..., mouse table (20), callback (21).
void test_gauge_headers(const void* v2, const void* v2_open) {
    struct {
        const void* header;
        const char* name;
    } gauges[] = {{v2, "V2"}, {v2_open, "V2_OPEN"}};
    for (const auto& g : gauges) {
        const std::string what = std::string("gauge header ") + g.name;
        expect_word(g.header, offsetof(GAUGEHDR, gauge_header_version), 800, what);
        const char* name =
            static_cast<const char*>(pointer_at(g.header, offsetof(GAUGEHDR, gauge_name)));
        check::that(in_module(name) && std::strcmp(name, g.name) == 0, what + ": name");
        for (std::size_t at = offsetof(GAUGEHDR, query_routine); at < offsetof(GAUGEHDR, size_x_mm);
             at += WORD_SIZE)
            expect_word(g.header, at, 0, what);
        expect_word(g.header, offsetof(GAUGEHDR, size_x_mm), 312, what + " (size x)");
        for (std::size_t at = offsetof(GAUGEHDR, size_y_mm); at < MOUSE_TABLE; at += WORD_SIZE)
            expect_word(g.header, at, 0, what);
        check::that(in_module(pointer_at(g.header, MOUSE_TABLE)), what + ": mouse table");
        check::that(in_module(pointer_at(g.header, GAUGE_CALLBACK_AT)), what + ": gauge callback");
        for (std::size_t at = offsetof(GAUGEHDR, user_data); at < sizeof(GAUGEHDR); at += WORD_SIZE)
            expect_word(g.header, at, 0, what);
    }
    check::that(at(v2, GAUGE_CALLBACK_AT) != at(v2_open, GAUGE_CALLBACK_AT),
                "the two gauges have their own callbacks");
}

// Each gauge's one element, V2's background with the screen as its child.
void test_elements(const void* v2, const void* v2_open) {
    const void* const* v2_elements =
        static_cast<const void* const*>(pointer_at(v2, offsetof(GAUGEHDR, elements_list)));
    const void* const* open_elements =
        static_cast<const void* const*>(pointer_at(v2_open, offsetof(GAUGEHDR, elements_list)));
    check::that(in_module(v2_elements) && v2_elements[1] == nullptr,
                "V2 element list: one, then null");
    check::that(in_module(open_elements) && open_elements[1] == nullptr,
                "V2_OPEN element list: one, then null");
    const void* background = v2_elements[0];
    expect_static_image(background, 9763, 0, 0, v2, 0x1, "v2_background");
    const void* const* children =
        static_cast<const void* const*>(pointer_at(background, NEXT_LIST));
    check::that(in_module(children) && children[1] == nullptr,
                "v2_background child list: one, then null");
    const void* screen = children[0];
    expect_static_image(screen, 9764, 10, 10, v2, 0x24, "v2_screen");
    expect_word(screen, NEXT_LIST, 0, "v2_screen child list");
    expect_static_image(open_elements[0], 9765, 0, 0, v2_open, 0x0, "v2_open_image");
    expect_word(open_elements[0], NEXT_LIST, 0, "v2_open_image child list");
}

// Both mouse tables row by row, seven mouse functions of their own.
void test_mouse_tables(const void* v2, const void* v2_open) {
    const mouse_row v2_rows[] = {
        {1, 0, 0, 0, 0, -1, 0, false},          {1, 10, 135, 45, 15, -1, 0, false},
        {2, 0, 0, 45, 15, 5, 0x20000000, true}, {3, 0, 0, 0, 0, -1, 0, false},
        {1, 70, 135, 45, 15, -1, 0, false},     {2, 0, 0, 45, 55, 5, 0x20000000, true},
        {3, 0, 0, 0, 0, -1, 0, false},          {1, 124, 135, 45, 15, -1, 0, false},
        {2, 0, 0, 45, 55, 5, 0x20000000, true}, {3, 0, 0, 0, 0, -1, 0, false},
        {1, 180, 135, 45, 15, -1, 0, false},    {2, 0, 0, 45, 55, 5, 0x20000000, true},
        {3, 0, 0, 0, 0, -1, 0, false},          {1, 240, 135, 45, 15, -1, 0, false},
        {2, 0, 0, 45, 55, 5, 0x20000000, true}, {3, 0, 0, 0, 0, -1, 0, false},
        {1, 130, 160, 45, 15, -1, 0, false},    {2, 0, 0, 45, 55, 5, 0x20000000, true},
        {3, 0, 0, 0, 0, -1, 0, false},          {3, 0, 0, 0, 0, -1, 0, false},
        {0, 0, 0, 0, 0, -1, 0, false},
    };
    const mouse_row open_rows[] = {
        {1, 0, 0, 0, 0, -1, 0, false},
        {2, 0, 0, 80, 25, 5, 0x20000000, true},
        {3, 0, 0, 0, 0, -1, 0, false},
        {0, 0, 0, 0, 0, -1, 0, false},
    };
    const void* functions[7] = {};
    expect_mouse_table(pointer_at(v2, MOUSE_TABLE), v2_rows, 21, functions, "V2 mouse table");
    expect_mouse_table(pointer_at(v2_open, MOUSE_TABLE), open_rows, 4, functions + 6,
                       "V2_OPEN mouse table");
    for (int i = 0; i < 7; ++i)
        for (int j = i + 1; j < 7; ++j)
            check::that(functions[i] != functions[j], "mouse functions " + std::to_string(i + 1) +
                                                          " and " + std::to_string(j + 1) +
                                                          " differ");
}

// Bitmaps, language 1033.
void test_bitmaps() {
    expect_bitmap(9763, 304, 180, 8);
    expect_bitmap(9764, 288, 119, 24);
    expect_bitmap(9765, 90, 25, 24);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: vostrel_records_test PATH\\vostrel.gau\n");
        return 2;
    }
    module = LoadLibraryA(argv[1]);
    if (module == nullptr) {
        std::printf("FAILED: cannot load %s (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(
        reinterpret_cast<const char*>(module) + dos->e_lfanew);
    image_begin = reinterpret_cast<std::uintptr_t>(module);
    image_end = image_begin + nt->OptionalHeader.SizeOfImage;

    const void* import_table = reinterpret_cast<const void*>(GetProcAddress(module, "ImportTable"));
    const void* linkage = reinterpret_cast<const void*>(GetProcAddress(module, "Linkage"));
    check::that(import_table != nullptr && linkage != nullptr, "exports ImportTable and Linkage");
    check::that(records::exports_only_the_records(module), "exports nothing else by name");
    if (import_table == nullptr || linkage == nullptr) return 1;

    test_import_table(import_table);
    const gauge_headers g = test_linkage(linkage);
    if (!in_module(g.v2) || !in_module(g.v2_open)) return 1;
    test_gauge_headers(g.v2, g.v2_open);
    test_elements(g.v2, g.v2_open);
    test_mouse_tables(g.v2, g.v2_open);
    test_bitmaps();

    FreeLibrary(module);
    if (check::failures == 0) std::printf("vostrel.gau records: all as expected\n");
    return check::exit_code();
}
