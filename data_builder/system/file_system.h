// The builder's only reach into the operating system's files: reading the
// input files, writing new files, replacing one file by another, syncing and
// locking a folder. One implementation per platform (file_system_posix.cpp,
// file_system_windows.cpp). Paths are UTF-8 with '/' between names (on
// Windows '\' too); every failure is a build_error that names the path.
#pragma once

#include "system/build_error.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data_builder::file_system {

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
    // Writes the file's bytes through to the disk and closes it.
    void sync_and_close();

private:
    output(std::string path, std::intptr_t handle) : path_(std::move(path)), handle_(handle) {}
    std::string path_;
    std::intptr_t handle_;
};

// `name` inside `folder`: "folder/name" (one separator, also after a folder
// given with its own, such as "C:\\" or "/").
inline std::string path_in(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

enum class entry_kind { missing, file, folder, other };
entry_kind kind_of(const std::string& path);

// Makes the folder and those above it that are missing.
void make_folders(const std::string& path);
// Writes the folder's list of names through to the disk (a no-op where the
// system does that itself).
void sync_folder(const std::string& path);
// Puts `from` in the place of `to` in one step, `to` replaced when it exists:
// no moment in between without either.
void replace(const std::string& from, const std::string& to);
// Removes a file; false when there was none.
bool remove_file(const std::string& path);
// The names of the folder's entries, without "." and "..".
std::vector<std::string> names_in(const std::string& folder);

// A lock on a folder held by one process at a time: the constructor waits
// for it, calling `on_wait` once first when another process holds it. The
// system releases it when the process ends, however it ends.
class folder_lock {
public:
    folder_lock(const std::string& folder, const std::function<void()>& on_wait);
    ~folder_lock();
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;

private:
    std::intptr_t handle_;
};

unsigned long process_id();
// Ends the process at once, as a kill would (for the tests' kill points).
[[noreturn]] void kill_self();

} // namespace data_builder::file_system
