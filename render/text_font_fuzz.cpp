// Fuzz target: a language text pair on any bytes. The input is a 16-bit
// length, that many bytes of the .bin, the rest the .off. The loading checks
// alone decide whether the font takes the pair (its constructor ends the
// program on a pair they refuse); a pair they pass is loaded and every text
// measured and drawn through a page with a glyph for every byte, and the
// .bin's bytes mapped as a string, so a text read past the file shows as a
// read past a buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/testkit/fuzz_scratch.h"
#include "platform/data_files.h"
#include "render/text_font.h"

namespace {

constexpr char kTable[] = "gamedata\\language\\fuzz.tab";

void PrepareFolder() {
  static bool ready = false;
  if (ready) return;
  testkit::EnterFuzzScratchFolder();
  std::filesystem::create_directories("gamedata/language/en");
  // 256 glyphs of 1 x 1 texel: any byte of a text is a glyph of the page.
  const std::vector<GlyphRect> table(256, GlyphRect{0, 0, 1, 1});
  testkit::WriteFuzzFile("gamedata/language/fuzz.tab",
                         reinterpret_cast<const std::uint8_t*>(table.data()),
                         table.size() * sizeof(GlyphRect));
  ready = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  PrepareFolder();
  const std::size_t bin_size = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
  const std::uint8_t* bin = data + 2;
  const std::uint8_t* off = bin + bin_size;
  const std::size_t off_size = size - 2 - bin_size;

  // An .off of odd length is refused as it loads, before the checks.
  if (off_size % 2 != 0) return 0;
  std::vector<std::uint16_t> offsets(off_size / 2);
  for (std::size_t i = 0; i < offsets.size(); ++i)
    offsets[i] = static_cast<std::uint16_t>(off[2 * i] | off[2 * i + 1] << 8);
  if (FindTextFileFault(bin, bin_size, offsets.data(), offsets.size()) != TextFileFault::kNone)
    return 0;

  testkit::WriteFuzzFile("gamedata/language/en/fuzz.bin", bin, bin_size);
  testkit::WriteFuzzFile("gamedata/language/en/fuzz.off", off, off_size);
  ExDataFiles = ExDataFilesBlock{};
  ExDataFiles.InstallKind = INSTALL_MAXIMUM;
  TextFont font("fuzz");
  if (font.TextData.size() != bin_size || font.TextOffsets.size() != offsets.size())
    __builtin_trap();
  font.AddPage(0, kTable, false);
  for (std::size_t id = 0; id < offsets.size(); ++id) {
    font.DrawTextId(0, 0, 1, static_cast<std::int32_t>(id));
    font.TextIdWidth(static_cast<std::int32_t>(id));
  }
  font.SpaceRule = 0;
  font.Height();
  const std::string as_string(reinterpret_cast<const char*>(bin), bin_size);
  font.StringWidth(as_string.c_str());
  font.TruncateToWidth(as_string.c_str(), 3);
  return 0;
}
