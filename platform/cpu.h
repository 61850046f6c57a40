// Processor identification: the kind of processor, its vendor, family and
// MMX support, kept as one flags word.
#pragma once

#include <cstdint>

struct CpuInfo {
  const char* vendor = nullptr;  // 12 characters, zero-terminated
  std::uint8_t cpuid_present = 0;
  std::uint8_t stepping = 0;
  std::uint8_t model = 0;
  std::uint8_t family = 0;
  std::uint8_t type = 0;
  std::uint8_t mmx = 0;
};

inline constexpr std::uint32_t CPU_PENTIUM_CLASS = 0x1;
inline constexpr std::uint32_t CPU_FAMILY6 = 0x2;
inline constexpr std::uint32_t CPU_MMX = 0x4;
inline constexpr std::uint32_t CPU_NOT_INTEL = 0x8;
inline constexpr std::uint32_t CPU_FAMILY7 = 0x20;
inline constexpr std::uint32_t CPU_BASE = 0x100;

inline constexpr int kVendorLength = 12;

struct ExCpuBlock {
  std::uint32_t CpuFeatureFlags = 0;
  std::uint32_t CpuClass = 0;  // kept, read by nobody
  char vendor_buffer[kVendorLength + 1] = {};
};
inline ExCpuBlock ExCpu;

std::uint32_t IdentifyCpu(CpuInfo* info);
void ExDetectCpu();
