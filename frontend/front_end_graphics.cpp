#include "frontend/front_end_graphics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/front_end_drawing.h"
#include "frontend/front_end_loop.h"
#include "frontend/front_end_state.h"
#include "host/crt/crt.h"
#include "platform/data_files.h"
#include "platform/surfaces.h"

namespace {

constexpr std::int32_t kFrontEndFontExtraAdvance = 1;
constexpr std::int32_t kFirstScreenTitle = 177;
// Screen 38 shares screen 28's title.
constexpr std::int32_t kSharedTitleScreen = 38;
constexpr std::int32_t kSharedTitle = 205;
constexpr std::int32_t kTitleX = 320, kTitleY = 53;
constexpr std::int32_t kCentred = 1;

std::string FontPictureFile(int page) {
  return std::string("newuni\\graphics\\") + kFontPageNames[page] + ".tim";
}

std::string GlyphTableFile(int page) {
  return std::string("gamedata\\language\\") + kFontPageNames[page] + ".tab";
}

std::uint32_t ReadU32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void LoadFontPictures() {
  const bool to_565 = FrontEndState.FrontEndPixel565 == 1;
  for (int p = 0; p < kFontPictureCount; ++p) {
    std::vector<std::uint16_t>& pixels = FrontEndFonts.FontPicturePixels[p];
    pixels = LoadFontPicture(FontPictureFile(p).c_str(), to_565);
    FrontEndFonts.FontPictures[p] = {pixels.data(), static_cast<std::uint32_t>(pixels.size())};
  }
}

// Page p blits from picture p; the pages keep the 640x480 layout.
void AddFontPages(TextFont& font) {
  for (int p = 0; p < kFontPictureCount; ++p) font.AddPage(p, GlyphTableFile(p).c_str(), false);
  font.SelectPage(kFontPageSelectedAtStart);
  for (std::int32_t p : kTenPixelPages) font.ExtraAdvances[p] = kFrontEndFontExtraAdvance;
}

// Shown whole until the sprite banks are in; a missing picture is skipped.
void ShowLoadingPicture() {
  FrontEndGraphicsBlock& g = FrontEndGraphics;
  g.LoadingPicturePixels = LoadFrontEndPicture(kLoadingPictureFile);
  g.LoadingPicture = g.LoadingPicturePixels.empty() ? nullptr : g.LoadingPicturePixels.data();
  // Without a back buffer to show it in, there is nothing to present.
  if (!g.LoadingPicture || !LockFrontEndBackBuffer()) return;
  CopyFrontEndBuffer(g.LoadingPicture);
  ExUnlockBackBuffer();
  PumpFrontEndMessages();
}

void LoadSpriteBanks() {
  FrontEndGraphics.SpriteTable.assign(kSpriteTableCount, SpriteRecord{});
  SpriteRecord* next = FrontEndGraphics.SpriteTable.data();
  for (const SpriteBankEntry& entry : kSpriteBanks) {
    LoadSpriteBank(entry.file, entry.count, next);
    FrontEndGraphics.*entry.bank = SpriteBank{next, entry.count};
    next += entry.count;
  }
}

}  // namespace

void LoadFrontEndGraphics() {
  FrontEndFonts.FrontEndFont = std::make_unique<BlittedTextFont>("fetext");
  LoadFontPictures();
  AddFontPages(*FrontEndFonts.FrontEndFont);
  ShowLoadingPicture();
  InitialiseBlockCache();
  LoadSpriteBanks();
}

std::vector<std::uint16_t> LoadFontPicture(const char* name, bool to_565) {
  void* data = LoadWholeFile(name, DISK_ALWAYS);
  const std::uint32_t size = ExDataFiles.LoadedFileSize;
  const std::uint32_t count = size > kFontPicturePixelStart ? (size - kFontPicturePixelStart) / 2 : 0;
  std::vector<std::uint16_t> pixels(count);
  if (count > 0)
    std::memcpy(pixels.data(), static_cast<const std::uint8_t*>(data) + kFontPicturePixelStart,
                count * sizeof(std::uint16_t));
  std::free(data);
  if (to_565)
    for (std::uint16_t& pixel : pixels) pixel = Pixel555To565(pixel);
  return pixels;
}

std::vector<std::uint16_t> LoadFrontEndPicture(const char* name) {
  std::uint32_t size = 0;
  void* data = ReadFileToBuffer(name, nullptr, &size, 0);
  std::vector<std::uint16_t> pixels;
  if (data && size >= kPicturePixelStart + kPictureBytes) {
    pixels.resize(kPictureBytes / sizeof(std::uint16_t));
    std::memcpy(pixels.data(), static_cast<const std::uint8_t*>(data) + kPicturePixelStart,
                kPictureBytes);
    if (FrontEndState.FrontEndPixel565 == 1)
      for (std::uint16_t& pixel : pixels) pixel = Pixel555To565(pixel);
  }
  std::free(data);
  return pixels;
}

std::string SpriteBankFile(const char* name, bool pixel_565) {
  std::string file = name;
  file.resize(file.size() >= 3 ? file.size() - 3 : 0);
  return file + (pixel_565 ? "565" : "555");
}

void LoadSpriteBank(const char* name, std::int32_t count, SpriteRecord* first) {
  const std::string file = SpriteBankFile(name, FrontEndState.FrontEndPixel565 == 1);
  for (std::int32_t i = 0; i < count; ++i) first[i] = SpriteRecord{};
  std::FILE* in = crt::fopen(file.c_str(), "rb");
  if (!in) return;
  // Only the records the file holds whole are built; the rest stay empty.
  std::vector<std::uint8_t> records(static_cast<std::size_t>(count) * kSpriteBankRecordBytes);
  const std::size_t whole = std::fread(records.data(), kSpriteBankRecordBytes,
                                       static_cast<std::size_t>(count), in);
  std::fclose(in);
  for (std::size_t i = 0; i < whole; ++i) {
    const std::uint8_t* record = records.data() + i * kSpriteBankRecordBytes;
    SpriteRecord& sprite = first[i];
    sprite.width = static_cast<std::int32_t>(ReadU32(record));
    sprite.height = static_cast<std::int32_t>(ReadU32(record + 4));
    sprite.file_offset = ReadU32(record + 8);
    sprite.file_name = file;
  }
}

void DrawScreenTitle() {
  const std::int32_t screen = FrontEndState.CurrentScreen;
  const std::int32_t title = screen == kSharedTitleScreen ? kSharedTitle : kFirstScreenTitle + screen;
  DrawTextIdAligned(kTitleX, kTitleY, 1.0f, title, kCentred, 0);
}
