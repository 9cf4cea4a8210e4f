#include "world.h"

#include <cstdio>

namespace standin {
namespace detail {

world& the_world() {
    static world w;
    return w;
}

std::optional<std::int64_t> scripted(const std::string& function) {
    auto& queue = the_world().scripted[function];
    if (queue.empty()) return std::nullopt;
    std::int64_t v = queue.front();
    queue.pop_front();
    return v;
}

std::string arg(float v) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

std::string arg(double v) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

std::string arg(const char* text) {
    if (text == nullptr) return "null";
    return std::string("\"") + text + "\"";
}

std::string arg(const wchar_t* text) {
    if (text == nullptr) return "null";
    return "L\"" + utf8_of(text, -1) + "\"";
}

std::string hex(std::uint64_t v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llX", static_cast<unsigned long long>(v));
    return buffer;
}

std::string arg(const void* pointer) {
    if (pointer == nullptr) return "null";
    auto& objects = the_world().gdip_objects;
    if (auto it = objects.find(pointer); it != objects.end()) return it->second.label;
    return hex(reinterpret_cast<std::uintptr_t>(pointer));
}

void* new_handle() {
    auto& w = the_world();
    w.next_handle += 0x10;
    return reinterpret_cast<void*>(w.next_handle);
}

std::string label_for(const std::string& kind, const void* object) {
    auto& w = the_world();
    std::string label = kind + std::to_string(++w.label_counters[kind]);
    w.gdip_objects[object].label = label;
    return label;
}

std::string utf8_of(const wchar_t* text, int length) {
    std::string out;
    for (int i = 0; length < 0 ? text[i] != 0 : i < length; ++i) {
        auto c = static_cast<std::uint32_t>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace detail

using namespace detail;

const std::vector<call_record>& calls() {
    return the_world().log;
}

std::vector<std::string> call_texts(std::size_t first) {
    std::vector<std::string> out;
    const auto& log = the_world().log;
    for (std::size_t i = first; i < log.size(); ++i)
        out.push_back(log[i].text());
    return out;
}

std::vector<std::string> call_names(std::size_t first) {
    std::vector<std::string> out;
    const auto& log = the_world().log;
    for (std::size_t i = first; i < log.size(); ++i)
        out.push_back(log[i].name);
    return out;
}

void clear_calls() {
    the_world().log.clear();
}

void reset() {
    the_world() = world{};
}

void script_result(const std::string& function, std::int64_t result, int times) {
    auto& queue = the_world().scripted[function];
    for (int i = 0; i < times; ++i)
        queue.push_back(result);
}

} // namespace standin
