// The simulator root the fuzzers read their data files from: a temporary
// folder, in memory where the system has one.
#pragma once

#include <cstddef>
#include <cstdint>

// Makes the root once and names it in sim_root_path.
void prepare_fuzz_root();

// Writes one input as the data file `name` of the root's vostrel folder.
void write_data_file(const char* name, const std::uint8_t* data, std::size_t size);

// Ends the process loudly: libFuzzer keeps the input that led here.
[[noreturn]] void fuzz_failure(const char* what);
