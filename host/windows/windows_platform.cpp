#include "windows/windows_platform.h"

#include "session/paths.h"
#include "windows/hook_watch.h"
#include "session/trace.h"

#include <algorithm>

namespace host {

namespace {

trace_sink* window_trace = nullptr;

// How long a key press may take to reach the thread before the host goes on.
constexpr DWORD KEY_WAIT_MS = 2000;

std::string last_error_text() {
    DWORD code = GetLastError();
    char buffer[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, 0, buffer, sizeof buffer, nullptr);
    std::string text(buffer, n);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text.empty() ? "error " + std::to_string(code) : text;
}

} // namespace

std::wstring wide(const std::string& text) {
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::string utf8(const wchar_t* text, std::size_t length) {
    const int size = static_cast<int>(length);
    int n = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, size, out.data(), n, nullptr, nullptr);
    return out;
}

namespace {

// An absolute path longer than MAX_PATH allows takes the \\?\ form, which
// the file calls accept at any length.
std::wstring file_call_path(const std::string& absolute) {
    std::wstring path = wide(absolute);
    if (path.size() < MAX_PATH || path.rfind(L"\\\\", 0) == 0) return path;
    return L"\\\\?\\" + path;
}

bool exists(const std::string& path, bool folder) {
    DWORD attributes = GetFileAttributesW(file_call_path(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

std::string full_path(const std::string& path) {
    const std::wstring named = wide(windows_path(path));
    DWORD size = GetFullPathNameW(named.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring buffer(size, L'\0');
    DWORD n = GetFullPathNameW(named.c_str(), size, buffer.data(), nullptr);
    if (n == 0 || n >= size) return {};
    return utf8(buffer.data(), n);
}

// Copies 24-bit rows (BGR, each padded to four bytes) into RGB.
render::rgb_image from_bgr_rows(const unsigned char* bits, int width, int height) {
    render::rgb_image image(width, height);
    const int stride = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = bits + y * stride + x * 3;
            image.set(x, y, {p[2], p[1], p[0]});
        }
    return image;
}

BITMAPINFO top_down_24(PIXPOINT dim) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = dim.x;
    info.bmiHeader.biHeight = -dim.y; // rows top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A 24-bit top-down DIB section selected into its own memory DC.
class dib_surface : public surface {
public:
    explicit dib_surface(PIXPOINT dim) : dim_(dim) {
        BITMAPINFO info = top_down_24(dim);
        dc_ = CreateCompatibleDC(nullptr);
        if (dc_ == nullptr) return;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (bitmap_ != nullptr) old_ = SelectObject(dc_, bitmap_);
    }
    ~dib_surface() override {
        if (old_ != nullptr) SelectObject(dc_, old_);
        if (bitmap_ != nullptr) DeleteObject(bitmap_);
        if (dc_ != nullptr) DeleteDC(dc_);
    }
    dib_surface(const dib_surface&) = delete;
    dib_surface& operator=(const dib_surface&) = delete;

    bool ok() const { return dc_ != nullptr && bitmap_ != nullptr && bits_ != nullptr; }
    HDC dc() const override { return dc_; }
    void* pixels() const override { return bits_; }
    int stride() const override { return (dim_.x * 3 + 3) & ~3; }
    void* bitmap() const override { return bitmap_; }
    render::rgb_image picture() const override {
        GdiFlush(); // GDI+ and GDI may still hold drawing back
        return from_bgr_rows(static_cast<const unsigned char*>(bits_), dim_.x, dim_.y);
    }

private:
    PIXPOINT dim_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

} // namespace

std::string windows_path(const std::string& path) {
    std::string out = !path.empty() && path[0] == '/' ? "Z:" + path : path;
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}

windows_platform::windows_platform(std::string sim_root) : sim_root_(std::move(sim_root)) {}

windows_platform::~windows_platform() {
    if (window_ != nullptr) DestroyWindow(window_);
    window_trace = nullptr;
}

LRESULT CALLBACK windows_platform::window_procedure(HWND window, UINT message, WPARAM wparam,
                                                    LPARAM lparam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (window_trace != nullptr && *window_trace)
            (*window_trace)(sim_key_line(static_cast<unsigned>(wparam)));
        return 0;
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        return 0; // no menu mode on Alt: the host never waits in a modal loop
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

// The simulator's main window, shown and in the foreground, so that key
// presses and DirectInput's foreground access go to it.
void windows_platform::start(trace_sink trace) {
    trace_ = std::move(trace);
    window_trace = &trace_;
    calls_.set_trace(trace_);
    WNDCLASSA wc{};
    wc.lpfnWndProc = window_procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = SIM_WINDOW_CLASS;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, SIM_WINDOW_CLASS, "gauge-host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              0, 0, 640, 480, nullptr, nullptr, wc.hInstance, nullptr);
    if (window_ == nullptr)
        throw module_error(std::string("cannot create the ") + SIM_WINDOW_CLASS +
                           " window: " + last_error_text());
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    SetFocus(window_);
    pump_messages(100);
}

void windows_platform::pump_messages(unsigned milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

void windows_platform::between_frames() {
    pump_messages(5);
}

module_file windows_platform::find_module_file(const std::string& named, bool is_path,
                                               const std::string& root) {
    const std::string file = is_path ? named : resolve_path(root, "GAUGES\\" + named + ".gau");
    const std::string full = full_path(file);
    if (full.empty() || !exists(full, false)) return {windows_path(file), false};
    return {full, true};
}

module_binding windows_platform::load_module(const std::string& file) {
    HMODULE module = LoadLibraryW(file_call_path(file).c_str());
    if (module == nullptr) throw module_error(last_error_text());
    module_binding m;
    m.handle = module;
    m.resource_module = module;
    m.import_table = reinterpret_cast<IMPORT_ENTRY*>(GetProcAddress(module, "ImportTable"));
    m.linkage = reinterpret_cast<LINKAGE_HEAD*>(GetProcAddress(module, "Linkage"));
    if (m.import_table == nullptr || m.linkage == nullptr) {
        FreeLibrary(module);
        throw module_error(std::string("it does not export ") +
                           (m.import_table == nullptr ? "ImportTable" : "Linkage"));
    }
    calls_.add_module(module);
    watch_hook_installations(module, &trace_);
    return m;
}

void windows_platform::unload_module(const module_binding& module) {
    calls_.remove_module(static_cast<HMODULE>(module.handle));
    FreeLibrary(static_cast<HMODULE>(module.handle));
}

std::optional<PIXPOINT> windows_platform::bitmap_size(HMODULE module, ID32 resource_id) {
    HRSRC found =
        FindResourceA(module, MAKEINTRESOURCEA(resource_id), MAKEINTRESOURCEA(2)); // RT_BITMAP
    if (found == nullptr || SizeofResource(module, found) < sizeof(BITMAPINFOHEADER))
        return std::nullopt;
    HGLOBAL loaded = LoadResource(module, found);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(loaded));
    if (header == nullptr || header->biWidth <= 0 || header->biHeight == 0) return std::nullopt;
    return PIXPOINT{header->biWidth, header->biHeight < 0 ? -header->biHeight : header->biHeight};
}

render::rgb_image windows_platform::bitmap_picture(HMODULE module, ID32 resource_id) {
    std::optional<PIXPOINT> dim = bitmap_size(module, resource_id);
    if (!dim) return {};
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(module, MAKEINTRESOURCEA(resource_id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (bitmap == nullptr) return {};
    BITMAPINFO info = top_down_24(*dim);
    std::vector<unsigned char> bits(static_cast<std::size_t>((dim->x * 3 + 3) & ~3) * dim->y);
    HDC dc = CreateCompatibleDC(nullptr);
    int rows =
        GetDIBits(dc, bitmap, 0, static_cast<UINT>(dim->y), bits.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    DeleteObject(bitmap);
    if (rows != dim->y) return {};
    return from_bgr_rows(bits.data(), dim->x, dim->y);
}

std::unique_ptr<surface> windows_platform::create_surface(PIXPOINT dim) {
    auto dib = std::make_unique<dib_surface>(dim);
    if (!dib->ok()) return nullptr;
    return dib;
}

std::string windows_platform::canonical_path(const std::string& path) {
    std::string full = full_path(path);
    if (full.empty() || GetFileAttributesW(file_call_path(full).c_str()) == INVALID_FILE_ATTRIBUTES)
        return {};
    return full;
}

bool windows_platform::is_folder(const std::string& path) {
    return exists(path, true);
}

std::string windows_platform::current_directory() {
    DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return {};
    std::wstring buffer(size, L'\0');
    DWORD n = GetCurrentDirectoryW(size, buffer.data());
    return n > 0 && n < size ? utf8(buffer.data(), n) : std::string();
}

void windows_platform::set_current_directory(const std::string& path) {
    if (!SetCurrentDirectoryW(wide(path).c_str()))
        throw module_error("cannot enter the folder " + path + ": " + last_error_text());
}

// A real key press: SendInput with the virtual key and the scan code, then
// the message loop until the thread has retrieved the key's message (its
// GetKeyState follows, also when a hook withheld the message), so the
// thread's keyboard hooks have seen it and DirectInput's state has followed.
void windows_platform::key(const key_info& key, bool down) {
    if (GetForegroundWindow() != window_) SetForegroundWindow(window_);
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key.virtual_key;
    input.ki.wScan = key.hardware_scan();
    input.ki.dwFlags = (key.extended() ? KEYEVENTF_EXTENDEDKEY : 0) | (down ? 0 : KEYEVENTF_KEYUP);
    SendInput(1, &input, sizeof input);
    const DWORD start = GetTickCount();
    const bool want_down = down;
    while (((GetKeyState(key.virtual_key) & 0x8000) != 0) != want_down &&
           GetTickCount() - start < KEY_WAIT_MS)
        pump_messages(2);
    pump_messages(10);
}

} // namespace host
