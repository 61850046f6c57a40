/*
 * Builds the front end's font, loading picture and sprite table at start, and draws screen titles
 * with the result. LoadFrontEndGraphics runs the steps in order and leaves their products in the
 * globals FrontEndFonts and FrontEndGraphics, which own the pixels and records that the views and
 * banks point into. File bytes go through a fault check before they are used: a bad font picture
 * ends the program, while a bad loading picture or sprite bank is reported and left out.
 * FrontEndPixel565 must be set beforehand, since it decides both the pixel conversion and which
 * bank files are opened.
 */
#include "frontend/front_end_graphics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/front_end_drawing.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_loop.h"
#include "frontend/front_end_state.h"
#include "host/crt/crt.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "platform/surfaces.h"
#include "records/tim_files.h"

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

// Reads a little-endian word byte by byte, so the address needs no alignment. The casts come
// before the shifts because a top byte of 0x80 or more shifted by 24 would not fit an int.
std::uint32_t ReadU32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// A font picture's TIM flags: 16-bit pixels, no colour table.
constexpr std::uint32_t kFontPictureTimFlags = 2;
// The TGA image type of uncompressed true-colour pixels.
constexpr std::uint8_t kTgaTrueColour = 2;

// Why a sprite bank cannot be used, or nothing: `whole` of its `count`
// records were read, and every sprite's pixels must lie in the file.
std::string SpriteBankFault(const std::uint8_t* records, std::size_t whole, std::int32_t count,
                            std::uint64_t file_size) {
  // A record that was not fully read must not be examined, so a short count is settled before the
  // loop.
  if (whole < static_cast<std::size_t>(count))
    return std::to_string(whole) + " of its " + std::to_string(count) + " sprite records";
  for (std::size_t i = 0; i < whole; ++i) {
    const std::uint8_t* record = records + i * kSpriteBankRecordBytes;
    // Two bytes a pixel: a 3 by 5 sprite at offset 624 takes 30 bytes, so the file must be at
    // least 654 bytes long.
    const std::uint64_t pixels = std::uint64_t{ReadU32(record)} * ReadU32(record + 4) * 2;
    if (ReadU32(record + 8) + pixels > file_size)
      return "sprite " + std::to_string(i) + "'s pixels lie past the end of the file";
  }
  return {};
}

void LoadFontPictures() {
  const bool to_565 = FrontEndState.FrontEndPixel565 == 1;
  for (int p = 0; p < kFontPictureCount; ++p) {
    std::vector<std::uint16_t>& pixels = FrontEndFonts.FontPicturePixels[p];
    pixels = LoadFontPicture(FontPictureFile(p).c_str(), to_565);
    // The view borrows the vector's storage, so it is taken after the assignment and goes stale if
    // the vector is resized or replaced.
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
  // LoadingPicture is null rather than a pointer to no pixels, so a null test is enough to tell
  // whether there is a picture.
  g.LoadingPicture = g.LoadingPicturePixels.empty() ? nullptr : g.LoadingPicturePixels.data();
  // Without a back buffer to show it in, there is nothing to present.
  if (!g.LoadingPicture || !LockFrontEndBackBuffer()) return;
  CopyFrontEndBuffer(g.LoadingPicture);
  ExUnlockBackBuffer();
  PumpFrontEndMessages();
}

void LoadSpriteBanks() {
  // The table gets its full size up front because the banks keep pointers into it; growing it
  // later could move the records. With the first counts of 12 and 38, the banks start at records
  // 0, 12 and 50.
  FrontEndGraphics.SpriteTable.assign(kSpriteTableCount, SpriteRecord{});
  SpriteRecord* next = FrontEndGraphics.SpriteTable.data();
  for (const SpriteBankEntry& entry : kSpriteBanks) {
    LoadSpriteBank(entry.file, entry.count, next);
    // The bank is set even when its file was left out, so it still has its full count of records,
    // with zero sizes.
    FrontEndGraphics.*entry.bank = SpriteBank{next, entry.count};
    next += entry.count;
  }
}

}  // namespace

void LoadFrontEndGraphics() {
  FrontEndFonts.FrontEndFont = std::make_unique<BlittedTextFont>("fetext");
  // Pictures refers to the array itself, so the array can be filled afterwards, but before the
  // pages are added, as their glyphs are checked against the pictures.
  FrontEndFonts.FrontEndFont->Pictures = FrontEndFonts.FontPictures;
  LoadFontPictures();
  AddFontPages(*FrontEndFonts.FrontEndFont);
  ShowLoadingPicture();
  InitialiseBlockCache();
  LoadSpriteBanks();
}

std::string FontPictureFault(const std::uint8_t* bytes, std::size_t size) {
  if (size < kFontPicturePixelStart) return "shorter than its headers";
  // The image header follows the 4-byte identifier and 4-byte flags. It is copied out because the
  // bytes may not be aligned for the struct.
  TimImageHeader image{};
  std::memcpy(&image, bytes + 8, sizeof image);
  if (ReadU32(bytes) != kTimIdentifier || ReadU32(bytes + 4) != kFontPictureTimFlags)
    return "not a TIM of 16-bit pixels without colours";
  if (image.width_units != kFontPictureWidth) return "not 256 pixels a row";
  if (image.height == 0) return "no rows";
  // With 256 rows this is 2 * 256 * 256 = 131072 bytes, so the file must be exactly 131092 bytes
  // long; extra bytes at the end are refused too.
  const std::size_t pixel_bytes = 2 * std::size_t{image.width_units} * image.height;
  if (image.image_bytes != sizeof image + pixel_bytes) return "its two headers disagree";
  if (size != kFontPicturePixelStart + pixel_bytes)
    return std::to_string(size) + " bytes where its header says " +
           std::to_string(kFontPicturePixelStart + pixel_bytes);
  return {};
}

std::vector<std::uint16_t> LoadFontPicture(const char* name, bool to_565) {
  void* data = LoadWholeFile(name, DISK_ALWAYS);
  // The size is a global set by the load, so it is read before another file can be loaded.
  const std::uint32_t size = ExDataFiles.LoadedFileSize;
  const std::string fault = FontPictureFault(static_cast<const std::uint8_t*>(data), size);
  // ExFatalError ends the program, so the code below sees only a file that passed the check and
  // the subtraction of the header size cannot wrap.
  if (!fault.empty()) {
    std::free(data);
    ExFatalError("Damaged font picture", (std::string(name) + ": " + fault).c_str());
  }
  const std::uint32_t count = (size - kFontPicturePixelStart) / 2;
  std::vector<std::uint16_t> pixels(count);
  std::memcpy(pixels.data(), static_cast<const std::uint8_t*>(data) + kFontPicturePixelStart,
              count * sizeof(std::uint16_t));
  std::free(data);
  if (to_565)
    for (std::uint16_t& pixel : pixels) pixel = Pixel555To565(pixel);
  return pixels;
}

const char* FrontEndPictureFault(const std::uint8_t* bytes, std::uint32_t size) {
  if (size < kPicturePixelStart) return "shorter than its header";
  // No image id and no colour map, so the pixels start at byte 18.
  if (bytes[0] != 0 || bytes[1] != 0 || bytes[2] != kTgaTrueColour)
    return "not an uncompressed TGA without a colour map";
  // The sizes are little-endian: 640 is stored as 128 and 2, as 128 + 2 * 256 = 640.
  const std::uint32_t width = bytes[12] | bytes[13] << 8;
  const std::uint32_t height = bytes[14] | bytes[15] << 8;
  if (width != 640 || height != 480 || bytes[16] != 16) return "not 640x480 at 16 bits a pixel";
  // At least 18 + 614400 = 614418 bytes are needed. Bytes after the pixels are accepted, unlike in
  // a font picture.
  if (size < kPicturePixelStart + kPictureBytes) return "cut short";
  return nullptr;
}

std::vector<std::uint16_t> LoadFrontEndPicture(const char* name) {
  std::uint32_t size = 0;
  void* data = ReadFileToBuffer(name, nullptr, &size, 0);
  std::vector<std::uint16_t> pixels;
  if (!data) return pixels;
  // An empty vector stands for both a missing and a damaged file; only the damaged one is
  // reported. The buffer is freed on either branch below.
  if (const char* fault = FrontEndPictureFault(static_cast<const std::uint8_t*>(data), size)) {
    ReportDamagedFileLeftOut(name, fault);
  } else {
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
  // A name shorter than three characters is emptied, leaving just the layout as the file name.
  file.resize(file.size() >= 3 ? file.size() - 3 : 0);
  return file + (pixel_565 ? "565" : "555");
}

void LoadSpriteBank(const char* name, std::int32_t count, SpriteRecord* first) {
  const std::string file = SpriteBankFile(name, FrontEndState.FrontEndPixel565 == 1);
  // Clearing comes first so that each early return below leaves the records empty. `first` must
  // have room for `count` of them.
  for (std::int32_t i = 0; i < count; ++i) first[i] = SpriteRecord{};
  std::FILE* in = crt::fopen(file.c_str(), "rb");
  if (!in) return;
  std::vector<std::uint8_t> records(static_cast<std::size_t>(count) * kSpriteBankRecordBytes);
  const std::size_t whole = std::fread(records.data(), kSpriteBankRecordBytes,
                                       static_cast<std::size_t>(count), in);
  const long file_size = std::fseek(in, 0, SEEK_END) == 0 ? std::ftell(in) : -1;
  std::fclose(in);
  // A bank that is not whole is left out as a missing one is: every sprite
  // of it draws nothing, none draws from the wrong place.
  const std::string fault =
      file_size < 0 ? std::string("its length cannot be read")
                    : SpriteBankFault(records.data(), whole, count,
                                      static_cast<std::uint64_t>(file_size));
  if (!fault.empty()) {
    ReportDamagedFileLeftOut(file.c_str(), fault.c_str());
    return;
  }
  // `whole` equals `count` here, as a smaller number was a fault. The pixels are not read: a
  // record keeps the file name and offset for fetching them on drawing.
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
  // Screen 13 gets text 190, and screen 38 gets 205 (177 + 28) instead of 215.
  const std::int32_t title = screen == kSharedTitleScreen ? kSharedTitle : kFirstScreenTitle + screen;
  DrawTextIdAligned(CurrentFrontEndFont(), kTitleX, kTitleY, 1.0f, title, kCentred, 0);
}
