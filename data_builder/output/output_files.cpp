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

bool is_data_file_name(const std::string& name) {
    return std::find(std::begin(DATA_FILE_NAMES), std::end(DATA_FILE_NAMES), name) !=
           std::end(DATA_FILE_NAMES);
}

bool is_digits(const std::string& text, std::size_t from, std::size_t to) {
    return to > from && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                                    text.begin() + static_cast<std::ptrdiff_t>(to),
                                    [](char c) { return c >= '0' && c <= '9'; });
}

// TEMPORARY_PREFIX, digits, "-", digits, "-", then `role`, and nothing else:
// a name this builder gives a temporary file for `role`.
bool is_temporary_for(const std::string& name, const std::string& role) {
    const std::size_t start = std::string(TEMPORARY_PREFIX).size();
    if (name.rfind(TEMPORARY_PREFIX, 0) != 0 || name.size() <= start + role.size() + 4)
        return false;
    const std::size_t first = name.find('-', start);
    if (first == std::string::npos || !is_digits(name, start, first)) return false;
    const std::size_t second = name.find('-', first + 1);
    return second != std::string::npos && is_digits(name, first + 1, second) &&
           name.compare(second + 1, std::string::npos, role) == 0;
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

// The journal's moves; nullopt for anything but a whole journal naming only
// the builder's own files, each data file at most once.
std::optional<std::vector<move>> read_journal(const std::string& path) {
    fs::input file(path);
    if (file.size() >= (1 << 16)) return std::nullopt;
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
        const bool repeated = std::any_of(moves.begin(), moves.end(), [&](const move& other) {
            return other.target == m.target;
        });
        if (!is_data_file_name(m.target) || !is_temporary_for(m.temporary, m.target) || repeated)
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

    // A new file of the folder holding `bytes`, with the mode and owner of
    // the file `keep_from` names when there is one, synced to disk: its name.
    std::string create(const std::string& role, const std::string& bytes,
                       const std::string& keep_from = "") {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = TEMPORARY_PREFIX + std::to_string(fs::process_id()) + "-" +
                               std::to_string(random_()) + "-" + role;
            std::optional<fs::output> file = fs::output::create_new(fs::path_in(folder_, name));
            if (!file) continue; // another file has that name
            names_.push_back(name);
            file->write(bytes);
            if (!keep_from.empty()) file->keep_access_of(keep_from);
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

// The system's refusal with what the pilot can do about it.
[[noreturn]] void refused(const fs::access_denied& e) {
    throw fs::access_denied(std::string(e.what()) + ": " + fs::WRITE_ACCESS_ADVICE);
}

} // namespace

output_folder::output_folder(const std::string& root, std::ostream& notes, step_observer at_step)
    : path_(fs::path_in(root, "vostrel")), notes_(notes), at_step_(at_step) {
    switch (fs::kind_of(path_)) {
    case fs::entry_kind::folder:
        existed_ = true;
        break;
    case fs::entry_kind::missing:
        break;
    default:
        throw build_error(path_ + ": is not a folder");
    }
}

void output_folder::hold() {
    if (existed_) take();
}

void output_folder::take() {
    if (lock_) return;
    try {
        take_now();
    } catch (const fs::access_denied& e) {
        refused(e);
    }
}

void output_folder::take_now() {
    fs::make_folders(path_);
    lock_.emplace(path_, [&](const std::string& owner) {
        notes_ << "vostrel-data: another run" << (owner.empty() ? "" : " (" + owner + ")")
               << " is writing " << path_ << "; waiting for it to finish\n"
               << std::flush;
    });
    finish_earlier_replacement();
    remove_stale_temporaries();
}

void output_folder::finish_earlier_replacement() {
    const std::string journal = fs::path_in(path_, JOURNAL_NAME);
    switch (fs::kind_of_entry(journal)) {
    case fs::entry_kind::missing:
        return;
    case fs::entry_kind::file:
        break;
    default:
        throw build_error(journal +
                          ": is not a file (a folder, a link or a FIFO), so not the builder's "
                          "journal: nothing was changed; remove it, then run again");
    }
    // Only a journal written whole, naming only the builder's own files, is
    // ever renamed into place: anything else is another's, and acting on it
    // could overwrite any file of the folder.
    const std::optional<std::vector<move>> moves = read_journal(journal);
    if (!moves)
        throw build_error(journal +
                          ": is not a journal of this program (it names other files than its "
                          "own): nothing was changed; remove it, then run again");
    std::vector<const move*> pending;
    for (const move& m : *moves) {
        const std::string temporary = fs::path_in(path_, m.temporary);
        const fs::entry_kind kind = fs::kind_of_entry(temporary);
        if (kind == fs::entry_kind::missing) continue; // renamed already
        if (kind != fs::entry_kind::file)
            throw build_error(temporary +
                              ": is not a file, so not one the journal's run wrote: nothing was "
                              "changed; remove it, then run again");
        pending.push_back(&m);
    }
    std::vector<std::string> done;
    try {
        for (const move* m : pending) {
            fs::replace(fs::path_in(path_, m->temporary), fs::path_in(path_, m->target));
            done.push_back(m->target);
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
    // Only files: an entry of another kind with such a name is no run's.
    int removed = 0;
    for (const std::string& name : fs::names_in(path_)) {
        const std::string path = fs::path_in(path_, name);
        if (name.rfind(TEMPORARY_PREFIX, 0) == 0 &&
            fs::kind_of_entry(path) == fs::entry_kind::file && fs::remove_file(path))
            ++removed;
    }
    if (removed > 0)
        notes_ << "vostrel-data: " << path_ << ": removed " << removed
               << " temporary file(s) that an earlier run left\n";
}

void output_folder::replace(const std::vector<output_file>& files) {
    take();
    try {
        replace_now(files);
    } catch (const fs::access_denied& e) {
        refused(e);
    }
}

void output_folder::replace_now(const std::vector<output_file>& files) {
    for (const output_file& f : files) {
        if (!is_data_file_name(f.name))
            throw build_error(path_ + ": \"" + f.name + "\" is no name for a data file");
        const std::string target = fs::path_in(path_, f.name);
        fs::entry_kind kind = fs::kind_of(target);
        if (kind != fs::entry_kind::missing && kind != fs::entry_kind::file)
            throw build_error(target + ": is not a file, so it cannot be replaced");
    }
    // Every old file replaceable before the first rename: none held open
    // by another program in a way that keeps it from being replaced.
    for (const output_file& f : files) {
        const std::string target = fs::path_in(path_, f.name);
        try {
            fs::check_replaceable(target);
        } catch (const fs::file_held&) {
            throw fs::file_held(target +
                                " is open in another program, such as the simulator: close it "
                                "or wait, and run again");
        }
    }

    temporaries written(path_);
    std::vector<move> moves;
    for (const output_file& f : files) {
        const std::string target = fs::path_in(path_, f.name);
        moves.push_back({written.create(f.name, f.content, target), f.name});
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

std::optional<std::string> output_folder::existing(const std::string& name) {
    if (!existed_) return std::nullopt;
    const std::string path = fs::path_in(path_, name);
    switch (fs::kind_of(path)) {
    case fs::entry_kind::missing:
        return std::nullopt;
    case fs::entry_kind::file:
        break;
    default:
        throw build_error(path + ": is not a file, so it cannot be replaced");
    }
    fs::input file(path);
    std::string bytes;
    char chunk[1 << 16];
    for (std::size_t n; (n = file.read(chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, n);
    return bytes;
}

std::string output_folder::what_stayed() const {
    if (!existed_) return "no data files were written into " + path_;
    return "the data files in " + path_ + " were left as they were";
}

} // namespace data_builder
