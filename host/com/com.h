// Our stand-in for COM initialisation (the network layer later creates its
// session object through it).
#pragma once

#include <cstdint>

namespace com {

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);

// S_OK the first time, S_FALSE when already initialised, as on Windows.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();

namespace testing {
// The next CoInitialize returns this result (and initialises nothing).
void FailNextInitialise(HRESULT result);
int InitialiseCount();
void Reset();
}  // namespace testing

}  // namespace com
