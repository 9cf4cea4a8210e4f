#include "display_session.h"

#include "logging_services.h"
#include "pass_timer.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace display_session {

namespace {

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(window, message, wparam, lparam);
}

bool write_file(const std::string& path, const char* text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int session::key_events() const {
    return static_cast<int>(logging_services::calls_of("trigger_key_event").size());
}

bool session::open(const std::string& root, const std::string& module_path,
                   const std::string& runway_file, const placement& where) {
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\GAUGES").c_str(), nullptr);
    CreateDirectoryA((root + "\\vostrel").c_str(), nullptr);
    const std::string installed =
        where.module_file.empty() ? root + "\\GAUGES\\vostrel.gau" : where.module_file;
    if (!CopyFileA(module_path.c_str(), installed.c_str(), FALSE)) {
        std::printf("cannot copy %s to %s\n", module_path.c_str(), installed.c_str());
        return false;
    }
    const std::string runway_data = root + "\\vostrel\\prwydata.txt";
    if (runway_file.empty() ? !write_file(runway_data, RUNWAY_DATA)
                            : !CopyFileA(runway_file.c_str(), runway_data.c_str(), FALSE)) {
        std::printf("cannot write %s\n", runway_data.c_str());
        return false;
    }
    SetCurrentDirectoryA(where.load_directory.empty() ? root.c_str()
                                                      : where.load_directory.c_str());

    WNDCLASSA window_class{};
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = "FS98MAIN";
    RegisterClassA(&window_class);
    window_ = CreateWindowA("FS98MAIN", "display test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                            300, nullptr, nullptr, window_class.hInstance, nullptr);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(window_);
    pump();

    module_ = LoadLibraryA(installed.c_str());
    if (module_ == nullptr) {
        std::printf("LoadLibraryA %s: error %lu\n", installed.c_str(), GetLastError());
        return false;
    }
    auto* imports = reinterpret_cast<IMPORT_TABLE*>(GetProcAddress(module_, "ImportTable"));
    auto* linkage = reinterpret_cast<GAUGE_LINKAGE<3>*>(GetProcAddress(module_, "Linkage"));
    if (imports == nullptr || linkage == nullptr) {
        std::printf("ImportTable or Linkage missing\n");
        return false;
    }
    logging_services::reset();
    services_.trigger_key_event = logging_services::trigger_key_event;
    services_.panel_window_toggle = logging_services::panel_window_toggle;
    imports->panels.pointer = &services_;
    v2_ = linkage->gauge_list[0];
    if (v2_ == nullptr || std::strcmp(v2_->gauge_name, "V2") != 0) {
        std::printf("the first gauge is not V2\n");
        return false;
    }
    screen_ = reinterpret_cast<ELEMENT_STATIC_IMAGE*>(v2_->elements_list[0]->next_element[0]);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = SCREEN_WIDTH;
    info.bmiHeader.biHeight = -SCREEN_HEIGHT; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    dib_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dc_ == nullptr || dib_ == nullptr) {
        std::printf("no DIB section\n");
        return false;
    }
    old_bitmap_ = SelectObject(dc_, dib_);
    bits_ = static_cast<const std::uint8_t*>(bits);
    image_.dim = {SCREEN_WIDTH, SCREEN_HEIGHT};
    image_.hdc = dc_;
    image_.pixels = bits;
    image_.stride = (SCREEN_WIDTH * 3 + 3) & ~3;
    screen_->image_data.final_image = &image_;
    screen_->hdc = dc_;

    // The simulator's current directory is its root while gauges install.
    SetCurrentDirectoryA(root.c_str());
    v2_->gauge_callback(v2_, PANEL_SERVICE_PRE_INSTALL, 0);
    v2_->gauge_callback(v2_, PANEL_SERVICE_PRE_INITIALIZE, 0);
    v2_->gauge_callback(v2_, PANEL_SERVICE_CONNECT_TO_WINDOW, 0);
    return true;
}

void session::close() {
    if (v2_ != nullptr) v2_->gauge_callback(v2_, PANEL_SERVICE_DISCONNECT, 0);
    if (module_ != nullptr) FreeLibrary(module_);
    if (dc_ != nullptr) {
        SelectObject(dc_, old_bitmap_);
        DeleteObject(dib_);
        DeleteDC(dc_);
    }
    if (window_ != nullptr) DestroyWindow(window_);
    module_ = nullptr;
    v2_ = nullptr;
    dc_ = nullptr;
    window_ = nullptr;
}

void session::frame() {
    v2_->gauge_callback(v2_, PANEL_SERVICE_PRE_DRAW, 0);
    GdiFlush();
}

// Ten milliseconds, asleep or going through 16 MB again and again.
void session::wait_a_while() const {
    if (idle_ == idle::sleeping) {
        Sleep(10);
        return;
    }
    static std::vector<unsigned char> frame_work(16 << 20);
    const double start = now_micros();
    for (std::size_t at = 0; now_micros() - start < 10'000.0; at = (at + 4096) % frame_work.size())
        for (std::size_t line = at; line < at + 4096; line += 64)
            ++frame_work[line];
}

void session::pump() {
    for (int round = 0; round < 5; ++round) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        wait_a_while();
    }
}

static void send_key(WORD scan_code, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(MapVirtualKeyA(scan_code, MAPVK_VSC_TO_VK));
    input.ki.wScan = scan_code;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

void session::press(WORD scan_code) {
    send_key(scan_code, true);
    pump();
}

void session::release(WORD scan_code) {
    send_key(scan_code, false);
    pump();
}

void session::type(WORD scan_code) {
    press(scan_code);
    frame();
    release(scan_code);
    frame();
}

// The mouse function of the button whose parent box starts at this point.
bool session::click(int parent_x, int parent_y) {
    for (MOUSERECT* r = v2_->mouse_rect; r->rect_type != MOUSE_RECT_EOL; ++r) {
        if (r->rect_type == MOUSE_RECT_PARENT && r->relative_box.x == parent_x &&
            r->relative_box.y == parent_y && r[1].rect_type == MOUSE_RECT_CHILD &&
            r[1].mouse_function != nullptr) {
            PIXPOINT point{1, 1};
            last_click_micros = micros_of([&] { r[1].mouse_function(&point, MOUSE_LEFTSINGLE); });
            pump();
            return true;
        }
    }
    std::printf("no button at (%d, %d)\n", parent_x, parent_y);
    return false;
}

bool session::click_capture_toggle() {
    return click(130, 160);
}
bool session::click_enter() {
    return click(240, 135);
}
bool session::click_next() {
    return click(180, 135);
}

rgb session::pixel(int x, int y) const {
    const std::uint8_t* p = bits_ + y * image_.stride + x * 3;
    return {p[2], p[1], p[0]};
}

std::string session::screen_bytes() const {
    return std::string(reinterpret_cast<const char*>(bits_),
                       static_cast<std::size_t>(image_.stride * SCREEN_HEIGHT));
}

bool session::shows_list_line(int line) const {
    const int top = 12 * line * SCREEN_HEIGHT / 78 + 2;
    const int bottom = (12 * line + 10) * SCREEN_HEIGHT / 78;
    for (int y = top; y < bottom; ++y)
        for (int x = 40; x < SCREEN_WIDTH; ++x) {
            const rgb p = pixel(x, y);
            if (p.r != 0 || p.g != 0 || p.b != 0) return true;
        }
    return false;
}

void session::save_bitmap(const std::string& path) const {
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    const DWORD size = static_cast<DWORD>(image_.stride * SCREEN_HEIGHT);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + size;
    info.biSize = sizeof info;
    info.biWidth = SCREEN_WIDTH;
    info.biHeight = -SCREEN_HEIGHT;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(reinterpret_cast<const char*>(bits_), size);
}

} // namespace display_session
