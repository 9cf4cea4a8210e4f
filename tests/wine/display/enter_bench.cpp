// The cost of the Enter pass of the real vostrel.gau under Wine: the draw
// pass that confirms IDENT on the airport page and so reads RUNWAY_FILE up to
// that airport's line, with the thread asleep between keys and with it busy
// as the simulator's is. Beside it: the Enter pass of the file's first airport
// (the same keys, capture's end and drawing, one line read), a plain pass of
// the page after the same wait and in a row, a pass with capture on (the
// keyboard poll), capture's start and end on their own (KBD's mouse
// function), and the C runtime's reading of the whole file in binary and in
// text mode.
//
//     display_enter_bench ROOT MODULE_PATH RUNWAY_FILE IDENT [ROUNDS]
#include "display_session.h"
#include "pass_timer.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace display_session;

namespace {

// Plain and capture passes measured per round of Enter passes.
constexpr int PLAIN_PASSES_PER_ROUND = 100;

// Reads the whole file in blocks of the module's size through the runtime.
std::size_t read_whole(const std::string& path, const char* mode) {
    static std::vector<char> block(64 * 1024);
    FILE* file = std::fopen(path.c_str(), mode);
    if (file == nullptr) return 0;
    std::size_t total = 0;
    while (const std::size_t got = std::fread(block.data(), 1, block.size(), file))
        total += got;
    std::fclose(file);
    return total;
}

// Types `ident` and confirms it with the Enter key; returns the time of the
// pass that carries the Enter.
double enter_pass(session& s, const std::string& ident) {
    s.click_capture_toggle();
    for (char c : ident)
        s.type(static_cast<WORD>(MapVirtualKeyA(static_cast<unsigned char>(c), MAPVK_VK_TO_VSC)));
    s.press(SCAN_RETURN);
    const double micros = micros_of([&] { s.frame(); });
    s.release(SCAN_RETURN);
    s.frame();
    return micros;
}

// The identifier on the file's first line.
std::string first_airport(const std::string& path) {
    char head[64] = {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {};
    const std::size_t got = std::fread(head, 1, sizeof head - 1, file);
    std::fclose(file);
    return std::string(head, got).substr(0, std::string(head, got).find(' '));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::printf("usage: display_enter_bench ROOT MODULE_PATH RUNWAY_FILE IDENT [ROUNDS]\n");
        return 2;
    }
    const std::string root = argv[1];
    const std::string runway_file = argv[3];
    const std::string ident = argv[4];
    const int rounds = argc > 5 ? std::max(1, std::atoi(argv[5])) : 10;

    session s;
    if (!s.open(root, argv[2], runway_file)) return 1;
    s.frame();
    if (s.shows_list_line(1)) {
        std::printf("the page shows a runway before any airport was loaded\n");
        return 1;
    }
    const std::string first = first_airport(runway_file);
    if (first.empty() || first == ident) {
        std::printf("no first airport other than %s in %s\n", ident.c_str(), runway_file.c_str());
        return 1;
    }
    // Each round loads the other airport, so every load changes the page;
    // rounds alternate between a thread that sleeps between keys and one that
    // stays busy, so that both see the same machine.
    struct waiting {
        session::idle how;
        std::vector<double> enter, enter_first, plain;
    };
    waiting sleeping{session::idle::sleeping, {}, {}, {}}, busy{session::idle::busy, {}, {}, {}};
    for (int i = 0; i < rounds; ++i) {
        for (waiting* w : {&sleeping, &busy}) {
            s.set_idle(w->how);
            w->enter_first.push_back(enter_pass(s, first));
            w->enter.push_back(enter_pass(s, ident));
        }
    }
    if (!s.shows_list_line(1)) {
        std::printf("no runway of %s is shown: was it loaded?\n", ident.c_str());
        s.save_bitmap(root + "\\enter.bmp");
        return 1;
    }
    const samples plain = time_calls(PLAIN_PASSES_PER_ROUND * rounds, [&] { s.frame(); });
    // A plain pass after the same wait as the Enter pass has.
    for (int i = 0; i < rounds; ++i) {
        for (waiting* w : {&sleeping, &busy}) {
            s.set_idle(w->how);
            s.pump();
            w->plain.push_back(micros_of([&] { s.frame(); }));
        }
    }
    s.set_idle(session::idle::sleeping);
    // Passes with capture on and no key: the keyboard poll and the input band.
    // KBD's own clicks start and end capture, the end as the Enter key does.
    std::vector<double> starts, stops;
    s.click_capture_toggle();
    starts.push_back(s.last_click_micros);
    const samples capture = time_calls(PLAIN_PASSES_PER_ROUND * rounds, [&] { s.frame(); });
    s.click_capture_toggle();
    stops.push_back(s.last_click_micros);
    for (int i = 1; i < rounds; ++i) {
        s.click_capture_toggle();
        starts.push_back(s.last_click_micros);
        s.frame();
        s.click_capture_toggle();
        stops.push_back(s.last_click_micros);
    }
    s.close();

    std::size_t bytes = 0;
    const samples binary = time_calls(rounds, [&] { bytes = read_whole(runway_file, "rb"); });
    const samples text_mode = time_calls(rounds, [&] { read_whole(runway_file, "rt"); });

    std::printf("file_bytes %zu\nrounds %d\n", bytes, rounds);
    samples(std::move(sleeping.enter)).print("enter_pass");
    samples(std::move(sleeping.enter_first)).print("enter_pass_first_airport");
    samples(std::move(sleeping.plain)).print("plain_pass_after_idle");
    samples(std::move(busy.enter)).print("enter_pass_busy");
    samples(std::move(busy.enter_first)).print("enter_pass_first_airport_busy");
    samples(std::move(busy.plain)).print("plain_pass_after_busy");
    plain.print("plain_pass");
    capture.print("capture_pass");
    samples(std::move(starts)).print("capture_start");
    samples(std::move(stops)).print("capture_stop");
    binary.print("runtime_binary_read");
    text_mode.print("runtime_text_read");
    return 0;
}
