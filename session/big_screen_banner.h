// The stadium screen's text banner: a message pushed in from the right one
// texel column at a time in a one-bit font, every other row dark like a
// scanline display, into the stadium's screen TIM; the hidden in-match key
// sequences (timed by the match clock) that start it, one of which lowers
// the figures' heads; and the files it reads (the font picture, its glyph
// index and the scrambled messages), whose layout the data builder writes
// by the same constants.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// The files.
inline constexpr char kBigScreenFontFile[] = "gamedata\\stadia\\hardware.mad";
inline constexpr char kBigScreenGlyphFile[] = "gamedata\\stadia\\hardware.off";
inline constexpr char kBigScreenMessageFile[] = "gamedata\\stadia\\going.mad";

// hardware.mad: 8-bit texels, 256 a row, copied into the screen as they are.
inline constexpr int kBigScreenFontWidth = 256;
inline constexpr int kBigScreenFontRows = 88;
inline constexpr int kBigScreenFontBytes = kBigScreenFontWidth * kBigScreenFontRows;

// hardware.off: a 32-bit count, then the records, one for each of codes
// 32..159 that has a glyph.
inline constexpr int kBigScreenGlyphLimit = 128;
inline constexpr std::uint32_t kBigScreenFirstCode = 32;
inline constexpr std::int32_t kBigScreenSpaceWidth = 10;
struct BigScreenGlyphRecord {
  std::uint32_t code;
  std::uint32_t unused0;
  std::uint32_t u, v;  // the glyph's top-left texel in the font picture
  std::uint32_t width;  // columns; the one after them is blank
  std::uint32_t unused1, unused2;
};
static_assert(sizeof(BigScreenGlyphRecord) == 28);

// going.mad: a 32-bit section count, the sections, then the message bytes,
// each combined by exclusive or with the key byte at (index within its
// message mod 12).
struct BigScreenSection {
  std::uint32_t offset;  // from the start of the file
  std::uint32_t length;
};
static_assert(sizeof(BigScreenSection) == 8);
inline constexpr int kBigScreenKeyLength = 12;
inline constexpr std::uint8_t kBigScreenKey[kBigScreenKeyLength] = {
    0x5A, 0x17, 0xC3, 0x88, 0x3E, 0x91, 0x2B, 0x6D, 0xF4, 0x05, 0xB7, 0x49};

// The screen texture: the banner writes its column 62, so a TIM narrower
// than 63 texels is left alone.
inline constexpr int kBannerColumn = 62;
inline constexpr int kHiddenSequences = 5;
inline constexpr int kHiddenSequenceLimit = 10;
inline constexpr std::uint8_t kScrollLockKey = 0x46;
inline constexpr std::uint32_t kHiddenSequenceMilliseconds = 3000;

struct FreeBigScreenBytes {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using BigScreenBuffer = std::unique_ptr<T[], FreeBigScreenBytes>;

struct BigScreenGlyph {
  std::int32_t u, v, width;
};

struct BigScreenDataBlock {
  bool loaded = false;
  BigScreenBuffer<std::uint8_t> font;       // kBigScreenFontBytes
  BigScreenBuffer<BigScreenGlyph> glyphs;   // kBigScreenGlyphLimit, by code - 32
  BigScreenBuffer<std::uint8_t> messages;   // going.mad whole
  std::uint32_t message_bytes = 0;
};
inline BigScreenDataBlock BigScreenData;

// Whether the banner scrolls is RendererSelection.BannerActive: choosing a
// renderer clears it.
struct BigScreenBannerBlock {
  // The message scrolling in (scrambled bytes), and where it is.
  const std::uint8_t* message = nullptr;
  std::uint32_t message_length = 0;
  std::int32_t restart = 0;
  std::uint32_t character = 0;
  std::int32_t column = 0;
  // Sine and cosine of 0, 45, ..., 315 degrees; the glows and the round
  // shadow take their octagons from it.
  float BigScreenSinCos[8][2] = {};
  // The head offsets action 3 lowered, while they are lowered.
  bool head_lowered = false;
  std::int16_t saved_head_y[2] = {};
  // The key watcher.
  bool armed = false;
  std::int32_t sequence = -1;  // none
  std::int32_t position = 0;
  std::uint32_t deadline = 0;
};
inline BigScreenBannerBlock BigScreenBanner;

// The files' checks, on their bytes. Each gives null when the file is
// taken, else what is wrong with it: an index whose records do not all lie
// in the file, with a code in 32..159 and their columns (and the blank one
// after them) and top row inside the picture; messages whose sections all
// lie in the file past the section table.
const char* BigScreenGlyphIndexFault(const std::uint8_t* bytes, std::size_t size);
const char* BigScreenMessagesFault(const std::uint8_t* bytes, std::size_t size);
// Fills the zeroed table from an index the check took; records whose code
// lies outside 32..159 or whose columns or top row lie outside the picture
// get no entry. Gives the number of records left out.
int FillBigScreenGlyphs(const std::uint8_t* index, BigScreenGlyph* table);
// Takes the three files as the banner's data when the index and the
// messages pass their checks; false (nothing kept) otherwise.
bool InstallBigScreenData(BigScreenBuffer<std::uint8_t> font, const std::uint8_t* index,
                          std::size_t index_size, BigScreenBuffer<std::uint8_t> messages,
                          std::uint32_t message_bytes);

void InitialiseBigScreen();
void LoadBigScreenData();
void FreeBigScreenData();
void ShowBigScreenSection(std::int32_t n);
void ClearBigScreenTexture();
void ScrollBigScreenBanner();
void RunBigScreenAction(std::int32_t n);
void WatchHiddenKeySequences();
