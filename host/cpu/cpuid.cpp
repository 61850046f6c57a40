/*
 * Asks the processor what its flags register and CPUID reveal, through three functions gathered in
 * a Probe table. RealProbe holds this machine's table, and ActiveProbe returns it unless UseProbe
 * has set another. Away from x86-64 the flag functions return fixed answers, and off x86
 * altogether Cpuid returns zeros.
 */
#include "host/cpu/cpuid.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace host::cpu {
namespace {

const Probe* chosen = nullptr;

bool CanFlipFlag(std::uint32_t mask) {
#if defined(__x86_64__)
  std::uint64_t before = 0, after = 0;
  std::uint64_t wide = mask;
  asm volatile(
      "pushfq\n\t"
      "pushfq\n\t"
      "popq %0\n\t"
      "movq %0, %1\n\t"
      "xorq %2, %1\n\t"
      "pushq %1\n\t"
      "popfq\n\t"
      "pushfq\n\t"
      "popq %1\n\t"
      "popfq\n\t"
      : "=&r"(before), "=&r"(after)
      : "r"(wide)
      : "cc");
  // The saved flags are already back in place; only bits under the mask count.
  return ((before ^ after) & wide) != 0;
#else
  (void)mask;
  return true;
#endif
}

std::uint8_t DivisionFlags() {
#if defined(__x86_64__)
  std::uint16_t flags = 0;
  asm volatile(
      "xorb %%ah, %%ah\n\t"
      "sahf\n\t"
      "movw $5, %%ax\n\t"
      "movb $2, %%cl\n\t"
      "divb %%cl\n\t"
      "lahf\n\t"
      "movw %%ax, %0\n\t"
      : "=r"(flags)
      :
      : "ax", "cl", "cc");
  // LAHF left the flags in AH, the high byte of the stored AX.
  return static_cast<std::uint8_t>(flags >> 8);
#else
  return 0x02;
#endif
}

CpuidResult Cpuid(std::uint32_t leaf) {
  CpuidResult r;
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(leaf, &a, &b, &c, &d)) r = CpuidResult{a, b, c, d};
#else
  (void)leaf;
#endif
  return r;
}

}  // namespace

const Probe& RealProbe() {
  static const Probe probe{CanFlipFlag, DivisionFlags, Cpuid};
  return probe;
}

const Probe& ActiveProbe() { return chosen ? *chosen : RealProbe(); }

namespace testing {
void UseProbe(const Probe* probe) { chosen = probe; }
}  // namespace testing

}  // namespace host::cpu
