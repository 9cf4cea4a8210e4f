// The file system layer on Windows: the wide-character calls, with the UTF-8
// paths turned into UTF-16 long paths ("\\?\C:\..."), so that names with
// spaces or letters of any alphabet and paths beyond 260 characters work.
#ifdef _WIN32

#include "system/file_system.h"
#include "system/windows_text.h"

#include <windows.h>

namespace data_builder::file_system {

namespace {

std::string message_of(DWORD error) {
    wchar_t* text = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out =
        length > 0 ? utf8(text, static_cast<int>(length)) : "system error " + std::to_string(error);
    LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == '.'))
        out.pop_back();
    return out;
}

[[noreturn]] void fail(const std::string& path, DWORD error = GetLastError()) {
    if (error == ERROR_ACCESS_DENIED) throw access_denied(path + ": Access denied");
    const std::string text = path + ": " + message_of(error);
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) throw file_held(text);
    throw build_error(text);
}

// The path as the wide-character calls take it: UTF-16, made absolute, with
// the long-path prefix (which turns off the system's own rewriting of '/').
std::wstring wide(const std::string& path) {
    int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                   static_cast<int>(path.size()), nullptr, 0);
    if (size <= 0 && !path.empty()) throw build_error(path + ": the path is not UTF-8 text");
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), text.data(), size);
    for (wchar_t& c : text)
        if (c == L'/') c = L'\\';
    if (text.rfind(L"\\\\?\\", 0) == 0) return text;
    DWORD full_size = GetFullPathNameW(text.c_str(), 0, nullptr, nullptr);
    if (full_size == 0) fail(path);
    std::wstring full(full_size, L'\0');
    full_size = GetFullPathNameW(text.c_str(), full_size, full.data(), nullptr);
    if (full_size == 0) fail(path);
    full.resize(full_size);
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

HANDLE handle_of(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}
std::intptr_t stored(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}
void close_quietly(std::intptr_t& handle) {
    if (handle_of(handle) != INVALID_HANDLE_VALUE) CloseHandle(handle_of(handle));
    handle = stored(INVALID_HANDLE_VALUE);
}

} // namespace

const char SEPARATOR = '\\';

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

std::string absolute(const std::string& path) {
    std::wstring name = wide(path); // made absolute, with the long-path prefix
    if (name.rfind(L"\\\\?\\UNC\\", 0) == 0)
        return std::string("\\\\") + utf8(name.c_str() + 8, -1).c_str();
    if (name.rfind(L"\\\\?\\", 0) == 0) return utf8(name.c_str() + 4, -1).c_str();
    return utf8(name.c_str(), -1).c_str();
}

input::input(const std::string& path) : path_(path), handle_(stored(INVALID_HANDLE_VALUE)) {
    const std::wstring name = wide(path);
    DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw build_error(path + ": is a folder, not a file");
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) fail(path);
    handle_ = stored(file);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        DWORD error = GetLastError();
        close_quietly(handle_);
        fail(path, error);
    }
    size_ = size.QuadPart;
}

input::~input() {
    close_quietly(handle_);
}

std::size_t input::read(char* buffer, std::size_t size) {
    DWORD got = 0;
    DWORD asked = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    if (!ReadFile(handle_of(handle_), buffer, asked, &got, nullptr)) fail(path_);
    return got;
}

std::optional<output> output::create_new(const std::string& path) {
    HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_EXISTS) return std::nullopt;
        fail(path);
    }
    return output(path, stored(file));
}

output::output(output&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_) {
    other.handle_ = stored(INVALID_HANDLE_VALUE);
}

output::~output() {
    close_quietly(handle_);
}

void output::write(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD put = 0;
        DWORD asked = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        if (!WriteFile(handle_of(handle_), bytes.data(), asked, &put, nullptr)) fail(path_);
        if (put == 0) fail(path_, ERROR_DISK_FULL);
        bytes.remove_prefix(put);
    }
}

void output::keep_access_of(const std::string& old_path) {
    // Read-only is left out: it would keep the next run from replacing it.
    constexpr DWORD KEPT = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    DWORD attributes = GetFileAttributesW(wide(old_path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return;
    attributes_ = (attributes & KEPT) != 0 ? (attributes & KEPT) : FILE_ATTRIBUTE_NORMAL;
}

void output::sync_and_close() {
    if (!FlushFileBuffers(handle_of(handle_))) fail(path_);
    HANDLE file = handle_of(handle_);
    handle_ = stored(INVALID_HANDLE_VALUE);
    if (!CloseHandle(file)) fail(path_);
    if (attributes_ != 0 && !SetFileAttributesW(wide(path_).c_str(), attributes_)) fail(path_);
}

entry_kind kind_of(const std::string& path) {
    DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return entry_kind::missing;
        fail(path, error);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return entry_kind::folder;
    if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return entry_kind::other;
    return entry_kind::file;
}

entry_kind kind_of_entry(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &data)) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return entry_kind::missing;
        fail(path, error);
    }
    const DWORD attributes = data.dwFileAttributes;
    if ((attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0)
        return entry_kind::other;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? entry_kind::folder : entry_kind::file;
}

void make_folders(const std::string& path) {
    entry_kind kind = kind_of(path);
    if (kind == entry_kind::folder) return;
    if (kind != entry_kind::missing) throw build_error(path + ": is not a folder");
    std::size_t end = path.find_last_not_of("/\\");
    std::size_t slash = end == std::string::npos ? end : path.find_last_of("/\\", end);
    // Down to a drive ("C:") or the first name of a relative path.
    if (slash != std::string::npos && slash > 0 && path[slash - 1] != ':')
        make_folders(path.substr(0, slash));
    if (!CreateDirectoryW(wide(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        fail(path);
}

// NTFS writes a folder's names through its own journal, and MoveFileExW
// below writes through: there is no folder handle to flush.
void sync_folder(const std::string&) {}

void replace(const std::string& from, const std::string& to) {
    const std::wstring source = wide(from), target = wide(to);
    // A reader (the simulator itself) may hold the old file open for a
    // moment: the move is tried again for some seconds.
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(source.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return;
        DWORD error = GetLastError();
        bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                    error == ERROR_ACCESS_DENIED;
        if (!busy || attempt == 50) fail(to, error);
        Sleep(100);
    }
}

void check_replaceable(const std::string& path) {
    const std::wstring name = wide(path);
    // Windows replaces no file that is open, whatever its handles share: an
    // open for deletion that shares nothing fails just while another handle
    // is open. The simulator's reads end soon.
    for (int attempt = 0;; ++attempt) {
        HANDLE file = CreateFileW(name.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return;
        }
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
        bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
        if (!busy || attempt == 50) fail(path, error);
        Sleep(100);
    }
}

const char* const WRITE_ACCESS_ADVICE =
    "run the command prompt as administrator, or write elsewhere with --new-root and copy its "
    "vostrel folder";

bool remove_file(const std::string& path) {
    if (DeleteFileW(wide(path).c_str())) return true;
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return false;
    fail(path, error);
}

std::vector<std::string> names_in(const std::string& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((wide(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) fail(folder);
    std::vector<std::string> names;
    do {
        std::string name = utf8(found.cFileName, -1);
        if (!name.empty() && name.back() == '\0') name.pop_back();
        if (name != "." && name != "..") names.push_back(std::move(name));
    } while (FindNextFileW(search, &found));
    DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES) fail(folder, error);
    return names;
}

namespace {

// The lock on the lock file's byte past its text: true when taken, false
// when another run holds it (Wine maps it onto a POSIX lock, which the Linux
// program and other Wine prefixes see).
bool try_lock(HANDLE file, const std::string& folder, const std::string& path) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(LOCK_OFFSET & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(LOCK_OFFSET >> 32);
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return true;
    DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return false;
    if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION)
        throw no_locks(folder + ": the file system gives no locks (" + message_of(error) +
                       "), and without one two runs could write at once: write onto a local "
                       "disk (--new-root DIR) and copy its vostrel folder");
    fail(path, error);
}

// Whether `file` is still the file the lock file's name names: a run that
// ended removed it, and a new one may be there.
bool still_named(HANDLE file, const std::wstring& name) {
    BY_HANDLE_FILE_INFORMATION open_file{}, named{};
    HANDLE now = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (now == INVALID_HANDLE_VALUE) return false;
    bool same = GetFileInformationByHandle(file, &open_file) &&
                GetFileInformationByHandle(now, &named) &&
                open_file.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
                open_file.nFileIndexHigh == named.nFileIndexHigh &&
                open_file.nFileIndexLow == named.nFileIndexLow;
    CloseHandle(now);
    return same;
}

std::string owner_text(HANDLE file) {
    char text[256] = {};
    DWORD got = 0;
    OVERLAPPED at{};
    if (!ReadFile(file, text, sizeof text - 1, &got, &at)) got = 0;
    std::string owner(text, got);
    return owner.substr(0, owner.find_first_of("\r\n"));
}

} // namespace

folder_lock::folder_lock(const std::string& folder, const wait_notice& on_wait)
    : path_(path_in(folder, LOCK_FILE_NAME)), handle_(stored(INVALID_HANDLE_VALUE)) {
    const std::wstring name = wide(path_);
    constexpr DWORD SHARED = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    bool told = false;
    for (int refused = 0;;) {
        HANDLE file =
            CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, SHARED, nullptr,
                        OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        DWORD error = GetLastError();
        if (file == INVALID_HANDLE_VALUE && error == ERROR_ACCESS_DENIED &&
            kind_of_entry(path_) == entry_kind::file) {
            // Another user's lock file: it can be locked for reading still.
            file = CreateFileW(name.c_str(), GENERIC_READ, SHARED, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
            if (file == INVALID_HANDLE_VALUE) error = GetLastError();
        }
        if (file == INVALID_HANDLE_VALUE) {
            // A lock file being removed as its run ends refuses for a moment.
            if (error == ERROR_ACCESS_DENIED && ++refused < 50 &&
                kind_of_entry(path_) == entry_kind::file) {
                Sleep(20);
                continue;
            }
            fail(path_, error);
        }
        handle_ = stored(file);
        if (GetFileType(file) != FILE_TYPE_DISK) {
            close_quietly(handle_);
            throw build_error(path_ + ": is not a file, so it is not the builder's lock file: "
                                      "remove it");
        }
        if (try_lock(file, folder, path_)) {
            if (still_named(file, name)) break;
        } else {
            if (!told) on_wait(owner_text(file));
            told = true;
            Sleep(100);
        }
        close_quietly(handle_);
    }
    const std::string owner = this_run() + "\r\n";
    DWORD put = 0;
    OVERLAPPED at{};
    HANDLE file = handle_of(handle_);
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 && SetEndOfFile(file))
        WriteFile(file, owner.data(), static_cast<DWORD>(owner.size()), &put, &at);
}

folder_lock::~folder_lock() {
    const std::wstring name = wide(path_);
    if (still_named(handle_of(handle_), name)) DeleteFileW(name.c_str());
    close_quietly(handle_);
}

std::string this_run() {
    wchar_t host[256] = {};
    DWORD size = 255;
    if (!GetComputerNameExW(ComputerNameDnsHostname, host, &size)) size = 0;
    return "process " + std::to_string(process_id()) + " on host " +
           utf8(host, static_cast<int>(size)) + " (vostrel-data for Windows)";
}

unsigned long process_id() {
    return GetCurrentProcessId();
}

void kill_self() {
    TerminateProcess(GetCurrentProcess(), 137);
    ExitProcess(137);
}

} // namespace data_builder::file_system

#endif
