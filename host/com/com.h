// Our stand-in for COM: initialisation, and creating the one class the game
// asks for (the network session object).
#pragma once

#include <cstdint>

namespace com {

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);

inline constexpr std::uint32_t CLSCTX_INPROC_SERVER = 0x1;

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};
};
static_assert(sizeof(GUID) == 16);
bool operator==(const GUID& a, const GUID& b);

// S_OK the first time, S_FALSE when already initialised, as on Windows.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();

// Creates an object of class `clsid` with interface `iid` into *out. Only the
// session object (dplay::CLSID_DirectPlay, dplay::IID_IDirectPlay3A, in
// process) is known: another class is REGDB_E_CLASSNOTREG, another interface
// E_NOINTERFACE, an outer object CLASS_E_NOAGGREGATION; *out is null then.
HRESULT CoCreateInstance(const GUID& clsid, void* outer, std::uint32_t context,
                         const GUID& iid, void** out);

namespace testing {
// The next CoInitialize returns this result (and initialises nothing).
void FailNextInitialise(HRESULT result);
int InitialiseCount();
void Reset();
}  // namespace testing

}  // namespace com
