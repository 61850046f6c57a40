#include "host/com/com.h"

namespace com {
namespace {

struct ComState {
  int initialised = 0;
  bool fail_next = false;
  HRESULT fail_result = S_OK;
};

ComState& State() {
  static ComState state;
  return state;
}

}  // namespace

HRESULT CoInitialize(void*) {
  ComState& s = State();
  if (s.fail_next) {
    s.fail_next = false;
    return s.fail_result;
  }
  return s.initialised++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (State().initialised > 0) --State().initialised;
}

namespace testing {
void FailNextInitialise(HRESULT result) {
  State().fail_next = true;
  State().fail_result = result;
}
int InitialiseCount() { return State().initialised; }
void Reset() { State() = ComState{}; }
}  // namespace testing

}  // namespace com
