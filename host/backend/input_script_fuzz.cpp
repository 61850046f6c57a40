// Fuzz target: the headless backend's input script parser, fed any bytes as
// a damaged script file would give it. A fault is reported, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/backend/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  host::InputScript script;
  std::string error;
  if (host::ParseInputScript(text, script, error)) {
    // A script that parses holds its events in time order.
    for (std::size_t i = 1; i < script.events.size(); ++i)
      if (script.events[i].time < script.events[i - 1].time) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();  // a refused script always says where
  }
  return 0;
}
