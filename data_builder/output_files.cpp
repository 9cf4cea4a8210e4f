#include "output_files.h"

#include "input_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace world_data {

namespace {

namespace fs = std::filesystem;

// A temporary file that is removed unless it was renamed into place.
class pending_file {
public:
    explicit pending_file(fs::path target)
        : target_(std::move(target)), temporary_(target_.string() + ".new") {}
    ~pending_file() {
        std::error_code ignored;
        if (!committed_) fs::remove(temporary_, ignored);
    }
    pending_file(const pending_file&) = delete;
    pending_file& operator=(const pending_file&) = delete;

    void write(const std::string& bytes) {
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(temporary_.string().c_str(), "wb"),
                                                   &std::fclose);
        if (!file) fail();
        if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
            std::fflush(file.get()) != 0)
            fail();
        if (std::fclose(file.release()) != 0) fail();
    }
    void commit() {
        std::error_code error;
        fs::rename(temporary_, target_, error);
        if (error) throw build_error(target_.string() + ": " + error.message());
        committed_ = true;
    }

private:
    [[noreturn]] void fail() const {
        throw build_error(temporary_.string() + ": " + std::strerror(errno));
    }
    fs::path target_;
    fs::path temporary_;
    bool committed_ = false;
};

} // namespace

void write_output_files(const std::string& root, const std::vector<output_file>& files) {
    const fs::path folder = fs::path(root) / "vostrel";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw build_error(folder.string() + ": " + error.message());
    std::vector<std::unique_ptr<pending_file>> pending;
    for (const output_file& file : files) {
        pending.push_back(std::make_unique<pending_file>(folder / file.name));
        pending.back()->write(file.content);
    }
    for (auto& file : pending)
        file->commit();
}

} // namespace world_data
