/*
 * Runs the processor identification against made-up processors and then against the real one. Each
 * case is copied into one shared Part, which the captureless functions of the fake probe read, so
 * the part must be set before detection runs. The probe is installed by address and taken out
 * again with a null pointer before it goes out of scope. The last test installs no fake and checks
 * only what it can expect of the machine it runs on.
 */
#include "platform/cpu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/cpu/cpuid.h"

namespace {

// A processor as the probes see it.
struct Part {
  bool ac_flag = true;  // 486 and later
  bool id_flag = true;  // CPUID present
  // Differs from 0x02, so a part without CPUID is not taken for a Cyrix unless a case asks for it.
  std::uint8_t division = 0x13;
  char vendor[13] = "GenuineIntel";
  std::uint32_t leaf1_eax = 0;
  std::uint32_t leaf1_edx = 0;
};
Part part;

host::cpu::Probe FakeProbe() {
  return host::cpu::Probe{
      [](std::uint32_t mask) { return mask == 0x40000 ? part.ac_flag : part.id_flag; },
      [] { return part.division; },
      [](std::uint32_t leaf) {
        host::cpu::CpuidResult r;
        // Every leaf other than 0 answers with the leaf 1 registers; the vendor is split over EBX,
        // EDX and ECX just as IdentifyCpu joins it.
        if (leaf == 0) {
          std::memcpy(&r.ebx, part.vendor, 4);
          std::memcpy(&r.edx, part.vendor + 4, 4);
          std::memcpy(&r.ecx, part.vendor + 8, 4);
        } else {
          r.eax = part.leaf1_eax;
          r.edx = part.leaf1_edx;
        }
        return r;
      }};
}

// Packs the fields as leaf 1 does in EAX: family 5, model 2, stepping 12 gives 0x52C. Model and
// stepping must stay below 16 or they spill into the next field.
std::uint32_t Signature(int family, int model, int stepping) {
  return static_cast<std::uint32_t>(family << 8 | model << 4 | stepping);
}
constexpr std::uint32_t kMmxBit = 1u << 23;

TEST(ProcessorIdentification, TheTableOfProcessors) {
  struct Case {
    const char* what;
    Part p;
    std::uint32_t flags;
    std::uint32_t cpu_class;
    const char* vendor;
    int family;
  };
  // The flags are sums of the CPU_ bits: the AMD K6 has base 0x100, not Intel 0x8, MMX 0x4 and
  // Pentium class 0x1, so 0x10D. Its class is 0 because the class table serves Intel and Cyrix
  // alone.
  const Case cases[] = {
      {"386", {false, false, 0, "", 0, 0}, 0x108, 0, "????????????", 3},
      {"486 without CPUID", {true, false, 0x13, "", 0, 0}, 0x108, 0, "????????????", 4},
      {"Cyrix 6x86 with CPUID off", {true, false, 0x02, "", 0, 0}, 0x109, 0, "CyrixInstead", 6},
      {"Pentium",
       {true, true, 0, "GenuineIntel", Signature(5, 2, 12), 0},
       0x101,
       0,
       "GenuineIntel",
       5},
      {"Pentium MMX",
       {true, true, 0, "GenuineIntel", Signature(5, 4, 3), kMmxBit},
       0x105,
       1,
       "GenuineIntel",
       5},
      {"Pentium II",
       {true, true, 0, "GenuineIntel", Signature(6, 5, 2), kMmxBit},
       0x106,
       2,
       "GenuineIntel",
       6},
      {"Pentium Pro",
       {true, true, 0, "GenuineIntel", Signature(6, 1, 9), 0},
       0x102,
       0,
       "GenuineIntel",
       6},
      {"AMD K6",
       {true, true, 0, "AuthenticAMD", Signature(5, 6, 1), kMmxBit},
       0x10D,
       0,
       "AuthenticAMD",
       5},
      {"Cyrix MII",
       {true, true, 0, "CyrixInstead", Signature(6, 0, 1), kMmxBit},
       0x10D,
       2,
       "CyrixInstead",
       6},
      {"family 15",
       {true, true, 0, "AuthenticAMD", Signature(15, 0, 0), kMmxBit},
       0x12C,
       0,
       "AuthenticAMD",
       15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    part = c.p;
    host::cpu::Probe probe = FakeProbe();
    host::cpu::testing::UseProbe(&probe);
    // Cleared so that no result of the case before can pass for this one's.
    ExCpu = ExCpuBlock{};
    ExDetectCpu();
    EXPECT_EQ(ExCpu.CpuFeatureFlags, c.flags);
    EXPECT_EQ(ExCpu.CpuClass, c.cpu_class);
    EXPECT_EQ(std::string(ExCpu.vendor_buffer), c.vendor);
    CpuInfo info;
    IdentifyCpu(&info);
    EXPECT_EQ(info.family, c.family);
    EXPECT_EQ(info.cpuid_present, c.p.id_flag ? 1 : 0);
    host::cpu::testing::UseProbe(nullptr);
  }
}

TEST(ProcessorIdentification, FieldsOfLeafOne) {
  part = Part{};
  // The type sits in bits 12 and 13, above the family, making EAX 0x268A.
  part.leaf1_eax = Signature(6, 8, 10) | (2u << 12);
  part.leaf1_edx = kMmxBit;
  host::cpu::Probe probe = FakeProbe();
  host::cpu::testing::UseProbe(&probe);
  CpuInfo info;
  EXPECT_EQ(IdentifyCpu(&info), 2u);
  EXPECT_EQ(info.stepping, 10);
  EXPECT_EQ(info.model, 8);
  EXPECT_EQ(info.family, 6);
  EXPECT_EQ(info.type, 2);
  EXPECT_EQ(info.mmx, 1);
  EXPECT_EQ(info.vendor, ExCpu.vendor_buffer);
  host::cpu::testing::UseProbe(nullptr);
}

TEST(ProcessorIdentification, ThisMachinesProcessorHasCpuidAndMmx) {
  ExDetectCpu();
  EXPECT_TRUE(ExCpu.CpuFeatureFlags & CPU_BASE);
#if defined(__x86_64__)
  EXPECT_TRUE(ExCpu.CpuFeatureFlags & CPU_MMX);
  CpuInfo info;
  IdentifyCpu(&info);
  EXPECT_EQ(info.cpuid_present, 1);
  EXPECT_EQ(std::strlen(info.vendor), 12u);
#endif
}

}  // namespace
