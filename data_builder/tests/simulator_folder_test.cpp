// --out must name the simulator's folder (the one with fs9.exe or GAUGES),
// or the files are written where the display never reads them; --new-root
// writes into any folder.
#include "fixtures.h"
#include "run_program.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// "Microsoft Games/Flight Simulator 9" with a GAUGES folder written in lower
// case, as Windows takes names, beside a folder of another program.
struct games_folder : scratch_folder {
    games_folder() {
        fs::create_directories(simulator() / "gauges");
        fs::create_directories(path / "Microsoft Games" / "Other Game");
    }
    fs::path simulator() const { return path / "Microsoft Games" / "Flight Simulator 9"; }
};

run_result run_out(const scratch_folder& folder, const std::string& option, const fs::path& root) {
    return run_program("--apt " + folder.write("apt.dat", GOOD_APT) + " --nav " +
                       folder.write("nav.dat", GOOD_NAV) + " " + option + " \"" + root.string() +
                       "\" --date 2025-01-01");
}

} // namespace

TEST(SimulatorFolder, OutRefusesAFolderTheSimulatorNeverReadsAndNamesTheOneMeant) {
    games_folder games;
    fs::create_directories(games.simulator() / "vostrel");
    const std::string meant = "did you mean " + games.simulator().string() + "?";
    struct {
        fs::path root;
        std::string said;
    } cases[] = {
        {games.path / "Microsoft Games" / "Flight Simulatr 9",
         "Flight Simulatr 9 is no folder: " + meant},
        {games.simulator() / "vostrel",
         "is the simulator's vostrel folder, not the simulator's own"},
        {games.simulator() / "gauges", "is the simulator's gauges folder, not the simulator's own"},
        {games.path / "Microsoft Games", "holds neither fs9.exe nor a GAUGES folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root.string());
        run_result r = run_out(games, "--out", c.root);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(meant), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("(--new-root DIR writes into any folder)"), std::string::npos);
        EXPECT_FALSE(fs::exists(c.root / "vostrel" / "prwydata.txt"));
    }
    EXPECT_FALSE(fs::exists(games.path / "Microsoft Games" / "Flight Simulatr 9"));
    EXPECT_FALSE(fs::exists(games.simulator() / "vostrel" / "prwydata.txt"));
}

TEST(SimulatorFolder, OutTakesAFolderWithTheProgramOrGaugesAndNewRootAnyFolder) {
    games_folder games;
    const fs::path with_program = games.path / "FS9 elsewhere";
    fs::create_directories(with_program);
    games.write("FS9 elsewhere/FS9.EXE", "MZ");
    struct {
        const char* option;
        fs::path root;
    } cases[] = {
        {"--out", games.simulator()},
        {"--out", with_program},
        {"--new-root", games.path / "any" / "folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root.string());
        run_result r = run_out(games, c.option, c.root);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(games.read((c.root / "vostrel" / "prwydata.txt").lexically_relative(games.path)),
                  QTST_RUNWAY_LINE);
    }
    EXPECT_EQ(run_program("--apt a --nav b --out x --new-root y").status, 2);
}
