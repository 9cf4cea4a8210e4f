#include "fuzz_root.h"

#include "state/gauge_state.h"
#include "standin/control.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string data_folder;

void remove_root() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(data_folder).parent_path(), ignored);
}

} // namespace

void prepare_fuzz_root() {
    std::error_code error;
    const bool in_memory = std::filesystem::is_directory("/dev/shm", error);
    std::string pattern =
        (in_memory ? std::string("/dev/shm") : std::filesystem::temp_directory_path().string()) +
        "/vostrel-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) fuzz_failure("no temporary folder");
    data_folder = pattern + "/vostrel";
    std::filesystem::create_directory(data_folder);
    std::atexit(remove_root);
    const std::string root = standin::windows_path_of(pattern);
    if (root.size() >= vostrel::SIM_ROOT_PATH_SIZE) fuzz_failure("temporary folder path too long");
    std::strcpy(vostrel::state.sim_root_path, root.c_str());
}

void write_data_file(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::string path = data_folder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) fuzz_failure("cannot write the data file");
    if (size > 0 && std::fwrite(data, 1, size, file) != size) fuzz_failure("short write");
    std::fclose(file);
}

void fuzz_failure(const char* what) {
    std::fprintf(stderr, "fuzz failure: %s\n", what);
    std::abort();
}
