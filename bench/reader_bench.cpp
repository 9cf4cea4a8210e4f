// The two readers over the generated files (tools/make_reader_bench_data.py),
// beside grep over the same files as the floor of one scan: grep -m1 stops at
// the runway file's last airport as read_runway_data does, grep -c reads the
// whole navaid file as read_navaid_data does. Starting a process is part of
// every grep measurement, so its cost alone is measured too.
#include "data/navaid_reader.h"
#include "data/runway_reader.h"
#include "standin/control.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

using namespace vostrel;

namespace {

const std::string runway_file = std::string(BENCH_SIM_ROOT) + "/vostrel/prwydata.txt";
const std::string navaid_file = std::string(BENCH_SIM_ROOT) + "/vostrel/pnavdata.txt";
constexpr int SPREAD_AIRPORT_LINES = 20;

void use_bench_root() {
    standin::reset();
    state = gauge_state{};
    std::strcpy(state.sim_root_path, standin::windows_path_of(BENCH_SIM_ROOT).c_str());
}

// Runs a command with its output thrown away; false when it did not exit 0.
bool run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void read_runway_data_last_airport(benchmark::State& s) {
    use_bench_root();
    for (auto _ : s) {
        state.loaded_ident.clear();
        read_runway_data("QLST");
    }
    if (state.loaded_ident != "QLST" || state.runways.count != 2)
        s.SkipWithError("QLST not loaded");
    standin::clear_calls();
}

void read_navaid_data_spread_airport(benchmark::State& s) {
    use_bench_root();
    for (auto _ : s)
        read_navaid_data("QNAV");
    if (state.navaids.count != SPREAD_AIRPORT_LINES) s.SkipWithError("QNAV not loaded");
    standin::clear_calls();
}

// The share of reading the file's bytes in a reader's time: the whole file
// read in blocks as the readers open it, nothing else.
void file_read(benchmark::State& s, const std::string& linux_path) {
    const std::string path = standin::windows_path_of(linux_path);
    std::vector<char> block(64 * 1024);
    std::size_t total = 0;
    for (auto _ : s) {
        FILE* file = open_data_file(path.c_str());
        if (file == nullptr) return s.SkipWithError("data file missing");
        total = 0;
        while (const std::size_t got = std::fread(block.data(), 1, block.size(), file))
            total += got;
        std::fclose(file);
        benchmark::DoNotOptimize(total);
    }
    standin::clear_calls();
}

void file_read_runway_file(benchmark::State& s) {
    file_read(s, runway_file);
}
void file_read_navaid_file(benchmark::State& s) {
    file_read(s, navaid_file);
}

void grep_m1_runway_file(benchmark::State& s) {
    for (auto _ : s)
        if (!run({"grep", "-m1", "-F", "QLST ", runway_file})) s.SkipWithError("grep failed");
}

void grep_c_navaid_file(benchmark::State& s) {
    for (auto _ : s)
        if (!run({"grep", "-c", "-F", "QNAV ", navaid_file})) s.SkipWithError("grep failed");
}

void start_a_process(benchmark::State& s) {
    for (auto _ : s)
        if (!run({"true"})) s.SkipWithError("true failed");
}

} // namespace

BENCHMARK(read_runway_data_last_airport)->Unit(benchmark::kMillisecond);
BENCHMARK(file_read_runway_file)->Unit(benchmark::kMillisecond);
BENCHMARK(grep_m1_runway_file)->Unit(benchmark::kMillisecond);
BENCHMARK(read_navaid_data_spread_airport)->Unit(benchmark::kMillisecond);
BENCHMARK(file_read_navaid_file)->Unit(benchmark::kMillisecond);
BENCHMARK(grep_c_navaid_file)->Unit(benchmark::kMillisecond);
BENCHMARK(start_a_process)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
