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
    throw build_error(path + ": " + message_of(error));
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

void output::sync_and_close() {
    if (!FlushFileBuffers(handle_of(handle_))) fail(path_);
    HANDLE file = handle_of(handle_);
    handle_ = stored(INVALID_HANDLE_VALUE);
    if (!CloseHandle(file)) fail(path_);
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

// A lock file opened for no sharing and deleted when its handle closes,
// which the system does when the process ends, however it ends: a second
// run's open fails until then.
folder_lock::folder_lock(const std::string& folder, const std::function<void()>& on_wait)
    : handle_(stored(INVALID_HANDLE_VALUE)) {
    const std::wstring name = wide(folder) + L"\\.vostrel-data-lock";
    bool waited = false;
    for (;;) {
        HANDLE file =
            CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = stored(file);
            return;
        }
        DWORD error = GetLastError();
        // Access is denied to a lock file being deleted as its run ends;
        // without a lock file, it is the folder that refuses.
        bool held = error == ERROR_SHARING_VIOLATION ||
                    (error == ERROR_ACCESS_DENIED &&
                     GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES);
        if (!held) fail(folder, error);
        if (!waited) on_wait();
        waited = true;
        Sleep(100);
    }
}

folder_lock::~folder_lock() {
    close_quietly(handle_);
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
