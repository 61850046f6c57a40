#include "host/backend/audio_log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "host/backend/clock.h"

namespace host::audio_log {
namespace {

struct LogState {
  std::mutex lock;
  std::FILE* file = nullptr;
  std::string path;
};

LogState& State() {
  static LogState state;
  return state;
}

// A write that fails (a full disk) ends the log; the game plays on.
void Fail(LogState& s) {
  std::fprintf(stderr, "velto3: cannot write the sound log %s: %s; the log ends here\n",
               s.path.c_str(), std::strerror(errno));
  std::fclose(s.file);
  s.file = nullptr;
}

}  // namespace

void Open(const std::string& path) {
  LogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path = path;
  if (path.empty()) return;
  s.file = std::fopen(path.c_str(), "w");
  if (!s.file)
    std::fprintf(stderr, "velto3: cannot write the sound log %s: %s\n", path.c_str(),
                 std::strerror(errno));
}

void Close() {
  LogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.file) return;
  // The run's end: where its recording ends too.
  const bool said =
      std::fprintf(s.file, "%llu end\n", static_cast<unsigned long long>(clock::Elapsed())) >= 0;
  if (std::fclose(s.file) != 0 || !said)
    std::fprintf(stderr, "velto3: cannot write the sound log %s: %s\n", s.path.c_str(),
                 std::strerror(errno));
  s.file = nullptr;
}

bool Active() {
  LogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.file != nullptr;
}

void Line(const char* format, ...) {
  LogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.file) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // Each line goes out whole at once: a run that is killed keeps what it
  // logged.
  if (std::fprintf(s.file, "%llu %s\n", static_cast<unsigned long long>(clock::Elapsed()), text) < 0 ||
      std::fflush(s.file) != 0)
    Fail(s);
}

}  // namespace host::audio_log
