#include "native/rc_resources.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

namespace {

std::optional<ID32> number_or_name(const std::string& word,
                                   const std::map<std::string, ID32>& defines) {
    char* end = nullptr;
    unsigned long v = std::strtoul(word.c_str(), &end, 0);
    if (!word.empty() && *end == '\0' && v <= 0xFFFF) return static_cast<ID32>(v);
    auto it = defines.find(word);
    if (it != defines.end()) return it->second;
    return std::nullopt;
}

} // namespace

std::map<ID32, std::string> read_bitmap_resources(const std::string& rc_path) {
    std::map<ID32, std::string> bitmaps;
    std::map<std::string, ID32> defines;
    std::ifstream in(rc_path);
    std::string line;
    const std::string folder = rc_path.substr(0, rc_path.find_last_of('/') + 1);
    while (std::getline(in, line)) {
        if (std::size_t comment = line.find("//"); comment != std::string::npos)
            line.erase(comment);
        std::istringstream words(line);
        std::string first, second, third;
        words >> first >> second >> third;
        if (first == "#define") {
            if (auto v = number_or_name(third, defines)) defines[second] = *v;
            continue;
        }
        if (second != "BITMAP" || third.size() < 3 || third.front() != '"' || third.back() != '"')
            continue;
        if (auto id = number_or_name(first, defines))
            bitmaps[*id] = folder + third.substr(1, third.size() - 2);
    }
    return bitmaps;
}

std::optional<PIXPOINT> read_bmp_size(const std::string& bmp_path) {
    std::ifstream in(bmp_path, std::ios::binary);
    unsigned char header[26] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    if (header[0] != 'B' || header[1] != 'M') return std::nullopt;
    auto le32 = [&](int at) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(header[at]) |
                                         static_cast<std::uint32_t>(header[at + 1]) << 8 |
                                         static_cast<std::uint32_t>(header[at + 2]) << 16 |
                                         static_cast<std::uint32_t>(header[at + 3]) << 24);
    };
    std::int32_t width = le32(18), height = le32(22);
    if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
    return PIXPOINT{width, height < 0 ? -height : height};
}

} // namespace host
