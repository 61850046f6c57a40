// Fuzz target: a sound bank of any bytes, checked as the front end checks
// its bank before it loads the effects. A bank the check takes has every
// entry inside the file and each loads whole through the sample loader at
// its offset, no larger than its entry; the check leaves the file rewound.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/testkit/fuzz_scratch.h"
#include "platform/errors.h"
#include "platform/wave_files.h"
#include "records/mad_files.h"
#include "session/audio_banks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testkit::EnterFuzzScratchFolder();
  testkit::WriteFuzzFile("fuzz.mad", data, size);
  std::FILE* bank = std::fopen("fuzz.mad", "rb");
  if (!bank) __builtin_trap();
  const std::string fault = NamedBankFault(bank);
  if (std::ftell(bank) != 0) __builtin_trap();
  std::fclose(bank);
  if (!fault.empty()) return 0;
  // The directory as the check read it: the first entry's offset is its size.
  MadNamedEntry first;
  if (size < sizeof first) __builtin_trap();
  std::memcpy(&first, data, sizeof first);
  const std::size_t entries = first.offset / sizeof(MadNamedEntry);
  if (entries == 0 || entries * sizeof(MadNamedEntry) > size) __builtin_trap();
  for (std::size_t i = 0; i < entries; ++i) {
    MadNamedEntry entry;
    std::memcpy(&entry, data + i * sizeof entry, sizeof entry);
    if (std::uint64_t{entry.offset} + entry.size > size) __builtin_trap();
    std::uint32_t bytes = 0;
    WAVEFORMATEX* format = nullptr;
    std::uint8_t* samples = nullptr;
    if (WaveLoadFile("fuzz.mad", &bytes, &format, &samples, static_cast<std::int32_t>(entry.offset)) !=
            0 ||
        bytes > entry.size)
      __builtin_trap();
    ExFree(samples);
    ExFree(format);
  }
  return 0;
}
