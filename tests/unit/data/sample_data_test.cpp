// The sample data as the build installs it below the simulator root: every
// sample airport loads its runways and navaids.
#include "data/navaid_reader.h"
#include "data/runway_reader.h"
#include "module_test.h"
#include "standin/control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

using namespace vostrel;

namespace {

class SampleData : public vostrel::testing::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        set_sim_root(standin::windows_path_of(SAMPLE_SIM_ROOT));
    }
};

TEST_F(SampleData, EverySampleAirportHasRunwaysAndNavaids) {
    std::ifstream runways(std::string(SAMPLE_SIM_ROOT) + "/vostrel/prwydata.txt");
    ASSERT_TRUE(runways);
    int airports = 0;
    for (std::string line; std::getline(runways, line); ++airports) {
        const std::string ident = line.substr(0, line.find(' '));
        read_runway_data(ident);
        EXPECT_EQ(state.loaded_ident, ident);
        EXPECT_GE(state.runways.count, 2) << ident;
        for (int i = 1; i <= state.runways.count; ++i) {
            const runway_entry& e = state.runways.table[i];
            EXPECT_GT(e.course, 0.0) << ident << " " << e.designator;
            EXPECT_LE(e.course, 360.0) << ident << " " << e.designator;
            EXPECT_GT(e.length, 0) << ident << " " << e.designator;
        }
        read_navaid_data(ident);
        EXPECT_GE(state.navaids.count, 2) << ident;
    }
    EXPECT_EQ(airports, 5);
}

TEST_F(SampleData, LoadsTheDocumentedExample) {
    read_runway_data("KXYZ");
    EXPECT_EQ(state.airport_elevation, "13");
    ASSERT_EQ(state.runways.count, 4);
    EXPECT_EQ(state.runways.table[1].frequency, "110.30");
    EXPECT_EQ(state.runways.table[1].course, 92.0);
    EXPECT_EQ(state.runways.table[3].frequency, "");
    EXPECT_EQ(state.runways.table[3].course, 184.0);

    read_navaid_data("KSMP");
    ASSERT_EQ(state.navaids.count, 3);
    EXPECT_EQ(state.navaids.table[3].label, "SMA");
    EXPECT_EQ(state.navaids.table[3].frequency, "112.40");
}

} // namespace
