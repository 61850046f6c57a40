// Texts drawn glyph by glyph, every glyph whole on the screen: the front
// end's BlittedTextFont at 10 and 20 pixels into a 640x480 16-bit picture,
// and the match's RenderedTextFont at 21 pixels through hwfpDrawRectTex
// with the software renderer open on the display stand-in, its glyphs in a
// TIM placed in texture page 0. Items are glyphs (spaces included).
#include <benchmark/benchmark.h>

#include "bench/software_display_bench_support.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display_stand_in_test_support.h"
#include "render/blitters.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "render/text_font.h"
#include "render/text_font_test_support.h"
#include "render/texture_store.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
// 26 glyphs that fit the screen's width at every size measured.
constexpr const char* kLine = "QUICK BROWN FOX 0123456789";
constexpr std::int32_t kPictureId = 0;
constexpr int kGlyphTim = 3;
constexpr int kGlyphsPerRow = 12;

// The font files in a temporary folder that is the current one while it
// lives: the fixture character map with one empty text (a font holds at
// least one), and one glyph table.
class FontFiles {
 public:
  FontFiles() : previous_(std::filesystem::current_path()) {
    std::string name = (std::filesystem::temp_directory_path() / "velto3-font-bench-XXXXXX").string();
    dir_ = mkdtemp(name.data());
    std::filesystem::create_directories(dir_ / "gamedata/language/en");
    std::filesystem::current_path(dir_);
  }
  ~FontFiles() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  FontFiles(const FontFiles&) = delete;
  FontFiles& operator=(const FontFiles&) = delete;

  void WriteTexts(const std::string& name) {
    std::vector<std::uint8_t> bin = font_test::CharacterMap();
    bin.push_back(0);
    const std::uint8_t off[2] = {kCharacterMapBytes & 0xFF, kCharacterMapBytes >> 8};
    Write("gamedata/language/en/" + name + ".bin", bin.data(), bin.size());
    Write("gamedata/language/en/" + name + ".off", off, sizeof off);
  }
  // The table's game path.
  std::string WriteTable(const std::vector<GlyphRect>& table) {
    Write("gamedata/language/bench.tab", table.data(), table.size() * sizeof(GlyphRect));
    return "gamedata\\language\\bench.tab";
  }

 private:
  void Write(const std::string& path, const void* bytes, std::size_t size) {
    std::ofstream(dir_ / path, std::ios::binary)
        .write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  }
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

// Glyph g is the size x size square at row g / 12, column g % 12.
std::vector<GlyphRect> SquareTable(int size) {
  std::vector<GlyphRect> table(font_test::kTableGlyphs);
  for (int g = 0; g < font_test::kTableGlyphs; ++g) {
    const auto s = static_cast<std::int16_t>(size);
    table[static_cast<std::size_t>(g)] = {static_cast<std::int16_t>(g % kGlyphsPerRow * s),
                                          static_cast<std::int16_t>(g / kGlyphsPerRow * s), s, s};
  }
  return table;
}

// About a third of the texels transparent, as in a font.
struct Texels {
  std::uint32_t seed = 11;
  std::uint32_t Next() {
    seed = seed * 1103515245u + 12345u;
    const std::uint32_t value = seed >> 16;
    return value % 3 == 0 ? 0 : value | 1;
  }
};

// Lines of the text spread over the screen, each whole on it.
template <typename Font>
void DrawLines(benchmark::State& state, Font& font, int size) {
  const std::int32_t line_width = font.StringWidth(kLine);
  const auto glyphs = static_cast<std::int64_t>(std::strlen(kLine));
  std::int32_t i = 0;
  for (auto _ : state) {
    const std::int32_t x = (i * 37) % (kWidth - line_width);
    const std::int32_t y = (i * 13) % (kHeight - size);
    font.DrawString(x, y, 1, kLine);
    ++i;
  }
  state.SetItemsProcessed(state.iterations() * glyphs);
}

void BM_BlittedTextFont(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  FontFiles files;
  files.WriteTexts("fetext");
  const std::string table = files.WriteTable(SquareTable(size));
  std::vector<std::uint16_t> picture(kFontPictureWidth * 256, 0);
  Texels texels;
  for (std::uint16_t& p : picture) p = static_cast<std::uint16_t>(texels.Next());
  const FontPictureView pictures[kPictureId + 1] = {
      {picture.data(), static_cast<std::uint32_t>(picture.size())}};
  std::vector<std::uint16_t> screen(kWidth * kHeight);
  SetBlitTarget(screen.data(), kWidth * 2, 0, 0, kWidth, kHeight);
  BlittedTextFont font("fetext");
  font.Pictures = pictures;
  font.AddPage(kPictureId, table.c_str(), false);
  DrawLines(state, font, size);
  benchmark::DoNotOptimize(screen.data());
  BlitTarget = {};
}
BENCHMARK(BM_BlittedTextFont)->Arg(10)->Arg(20);

// A 252 x 252 TIM of 8-bit texels at the corner of page 0, colour 0
// transparent.
void PlaceGlyphTim() {
  TimPlacementRecord& place = TextureStore.TimPlacement[kGlyphTim];
  place = TimPlacementRecord{0, 0, 252, 252, 0, 1, 0};
  Texels texels;
  std::uint8_t* page = TexturePage(0);
  for (int i = 0; i < kTexturePageBytes; ++i) page[i] = static_cast<std::uint8_t>(texels.Next());
  for (int c = 0; c < kPaletteColours; ++c)
    TextureStore.TimPalettes[kGlyphTim][c] = static_cast<std::uint16_t>(c * 257);
}

void BM_RenderedTextFont(benchmark::State& state) {
  constexpr int kSize = 21;
  OpenSoftwareDisplay();
  PlaceGlyphTim();
  FontFiles files;
  files.WriteTexts("gametext");
  const std::string table = files.WriteTable(SquareTable(kSize));
  RenderedTextFont font("gametext");
  font.AddPage(kGlyphTim, table.c_str(), false);
  Renderer.hwfpBufferLock();
  DrawLines(state, font, kSize);
  Renderer.hwfpBufferUnlock();
}
BENCHMARK(BM_RenderedTextFont);

}  // namespace
