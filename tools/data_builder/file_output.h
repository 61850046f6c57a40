// How the data builder writes its files: each one goes to a temporary file
// first and is renamed over the old one, so an interrupted build never leaves
// half a file in the program folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace data_builder {

std::filesystem::path TemporaryPathOf(const std::filesystem::path& path);

// Writes the bytes as the temporary file of `path`; false with a reason.
bool WriteTemporary(const std::filesystem::path& path, std::string_view bytes, std::string& error);
// Renames the temporary file of `path` over `path`.
bool CommitTemporary(const std::filesystem::path& path, std::string& error);

// Both steps: `path` holds the new bytes whole, or its old content.
bool WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes, std::string& error);

inline std::string_view BytesOf(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace data_builder
