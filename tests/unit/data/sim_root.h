// A simulator root of its own for each test: a temporary folder with the
// module's data folder below it, named in sim_root_path as Wine names it.
#pragma once

#include "state/gauge_state.h"
#include "module_test.h"
#include "standin/control.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

// The most characters one read of a line takes.
inline constexpr std::size_t PIECE = 1498;

class sim_root : public vostrel::testing::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vostrel-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::filesystem::create_directory(root / "vostrel");
        set_sim_root(standin::windows_path_of(root.string()));
    }
    void TearDown() override {
        EXPECT_EQ(standin::open_data_files(), 0) << "a data file was left open";
        std::filesystem::remove_all(root);
    }

    // Writes a data file byte for byte.
    void write_file(const char* name, const std::string& bytes) {
        std::ofstream(root / "vostrel" / name, std::ios::binary) << bytes;
    }
    void write_runways(const std::string& bytes) { write_file("prwydata.txt", bytes); }
    void write_navaids(const std::string& bytes) { write_file("pnavdata.txt", bytes); }

    std::filesystem::path root;
};
