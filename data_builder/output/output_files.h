// Writing the files of the output folder ROOT/vostrel so that they are
// replaced as one: a reader never finds files of two runs side by side, and
// a run that fails or is killed leaves the old files whole.
//
// Under the folder's lock, each file is written to a temporary file of its
// own (created, never reused), synced to disk; then a journal naming every
// temporary file and the file it replaces is written, synced and renamed into
// place, and only then are the temporary files renamed over the old ones.
// The journal is the point of no return: a run killed before it leaves the
// old files (and temporary files, which the next run removes); a run killed
// after it leaves the journal, and the next run finishes its renames before
// anything else, so that the folder again holds one run's files.
#pragma once

#include "system/build_error.h"
#include "system/file_system.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace data_builder {

// One file of the output folder: its name there and its bytes.
struct output_file {
    std::string name; // "prwydata.txt"
    std::string content;
};

// The builder's own names in the output folder.
inline constexpr const char* TEMPORARY_PREFIX = ".vostrel-data-tmp-";
inline constexpr const char* JOURNAL_NAME = ".vostrel-data-journal";

// Some files of the folder were replaced and others could not be: the folder
// holds files of two runs until a later run completes the replacement. The
// message says which are which.
struct partly_replaced : build_error {
    using build_error::build_error;
};

// The output folder ROOT/vostrel, held by this run from when it exists: the
// lock taken (waiting while another run holds it), an unfinished replacement
// of an earlier run completed, stale temporary files removed. What it finds
// and does there is told on `notes`.
class output_folder {
public:
    // Told each step of a replacement as it is reached ("temporary-1",
    // "journal", "renamed-2", "journal-removed"): the program's test build
    // stops there, as a kill would.
    using step_observer = void (*)(const std::string& step);

    // Takes the folder now when it exists, else when the files are written.
    output_folder(const std::string& root, std::ostream& notes, step_observer at_step = nullptr);

    const std::string& path() const { return path_; }
    // Replaces the folder's files by `files`, all or none (see above).
    // Throws build_error with the old files whole, or partly_replaced.
    void replace(const std::vector<output_file>& files);

private:
    void take();
    void finish_earlier_replacement();
    void remove_stale_temporaries();
    void reached(const std::string& step) const {
        if (at_step_ != nullptr) at_step_(step);
    }
    std::string path_;
    std::ostream& notes_;
    step_observer at_step_;
    std::optional<file_system::folder_lock> lock_;
};

inline void write_output_files(output_folder& folder, const std::vector<output_file>& files) {
    folder.replace(files);
}

} // namespace data_builder
