/*
 * Answers a few COM calls from one state shared by the process: a count of initialisations and a
 * failure set for the next one. Creating an object checks the class and context, the outer object
 * and the interface in that order, and the first that does not fit decides the error; the count
 * plays no part in it.
 */
#include "host/com/com.h"

#include <cstring>

#include "host/dplay/dplay.h"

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
  // The count rises on S_FALSE too, so two calls need two CoUninitialize calls to reach 0.
  return s.initialised++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (State().initialised > 0) --State().initialised;
}

bool operator==(const GUID& a, const GUID& b) {
  // The fields fill the 16 bytes without padding, so comparing raw bytes compares just their
  // values.
  return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

HRESULT CoCreateInstance(const GUID& clsid, void* outer, std::uint32_t context,
                         const GUID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!(clsid == dplay::CLSID_DirectPlay) || !(context & CLSCTX_INPROC_SERVER)) {
    return REGDB_E_CLASSNOTREG;
  }
  if (outer) return CLASS_E_NOAGGREGATION;
  if (!(iid == dplay::IID_IDirectPlay3A)) return E_NOINTERFACE;
  dplay::DirectPlay* object = nullptr;
  HRESULT hr = dplay::CreateObject(&object);
  *out = object;
  return hr;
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
