// Fonts and language texts: a font object owns one language's text file (its
// texts by text id and a character map for plain strings) and up to 20 font
// pages, each a picture or texture with a table of glyph rectangles. The
// match draws its texts through the renderer's textured rectangles, the
// front end blits them from its font pictures; a row of helpers draws the
// front end's texts in a given page of the font it hands them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr int kFontPageLimit = 20;
inline constexpr int kFontBufferBytes = 768;
// Truncated copies are built this far into the buffer; mapped strings at its
// start, so a string is cut at 255 characters.
inline constexpr int kTruncatedCopyOffset = 256;
inline constexpr int kFontStringLimit = 255;
// The character map: the glyph of each code 32..191, at the start of the
// text file.
inline constexpr int kCharacterMapBytes = 160;
// The front end's baseline: its helpers draw 12 pixels above the y given.
inline constexpr int kFrontEndBaseline = 12;

// One glyph of a glyph table file (8 bytes, little-endian): the top-left
// texel in the page picture and the size in pixels.
struct GlyphRect {
  std::int16_t u, v, width, height;
};
static_assert(sizeof(GlyphRect) == 8);

// The glyph a character code draws through a text file's character map (its
// kCharacterMapBytes entries for the codes 32..191); 0 for a code that draws
// nothing. MapString maps every character so, and the data builder encodes
// the language texts with it.
std::uint8_t MapCharacterCode(const std::uint8_t* character_map, std::uint8_t c);

// Which file of a language text pair breaks the loading rules, and why
// (into `why` when given): the .bin is shorter than its character map or
// does not end with its last text's 0; the .off holds no offset, or one
// that lies outside the texts. The
// font's constructor ends the program on the first fault found.
enum class TextFileFault { kNone, kBin, kOff };
TextFileFault FindTextFileFault(const std::uint8_t* bin, std::size_t bin_size,
                                const std::uint16_t* offsets, std::size_t offset_count,
                                const char** why = nullptr);

class TextFont {
 public:
  // Loads gamedata\language\<en|fr|ge|it>\<name>.bin and .off by the game's
  // language; a file that cannot be read, or a pair that breaks the rules of
  // FindTextFileFault, ends the program with a report naming the file.
  explicit TextFont(const char* name);
  virtual ~TextFont() = default;
  TextFont(const TextFont&) = delete;
  TextFont& operator=(const TextFont&) = delete;

  // Draws one glyph: the screen rectangle (x0, y0)-(x1, y1) from the page's
  // texels (u0, v0)-(u1, v1). The base draws nothing.
  virtual void DrawGlyph(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                         std::int32_t y1, std::int32_t u0, std::int32_t v0, std::int32_t u1,
                         std::int32_t v1, std::int32_t page_id, std::uint32_t colour);

  // The new page's number, or -1 when all 20 are taken. With `scale` set a
  // copy of the table scaled from the 640x480 layout to the screen is kept.
  // A table that lacks a glyph the .bin names (a cut one) is fatal, naming
  // both files; a glyph outside its page's picture is made empty.
  std::int32_t AddPage(std::int32_t page_id, const char* table_file, bool scale);
  bool SelectPage(std::int32_t n);
  // The buffer holding one glyph number per character, ended by 0.
  const std::uint8_t* MapString(const char* text);
  std::int32_t GlyphAdvance(std::uint8_t glyph);
  void DrawGlyphs(std::int32_t x, std::int32_t y, std::int32_t z, const std::uint8_t* glyphs);
  void DrawTextId(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t id);
  void DrawString(std::int32_t x, std::int32_t y, std::int32_t z, const char* text);
  std::int32_t TextIdWidth(std::int32_t id);
  std::int32_t StringWidth(const char* text);
  std::int32_t Height();
  // `text` itself when it fits in `width`; else a copy in the buffer with
  // characters taken off its end until it fits or is empty.
  const char* TruncateToWidth(const char* text, std::int32_t width);

  std::uint32_t Colour = 0xFFFFFF;  // 0xRRGGBB, handed to every glyph
  std::uint8_t Buffer[kFontBufferBytes] = {};
  std::int32_t PageCount = 0;
  std::int32_t CurrentPage = 0;
  std::int32_t PageIds[kFontPageLimit] = {};  // texture or front-end picture
  std::uint8_t ScaleFlags[kFontPageLimit] = {};
  std::vector<GlyphRect> GlyphTables[kFontPageLimit];
  std::vector<GlyphRect> ScaledTables[kFontPageLimit];
  std::vector<std::uint8_t> TextData;     // the .bin file
  std::vector<std::uint16_t> TextOffsets;  // the .off file
  std::int32_t ExtraAdvances[kFontPageLimit] = {};
  // 1: only a space widens, by half an 'E'; 0: every glyph does.
  std::uint8_t SpaceRule = 1;
  std::int32_t LastGlyphCount = 0;  // of the page added last
  std::string TableNames[kFontPageLimit];  // for the report on a bad glyph
  std::string TextFileName;                // the .bin, for the same
  std::int32_t HighestGlyph = 0;           // the highest glyph number the .bin holds

 protected:
  // Whether the glyph's source rectangle (and what is read for its screen
  // size) lies inside the page's picture; one that does not is made empty
  // when its page is added. The base knows no picture.
  virtual bool GlyphFits(std::int32_t page_id, const GlyphRect& source,
                         const GlyphRect& screen) const;

 private:
  // Glyph `glyph` of the current page's main or screen-size table; a glyph
  // beyond the table ends the program with its report.
  const GlyphRect& SourceGlyph(std::uint8_t glyph) const;
  const GlyphRect& ScreenGlyph(std::uint8_t glyph) const;
  const std::uint8_t* Text(std::int32_t id) const;
  std::int32_t GlyphsWidth(const std::uint8_t* glyphs);
};

// The in-match kind: glyphs through the renderer's hwfpDrawRectTex, the page
// id the TIM number.
class RenderedTextFont : public TextFont {
 public:
  explicit RenderedTextFont(const char* name) : TextFont(name) {}
  void DrawGlyph(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                 std::int32_t u0, std::int32_t v0, std::int32_t u1, std::int32_t v1,
                 std::int32_t page_id, std::uint32_t colour) override;

 protected:
  bool GlyphFits(std::int32_t page_id, const GlyphRect& source,
                 const GlyphRect& screen) const override;
};

// A front-end font picture: 16-bit pixels, 256 a row.
inline constexpr int kFontPictureWidth = 256;
struct FontPictureView {
  const std::uint16_t* pixels = nullptr;
  std::uint32_t pixel_count = 0;
};

// The front end's kind: glyphs blitted at their screen size from the font
// picture of the page id; the colour lives in the picture.
class BlittedTextFont : public TextFont {
 public:
  explicit BlittedTextFont(const char* name) : TextFont(name) {}
  // The pictures the pages blit from, by page id, which the font's owner
  // keeps (and may reload) for the font's life; it gives them before it
  // adds the pages, which are checked against them. A page id past them,
  // or a picture not loaded, draws nothing and is not checked.
  std::span<const FontPictureView> Pictures;
  void DrawGlyph(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                 std::int32_t u0, std::int32_t v0, std::int32_t u1, std::int32_t v1,
                 std::int32_t page_id, std::uint32_t colour) override;

 protected:
  bool GlyphFits(std::int32_t page_id, const GlyphRect& source,
                 const GlyphRect& screen) const override;
};

// The front-end helpers, each on the font it is given (the front end's);
// each first selects page p when it is not current, and leaves it
// selected. Without a font they draw nothing and measure 0.
void DrawTextIdAt(TextFont* font, std::int32_t id, std::int32_t x, std::int32_t y,
                  std::int32_t p);
void DrawStringAt(TextFont* font, const char* text, std::int32_t x, std::int32_t y,
                  std::int32_t p);
// Centred in the box from x of `width` pixels.
void DrawTextIdCentred(TextFont* font, std::int32_t id, std::int32_t x, std::int32_t y,
                       std::int32_t width, std::int32_t p);
void DrawStringCentred(TextFont* font, const char* text, std::int32_t x, std::int32_t y,
                       std::int32_t width, std::int32_t p);
// align 0 from x, 1 centred on x, 2 ending at x, any other value from x; no
// baseline shift.
void DrawTextIdAligned(TextFont* font, std::int32_t x, std::int32_t y, float z, std::int32_t id,
                       std::int32_t align, std::int32_t p);
void DrawStringAligned(TextFont* font, std::int32_t x, std::int32_t y, float z, const char* text,
                       std::int32_t align, std::int32_t p);
// Whole when it fits in `max_width`; else its first characters up to the
// first that brings the width within 10 pixels of the maximum. A maximum of
// 10 or less draws nothing.
void DrawStringClipped(TextFont* font, const char* text, std::int32_t x, std::int32_t y,
                       std::int32_t p, std::int32_t max_width);
std::int32_t GetTextIdWidth(TextFont* font, std::int32_t id, std::int32_t p);
std::int32_t GetStringWidth(TextFont* font, const char* text, std::int32_t p);
