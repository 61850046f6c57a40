/*
 * Gathers step names in one static list while recording is on; Begin empties the list, and End
 * stops recording and moves the list out.
 */
#include "platform/startup_trace.h"

namespace startup_trace {
namespace {

struct TraceState {
  bool on = false;
  std::vector<std::string> steps;
};

TraceState& State() {
  static TraceState state;
  return state;
}

}  // namespace

void Note(const char* step) {
  if (State().on) State().steps.emplace_back(step);
}

void Begin() {
  State().on = true;
  State().steps.clear();
}

std::vector<std::string> End() {
  State().on = false;
  return std::move(State().steps);
}

}  // namespace startup_trace
