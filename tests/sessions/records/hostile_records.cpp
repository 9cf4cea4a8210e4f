// A module whose records a careless or hostile gauge maker could ship, for
// both hosts' tests: element trees that loop, that run deeper, wider and
// larger than the hosts read, lists that never end, and mouse boxes at the
// ends of the int range. Every version-610 gauge's update reports, as event
// REPORT_EVENT + its number, how many value callbacks the host called: what
// the hosts' walk of its tree reached. Then needle tables whose counts claim
// far more points than there are, a mouse function and element pointers into
// nowhere, and a value callback that leaves a value on the x87 stack.
#include "panel.h"
#include "record_limits.h"

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" MODULE_EXPORT IMPORT_TABLE ImportTable;
extern "C" MODULE_EXPORT GAUGE_LINKAGE<11> Linkage;

IMPORT_TABLE ImportTable = {{PANELS_IMPORT_ID, nullptr}, {0, nullptr}};

namespace {

constexpr ID32 REPORT_EVENT = 0x12000;
constexpr ID32 BACKGROUND_BITMAP = 4096;
constexpr ID32 NEEDLE_BITMAP = 4097;
// More than a host reads of any list, so that an unended list stays in the module's memory.
constexpr std::size_t UNENDED = 300;

PANELS* panels() {
    return panel_services(ImportTable);
}

int calls = 0;
FLOAT64 PANEL_API count_call(MODULE_VAR*) {
    return ++calls;
}

ELEMENT_STATIC_IMAGE background(ELEMENT_HEADER** children) {
    ELEMENT_STATIC_IMAGE e{};
    e.header.element_type = ELEMENT_TYPE_STATIC_IMAGE;
    e.header.resource_id = BACKGROUND_BITMAP;
    e.header.next_element = children;
    return e;
}

ELEMENT_NEEDLE counting_needle(ELEMENT_HEADER** children = nullptr) {
    ELEMENT_NEEDLE e{};
    e.header.element_type = ELEMENT_TYPE_NEEDLE;
    e.header.resource_id = NEEDLE_BITMAP;
    e.header.next_element = children;
    e.update_cb = count_call;
    return e;
}

// ---- Loop: the background's unended list names the first needle, then the
// background itself, the second needle and the first needle again, over and
// over; the first needle's list names the background and itself.
ELEMENT_HEADER* loop_list[UNENDED];
ELEMENT_HEADER* loop_needle_list[3];
ELEMENT_NEEDLE loop_first = counting_needle(loop_needle_list);
ELEMENT_NEEDLE loop_second = counting_needle();
ELEMENT_STATIC_IMAGE loop_background = background(loop_list);

// ---- Deep: a chain of needles, each the only child of the one before.
constexpr std::size_t CHAIN = 100;
ELEMENT_NEEDLE chain[CHAIN];
ELEMENT_HEADER* chain_lists[CHAIN][2];
ELEMENT_HEADER* deep_list[2];
ELEMENT_STATIC_IMAGE deep_background = background(deep_list);

// ---- Wide: an unended list of distinct needles.
ELEMENT_NEEDLE row[UNENDED];
ELEMENT_HEADER* wide_list[UNENDED];
ELEMENT_STATIC_IMAGE wide_background = background(wide_list);

// ---- Many: five needles of 256 children each, more elements in all than a host walks.
constexpr std::size_t BRANCHES = 5, LEAVES = 256;
ELEMENT_NEEDLE branches[BRANCHES];
ELEMENT_NEEDLE leaves[BRANCHES][LEAVES];
ELEMENT_HEADER* leaf_lists[BRANCHES][LEAVES + 1];
ELEMENT_HEADER* many_list[BRANCHES + 1];
ELEMENT_STATIC_IMAGE many_background = background(many_list);

// ---- Boxes (version 800): the looping tree again, in records a placement
// copies, and a mouse list of extreme boxes that never ends.
ELEMENT_HEADER* boxes_list[UNENDED];
ELEMENT_HEADER* boxes_needle_list[3];
ELEMENT_NEEDLE boxes_needle = counting_needle(boxes_needle_list);
ELEMENT_STATIC_IMAGE boxes_background = background(boxes_list);
ELEMENT_HEADER* boxes_elements[] = {&boxes_background.header, nullptr};

constexpr std::size_t MOUSE_ENTRIES = 5000;
MOUSERECT boxes_mouse[MOUSE_ENTRIES];

MOUSERECT area(MOUSE_RECT_TYPE type, PIXBOX box, ID32 event = 0) {
    MOUSERECT r{};
    r.rect_type = type;
    r.relative_box = box;
    r.cursor = event != 0 ? CURSOR_HAND : CURSOR_NONE;
    r.mouse_flags = event != 0 ? MOUSE_LEFTSINGLE : 0;
    r.event_id = event;
    return r;
}

// The records that point at one another, linked at load.
struct links {
    links() {
        for (std::size_t i = 0; i < UNENDED; ++i) {
            const ELEMENT_HEADER* pattern[] = {&loop_first.header, &loop_background.header,
                                               &loop_second.header, &loop_first.header};
            loop_list[i] = const_cast<ELEMENT_HEADER*>(pattern[i < 3 ? i : 3]);
            boxes_list[i] = i == 1 ? &boxes_background.header : &boxes_needle.header;
            row[i] = counting_needle();
            wide_list[i] = &row[i].header;
        }
        loop_needle_list[0] = &loop_background.header;
        loop_needle_list[1] = &loop_first.header;
        boxes_needle_list[0] = &boxes_background.header;
        boxes_needle_list[1] = &boxes_needle.header;

        deep_list[0] = &chain[0].header;
        for (std::size_t i = 0; i < CHAIN; ++i) {
            chain_lists[i][0] = i + 1 < CHAIN ? &chain[i + 1].header : nullptr;
            chain[i] = counting_needle(chain_lists[i]);
        }

        for (std::size_t b = 0; b < BRANCHES; ++b) {
            for (std::size_t l = 0; l < LEAVES; ++l) {
                leaves[b][l] = counting_needle();
                leaf_lists[b][l] = &leaves[b][l].header;
            }
            branches[b] = counting_needle(leaf_lists[b]);
            many_list[b] = &branches[b].header;
        }

        constexpr int BIG = INT_MAX, SMALL = INT_MIN;
        const MOUSERECT start[] = {
            area(MOUSE_RECT_PARENT, {10, 10, BIG, BIG}),
            area(MOUSE_RECT_CHILD, {BIG, BIG, BIG, BIG}, 0x13001),
            area(MOUSE_RECT_CHILD, {SMALL, SMALL, BIG, BIG}, 0x13002),
            area(MOUSE_RECT_CHILD, {-10, -10, 30, 30}, 0x13003),
            area(MOUSE_RECT_END_PARENT, {}),
            area(MOUSE_RECT_END_PARENT, {}), // stray: closes nothing
            area(MOUSE_RECT_CHILD, {SMALL, 0, BIG, 10}, 0x13004),
        };
        std::size_t i = 0;
        for (const MOUSERECT& r : start)
            boxes_mouse[i++] = r;
        // Parents nested ever deeper and farther, past what a host reads,
        // with a child at the very end that no click reaches.
        for (; i + 1 < MOUSE_ENTRIES; ++i)
            boxes_mouse[i] = area(MOUSE_RECT_PARENT, {1 << 30, 1 << 30, 5, 5});
        boxes_mouse[i] = area(MOUSE_RECT_CHILD, {0, 0, 10, 10}, 0x13005);
    }
} linked;

// Each version-610 gauge installs, updates and kills its background's tree.
template <int Number, ELEMENT_STATIC_IMAGE& Root> struct gauge_routines {
    static void PANEL_API install(HMODULE module) {
        panels()->element_list_install(&Root.header, module);
    }
    static void PANEL_API update() {
        calls = 0;
        panels()->element_list_update(&Root.header);
        panels()->trigger_key_event(REPORT_EVENT + Number, static_cast<UINT32>(calls));
    }
    static void PANEL_API kill() { panels()->element_list_kill(&Root.header); }
};

ELEMENT_HEADER* loop_elements[] = {&loop_background.header, nullptr};
ELEMENT_HEADER* deep_elements[] = {&deep_background.header, nullptr};
ELEMENT_HEADER* wide_elements[] = {&wide_background.header, nullptr};
ELEMENT_HEADER* many_elements[] = {&many_background.header, nullptr};

template <int Number, ELEMENT_STATIC_IMAGE& Root>
GAUGEHDR gauge_610(const char* name, ELEMENT_HEADER** elements) {
    using r = gauge_routines<Number, Root>;
    GAUGEHDR h{};
    h.gauge_header_version = GAUGE_HEADER_VERSION_FS610;
    h.gauge_name = name;
    h.elements_list = elements;
    h.install_routine = r::install;
    h.update_routine = r::update;
    h.kill_routine = r::kill;
    return h;
}

GAUGEHDR loop_gauge = gauge_610<1, loop_background>("Loop", loop_elements);
GAUGEHDR deep_gauge = gauge_610<2, deep_background>("Deep", deep_elements);
GAUGEHDR wide_gauge = gauge_610<3, wide_background>("Wide", wide_elements);
GAUGEHDR many_gauge = gauge_610<4, many_background>("Many", many_elements);

GAUGEHDR gauge_800(const char* name, ELEMENT_HEADER** elements, MOUSERECT* mouse = nullptr) {
    GAUGEHDR h{};
    h.gauge_header_version = GAUGE_HEADER_VERSION_FS800;
    h.gauge_name = name;
    h.elements_list = elements;
    h.mouse_rect = mouse;
    return h;
}

GAUGEHDR boxes_gauge = gauge_800("Boxes", boxes_elements, boxes_mouse);

// ---- Counts (version 610): two needles whose tables hold three points and
// say they hold INT_MAX and 4,000,000. The points the hosts read lie within
// the array behind each table.
NONLINEARITY huge_table[records::NONLINEARITY_LIMIT] = {
    {{100, 10}, 0, 0}, {{190, 100}, 50, 0}, {{100, 190}, 100, 0}};
NONLINEARITY many_table[records::NONLINEARITY_LIMIT] = {
    {{100, 10}, 0, 0}, {{190, 100}, 50, 0}, {{100, 190}, 100, 0}};
FLOAT64 PANEL_API fifty(MODULE_VAR*) {
    return 50;
}
ELEMENT_NEEDLE table_needle(NONLINEARITY* table, SINT32 count) {
    ELEMENT_NEEDLE e{};
    e.header.element_type = ELEMENT_TYPE_NEEDLE;
    e.header.resource_id = NEEDLE_BITMAP;
    e.header.position = {100, 100};
    e.update_cb = fifty;
    e.nonlinearity = table;
    e.nonlinearity_count = count;
    return e;
}
ELEMENT_NEEDLE huge_needle = table_needle(huge_table, INT_MAX);
ELEMENT_NEEDLE many_needle = table_needle(many_table, 4'000'000);
ELEMENT_HEADER* counts_list[] = {&huge_needle.header, &many_needle.header, nullptr};
ELEMENT_STATIC_IMAGE counts_background = background(counts_list);
ELEMENT_HEADER* counts_elements[] = {&counts_background.header, nullptr};

// Nowhere: an address no module, host or library holds (the first page is
// never mapped, on Windows or Linux).
template <typename T> T nowhere() {
    return reinterpret_cast<T>(std::uintptr_t{0x10});
}

// ---- Astray (version 800): a mouse function into nowhere.
ELEMENT_STATIC_IMAGE astray_background = background(nullptr);
ELEMENT_HEADER* astray_elements[] = {&astray_background.header, nullptr};
MOUSERECT astray_mouse[] = {
    area(MOUSE_RECT_PARENT, {0, 0, 0, 0}),
    [] {
        MOUSERECT r = area(MOUSE_RECT_CHILD, {0, 0, 50, 50});
        r.mouse_flags = MOUSE_LEFTSINGLE;
        r.mouse_function = nowhere<MOUSE_FUNCTION>();
        return r;
    }(),
    area(MOUSE_RECT_END_PARENT, {}),
    area(MOUSE_RECT_EOL, {}),
};

// ---- Stray (version 610): its install routine hands the host an element
// pointer into nowhere.
void PANEL_API stray_install(HMODULE module) {
    panels()->element_list_install(nowhere<ELEMENT_HEADER*>(), module);
}

// ---- Adrift (version 800): an element list that names an element in
// nowhere, which the host reads as it places the gauge.
ELEMENT_HEADER* adrift_elements[] = {nowhere<ELEMENT_HEADER*>(), nullptr};

// ---- Leak (version 610): a needle whose value callback leaves a value on
// the x87 stack beneath the one it returns. Eight of them fill the stack.
FLOAT64 PANEL_API leaking_value(MODULE_VAR*) {
    asm volatile("fldz");
    return 25;
}
ELEMENT_NEEDLE leak_needle = [] {
    ELEMENT_NEEDLE e = counting_needle();
    e.update_cb = leaking_value;
    return e;
}();
ELEMENT_HEADER* leak_list[] = {&leak_needle.header, nullptr};
ELEMENT_STATIC_IMAGE leak_background = background(leak_list);
ELEMENT_HEADER* leak_elements[] = {&leak_background.header, nullptr};

GAUGEHDR counts_gauge = gauge_610<6, counts_background>("Counts", counts_elements);
GAUGEHDR leak_gauge = gauge_610<7, leak_background>("Leak", leak_elements);

GAUGEHDR astray_gauge = gauge_800("Astray", astray_elements, astray_mouse);

GAUGEHDR stray_gauge = [] {
    GAUGEHDR h{};
    h.gauge_header_version = GAUGE_HEADER_VERSION_FS610;
    h.gauge_name = "Stray";
    h.install_routine = stray_install;
    return h;
}();

GAUGEHDR adrift_gauge = gauge_800("Adrift", adrift_elements);

void PANEL_API module_init() {}
void PANEL_API module_deinit() {}

} // namespace

GAUGE_LINKAGE<11> Linkage = {GAUGE_MODULE_ID,
                             module_init,
                             module_deinit,
                             0,
                             0,
                             0,
                             {&loop_gauge, &deep_gauge, &wide_gauge, &many_gauge, &boxes_gauge,
                              &counts_gauge, &leak_gauge, &astray_gauge, &stray_gauge,
                              &adrift_gauge, nullptr}};
