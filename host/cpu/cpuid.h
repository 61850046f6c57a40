// The processor probes the identification needs: whether a bit of the flags
// register can be changed, the flags an 8-bit division leaves, and CPUID.
// Tests give the probes of older processors.
#pragma once

#include <cstdint>

namespace host::cpu {

struct CpuidResult {
  std::uint32_t eax = 0;
  std::uint32_t ebx = 0;
  std::uint32_t ecx = 0;
  std::uint32_t edx = 0;
};

struct Probe {
  // True when bit `mask` of the flags register can be flipped.
  bool (*can_flip_flag)(std::uint32_t mask);
  // The low flags byte after clearing the flags and dividing 5 by 2 in 8 bits.
  std::uint8_t (*division_flags)();
  CpuidResult (*cpuid)(std::uint32_t leaf);
};

// This machine's processor.
const Probe& RealProbe();
// The probe the identification uses (the real one unless a test chose another).
const Probe& ActiveProbe();

namespace testing {
void UseProbe(const Probe* probe);  // null: back to the real one
}  // namespace testing

}  // namespace host::cpu
