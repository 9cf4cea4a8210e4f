// The file system layer on POSIX systems.
#ifndef _WIN32

#include "system/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace data_builder::file_system {

namespace {

[[noreturn]] void fail(const std::string& path, int error = errno) {
    const std::string text = path + ": " + std::strerror(error);
    if (error == EACCES || error == EPERM) throw access_denied(text);
    throw build_error(text);
}

int handle_of(std::intptr_t handle) {
    return static_cast<int>(handle);
}

void close_quietly(std::intptr_t& handle) {
    if (handle >= 0) ::close(handle_of(handle));
    handle = -1;
}

} // namespace

const char SEPARATOR = '/';

bool is_separator(char c) {
    return c == '/';
}

std::string absolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    std::string here(4096, '\0');
    while (::getcwd(here.data(), here.size()) == nullptr) {
        if (errno != ERANGE) fail(".");
        here.resize(here.size() * 2);
    }
    here.resize(std::char_traits<char>::length(here.c_str()));
    std::string rest = path;
    while (rest.rfind("./", 0) == 0)
        rest.erase(0, 2);
    return rest == "." ? here : path_in(here, rest);
}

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
    // O_EXCL never follows a link: an entry of that name, of any kind, is
    // another's.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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

void output::keep_access_of(const std::string& old_path) {
    struct stat old {};
    if (::lstat(old_path.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
    // The owner first: changing it may clear the set-id bits the mode gives.
    if (::fchown(handle_of(handle_), old.st_uid, old.st_gid) != 0 && errno != EPERM) fail(path_);
    if (::fchmod(handle_of(handle_), old.st_mode & 07777) != 0) fail(path_);
}

void output::sync_and_close() {
    if (::fsync(handle_of(handle_)) != 0) fail(path_);
    int fd = handle_of(handle_);
    handle_ = -1;
    if (::close(fd) != 0) fail(path_);
}

namespace {
// What `stat_call` (stat follows a link, lstat does not) finds at the path.
entry_kind kind_by(int (*stat_call)(const char*, struct stat*), const std::string& path) {
    struct stat info {};
    if (stat_call(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return entry_kind::missing;
        fail(path);
    }
    if (S_ISREG(info.st_mode)) return entry_kind::file;
    if (S_ISDIR(info.st_mode)) return entry_kind::folder;
    return entry_kind::other;
}
} // namespace

entry_kind kind_of(const std::string& path) {
    return kind_by(::stat, path);
}

entry_kind kind_of_entry(const std::string& path) {
    return kind_by(::lstat, path);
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

void check_replaceable(const std::string&) {}

const char* const WRITE_ACCESS_ADVICE =
    "run as a user who may write there, or write elsewhere with --new-root and copy its vostrel "
    "folder";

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

namespace {

// A write lock on the lock file's byte past its text, or a read lock where
// this user may only read the file (a lock file another user left): true
// when taken, false when another holds it.
bool try_lock(int fd, bool writable, const std::string& folder) {
    struct flock range {};
    range.l_type = writable ? F_WRLCK : F_RDLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(LOCK_OFFSET);
    range.l_len = 1;
    if (::fcntl(fd, F_SETLK, &range) == 0) return true;
    if (errno == EACCES || errno == EAGAIN) return false;
    if (errno == ENOLCK)
        throw no_locks(folder + ": the file system gives no locks (" + std::strerror(ENOLCK) +
                       "), and without one two runs could write at once: write onto a local "
                       "disk (--new-root DIR) and copy its vostrel folder");
    fail(path_in(folder, LOCK_FILE_NAME));
}

// Whether `fd` is still the file the folder's lock file name names: a run
// that ended removed it, and a new one may be there.
bool still_named(int fd, const std::string& path) {
    struct stat open_file {
    }, named{};
    return ::fstat(fd, &open_file) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

std::string owner_text(int fd) {
    char text[256] = {};
    ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    std::string owner(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    owner = owner.substr(0, owner.find_first_of("\r\n"));
    return owner;
}

} // namespace

folder_lock::folder_lock(const std::string& folder, const wait_notice& on_wait)
    : path_(path_in(folder, LOCK_FILE_NAME)), handle_(-1) {
    bool told = false;
    for (;;) {
        bool writable = true;
        // Not blocking: a FIFO of that name opens at once (and is refused).
        int fd =
            ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EACCES && kind_of_entry(path_) == entry_kind::file) {
            // Another user's lock file: it can be locked for reading still.
            writable = false;
            fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }
        if (fd < 0) {
            if (errno == ELOOP)
                throw build_error(path_ + ": is a link, not the builder's lock file: remove it");
            fail(path_);
        }
        handle_ = fd;
        struct stat info {};
        if (::fstat(fd, &info) != 0) fail(path_);
        if (!S_ISREG(info.st_mode)) {
            close_quietly(handle_);
            throw build_error(path_ + ": is not a file, so it is not the builder's lock file: "
                                      "remove it");
        }
        if (try_lock(fd, writable, folder)) {
            if (still_named(fd, path_)) break;
        } else {
            if (!told) on_wait(owner_text(fd));
            told = true;
            ::usleep(100 * 1000);
        }
        close_quietly(handle_);
    }
    const std::string owner = this_run() + "\n";
    if (::ftruncate(handle_of(handle_), 0) == 0)
        (void)!::pwrite(handle_of(handle_), owner.data(), owner.size(), 0);
}

folder_lock::~folder_lock() {
    if (still_named(handle_of(handle_), path_)) ::unlink(path_.c_str());
    close_quietly(handle_);
}

std::string this_run() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    return "process " + std::to_string(process_id()) + " on host " + host +
           " (vostrel-data for Linux)";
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
