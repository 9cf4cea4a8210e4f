// The output folder's files replaced as one: a run killed at any moment, two
// runs at once, a run that finds the folder locked or left half replaced.
// Every case ends with the folder holding one run's whole set of files
// (prwydata.txt, pnavdata.txt, DATA.txt) and nothing else of the builder's.
#include "fixtures.h"
#include "previous_output.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

using namespace data_builder;

namespace {

// Starts a run on QTST's files (or `apt`) into the root: its process id.
pid_t start_run(const previous_output& root, const std::vector<std::string>& environment = {},
                const std::string& apt = GOOD_APT) {
    const std::string tag = std::to_string(std::hash<std::string>{}(apt));
    return start_program({"--apt", root.write("apt-" + tag + ".dat", apt), "--nav",
                          root.write("nav.dat", GOOD_NAV), "--out", root.path.string(), "--date",
                          "2025-01-01"},
                         environment, (root.path / ("run-" + tag + ".log")).string());
}

// A run that stops at its missing input: what it does to the folder is only
// what it finds there from earlier runs.
run_result run_that_fails(const previous_output& root) {
    return run_program("--apt " + (root.path / "missing.dat").string() + " --nav " +
                       (root.path / "missing.dat").string() + " --out " + root.path.string());
}

bool exited_with(int status, int code) {
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

// The files a whole run on QTST's files (or `apt`) writes.
data_files files_of_a_whole_run(const std::string& apt = GOOD_APT) {
    previous_output root;
    EXPECT_TRUE(exited_with(wait_for(start_run(root, {}, apt)), 0));
    return root.files();
}

bool is_killed(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

TEST(OutputFolder, AKillAtEachStepLeavesOneRunsFilesOnceTheNextRunHasBeenThere) {
    const data_files qtst = files_of_a_whole_run();
    ASSERT_EQ(qtst.runways, QTST_RUNWAY_LINE);
    ASSERT_EQ(qtst.navaids, QTST_NAVAID_LINES);
    ASSERT_NE(qtst.description.find("ROOT/apt-"), std::string::npos) << qtst.description;
    const data_files runways_new{qtst.runways, OLD_FILES.navaids, OLD_FILES.description};
    const data_files description_old{qtst.runways, qtst.navaids, OLD_FILES.description};
    struct {
        const char* point;
        data_files right_after, after_next_run;
    } cases[] = {
        {"temporary-1", OLD_FILES, OLD_FILES},
        {"temporary-2", OLD_FILES, OLD_FILES},
        {"temporary-3", OLD_FILES, OLD_FILES},
        {"journal", OLD_FILES, qtst},
        {"renamed-1", runways_new, qtst},
        {"renamed-2", description_old, qtst},
        {"renamed-3", qtst, qtst},
        {"journal-removed", qtst, qtst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        previous_output root;
        int status = wait_for(start_run(root, {std::string("VOSTREL_DATA_KILL_AT=") + c.point}));
        EXPECT_TRUE(is_killed(status)) << status;
        EXPECT_EQ(root.files(), c.right_after);
        run_result next = run_that_fails(root);
        EXPECT_EQ(next.status, 1) << next.output;
        EXPECT_EQ(root.files(), c.after_next_run);
        EXPECT_EQ(root.entries(), ONLY_THE_DATA_FILES);
        if (c.right_after != c.after_next_run) {
            EXPECT_NE(next.output.find("an earlier run stopped while replacing its files; "
                                       "completed it"),
                      std::string::npos)
                << next.output;
        }
    }
}

TEST(OutputFolder, TheShippedProgramStopsAtNoKillPoint) {
    previous_output root;
    const pid_t pid = start_program(
        {"--apt", root.write("apt.dat", GOOD_APT), "--nav", root.write("nav.dat", GOOD_NAV),
         "--out", root.path.string(), "--date", "2025-01-01"},
        {"VOSTREL_DATA_KILL_AT=journal"}, (root.path / "run.log").string(), VOSTREL_DATA_PROGRAM);
    EXPECT_TRUE(exited_with(wait_for(pid), 0));
    EXPECT_EQ(root.files().runways, QTST_RUNWAY_LINE);
    EXPECT_EQ(root.entries(), ONLY_THE_DATA_FILES);
}

// Kills at random moments over a whole run's length, mostly while it reads.
TEST(OutputFolder, AKillAtAnyMomentLeavesTheOldFilesOrTheNew) {
    std::string apt = GOOD_APT;
    for (int i = 0; i < 3000; ++i) // some thousand lines to read
        apt.insert(apt.size() - 4, "1302 city Nowhere " + std::to_string(i) + "\r\n");
    std::chrono::microseconds whole{};
    data_files qtst;
    {
        previous_output root;
        auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(exited_with(wait_for(start_run(root, {}, apt)), 0));
        whole = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        qtst = root.files();
    }
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<long> moment(0, whole.count() * 11 / 10);
    for (int i = 0; i < 20; ++i) {
        const long delay = moment(random);
        SCOPED_TRACE("killed after " + std::to_string(delay) + " us");
        previous_output root;
        pid_t pid = start_run(root, {}, apt);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(pid, SIGKILL);
        wait_for(pid);
        EXPECT_EQ(run_that_fails(root).status, 1);
        data_files files = root.files();
        EXPECT_TRUE(files == OLD_FILES || files == qtst) << files;
        EXPECT_EQ(root.entries(), ONLY_THE_DATA_FILES);
    }
}

// Two runs of different files at once, into a folder that is there or not.
TEST(OutputFolder, TwoBuildersAtOnceLeaveOneRunsWholeFiles) {
    const std::string second_apt = apt_header(1000) + QTST_AIRPORT +
                                   "1 0 0 0 QTSB Second Field\r\n"
                                   "100 45.00 1 0 0.25 0 0 0 09 0.0 120.05 0 0 0 0 0 0 27 0.0 "
                                   "120.08 0 0 0 0 0 0\r\n99\r\n";
    const data_files qtst = files_of_a_whole_run();
    const data_files second = files_of_a_whole_run(second_apt);
    ASSERT_NE(second.runways, qtst.runways);
    ASSERT_NE(second.navaids, qtst.navaids);
    ASSERT_NE(second.description, qtst.description); // each names its own apt.dat
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("round " + std::to_string(i));
        previous_output root;
        if (i % 2 == 1) std::filesystem::remove_all(root.folder());
        pid_t first = start_run(root);
        pid_t other = start_run(root, {}, second_apt);
        EXPECT_TRUE(exited_with(wait_for(first), 0));
        EXPECT_TRUE(exited_with(wait_for(other), 0));
        data_files files = root.files();
        EXPECT_TRUE(files == qtst || files == second) << files;
        EXPECT_EQ(root.entries(), ONLY_THE_DATA_FILES);
    }
}

TEST(OutputFolder, ARunWaitsWhileAnotherHoldsTheFolder) {
    const data_files qtst = files_of_a_whole_run();
    previous_output root;
    int held = open(root.folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    pid_t pid = start_run(root);
    std::string log;
    for (int i = 0; i < 1000 && log.find("waiting") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        log = root.read("run-" + std::to_string(std::hash<std::string>{}(GOOD_APT)) + ".log");
    }
    EXPECT_NE(log.find("vostrel-data: another run is writing " + root.folder() +
                       "; waiting for it to finish"),
              std::string::npos)
        << log;
    EXPECT_EQ(root.files(), OLD_FILES);
    close(held);
    EXPECT_TRUE(exited_with(wait_for(pid), 0));
    EXPECT_EQ(root.files(), qtst);
}

// Left by killed runs: temporary files, and a journal whose renames are done.
TEST(OutputFolder, ARunRemovesWhatKilledRunsLeftAndNothingElse) {
    previous_output root;
    root.write("vostrel/.vostrel-data-tmp-4242-17-prwydata.txt", "HALF");
    root.write(
        "vostrel/.vostrel-data-journal",
        "vostrel-data journal 1\n.vostrel-data-tmp-4242-18-prwydata.txt\tprwydata.txt\nend\n");
    root.write("vostrel/notes.txt", "mine");
    run_result r = run_that_fails(root);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("removed 1 temporary file(s) that an earlier run left"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(root.files(), OLD_FILES);
    EXPECT_EQ(root.entries(),
              (std::set<std::string>{"DATA.txt", "notes.txt", "pnavdata.txt", "prwydata.txt"}));
}

TEST(OutputFolder, AFileThatCannotBeReplacedStopsTheRunBeforeAnyIsReplaced) {
    previous_output root;
    std::filesystem::remove(root.path / "vostrel/pnavdata.txt");
    std::filesystem::create_directory(root.path / "vostrel/pnavdata.txt");
    run_result r = run_program("--apt " + root.write("apt.dat", GOOD_APT) + " --nav " +
                               root.write("nav.dat", GOOD_NAV) + " --out " + root.path.string() +
                               " --date 2025-01-01");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("vostrel/pnavdata.txt: is not a file, so it cannot be replaced\n"
                            "the data files in " +
                            root.path.string() + "/vostrel were left as they were"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(root.read("vostrel/prwydata.txt"), OLD_FILES.runways);
    EXPECT_EQ(root.read("vostrel/DATA.txt"), OLD_FILES.description);
    EXPECT_EQ(root.entries(), ONLY_THE_DATA_FILES);
}
