// Runs vostrel-data with a command line and collects what it prints.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct run_result {
    int status = -1;
    std::string output; // standard output and error
};

inline run_result run_program(const std::string& args) {
    run_result r;
    FILE* pipe = popen((std::string(VOSTREL_DATA_PROGRAM) + " " + args + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        r.output.append(chunk.data(), n);
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
