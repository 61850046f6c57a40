// Fuzz target: a RIFF WAVE file of any bytes, loaded whole through the
// buffered file reading as the sound code loads a sample. A damaged file is
// refused with everything freed; a sound one gives no more bytes than the
// file holds.
#include <cstddef>
#include <cstdint>

#include "host/testkit/fuzz_scratch.h"
#include "platform/errors.h"
#include "platform/wave_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testkit::EnterFuzzScratchFolder();
  testkit::WriteFuzzFile("fuzz.wav", data, size);
  std::uint32_t bytes = 0;
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* samples = nullptr;
  if (WaveLoadFile("fuzz.wav", &bytes, &format, &samples, 0) == 0) {
    if (!format || !samples || bytes > size) __builtin_trap();
    ExFree(samples);
    ExFree(format);
  } else if (format || samples || bytes != 0) {
    __builtin_trap();
  }
  return 0;
}
