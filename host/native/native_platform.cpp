#include "native/native_platform.h"

#include "native/rc_resources.h"
#include "session/call_reports.h"
#include "session/paths.h"
#include "session/trace.h"
#include "session/x87_stack.h"
#include "standin/control.h"

#include "bmp_decoder.h"

#include <cfenv>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

bool is_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class standin_surface : public surface {
public:
    standin_surface() : dc_(standin::create_device_context()) {}
    HDC dc() const override { return dc_; }

private:
    HDC dc_;
};

} // namespace

native_platform::native_platform(std::string modules_dir, std::string sim_root)
    : modules_dir_(std::move(modules_dir)), sim_root_(std::move(sim_root)) {}

void native_platform::start(trace_sink trace) {
    trace_ = std::move(trace);
    faults_ = std::make_unique<fault_handler>();
    standin::create_window(SIM_WINDOW_CLASS);
    standin::on_hook_refused([this](int hook_type, HINSTANCE module) {
        trace_(hook_refused_line(hook_type, module != nullptr));
    });
}

// A `.gau` path names the native build of that module beside it: NAME.so.
module_file native_platform::find_module_file(const std::string& named, bool is_path,
                                              const std::string& root) {
    std::string file;
    if (is_path) {
        file = named;
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".gau") == 0)
            file.replace(file.size() - 4, 4, ".so");
    } else {
        file = (root.empty() ? modules_dir_ : root + "/GAUGES") + "/" + named + ".so";
    }
    if (!is_file(file)) return {file, false};
    return {canonical_path(file), true};
}

module_binding native_platform::load_module(const std::string& file) {
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) throw module_error(::dlerror());
    module_binding m;
    m.handle = handle;
    m.import_table = static_cast<IMPORT_ENTRY*>(::dlsym(handle, "ImportTable"));
    m.linkage = static_cast<LINKAGE_HEAD*>(::dlsym(handle, "Linkage"));
    if (m.import_table == nullptr || m.linkage == nullptr) {
        ::dlclose(handle);
        throw module_error(std::string("it does not export ") +
                           (m.import_table == nullptr ? "ImportTable" : "Linkage"));
    }
    m.resource_module = reinterpret_cast<HMODULE>(handle);
    const std::string folder = folder_of(file);
    const std::string name = stem_of(file);
    bitmaps_[m.resource_module] =
        read_bitmap_resources(folder + "/" + name + ".resources/" + name + ".rc");
    return m;
}

void native_platform::unload_module(const module_binding& module) {
    bitmaps_.erase(module.resource_module);
    ::dlclose(module.handle);
}

std::optional<PIXPOINT> native_platform::bitmap_size(HMODULE module, ID32 resource_id) {
    auto m = bitmaps_.find(module);
    if (m == bitmaps_.end()) return std::nullopt;
    auto b = m->second.find(resource_id);
    if (b == m->second.end()) return std::nullopt;
    return read_bmp_size(b->second);
}

render::rgb_image native_platform::bitmap_picture(HMODULE module, ID32 resource_id) {
    auto m = bitmaps_.find(module);
    if (m == bitmaps_.end()) return {};
    auto b = m->second.find(resource_id);
    if (b == m->second.end()) return {};
    std::ifstream in(b->second, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    render::decoded_bitmap decoded = render::decode_bmp(bytes);
    if (!decoded.ok()) return {};
    return std::move(decoded.image);
}

std::unique_ptr<surface> native_platform::create_surface(PIXPOINT) {
    return std::make_unique<standin_surface>();
}

std::string native_platform::canonical_path(const std::string& path) {
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer) == nullptr) return {};
    return buffer;
}

bool native_platform::is_folder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string native_platform::current_directory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

void native_platform::set_current_directory(const std::string& path) {
    if (::chdir(path.c_str()) != 0) throw module_error("cannot enter the folder " + path);
}

void native_platform::set_virtual_key(std::uint8_t vk, bool down) {
    key_state& k = keys_[vk];
    if (down && !k.down) k.toggled = !k.toggled; // each press flips the toggle bit, as on Windows
    k.down = down;
    standin::set_key_state(vk, static_cast<SHORT>((down ? 0x8000 : 0) | (k.toggled ? 1 : 0)));
}

// As on Windows: DirectInput sees the key at once; the thread's keyboard
// hooks see its message before GetKeyState does, and GetKeyState follows the
// message whether a hook withheld it or not.
void native_platform::key(const key_info& key, bool down) {
    standin::set_scan_code_down(key.scan_code, down);

    const bool repeat = down && keys_[key.virtual_key].down;
    auto lparam =
        static_cast<LPARAM>(1 | key.hardware_scan() << 16 | (key.extended() ? 1 << 24 : 0));
    if (keys_[0x12].down) lparam |= 1 << 29; // Alt held: the context bit
    if (repeat || !down) lparam |= 1 << 30;  // previous state: down
    if (!down) lparam |= static_cast<LPARAM>(1u << 31);
    bool reached = standin::deliver_key_message(key.message_key, lparam);
    if (down && reached) trace_(sim_key_line(key.message_key));

    set_virtual_key(key.virtual_key, down);
    if (std::uint8_t generic = generic_modifier(key.virtual_key)) {
        // The generic key is down while either of its two keys is.
        auto left = static_cast<std::uint8_t>(key.virtual_key & ~1u);
        set_virtual_key(generic,
                        keys_[left].down || keys_[static_cast<std::uint8_t>(left | 1)].down);
    }
}

// The stand-in's clock is the real one unless a test drives it, so time
// passes for the module as it does under Wine.
void native_platform::idle(unsigned milliseconds) {
    ::usleep(milliseconds * 1000);
}

void native_platform::begin_draw() {
    standin::clear_texts_drawn();
}

std::vector<std::string> native_platform::end_draw() {
    std::vector<std::string> lines;
    for (const standin::drawn_text& t : standin::texts_drawn())
        lines.push_back(text_line(t.x, t.y, t.argb, t.text));
    return lines;
}

} // namespace host

namespace host {

void native_platform::set_call_conditions(const call_conditions& conditions) {
    host_rounding_ = std::fegetround();
    switch (conditions.rounding) {
    case rounding_mode::host:
        rounding_ = -1;
        break;
    case rounding_mode::nearest:
        rounding_ = FE_TONEAREST;
        break;
    case rounding_mode::down:
        rounding_ = FE_DOWNWARD;
        break;
    case rounding_mode::up:
        rounding_ = FE_UPWARD;
        break;
    case rounding_mode::zero:
        rounding_ = FE_TOWARDZERO;
        break;
    }
}

call_result native_platform::call_module(const module_call& call) {
    call_result result;
    {
        fault_handler::in_call watching(call);
        if (rounding_ >= 0) std::fesetround(rounding_);
        call.direct(call, result);
        if (rounding_ >= 0) std::fesetround(host_rounding_);
    }
    const int left_on_stack = empty_x87_stack();
    if (left_on_stack > 0 && trace_) trace_(x87_stack_line(left_on_stack, call));
    return result;
}

unsigned native_platform::enter_service() {
    const int module_rounding = std::fegetround();
    if (rounding_ >= 0) std::fesetround(host_rounding_);
    return static_cast<unsigned>(module_rounding);
}

void native_platform::leave_service(unsigned module_rounding) {
    if (rounding_ >= 0) std::fesetround(static_cast<int>(module_rounding));
}

} // namespace host
