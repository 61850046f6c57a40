#include "session/big_screen_banner.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/crt/crt.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "render/renderer_drivers.h"
#include "render/texture_store.h"
#include "scene/match_assets.h"
#include "scene/skeleton.h"
#include "session/match_milliseconds.h"

namespace {

struct HiddenSequence {
  std::int32_t length;
  std::uint8_t keys[kHiddenSequenceLimit];
};
constexpr HiddenSequence kHiddenSequenceKeys[kHiddenSequences] = {
    {3, {0x2C, 0x15, 0x2C}},
    {8, {0x11, 0x1F, 0x2E, 0x14, 0x1E, 0x10, 0x2D, 0x19}},
    {8, {0x25, 0x2C, 0x13, 0x30, 0x17, 0x2F, 0x24, 0x11}},
    {7, {0x19, 0x10, 0x2D, 0x15, 0x2E, 0x24, 0x1F}},
    {9, {0x1E, 0x25, 0x2C, 0x11, 0x19, 0x13, 0x2E, 0x10, 0x15}},
};

constexpr std::int16_t kHeadLowering = 256;

std::uint32_t ReadWord(const std::uint8_t* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

bool KeyDown(std::uint8_t key) { return (ExInput.ExKeyState[key] & 0x80) != 0; }

// The screen TIM's placement when it lies inside its page, else null.
const TimPlacementRecord* ScreenPlacement() {
  const std::int32_t tim = MatchAssets.BigScreenTim;
  if (tim < 0 || tim >= kTimLimit) return nullptr;
  const TimPlacementRecord& p = TextureStore.TimPlacement[tim];
  if (p.page >= kTexturePageCount || p.x + p.width > kTexturePageSide ||
      p.y + p.height > kTexturePageSide)
    return nullptr;
  return &p;
}

std::uint8_t* ScreenRow(const TimPlacementRecord& p, int row) {
  return TexturePage(p.page) + (p.y + row) * kTexturePageSide + p.x;
}

// Black and white for the font's texels 0 and 1.
void SetBannerColours(std::int32_t tim) {
  TextureStore.TimPalettes[tim][0] = 0;
  TextureStore.TimPalettes[tim][1] = 0xFFFF;
  ClutTable& clut = TextureStore.ClutTables[tim];
  clut.colours[0] = 0;
  clut.colours[1] = 0xFFFF;
  for (int c = 0; c < 3; ++c) {
    clut.channels[0][c] = 0;
    clut.channels[1][c] = 31;
  }
}

BigScreenGlyph GlyphOf(std::uint32_t code) {
  if (code < kBigScreenFirstCode || code >= kBigScreenFirstCode + kBigScreenGlyphLimit)
    return {0, 0, 0};
  return BigScreenData.glyphs[code - kBigScreenFirstCode];
}

// The font picture's column and first row for the banner's next column, or
// false for a blank one (an empty message). A glyph takes width + 1
// columns, its last one the blank after it.
bool NextSourceColumn(std::int32_t& x, std::int32_t& top) {
  BigScreenBannerBlock& b = BigScreenBanner;
  if (b.message_length == 0 || !b.message) return false;
  for (;;) {
    if (b.character >= b.message_length) b.character = 0;
    const std::uint32_t code = b.message[b.character] ^ kBigScreenKey[b.character % kBigScreenKeyLength];
    const BigScreenGlyph g = GlyphOf(code);
    // Widths are never negative, so each pass takes at least one column.
    if (b.column > g.width) {
      b.column -= g.width + 1;
      ++b.character;
      continue;
    }
    x = code == kBigScreenFirstCode ? 0 : g.u + b.column;
    top = g.v;
    return true;
  }
}

// The head part's y offset in both skeleton tables.
void LowerOrRestoreHeads() {
  BigScreenBannerBlock& b = BigScreenBanner;
  for (int t = 0; t < 2; ++t) {
    std::int16_t& head = Skeleton.SkeletonTable[t][kSkeletonHeadPart].y;
    if (b.head_lowered) {
      head = b.saved_head_y[t];
    } else {
      b.saved_head_y[t] = head;
      head = static_cast<std::int16_t>(head - kHeadLowering);
    }
  }
  b.head_lowered = !b.head_lowered;
}

// hardware.mad's picture, its first 22,528 texels; null when it cannot be
// opened or memory is short, and when it is shorter, which a line on the
// error stream names.
BigScreenBuffer<std::uint8_t> ReadFontPicture() {
  std::FILE* file = crt::fopen(kBigScreenFontFile, "rb");
  if (!file) return nullptr;
  BigScreenBuffer<std::uint8_t> font(static_cast<std::uint8_t*>(std::malloc(kBigScreenFontBytes)));
  const bool whole =
      font && std::fread(font.get(), 1, kBigScreenFontBytes, file) == kBigScreenFontBytes;
  std::fclose(file);
  if (font && !whole) ReportDamagedFileLeftOut(kBigScreenFontFile, "shorter than its 22,528 texels");
  if (!whole) font.reset();
  return font;
}

// Why a glyph record cannot have its table entry, or null: its code lies
// in 32..159, and its columns with the blank one after them and its top row
// lie inside the picture.
const char* GlyphRecordFault(const BigScreenGlyphRecord& r) {
  if (r.code < kBigScreenFirstCode || r.code - kBigScreenFirstCode >= kBigScreenGlyphLimit)
    return "a glyph's code lies outside 32..159";
  if (r.u >= kBigScreenFontWidth || r.width >= kBigScreenFontWidth - r.u ||
      r.v >= kBigScreenFontRows)
    return "a glyph lies outside the font picture";
  return nullptr;
}

BigScreenGlyphRecord GlyphRecord(const std::uint8_t* index, std::uint32_t n) {
  BigScreenGlyphRecord r;
  std::memcpy(&r, index + 4 + n * sizeof r, sizeof r);
  return r;
}

}  // namespace

const char* BigScreenGlyphIndexFault(const std::uint8_t* bytes, std::size_t size) {
  if (size < 4) return "no glyph count";
  const std::uint32_t count = ReadWord(bytes);
  if (count > kBigScreenGlyphLimit) return "more than 128 glyphs";
  if (size - 4 < std::size_t{count} * sizeof(BigScreenGlyphRecord)) return "glyph records past the file";
  for (std::uint32_t n = 0; n < count; ++n)
    if (const char* fault = GlyphRecordFault(GlyphRecord(bytes, n))) return fault;
  return nullptr;
}

const char* BigScreenMessagesFault(const std::uint8_t* bytes, std::size_t size) {
  if (size < 4) return "no section count";
  const std::uint32_t count = ReadWord(bytes);
  if ((size - 4) / sizeof(BigScreenSection) < count) return "sections past the file";
  const std::size_t first_message = 4 + std::size_t{count} * sizeof(BigScreenSection);
  for (std::uint32_t n = 0; n < count; ++n) {
    BigScreenSection s;
    std::memcpy(&s, bytes + 4 + n * sizeof s, sizeof s);
    if (s.offset > size || s.length > size - s.offset) return "a message outside the file";
    if (s.offset < first_message) return "a message inside the section table";
  }
  return nullptr;
}

int FillBigScreenGlyphs(const std::uint8_t* index, BigScreenGlyph* table) {
  const std::uint32_t count = ReadWord(index);
  int left_out = 0;
  for (std::uint32_t n = 0; n < count; ++n) {
    const BigScreenGlyphRecord r = GlyphRecord(index, n);
    if (GlyphRecordFault(r)) {
      ++left_out;
      continue;
    }
    table[r.code - kBigScreenFirstCode] = {static_cast<std::int32_t>(r.u),
                                           static_cast<std::int32_t>(r.v),
                                           static_cast<std::int32_t>(r.width)};
  }
  return left_out;
}

bool InstallBigScreenData(BigScreenBuffer<std::uint8_t> font, const std::uint8_t* index,
                          std::size_t index_size, BigScreenBuffer<std::uint8_t> messages,
                          std::uint32_t message_bytes) {
  if (!font || !messages || BigScreenGlyphIndexFault(index, index_size) ||
      BigScreenMessagesFault(messages.get(), message_bytes))
    return false;
  BigScreenBuffer<BigScreenGlyph> glyphs(
      static_cast<BigScreenGlyph*>(std::calloc(kBigScreenGlyphLimit, sizeof(BigScreenGlyph))));
  if (!glyphs) return false;
  FillBigScreenGlyphs(index, glyphs.get());
  glyphs[0].width = kBigScreenSpaceWidth;
  BigScreenData.font = std::move(font);
  BigScreenData.glyphs = std::move(glyphs);
  BigScreenData.messages = std::move(messages);
  BigScreenData.message_bytes = message_bytes;
  BigScreenData.loaded = true;
  return true;
}

void InitialiseBigScreen() {
  for (int k = 0; k < 8; ++k) {
    const double angle = k * 3.14159265358979323846 / 4;
    BigScreenBanner.BigScreenSinCos[k][0] = static_cast<float>(std::sin(angle));
    BigScreenBanner.BigScreenSinCos[k][1] = static_cast<float>(std::cos(angle));
  }
  LoadBigScreenData();
  RendererSelection.BannerActive = 0;
}

// Without the font or its index (or the memory for them) the screen simply
// has no banner, and a damaged one is left out the same way, a line on the
// error stream naming it; the messages are a data file like any other, so a
// missing or damaged one is fatal.
void LoadBigScreenData() {
  if (BigScreenData.loaded) return;
  BigScreenBuffer<std::uint8_t> font = ReadFontPicture();
  if (!font) return;
  std::uint32_t index_size = 0;
  BigScreenBuffer<std::uint8_t> index(static_cast<std::uint8_t*>(
      ReadFileToBuffer(kBigScreenGlyphFile, nullptr, &index_size, 0)));
  if (!index) return;
  if (const char* fault = BigScreenGlyphIndexFault(index.get(), index_size)) {
    ReportDamagedFileLeftOut(kBigScreenGlyphFile, fault);
    return;
  }
  BigScreenBuffer<std::uint8_t> messages(
      static_cast<std::uint8_t*>(LoadWholeFile(kBigScreenMessageFile, DISK_ALWAYS)));
  const std::uint32_t message_bytes = ExDataFiles.LoadedFileSize;
  if (const char* fault = BigScreenMessagesFault(messages.get(), message_bytes))
    ExFatalError("Damaged banner messages",
                 (std::string(kBigScreenMessageFile) + ": " + fault).c_str());
  InstallBigScreenData(std::move(font), index.get(), index_size, std::move(messages),
                       message_bytes);
}

void FreeBigScreenData() {
  if (!BigScreenData.loaded) return;
  BigScreenData = {};
  // The message pointed into the freed file.
  BigScreenBanner.message = nullptr;
  BigScreenBanner.message_length = 0;
}

void ShowBigScreenSection(std::int32_t n) {
  if (!BigScreenData.loaded || n < 0) return;
  const std::uint8_t* file = BigScreenData.messages.get();
  if (static_cast<std::uint32_t>(n) >= ReadWord(file)) return;
  BigScreenSection s;
  std::memcpy(&s, file + 4 + n * sizeof s, sizeof s);
  BigScreenBanner.message = file + s.offset;
  BigScreenBanner.message_length = s.length;
  RendererSelection.BannerActive = 1;
  BigScreenBanner.restart = 1;
  ClearBigScreenTexture();
}

void ClearBigScreenTexture() {
  const TimPlacementRecord* p = ScreenPlacement();
  if (!p) return;
  for (int row = 0; row < p->height; ++row) std::memset(ScreenRow(*p, row), 0, p->width);
}

void ScrollBigScreenBanner() {
  if (!BigScreenData.loaded) return;
  const TimPlacementRecord* p = ScreenPlacement();
  if (!p || p->width <= kBannerColumn) return;
  SetBannerColours(MatchAssets.BigScreenTim);
  for (int row = 0; row < p->height; ++row) {
    std::uint8_t* texels = ScreenRow(*p, row);
    std::memmove(texels, texels + 1, p->width - 1u);
  }
  BigScreenBannerBlock& b = BigScreenBanner;
  if (b.restart) {
    b.restart = 0;
    b.character = 0;
    b.column = 0;
  }
  std::int32_t x = 0, top = 0;
  const bool shown = NextSourceColumn(x, top);
  const std::uint8_t* font = BigScreenData.font.get();
  for (int k = 0; k < p->height / 2; ++k) {
    const bool inside = shown && top + k < kBigScreenFontRows;
    ScreenRow(*p, 2 * k)[kBannerColumn] = inside ? font[(top + k) * kBigScreenFontWidth + x] : 0;
    ScreenRow(*p, 2 * k + 1)[kBannerColumn] = 0;
  }
  ++b.column;
}

void RunBigScreenAction(std::int32_t n) {
  switch (n) {
    case 1:
      ShowBigScreenSection(0);
      break;
    case 2:
      ShowBigScreenSection(1);
      break;
    case 4:
      ShowBigScreenSection(2);
      break;
    case 3:
      LowerOrRestoreHeads();
      break;
    default:
      RendererSelection.BannerActive = 0;
      break;
  }
}

// Scroll Lock arms the watcher for good. A sequence starts with its first
// key (a later sequence wins when several are down), advances one key a
// tick while the next key is down, and is dropped 3 s after it started.
void WatchHiddenKeySequences() {
  BigScreenBannerBlock& b = BigScreenBanner;
  if (!b.armed) {
    if (!KeyDown(kScrollLockKey)) return;
    b.armed = true;
  }
  const std::uint32_t now = MatchTime.MatchMilliseconds;
  if (b.sequence < 0) {
    for (int i = 0; i < kHiddenSequences; ++i) {
      if (!KeyDown(kHiddenSequenceKeys[i].keys[0])) continue;
      b.sequence = i;
      b.position = 1;
      b.deadline = now + kHiddenSequenceMilliseconds;
    }
    return;
  }
  const HiddenSequence& s = kHiddenSequenceKeys[b.sequence];
  if (KeyDown(s.keys[b.position]) && ++b.position == s.length) {
    const std::int32_t done = b.sequence;
    b.sequence = -1;
    b.deadline = now + kHiddenSequenceMilliseconds;
    RunBigScreenAction(done);
  }
  // The clock wraps; the deadline is passed when now is after it.
  if (b.sequence >= 0 && static_cast<std::int32_t>(now - b.deadline) > 0) b.sequence = -1;
}
