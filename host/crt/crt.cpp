#include "host/crt/crt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "host/backend/clock.h"
#include "host/backend/session_end.h"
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

void (*replacing_step_hook)(testing::ReplacingStep) = nullptr;
void Step(testing::ReplacingStep step) {
  if (replacing_step_hook) replacing_step_hook(step);
}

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

namespace {

// The open(2) flags of an fopen mode ("r", "wb", "a+" ...); -1 for none.
int OpenFlags(const char* mode) {
  int flags = 0;
  switch (mode[0]) {
    case 'r': flags = O_RDONLY; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: return -1;
  }
  for (const char* m = mode + 1; *m; ++m) {
    if (*m == '+') flags = (flags & ~(O_RDONLY | O_WRONLY)) | O_RDWR;
    if (*m == 'x') flags |= O_EXCL;
  }
  return flags;
}

// Why a file of the game's that is not a regular file opens as none.
int NotAFile(const struct stat& info) { return S_ISDIR(info.st_mode) ? EISDIR : EINVAL; }

}  // namespace

std::FILE* fopen(const char* game_path, const char* mode) {
  if (!game_path || !mode) return nullptr;
  std::string path = fs::ResolvePath(game_path);
  const int flags = OpenFlags(mode);
  if (path.empty() || flags < 0) return nullptr;
  // Only a regular file is one of the game's files: a folder opens as none,
  // as the Windows run-time opens none, and so does a pipe (nobody may ever
  // write to it, and its open would wait for a writer) or a device (which
  // may never end). The game's loaders answer each as a file that is not
  // there. Nothing is opened that is no file, and the open never waits.
  struct stat info;
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    errno = NotAFile(info);
    return nullptr;
  }
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  // The name may have been given to something else in between.
  struct stat opened;
  const bool known = ::fstat(fd, &opened) == 0;
  if (!known || !S_ISREG(opened.st_mode)) {
    const int reason = known ? NotAFile(opened) : errno;
    ::close(fd);
    errno = reason;
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, mode);
  if (!file) {
    const int reason = errno;
    ::close(fd);
    errno = reason;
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
    return nullptr;
  }
  Step(testing::ReplacingStep::TemporaryMade);
  return slot->file;
}

bool fclose_replacing(std::FILE* file) {
  if (!file) return false;
  for (ReplacingFile& r : replacing) {
    if (r.file != file) continue;
    r.file = nullptr;
    Step(testing::ReplacingStep::Closing);
    bool written = std::ferror(file) == 0;
    written = std::fclose(file) == 0 && written;
    Step(testing::ReplacingStep::Closed);
    // A run that is ending unasked writes nothing: the old file stays whole.
    if (written && host::EndDue()) {
      written = false;
      errno = EINTR;
    }
    if (written && std::rename(r.temporary, r.path) == 0) {
      Step(testing::ReplacingStep::Replaced);
      return true;
    }
    const int reason = errno;
    ::unlink(r.temporary);
    errno = reason;
    return false;
  }
  return std::fclose(file) == 0;
}

namespace testing {
void SetReplacingStepHook(void (*hook)(ReplacingStep step)) { replacing_step_hook = hook; }
}  // namespace testing

}  // namespace crt
