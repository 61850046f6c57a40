// For the fuzz targets whose readers take a file by name: a scratch folder,
// made once and made the current folder, removed when the program ends, and
// a way to lay the fuzzer's bytes into a file there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace testkit {

inline void EnterFuzzScratchFolder() {
  static std::filesystem::path folder;
  if (!folder.empty()) return;
  std::random_device seed;
  folder = std::filesystem::temp_directory_path() /
           ("velto3-fuzz-" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::current_path(folder.parent_path(), ignored);
    std::filesystem::remove_all(folder, ignored);
  });
}

// Writes the bytes as the whole file `name` in the current folder.
inline void WriteFuzzFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (!file) std::abort();
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  if (std::fclose(file) != 0) std::abort();
}

}  // namespace testkit
