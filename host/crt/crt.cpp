#include "host/crt/crt.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "host/backend/clock.h"
#include "host/fs/paths.h"

namespace crt {
namespace {

std::uint32_t& Seed() {
  static std::uint32_t seed = 1;
  return seed;
}

// The files fopen_replacing has open. Fixed room, no allocation: the fatal
// report is written through one of them, perhaps with no memory left.
struct ReplacingFile {
  std::FILE* file = nullptr;
  char path[4096] = {};
  char temporary[4096 + 32] = {};
};
ReplacingFile replacing[4];

}  // namespace

int rand() {
  std::uint32_t& seed = Seed();
  seed = seed * 214013u + 2531011u;
  return static_cast<int>((seed >> 16) & 0x7FFF);
}

void srand(unsigned seed) { Seed() = seed; }

std::int64_t time(std::int64_t* out) {
  constexpr std::uint64_t kMillisecondsPerSecond = 1000;
  const std::int64_t now =
      host::clock::IsVirtual()
          ? static_cast<std::int64_t>(host::clock::Elapsed() / kMillisecondsPerSecond)
          : static_cast<std::int64_t>(std::time(nullptr));
  if (out) *out = now;
  return now;
}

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

namespace {
// No allocation: the fatal report is written through here.
void FormatTemporaryName(char* out, std::size_t size, const char* path) {
  std::snprintf(out, size, "%s.%ld.tmp", path, static_cast<long>(::getpid()));
}
}  // namespace

std::string replacing_temporary_name(const char* path) {
  char name[sizeof ReplacingFile{}.temporary];
  FormatTemporaryName(name, sizeof name, path);
  return name;
}

std::FILE* fopen_replacing(const char* path) {
  if (!path || std::strlen(path) >= sizeof ReplacingFile{}.path) return nullptr;
  ReplacingFile* slot = nullptr;
  for (ReplacingFile& r : replacing)
    if (!r.file) slot = &r;
  if (!slot) return nullptr;
  std::snprintf(slot->path, sizeof slot->path, "%s", path);
  // The process's own temporary name: two runs of the game in one folder
  // never write through the same one.
  FormatTemporaryName(slot->temporary, sizeof slot->temporary, path);
  int fd = fs::MakeFreshFile(slot->temporary);
  if (fd < 0) return nullptr;
  slot->file = ::fdopen(fd, "w");
  if (!slot->file) {
    const int reason = errno;
    ::close(fd);
    ::unlink(slot->temporary);
    errno = reason;
  }
  return slot->file;
}

bool fclose_replacing(std::FILE* file) {
  if (!file) return false;
  for (ReplacingFile& r : replacing) {
    if (r.file != file) continue;
    r.file = nullptr;
    bool written = std::ferror(file) == 0;
    written = std::fclose(file) == 0 && written;
    if (written && std::rename(r.temporary, r.path) == 0) return true;
    const int reason = errno;
    ::unlink(r.temporary);
    errno = reason;
    return false;
  }
  return std::fclose(file) == 0;
}

}  // namespace crt
