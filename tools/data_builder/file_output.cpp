/*
 * Writing and committing are separate steps that share only the temporary name derived from the
 * target path, so a commit needs an earlier successful write for the same path.
 */
#include "tools/data_builder/file_output.h"

#include <fstream>

namespace data_builder {

std::filesystem::path TemporaryPathOf(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  // Appends to the whole name, so a.bin becomes a.bin.tmp in the same folder.
  temporary += ".tmp";
  return temporary;
}

bool WriteTemporary(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  const std::filesystem::path temporary = TemporaryPathOf(path);
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the test below also catches a failure at that last
  // moment.
  out.close();
  if (!out) {
    error = "cannot write " + temporary.string();
    return false;
  }
  return true;
}

bool CommitTemporary(const std::filesystem::path& path, std::string& error) {
  std::error_code failure;
  std::filesystem::rename(TemporaryPathOf(path), path, failure);
  if (failure) {
    error = "cannot write " + path.string() + ": " + failure.message();
    return false;
  }
  return true;
}

bool WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  return WriteTemporary(path, bytes, error) && CommitTemporary(path, error);
}

}  // namespace data_builder
