// An output root whose folder vostrel holds the two files of an earlier run,
// for tests that check what a run leaves there.
#pragma once

#include "scratch_folder.h"

#include <filesystem>
#include <set>
#include <string>
#include <utility>

using file_pair = std::pair<std::string, std::string>; // prwydata.txt, pnavdata.txt

inline const file_pair OLD_FILES{"OLD runways\r\n", "OLD navaids\r\n"};

class previous_output : public scratch_folder {
public:
    previous_output() {
        std::filesystem::create_directory(path / "vostrel");
        write("vostrel/prwydata.txt", OLD_FILES.first);
        write("vostrel/pnavdata.txt", OLD_FILES.second);
    }
    std::string folder() const { return (path / "vostrel").string(); }
    file_pair files() const { return {read("vostrel/prwydata.txt"), read("vostrel/pnavdata.txt")}; }
    // The names in the folder vostrel.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path / "vostrel"))
            names.insert(entry.path().filename().string());
        return names;
    }
};

inline const std::set<std::string> ONLY_THE_DATA_FILES{"pnavdata.txt", "prwydata.txt"};
