/*
 * Picks the output backend, starts it on first use and stops it at exit. ActiveBackend and
 * UseBackend share one pointer, which is set only after a start has succeeded, so StopAtExit stops
 * just a backend that is running. Environment settings steer the choice.
 */
#include "host/backend/backend.h"

#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

struct BackendState {
  const Backend* active = nullptr;
};

BackendState& State() {
  static BackendState state;
  return state;
}

void StopAtExit() {
  if (State().active) State().active->stop();
  State().active = nullptr;
}

}  // namespace

namespace {
OutOfMemoryHandler out_of_memory = nullptr;
}  // namespace

void SetOutOfMemoryHandler(OutOfMemoryHandler handler) { out_of_memory = handler; }

void ReportOutOfMemory() {
  // Reached again from inside the report itself: no second report.
  static bool reporting = false;
  if (out_of_memory && !reporting) {
    reporting = true;
    out_of_memory();
  }
  std::fputs("velto3: out of memory\n", stderr);
  std::exit(1);
}

std::string GetSetting(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset name, which a std::string cannot be built from.
  return value ? value : "";
}

const Backend& ChooseBackend() {
  std::string wanted = GetSetting("VELTO3_BACKEND");
  if (wanted == "headless") return HeadlessBackend();
  if (wanted == "sdl") return SdlBackend();
  if (!GetSetting("DISPLAY").empty() || !GetSetting("WAYLAND_DISPLAY").empty())
    return SdlBackend();
  return HeadlessBackend();
}

const Backend& ActiveBackend() {
  BackendState& s = State();
  if (s.active) return *s.active;
  const Backend* chosen = &ChooseBackend();
  if (!chosen->start()) {
    // A non-empty setting makes a failed start fatal; without one, a failed sdl start falls back
    // to headless.
    bool forced = !GetSetting("VELTO3_BACKEND").empty();
    if (forced || chosen == &HeadlessBackend()) {
      std::fprintf(stderr, "velto3: the %s backend cannot start\n", chosen->name);
      std::exit(1);
    }
    std::fprintf(stderr, "velto3: no display could be opened; running headless\n");
    chosen = &HeadlessBackend();
    if (!chosen->start()) std::exit(1);
  }
  s.active = chosen;
  std::atexit(StopAtExit);
  return *s.active;
}

// Asking this starts the backend if none is active yet.
bool IsHeadless() { return &ActiveBackend() == &HeadlessBackend(); }

void UseBackend(const Backend& backend) {
  BackendState& s = State();
  if (s.active == &backend) return;
  bool first = s.active == nullptr;
  if (s.active) s.active->stop();
  // Cleared before the new start: if that fails, exit runs StopAtExit, which would otherwise stop
  // the old backend a second time.
  s.active = nullptr;
  if (!backend.start()) {
    std::fprintf(stderr, "velto3: the %s backend cannot start\n", backend.name);
    std::exit(1);
  }
  s.active = &backend;
  // If a backend was already active, the handler was registered along with it.
  if (first) std::atexit(StopAtExit);
}

}  // namespace host
