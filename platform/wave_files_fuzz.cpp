// Fuzz target: a RIFF WAVE file of any bytes, checked as the music is
// checked before it streams, loaded whole through the buffered file reading
// as the sound code loads a sample, then opened and read piece by piece as a
// stream reads it: round its data chunk twice, as a looping stream does, and
// opened again from the start. A damaged file is refused with everything
// freed; a sound one gives no more bytes than the file holds; a file the
// check takes loads whole.
#include <cstddef>
#include <cstdint>

#include "host/testkit/fuzz_scratch.h"
#include "platform/errors.h"
#include "platform/wave_files.h"

namespace {

// Whether the file loads whole.
bool LoadWhole(std::size_t size) {
  std::uint32_t bytes = 0;
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* samples = nullptr;
  if (WaveLoadFile("fuzz.wav", &bytes, &format, &samples, 0) == 0) {
    if (!format || !samples || bytes > size) __builtin_trap();
    ExFree(samples);
    ExFree(format);
    return true;
  }
  if (format || samples || bytes != 0) __builtin_trap();
  return false;
}

void Stream(std::size_t size) {
  HMMIO file = nullptr;
  WAVEFORMATEX* format = nullptr;
  MMCKINFO riff, data;
  if (WaveOpenFile("fuzz.wav", &file, &format, &riff, 0) != 0) {
    if (format) __builtin_trap();
    return;
  }
  std::uint8_t piece[1000];
  for (int round = 0; round < 2; ++round) {
    if (WaveSeekData(&file, &data, &riff) != 0) break;
    std::uint64_t total = 0;
    for (;;) {
      std::uint32_t got = 0;
      if (WaveReadData(file, sizeof piece, piece, &data, &got) != 0 || got == 0) break;
      if (got > sizeof piece) __builtin_trap();
      total += got;
      if (total > size) __builtin_trap();
    }
  }
  // A stream started again re-reads the header in the file it holds open.
  ExFree(format);
  format = nullptr;
  WaveSeekFile(&file, &format, &riff, 0);
  WaveCloseFile(&file, &format);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testkit::EnterFuzzScratchFolder();
  testkit::WriteFuzzFile("fuzz.wav", data, size);
  const bool taken = WaveFileFault("fuzz.wav") == nullptr;
  const bool loaded = LoadWhole(size);
  if (taken && !loaded) __builtin_trap();
  Stream(size);
  return 0;
}
