#include "host/crt/crt.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "host/fs/paths.h"

namespace crt {
namespace {

std::uint32_t& Seed() {
  static std::uint32_t seed = 1;
  return seed;
}

}  // namespace

int rand() {
  std::uint32_t& seed = Seed();
  seed = seed * 214013u + 2531011u;
  return static_cast<int>((seed >> 16) & 0x7FFF);
}

void srand(unsigned seed) { Seed() = seed; }

std::FILE* fopen(const char* game_path, const char* mode) {
  if (!game_path || !mode) return nullptr;
  std::string path = fs::ResolvePath(game_path);
  if (path.empty()) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), mode);
  // A folder is no file: the Windows run-time opens none, and the game's
  // loaders answer it as they answer a file that is not there.
  struct stat info;
  if (file && ::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

}  // namespace crt
