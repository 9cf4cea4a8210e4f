// The file system layer on POSIX systems.
#ifndef _WIN32

#include "system/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace data_builder::file_system {

namespace {

[[noreturn]] void fail(const std::string& path, int error = errno) {
    throw build_error(path + ": " + std::strerror(error));
}

int handle_of(std::intptr_t handle) {
    return static_cast<int>(handle);
}

void close_quietly(std::intptr_t& handle) {
    if (handle >= 0) ::close(handle_of(handle));
    handle = -1;
}

} // namespace

input::input(const std::string& path) : path_(path), handle_(-1) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(path);
    handle_ = fd;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        close_quietly(handle_);
        fail(path, error);
    }
    if (S_ISDIR(info.st_mode)) {
        close_quietly(handle_);
        throw build_error(path + ": is a folder, not a file");
    }
    size_ = info.st_size;
}

input::~input() {
    close_quietly(handle_);
}

std::size_t input::read(char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(handle_of(handle_), buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) fail(path_);
    }
}

std::optional<output> output::create_new(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return std::nullopt;
        fail(path);
    }
    return output(path, fd);
}

output::output(output&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_) {
    other.handle_ = -1;
}

output::~output() {
    close_quietly(handle_);
}

void output::write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(handle_of(handle_), bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) fail(path_, put < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

void output::sync_and_close() {
    if (::fsync(handle_of(handle_)) != 0) fail(path_);
    int fd = handle_of(handle_);
    handle_ = -1;
    if (::close(fd) != 0) fail(path_);
}

entry_kind kind_of(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return entry_kind::missing;
        fail(path);
    }
    if (S_ISREG(info.st_mode)) return entry_kind::file;
    if (S_ISDIR(info.st_mode)) return entry_kind::folder;
    return entry_kind::other;
}

void make_folders(const std::string& path) {
    entry_kind kind = kind_of(path);
    if (kind == entry_kind::folder) return;
    if (kind != entry_kind::missing) throw build_error(path + ": is not a folder");
    std::size_t slash = path.find_last_of('/', path.find_last_not_of('/'));
    if (slash != std::string::npos && slash > 0) make_folders(path.substr(0, slash));
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) fail(path);
}

void sync_folder(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(path);
    // Some file systems sync their folders themselves and refuse the call.
    bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    int error = errno;
    ::close(fd);
    if (!synced) fail(path, error);
}

void replace(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) fail(to);
}

bool remove_file(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    fail(path);
}

std::vector<std::string> names_in(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) fail(folder);
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    int error = errno;
    ::closedir(dir);
    if (error != 0) fail(folder, error);
    return names;
}

// A lock on the folder itself (flock on its open handle): no file to leave
// behind, released by the system with the process.
folder_lock::folder_lock(const std::string& folder, const std::function<void()>& on_wait)
    : handle_(-1) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(folder);
    handle_ = fd;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK) {
        int error = errno;
        close_quietly(handle_);
        fail(folder, error);
    }
    on_wait();
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        int error = errno;
        close_quietly(handle_);
        fail(folder, error);
    }
}

folder_lock::~folder_lock() {
    close_quietly(handle_);
}

unsigned long process_id() {
    return static_cast<unsigned long>(::getpid());
}

void kill_self() {
    ::raise(SIGKILL);
    ::_exit(137);
}

} // namespace data_builder::file_system

#endif
