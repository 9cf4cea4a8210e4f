// The builder's only reach into the operating system's files: reading the
// input files, writing new files, replacing one file by another, syncing and
// locking a folder. One implementation per platform (file_system_posix.cpp,
// file_system_windows.cpp). Paths are UTF-8 with '/' between names (on
// Windows '\' too); every failure is a build_error that names the path, of
// the kinds below where the pilot can act on the cause.
#pragma once

#include "system/build_error.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data_builder::file_system {

// Another program holds the file open in a way that keeps it from being
// replaced (on Windows, any program that has it open: an editor, a scanner,
// the simulator while it reads).
struct file_held : build_error {
    using build_error::build_error;
};

// The system refuses this user the access (on Windows also a folder below
// Program Files written without administrator rights).
struct access_denied : build_error {
    using build_error::build_error;
};

// The file system gives no locks (NFS without its lock service, "No locks
// available"); two runs could not keep each other out.
struct no_locks : build_error {
    using build_error::build_error;
};

// The builder's own name for the lock file of a folder.
inline constexpr const char* LOCK_FILE_NAME = ".vostrel-data-lock";

// A file open for reading from its start.
class input {
public:
    // Throws build_error when the file is missing, a folder or unreadable.
    explicit input(const std::string& path);
    ~input();
    input(const input&) = delete;
    input& operator=(const input&) = delete;

    // Up to `size` bytes into `buffer`; 0 at the end of the file.
    std::size_t read(char* buffer, std::size_t size);
    std::int64_t size() const { return size_; }

private:
    std::string path_;
    std::intptr_t handle_;
    std::int64_t size_ = 0;
};

// A file this run created, open for writing.
class output {
public:
    // Creates the file, failing when it exists already: nullopt then.
    // Throws build_error for any other failure.
    static std::optional<output> create_new(const std::string& path);
    ~output();
    output(output&& other) noexcept;
    output& operator=(output&&) = delete;
    output(const output&) = delete;

    void write(std::string_view bytes);
    // Gives the file the mode and owner (POSIX) or the attributes (Windows)
    // of the file at `old_path`, when it is a file: a replacement keeps them.
    // An owner this user may not give is left as it is.
    void keep_access_of(const std::string& old_path);
    // Writes the file's bytes through to the disk and closes it.
    void sync_and_close();

private:
    output(std::string path, std::intptr_t handle) : path_(std::move(path)), handle_(handle) {}
    std::string path_;
    std::intptr_t handle_;
    [[maybe_unused]] unsigned long attributes_ = 0; // Windows: given when it is closed
};

// `name` inside `folder`: "folder/name" (one separator, this system's, also
// after a folder given with its own, such as "C:\\" or "/").
std::string path_in(const std::string& folder, const std::string& name);

// The separator between names this system writes ('/', on Windows '\\'), and
// whether `c` separates names here (on Windows '/' and '\\').
extern const char SEPARATOR;
bool is_separator(char c);
// The path without separators at its end (but "/" and "C:\\" stay whole).
std::string without_trailing_separators(const std::string& path);
// The last name of the path ("" for "/" or "C:\\"), and the folder above it
// ("" when the path has no folder above it in what it says).
std::string last_name(const std::string& path);
std::string folder_above(const std::string& path);
// The path made absolute from the current folder, as this system writes it.
std::string absolute(const std::string& path);

enum class entry_kind { missing, file, folder, other };
// What the path names, a link followed.
entry_kind kind_of(const std::string& path);
// What the entry itself is: a link (or, on Windows, any reparse point) is
// `other`, as are FIFOs and devices.
entry_kind kind_of_entry(const std::string& path);

// Makes the folder and those above it that are missing.
void make_folders(const std::string& path);
// Writes the folder's list of names through to the disk (a no-op where the
// system does that itself).
void sync_folder(const std::string& path);
// Puts `from` in the place of `to` in one step, `to` replaced when it exists:
// no moment in between without either. Throws file_held when another
// program's hold on either keeps them from moving, access_denied when the
// system refuses.
void replace(const std::string& from, const std::string& to);
// Throws file_held when another program holds the file at `path` in a way
// that keeps it from being replaced (Windows: open at all, after some
// seconds of waiting for it to close); nothing when there is no such file.
// POSIX systems let every file be replaced.
void check_replaceable(const std::string& path);
// The advice for an access the system refused to a file of the output
// folder: what the pilot can do instead.
extern const char* const WRITE_ACCESS_ADVICE;
// Removes a file; false when there was none.
bool remove_file(const std::string& path);
// The names of the folder's entries, without "." and "..".
std::vector<std::string> names_in(const std::string& folder);

// A lock on a folder that every run of the builder honours, the Linux and
// the Windows program alike, also under Wine in any prefix: a byte-range
// lock on the folder's file LOCK_FILE_NAME (fcntl on POSIX, LockFileEx on
// Windows, which Wine maps onto fcntl), which holds its owner's process and
// host while it is held. The system releases the lock when its process ends,
// however it ends, so a lock file left by a run that is gone is taken over at
// once, whoever made it. The constructor waits while another run holds it,
// calling `on_wait` once first with the owner's text ("process 4242 on host
// pilot-pc", or empty); it throws no_locks where the file system gives no
// locks. The destructor removes the file, then releases the lock.
class folder_lock {
public:
    using wait_notice = std::function<void(const std::string& owner)>;
    folder_lock(const std::string& folder, const wait_notice& on_wait);
    ~folder_lock();
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;

private:
    std::string path_;
    std::intptr_t handle_;
};

// Where a lock lies in the lock file: past the owner's text, which Windows
// would otherwise keep others from reading while it is locked.
inline constexpr std::int64_t LOCK_OFFSET = std::int64_t{1} << 30;

// "process 4242 on host pilot-pc": who this run is, for the lock file.
std::string this_run();

unsigned long process_id();
// Ends the process at once, as a kill would (for the tests' kill points).
[[noreturn]] void kill_self();

} // namespace data_builder::file_system
