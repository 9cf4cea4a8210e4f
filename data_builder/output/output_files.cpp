#include "output/output_files.h"

#include <algorithm>
#include <ostream>
#include <random>

namespace data_builder {

namespace fs = file_system;

namespace {

constexpr const char* JOURNAL_HEADER = "vostrel-data journal 1";
constexpr const char* JOURNAL_END = "end";

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// A name the folder's files may have: no path, none of the builder's own.
bool is_plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\\t\n") == std::string::npos &&
           name.rfind(".vostrel-data", 0) != 0;
}

struct move {
    std::string temporary, target; // names in the folder
};

std::string journal_text(const std::vector<move>& moves) {
    std::string text = std::string(JOURNAL_HEADER) + "\n";
    for (const move& m : moves)
        text += m.temporary + "\t" + m.target + "\n";
    return text + JOURNAL_END + "\n";
}

// The journal's moves; nullopt for anything but a whole journal.
std::optional<std::vector<move>> read_journal(const std::string& path) {
    fs::input file(path);
    std::string text(static_cast<std::size_t>(std::min<std::int64_t>(file.size(), 1 << 16)), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        std::size_t n = file.read(text.data() + got, text.size() - got);
        if (n == 0) break;
        got += n;
    }
    text.resize(got);
    std::vector<move> moves;
    std::size_t start = 0;
    bool ended = false;
    for (long number = 0; start < text.size() && !ended; ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) return std::nullopt;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (number == 0) {
            if (line != JOURNAL_HEADER) return std::nullopt;
            continue;
        }
        if (line == JOURNAL_END) {
            ended = true;
            continue;
        }
        std::size_t tab = line.find('\t');
        if (tab == std::string::npos) return std::nullopt;
        move m{line.substr(0, tab), line.substr(tab + 1)};
        if (m.temporary.rfind(TEMPORARY_PREFIX, 0) != 0 ||
            m.temporary.find_first_of("/\\") != std::string::npos || !is_plain_name(m.target))
            return std::nullopt;
        moves.push_back(std::move(m));
    }
    if (!ended || start != text.size()) return std::nullopt;
    return moves;
}

// This run's temporary files, removed unless they were handed on.
class temporaries {
public:
    explicit temporaries(const std::string& folder) : folder_(folder) {}
    ~temporaries() {
        for (const std::string& name : names_) {
            try {
                fs::remove_file(fs::path_in(folder_, name));
            } catch (const build_error&) {
                // The next run removes what is left.
            }
        }
    }
    temporaries(const temporaries&) = delete;
    temporaries& operator=(const temporaries&) = delete;

    // A new file of the folder holding `bytes`, synced to disk: its name.
    std::string create(const std::string& role, const std::string& bytes) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = TEMPORARY_PREFIX + std::to_string(fs::process_id()) + "-" +
                               std::to_string(random_()) + "-" + role;
            std::optional<fs::output> file = fs::output::create_new(fs::path_in(folder_, name));
            if (!file) continue; // another file has that name
            names_.push_back(name);
            file->write(bytes);
            file->sync_and_close();
            return name;
        }
        throw build_error(folder_ + ": no unused name for a temporary file");
    }
    // `name` is no longer this run's to remove.
    void hand_on(const std::string& name) {
        names_.erase(std::remove(names_.begin(), names_.end(), name), names_.end());
    }
    void hand_on_all() { names_.clear(); }

private:
    std::string folder_;
    std::vector<std::string> names_;
    std::mt19937 random_{std::random_device{}()};
};

} // namespace

output_folder::output_folder(const std::string& root, std::ostream& notes, step_observer at_step)
    : path_(fs::path_in(root, "vostrel")), notes_(notes), at_step_(at_step) {
    switch (fs::kind_of(path_)) {
    case fs::entry_kind::folder:
        take();
        break;
    case fs::entry_kind::missing:
        break;
    default:
        throw build_error(path_ + ": is not a folder");
    }
}

void output_folder::take() {
    if (lock_) return;
    fs::make_folders(path_);
    lock_.emplace(path_, [&] {
        notes_ << "vostrel-data: another run is writing " << path_ << "; waiting for it to finish\n"
               << std::flush;
    });
    finish_earlier_replacement();
    remove_stale_temporaries();
}

void output_folder::finish_earlier_replacement() {
    const std::string journal = fs::path_in(path_, JOURNAL_NAME);
    if (fs::kind_of(journal) == fs::entry_kind::missing) return;
    const std::optional<std::vector<move>> moves = read_journal(journal);
    if (!moves) {
        // Only a journal written whole is ever renamed into place: this one
        // is no run's, and no file was replaced after it.
        fs::remove_file(journal);
        notes_ << "vostrel-data: " << journal << ": not a journal of this program; removed it\n";
        return;
    }
    std::vector<std::string> done;
    try {
        for (const move& m : *moves) {
            const std::string temporary = fs::path_in(path_, m.temporary);
            if (fs::kind_of(temporary) != fs::entry_kind::file) continue; // renamed already
            fs::replace(temporary, fs::path_in(path_, m.target));
            done.push_back(m.target);
        }
        fs::sync_folder(path_);
    } catch (const build_error& e) {
        throw partly_replaced(path_ +
                              ": an earlier run stopped while replacing its files, and its "
                              "replacement cannot be completed: " +
                              e.what() + "; the folder may hold files of two runs");
    }
    if (!done.empty())
        notes_ << "vostrel-data: " << path_
               << ": an earlier run stopped while replacing its files; completed it ("
               << joined(done) << "), so that all files are of one run again\n";
    fs::remove_file(journal);
    fs::sync_folder(path_);
}

void output_folder::remove_stale_temporaries() {
    // Temporary files exist only while a run holds the lock: all those found
    // now are of runs that ended.
    int removed = 0;
    for (const std::string& name : fs::names_in(path_))
        if (name.rfind(TEMPORARY_PREFIX, 0) == 0 && fs::remove_file(fs::path_in(path_, name)))
            ++removed;
    if (removed > 0)
        notes_ << "vostrel-data: " << path_ << ": removed " << removed
               << " temporary file(s) that an earlier run left\n";
}

void output_folder::replace(const std::vector<output_file>& files) {
    take();
    for (const output_file& f : files) {
        if (!is_plain_name(f.name))
            throw build_error(path_ + ": \"" + f.name + "\" is no name for a data file");
        const std::string target = fs::path_in(path_, f.name);
        fs::entry_kind kind = fs::kind_of(target);
        if (kind != fs::entry_kind::missing && kind != fs::entry_kind::file)
            throw build_error(target + ": is not a file, so it cannot be replaced");
    }

    temporaries written(path_);
    std::vector<move> moves;
    for (const output_file& f : files) {
        moves.push_back({written.create(f.name, f.content), f.name});
        reached("temporary-" + std::to_string(moves.size()));
    }
    const std::string journal_temporary = written.create("journal", journal_text(moves));
    fs::sync_folder(path_); // the temporary files' names are on disk before the journal's
    const std::string journal = fs::path_in(path_, JOURNAL_NAME);
    fs::replace(fs::path_in(path_, journal_temporary), journal);
    written.hand_on(journal_temporary);
    fs::sync_folder(path_);
    reached("journal");

    std::vector<std::string> done;
    for (const move& m : moves) {
        try {
            fs::replace(fs::path_in(path_, m.temporary), fs::path_in(path_, m.target));
        } catch (const build_error& e) {
            if (done.empty()) {
                // Nothing replaced yet: the journal goes, and with it the run.
                fs::remove_file(journal);
                throw;
            }
            written.hand_on_all(); // the next run completes the replacement
            std::vector<std::string> left;
            for (std::size_t i = done.size(); i < moves.size(); ++i)
                left.push_back(moves[i].target);
            throw partly_replaced(std::string(e.what()) + "; " + path_ + ": replaced " +
                                  joined(done) + ", not " + joined(left) +
                                  ": the folder holds files of two runs until the next run "
                                  "completes the replacement");
        }
        written.hand_on(m.temporary);
        done.push_back(m.target);
        reached("renamed-" + std::to_string(done.size()));
    }
    try {
        fs::sync_folder(path_);
        fs::remove_file(journal);
        fs::sync_folder(path_);
    } catch (const build_error& e) {
        // The files are in place; the next run removes the journal.
        notes_ << "vostrel-data: " << e.what() << " (after all files were replaced)\n";
    }
    reached("journal-removed");
}

} // namespace data_builder
