// Processor identification through the flags register and CPUID.
#include "platform/cpu.h"

#include <cstring>
#include <string_view>

#include "host/cpu/cpuid.h"

namespace {

constexpr std::uint32_t kAlignmentCheckFlag = 0x40000;
constexpr std::uint32_t kIdFlag = 0x200000;
constexpr std::uint8_t kUntouchedFlags = 0x02;  // only the bit that is always set

constexpr char kIntel[] = "GenuineIntel";
constexpr char kCyrix[] = "CyrixInstead";
constexpr char kUnknown[] = "????????????";

// Class by MMX flag x 16 + family; Intel and Cyrix parts share the table.
// clang-format off
constexpr std::uint8_t kClassTable[32] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // without MMX
    1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // with MMX
};
// clang-format on

// The vendor buffer holds exactly 12 characters; it is searched within them.
bool VendorHas(const char* vendor, const char* word) {
  return std::string_view(vendor, kVendorLength).find(word) != std::string_view::npos;
}

// Copies exactly 12 characters and no terminator; the closing zero comes from IdentifyCpu clearing
// the 13-byte buffer first.
void SetVendor(const char* text) { std::memcpy(ExCpu.vendor_buffer, text, kVendorLength); }

}  // namespace

// Returns the class and fills info. The vendor pointer refers to the shared buffer in ExCpu, so a
// later call changes the text seen through an earlier CpuInfo.
std::uint32_t IdentifyCpu(CpuInfo* info) {
  const host::cpu::Probe& probe = host::cpu::ActiveProbe();
  *info = CpuInfo{};
  info->vendor = ExCpu.vendor_buffer;
  std::memset(ExCpu.vendor_buffer, 0, sizeof ExCpu.vendor_buffer);

  // The order matters: CPUID may be run only once the ID flag is known to flip, and the two older
  // cases are told apart before that.
  if (!probe.can_flip_flag(kAlignmentCheckFlag)) {
    SetVendor(kUnknown);
    info->family = 3;
  } else if (!probe.can_flip_flag(kIdFlag)) {
    if (probe.division_flags() == kUntouchedFlags) {
      SetVendor(kCyrix);
      info->family = 6;
    } else {
      SetVendor(kUnknown);
      info->family = 4;
    }
  } else {
    info->cpuid_present = 1;
    host::cpu::CpuidResult one = probe.cpuid(1);
    info->stepping = static_cast<std::uint8_t>(one.eax & 0xF);
    info->model = static_cast<std::uint8_t>((one.eax >> 4) & 0xF);
    info->family = static_cast<std::uint8_t>((one.eax >> 8) & 0xF);
    info->type = static_cast<std::uint8_t>((one.eax >> 12) & 0x3);
    info->mmx = static_cast<std::uint8_t>((one.edx >> 23) & 1);
    // Leaf 0 gives the vendor text in the order EBX, EDX, ECX, not in register order.
    host::cpu::CpuidResult zero = probe.cpuid(0);
    std::memcpy(ExCpu.vendor_buffer, &zero.ebx, 4);
    std::memcpy(ExCpu.vendor_buffer + 4, &zero.edx, 4);
    std::memcpy(ExCpu.vendor_buffer + 8, &zero.ecx, 4);
  }

  const char* v = ExCpu.vendor_buffer;
  // Both index parts are bounded (mmx is 0 or 1, family at most 15), so the index stays within 32.
  // Family 6 with MMX gives 16 + 6 = 22, which is class 2. Other vendors get 0.
  if (std::memcmp(v, kIntel, kVendorLength) == 0 || std::memcmp(v, kCyrix, kVendorLength) == 0)
    return kClassTable[info->mmx * 16 + (info->family & 0xF)];
  return 0;
}

void ExDetectCpu() {
  CpuInfo info;
  ExCpu.CpuClass = IdentifyCpu(&info);
  std::uint32_t flags = CPU_BASE;
  if (info.mmx == 1) flags |= CPU_MMX;
  // The question-mark vendor also counts as not Intel.
  if (!VendorHas(info.vendor, "Intel")) flags |= CPU_NOT_INTEL;
  bool cyrix = VendorHas(info.vendor, "Cyrix");
  // A Cyrix family 6 part is put in the Pentium class; families below 5 add no bit.
  if (info.family == 5)
    flags |= CPU_PENTIUM_CLASS;
  else if (info.family == 6)
    flags |= cyrix ? CPU_PENTIUM_CLASS : CPU_FAMILY6;
  else if (info.family >= 7)
    flags |= CPU_FAMILY7;
  ExCpu.CpuFeatureFlags = flags;
}
