// Fuzz target: the front end's picture and sprite bank checks on any bytes.
// The first byte picks the reader: a start-up picture, a font picture, or a
// sprite bank of 1 to 32 sprites laid into a file. A picture the checks pass
// is read whole and a bank they pass has every sprite's pixels in its file;
// a read past the bytes shows as one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/front_end_graphics.h"
#include "frontend/front_end_state.h"
#include "host/testkit/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t* bytes = data + 1;
  const std::size_t length = size - 1;
  switch (data[0] % 3) {
    case 0:
      if (!FrontEndPictureFault(bytes, static_cast<std::uint32_t>(length))) {
        std::uint32_t sum = 0;
        for (std::uint32_t i = kPicturePixelStart; i < kPicturePixelStart + kPictureBytes; ++i)
          sum += bytes[i];
        if (sum == 0xFFFFFFFFu) __builtin_trap();
      }
      break;
    case 1:
      if (FontPictureFault(bytes, length).empty()) {
        std::uint32_t sum = 0;
        for (std::size_t i = kFontPicturePixelStart; i < length; ++i) sum += bytes[i];
        if (sum == 0xFFFFFFFFu) __builtin_trap();
      }
      break;
    default: {
      testkit::EnterFuzzScratchFolder();
      std::filesystem::create_directories("data");
      testkit::WriteFuzzFile("data/fuzz.565", bytes, length);
      FrontEndState.FrontEndPixel565 = 1;
      const std::int32_t count = 1 + data[0] / 3 % 32;
      std::vector<SpriteRecord> records(static_cast<std::size_t>(count));
      LoadSpriteBank("data\\fuzz.mad", count, records.data());
      for (const SpriteRecord& sprite : records)
        if (!sprite.file_name.empty() &&
            std::uint64_t{sprite.file_offset} +
                    2ull * static_cast<std::uint32_t>(sprite.width) *
                        static_cast<std::uint32_t>(sprite.height) >
                length)
          __builtin_trap();
      break;
    }
  }
  return 0;
}
