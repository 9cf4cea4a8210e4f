// An output root whose folder vostrel holds the three files of an earlier run,
// for tests that check what a run leaves there.
#pragma once

#include "scratch_folder.h"

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

// The files of the folder vostrel, as one run writes them.
struct data_files {
    std::string runways, navaids; // prwydata.txt, pnavdata.txt
    std::string description;      // DATA.txt, the root's path in it written ROOT
    bool operator==(const data_files&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const data_files& f) {
    return out << "prwydata.txt:\n"
               << f.runways << "pnavdata.txt:\n"
               << f.navaids << "DATA.txt:\n"
               << f.description;
}

inline const data_files OLD_FILES{"OLD runways\r\n", "OLD navaids\r\n", "OLD description\r\n"};

class previous_output : public scratch_folder {
public:
    previous_output() {
        std::filesystem::create_directory(path / "vostrel");
        write("vostrel/prwydata.txt", OLD_FILES.runways);
        write("vostrel/pnavdata.txt", OLD_FILES.navaids);
        write("vostrel/DATA.txt", OLD_FILES.description);
    }
    std::string folder() const { return (path / "vostrel").string(); }
    // DATA.txt names the input files by their paths: with the root's path
    // written ROOT, runs of the same inputs into two roots give equal files.
    data_files files() const {
        std::string description = read("vostrel/DATA.txt");
        const std::string root = path.string();
        for (std::size_t at; (at = description.find(root)) != std::string::npos;)
            description.replace(at, root.size(), "ROOT");
        return {read("vostrel/prwydata.txt"), read("vostrel/pnavdata.txt"), description};
    }
    // The names in the folder vostrel.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path / "vostrel"))
            names.insert(entry.path().filename().string());
        return names;
    }
};

inline const std::set<std::string> ONLY_THE_DATA_FILES{"DATA.txt", "pnavdata.txt", "prwydata.txt"};
