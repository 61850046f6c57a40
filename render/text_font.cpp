/*
 * Draws and measures text as runs of glyph numbers ended by a 0. A run comes either from the
 * language's .bin file, where texts are stored as glyph numbers and found by id through the .off
 * offsets, or from a character string that MapString translates into the shared Buffer. The
 * constructor must load these files before AddPage, which checks each glyph table against the
 * highest glyph they name. Measuring and drawing then use the current page's tables, and the
 * derived fonts put each glyph on the screen. The free functions at the end select a page, place
 * the text and call the same methods.
 */
#include "render/text_font.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/data_files.h"
#include "platform/errors.h"
#include "render/blitters.h"
#include "render/layout_scaling.h"
#include "render/renderer_interface.h"
#include "render/texture_store.h"

namespace {

// Indexed by GameLanguage, so the order matters.
constexpr const char* kLanguageFolders[4] = {"en", "fr", "ge", "it"};
constexpr std::uint8_t kPercentGlyph = 6;
constexpr std::uint8_t kAmpersandGlyph = 7;
// The helpers' clipped strings stop this close to their maximum width.
constexpr std::int32_t kClipMargin = 10;

// Must not return: SourceGlyph and ScreenGlyph index their tables straight after the check that
// calls this.
[[noreturn]] void DamagedFontFile(const std::string& name, const char* why) {
  ExFatalError("Damaged font file", (name + ": " + why).c_str());
}

// The loader reports the size only through a shared field, so it is read before another load can
// replace it. The loaded block belongs to this function, which copies it and frees it.
std::vector<std::uint8_t> LoadFontFile(const std::string& name) {
  void* data = LoadWholeFile(name.c_str(), DISK_ALWAYS);
  const std::uint32_t size = ExDataFiles.LoadedFileSize;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::vector<std::uint8_t> out(bytes, bytes + size);
  std::free(data);
  return out;
}

// The file is a plain array of GlyphRect in memory layout. The division drops an incomplete record
// at the end, and an empty file gives an empty table, for which memcpy is skipped.
std::vector<GlyphRect> LoadGlyphTable(const char* name) {
  const std::vector<std::uint8_t> bytes = LoadFontFile(name);
  std::vector<GlyphRect> table(bytes.size() / sizeof(GlyphRect));
  if (!table.empty()) std::memcpy(table.data(), bytes.data(), table.size() * sizeof(GlyphRect));
  return table;
}

// A language outside 0 to 3 falls back to the English folder. Language 2 with the name "x" and
// ".bin" gives gamedata\language\ge\x.bin.
std::string LanguageFile(const char* name, const char* extension) {
  const std::int32_t language = ExDataFiles.GameLanguage;
  const char* folder = language >= 0 && language < 4 ? kLanguageFolders[language] : "en";
  return std::string("gamedata\\language\\") + folder + "\\" + name + extension;
}

// The source rectangle lies inside a picture of width x height texels.
bool RectInside(const GlyphRect& g, std::int32_t width, std::int32_t height) {
  // The far edge may equal the picture's size: at u 250 in a picture 256 wide, a width of 6 passes
  // and 7 does not.
  return g.u >= 0 && g.v >= 0 && g.width >= 0 && g.height >= 0 && g.u + g.width <= width &&
         g.v + g.height <= height;
}

// The picture of a page id, none for an id past the pictures.
FontPictureView PictureOf(std::span<const FontPictureView> pictures, std::int32_t page_id) {
  if (page_id < 0 || static_cast<std::size_t>(page_id) >= pictures.size()) return {};
  return pictures[static_cast<std::size_t>(page_id)];
}

}  // namespace

std::uint8_t MapCharacterCode(const std::uint8_t* character_map, std::uint8_t c) {
  // 0 also ends a glyph run, so MapString leaves these characters out.
  if (c < 32) return 0;
  // Lower-case accented letters share the capitals' glyphs.
  if (c >= 224) return static_cast<std::uint8_t>(c - 32 - 122);
  // Accented letters bypass the map: 192 gives glyph 70 and 223 gives 101, while 224 gives 70
  // again by the line above.
  if (c >= 192) return static_cast<std::uint8_t>(c - 122);
  if (c == '%') return kPercentGlyph;
  if (c == '&') return kAmpersandGlyph;
  if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 32);
  // Here c is 32 to 191, so the map is read at 0 to 159. An 'a' (97) has become 65 and reads entry
  // 33, the same as 'A'.
  return character_map[c - 32u];
}

// Checks the .bin first, because the offsets are judged against its size. The reason is written
// through `why` when the caller passes one and is left untouched when there is no fault.
TextFileFault FindTextFileFault(const std::uint8_t* bin, std::size_t bin_size,
                                const std::uint16_t* offsets, std::size_t offset_count,
                                const char** why) {
  const char* unused = nullptr;
  const char*& reason = why ? *why : unused;
  if (bin_size < kCharacterMapBytes) {
    reason = "shorter than its character map";
    return TextFileFault::kBin;
  }
  // The texts follow the map one after another, each ended by its 0, so the
  // file ends with one.
  if (bin_size > kCharacterMapBytes && bin[bin_size - 1] != 0) {
    reason = "its last text has no ending 0";
    return TextFileFault::kBin;
  }
  if (offset_count == 0) {
    reason = "holds no texts";
    return TextFileFault::kOff;
  }
  // Offsets count from the start of the file, map included. With the final 0 checked above, a
  // start inside the texts is enough to guarantee an end, even if it falls in the middle of a
  // text. A file holding only its map fails here for every offset.
  for (std::size_t i = 0; i < offset_count; ++i) {
    const std::size_t at = offsets[i];
    if (at < kCharacterMapBytes || at >= bin_size) {
      reason = "a text starts outside the texts";
      return TextFileFault::kOff;
    }
  }
  return TextFileFault::kNone;
}

TextFont::TextFont(const char* name) {
  const std::string bin_name = LanguageFile(name, ".bin");
  const std::string off_name = LanguageFile(name, ".off");
  TextData = LoadFontFile(bin_name);
  const std::vector<std::uint8_t> offsets = LoadFontFile(off_name);
  if (offsets.size() % 2 != 0) DamagedFontFile(off_name, "not whole 16-bit offsets");
  TextOffsets.resize(offsets.size() / 2);
  // The offsets are stored low byte first: the bytes 0x34 0x12 give 0x1234.
  for (std::size_t i = 0; i < TextOffsets.size(); ++i)
    TextOffsets[i] = static_cast<std::uint16_t>(offsets[2 * i] | offsets[2 * i + 1] << 8);
  // Every text must lie in the file and end there, so no text is read past
  // its end.
  const char* why = "";
  const TextFileFault fault = FindTextFileFault(TextData.data(), TextData.size(),
                                                TextOffsets.data(), TextOffsets.size(), &why);
  if (fault == TextFileFault::kBin) DamagedFontFile(bin_name, why);
  if (fault == TextFileFault::kOff)
    DamagedFontFile(off_name, (std::string(why) + " of " + bin_name).c_str());
  TextFileName = bin_name;
  // Takes in the character map as well as the texts, since strings reach their glyphs through the
  // map. AddPage refuses a table that does not go this far.
  for (std::uint8_t glyph : TextData) HighestGlyph = std::max<std::int32_t>(HighestGlyph, glyph);
}

// The base font can measure text but draws nothing, and it accepts every glyph rectangle. The
// derived fonts supply both answers for their own kind of picture.
void TextFont::DrawGlyph(float, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         std::uint32_t) {}

bool TextFont::GlyphFits(std::int32_t, const GlyphRect&, const GlyphRect&) const { return true; }

// Returns the new page's index, which SelectPage takes, or -1 when all slots are taken. `page_id`
// is a different number: it names the picture to draw from. The current page does not change. The
// picture should be in place before this call, because GlyphFits lets glyphs through unchecked
// while its size is unknown.
std::int32_t TextFont::AddPage(std::int32_t page_id, const char* table_file, bool scale) {
  if (PageCount >= kFontPageLimit) return -1;
  const std::int32_t page = PageCount;
  PageIds[page] = page_id;
  GlyphTables[page] = LoadGlyphTable(table_file);
  TableNames[page] = table_file;
  // Every glyph the texts and the character map name is drawn from each
  // page, so each table must hold it.
  if (HighestGlyph >= static_cast<std::int32_t>(GlyphTables[page].size()))
    DamagedFontFile(table_file, (std::to_string(GlyphTables[page].size()) + " glyphs, but " +
                                 TextFileName + " draws glyph " + std::to_string(HighestGlyph))
                                    .c_str());
  LastGlyphCount = static_cast<std::int32_t>(GlyphTables[page].size());
  ScaleFlags[page] = scale ? 1 : 0;
  ScaledTables[page].clear();
  if (scale) {
    // The copy is read from the file again, as the loading bar counts it.
    ScaledTables[page] = LoadGlyphTable(table_file);
    ScaledTables[page].resize(GlyphTables[page].size());  // glyph for glyph, whatever was read
    // DrawGlyphs takes only the sizes from this copy; the position in the picture still comes from
    // the unscaled table.
    for (GlyphRect& g : ScaledTables[page]) {
      ScaleLayoutPoint16(&g.u, &g.v);
      ScaleLayoutPoint16(&g.width, &g.height);
    }
  }
  // A rectangle outside the page's picture would be read past it.
  for (std::size_t i = 0; i < GlyphTables[page].size(); ++i) {
    GlyphRect& source = GlyphTables[page][i];
    GlyphRect* screen = scale ? &ScaledTables[page][i] : &source;
    if (GlyphFits(page_id, source, *screen)) continue;
    // An emptied glyph keeps its number valid but has no area, and it adds only its advance to a
    // line. Both tables are cleared so that drawing and measuring agree.
    source = GlyphRect{0, 0, 0, 0};
    *screen = GlyphRect{0, 0, 0, 0};
  }
  // Counted only once the slot is filled and checked, so SelectPage cannot reach a half-made page.
  ++PageCount;
  return page;
}

// A bad index leaves the current page as it was.
bool TextFont::SelectPage(std::int32_t n) {
  if (n < 0 || n >= PageCount) return false;
  CurrentPage = n;
  return true;
}

// The result lives in Buffer and lasts until the next call, which every string draw or measurement
// makes. Null text gives an empty run, and characters past kFontStringLimit are ignored.
const std::uint8_t* TextFont::MapString(const char* text) {
  std::uint8_t* out = Buffer;
  const auto* in = reinterpret_cast<const std::uint8_t*>(text ? text : "");
  for (int i = 0; i < kFontStringLimit && in[i] != 0; ++i) {
    const std::uint8_t glyph = MapCharacterCode(TextData.data(), in[i]);
    if (glyph != 0) *out++ = glyph;
  }
  *out = 0;
  return Buffer;
}

// The check is still needed after AddPage's: accented letters, '%' and '&' get their glyph numbers
// from MapCharacterCode without the map, so HighestGlyph need not cover them.
const GlyphRect& TextFont::SourceGlyph(std::uint8_t glyph) const {
  const std::vector<GlyphRect>& table = GlyphTables[CurrentPage];
  if (glyph >= table.size())
    DamagedFontFile(TableNames[CurrentPage], ("no glyph " + std::to_string(glyph)).c_str());
  return table[glyph];
}

// A page without a scaled copy uses its main table for the screen size too.
const GlyphRect& TextFont::ScreenGlyph(std::uint8_t glyph) const {
  if (!ScaleFlags[CurrentPage]) return SourceGlyph(glyph);
  const std::vector<GlyphRect>& table = ScaledTables[CurrentPage];
  if (glyph >= table.size())
    DamagedFontFile(TableNames[CurrentPage], ("no glyph " + std::to_string(glyph)).c_str());
  return table[glyph];
}

// The gap added after a glyph's own width. With an 'E' 12 wide and an extra advance of 2, the
// space rule gives 8 after a space and 2 after other glyphs. Without that rule each glyph gets 6,
// and the extra advance only decides which table the 'E' is measured in.
std::int32_t TextFont::GlyphAdvance(std::uint8_t glyph) {
  if (PageCount == 0) return 0;
  const std::uint8_t e = TextData['E' - 32];
  const std::int32_t extra = ExtraAdvances[CurrentPage];
  if (SpaceRule) {
    const std::int32_t widen = glyph == TextData[' ' - 32] ? ScreenGlyph(e).width / 2 : 0;
    return widen + extra;
  }
  // A page with an extra advance measures its 'E' at the screen size; one
  // without a scaled copy has only its main table.
  return (extra != 0 ? ScreenGlyph(e) : SourceGlyph(e)).width / 2;
}

void TextFont::DrawGlyphs(std::int32_t x, std::int32_t y, std::int32_t z,
                          const std::uint8_t* glyphs) {
  // Without a page there are no tables to look in; the measuring methods return 0 for the same
  // reason.
  if (PageCount == 0) return;
  for (; *glyphs != 0; ++glyphs) {
    const GlyphRect& screen = ScreenGlyph(*glyphs);
    const GlyphRect& source = SourceGlyph(*glyphs);
    DrawGlyph(static_cast<float>(z), x, y, x + screen.width, y + screen.height, source.u,
              source.v, source.u + source.width, source.v + source.height, PageIds[CurrentPage],
              Colour);
    // Must match the sum in GlyphsWidth, or centred and right-aligned text would be misplaced.
    x += screen.width + GlyphAdvance(*glyphs);
  }
}

// Null for an id the index does not hold.
const std::uint8_t* TextFont::Text(std::int32_t id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= TextOffsets.size()) return nullptr;
  // Already glyph numbers, so the run skips MapString. The constructor has checked that it starts
  // inside the file and ends there.
  return TextData.data() + TextOffsets[static_cast<std::size_t>(id)];
}

void TextFont::DrawTextId(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t id) {
  if (const std::uint8_t* text = Text(id)) DrawGlyphs(x, y, z, text);
}

void TextFont::DrawString(std::int32_t x, std::int32_t y, std::int32_t z, const char* text) {
  DrawGlyphs(x, y, z, MapString(text));
}

// Includes the gap after the last glyph: widths 10 and 8 with an advance of 4 give 26.
std::int32_t TextFont::GlyphsWidth(const std::uint8_t* glyphs) {
  if (PageCount == 0) return 0;
  std::int32_t width = 0;
  for (; *glyphs != 0; ++glyphs) width += ScreenGlyph(*glyphs).width + GlyphAdvance(*glyphs);
  return width;
}

std::int32_t TextFont::TextIdWidth(std::int32_t id) {
  const std::uint8_t* text = Text(id);
  return text ? GlyphsWidth(text) : 0;
}

std::int32_t TextFont::StringWidth(const char* text) { return GlyphsWidth(MapString(text)); }

// The height of a 'T' on the current page, whatever the text to be drawn.
std::int32_t TextFont::Height() {
  if (PageCount == 0) return 0;
  return ScreenGlyph(TextData['T' - 32]).height;
}

// Returns the caller's own pointer when the text fits, else a copy inside Buffer that the next
// truncation overwrites. Characters are dropped from the end and the rest measured again: at 12
// per character, "ABCD" in a width of 30 becomes "AB", 24 wide.
const char* TextFont::TruncateToWidth(const char* text, std::int32_t width) {
  if (StringWidth(text) <= width) return text;
  // Kept at its own offset because each StringWidth call writes glyphs from the start of Buffer.
  char* copy = reinterpret_cast<char*>(Buffer + kTruncatedCopyOffset);
  std::size_t length = strnlen(text, kFontStringLimit);
  // memmove, because the text may itself be an earlier truncated copy in the same place.
  std::memmove(copy, text, length);
  copy[length] = '\0';
  while (length > 0 && StringWidth(copy) > width) copy[--length] = '\0';
  return copy;
}

void RenderedTextFont::DrawGlyph(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                 std::int32_t y1, std::int32_t u0, std::int32_t v0,
                                 std::int32_t u1, std::int32_t v1, std::int32_t page_id,
                                 std::uint32_t colour) {
  Renderer.hwfpDrawRectTex(z, x0, y0, x1, y1, static_cast<float>(u0), static_cast<float>(v0),
                           static_cast<float>(u1), static_cast<float>(v1), page_id, colour);
}

// A TIM not placed yet (no size) is not checked.
bool RenderedTextFont::GlyphFits(std::int32_t page_id, const GlyphRect& source,
                                 const GlyphRect&) const {
  // Ids outside the placement table have no size to compare with, so their glyphs pass.
  if (page_id < 0 || page_id >= kTimLimit) return true;
  const TimPlacementRecord& place = TextureStore.TimPlacement[page_id];
  if (place.width == 0 && place.height == 0) return true;
  return RectInside(source, place.width, place.height);
}

// Depth, colour and the far source corner are unused: the glyph is copied texel for texel at its
// screen size, without stretching. A page whose picture is missing draws nothing.
void BlittedTextFont::DrawGlyph(float, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                std::int32_t y1, std::int32_t u0, std::int32_t v0, std::int32_t,
                                std::int32_t, std::int32_t page_id, std::uint32_t) {
  const FontPictureView picture = PictureOf(Pictures, page_id);
  if (!picture.pixels) return;
  BlitGlyph16(picture.pixels, x0, y0, u0, v0, x1 - x0, y1 - y0);
}

// The blitter reads the screen size from the source's corner; a page whose
// picture is not loaded is not checked.
bool BlittedTextFont::GlyphFits(std::int32_t page_id, const GlyphRect& source,
                                const GlyphRect& screen) const {
  const FontPictureView picture = PictureOf(Pictures, page_id);
  if (!picture.pixels) return true;
  // An incomplete last row does not count, so a glyph reaching into it is refused.
  const auto rows = static_cast<std::int32_t>(picture.pixel_count / kFontPictureWidth);
  // A 10 x 12 glyph scaled to 20 x 24 makes the blitter read 20 x 24 texels, so that larger area
  // must lie in the picture too.
  const GlyphRect read{source.u, source.v, screen.width, screen.height};
  return RectInside(source, kFontPictureWidth, rows) && RectInside(read, kFontPictureWidth, rows);
}

namespace {

// The font with page p current; null without a font.
TextFont* WithPage(TextFont* font, std::int32_t p) {
  // A page that does not exist is ignored and the text uses the page already current. The
  // selection stays in force after the helper returns.
  if (font && font->CurrentPage != p) font->SelectPage(p);
  return font;
}

// 1 centres on x, 2 ends at x, and other values start at x. For x 100 and width 31 these give 85,
// 69 and 100.
std::int32_t AlignedX(std::int32_t x, std::int32_t width, std::int32_t align) {
  if (align == 1) return x - width / 2;
  if (align == 2) return x - width;
  return x;
}

}  // namespace

// y is moved up by kFrontEndBaseline and the depth is fixed at 1, as in the string, centred and
// clipped helpers; the aligned pair does neither.
void DrawTextIdAt(TextFont* font, std::int32_t id, std::int32_t x, std::int32_t y,
                  std::int32_t p) {
  if (WithPage(font, p)) font->DrawTextId(x, y - kFrontEndBaseline, 1, id);
}

void DrawStringAt(TextFont* font, const char* text, std::int32_t x, std::int32_t y,
                  std::int32_t p) {
  if (WithPage(font, p)) font->DrawString(x, y - kFrontEndBaseline, 1, text);
}

// x is the left edge of a box `width` wide, not the centre. Text wider than the box sticks out on
// both sides: 100 wide in a box of 80 at x 100 starts at 90.
void DrawTextIdCentred(TextFont* font, std::int32_t id, std::int32_t x, std::int32_t y,
                       std::int32_t width, std::int32_t p) {
  if (!WithPage(font, p)) return;
  font->DrawTextId(x + (width - font->TextIdWidth(id)) / 2, y - kFrontEndBaseline, 1, id);
}

void DrawStringCentred(TextFont* font, const char* text, std::int32_t x, std::int32_t y,
                       std::int32_t width, std::int32_t p) {
  if (!WithPage(font, p)) return;
  font->DrawString(x + (width - font->StringWidth(text)) / 2, y - kFrontEndBaseline, 1, text);
}

// Here x is the anchor itself and y is used as given. The depth loses its fraction on the way, so
// 1.75 draws at 1.
void DrawTextIdAligned(TextFont* font, std::int32_t x, std::int32_t y, float z, std::int32_t id,
                       std::int32_t align, std::int32_t p) {
  if (!WithPage(font, p)) return;
  font->DrawTextId(AlignedX(x, font->TextIdWidth(id), align), y, static_cast<std::int32_t>(z),
                   id);
}

void DrawStringAligned(TextFont* font, std::int32_t x, std::int32_t y, float z, const char* text,
                       std::int32_t align, std::int32_t p) {
  if (!WithPage(font, p)) return;
  font->DrawString(AlignedX(x, font->StringWidth(text), align), y, static_cast<std::int32_t>(z),
                   text);
}

// Draws the whole text when it fits, else the shortest beginning that comes within kClipMargin of
// the maximum. At 12 per character and a maximum of 100, seven characters reach 84 and go on,
// eight reach 96 and stop, so eight are drawn.
void DrawStringClipped(TextFont* font, const char* text, std::int32_t x, std::int32_t y,
                       std::int32_t p, std::int32_t max_width) {
  if (!WithPage(font, p) || !text) return;
  if (font->StringWidth(text) <= max_width) {
    font->DrawString(x, y - kFrontEndBaseline, 1, text);
    return;
  }
  // The loop below takes at least one character, so without this a width with no room would still
  // show one.
  if (max_width <= kClipMargin) return;
  // The copy is sized to the text, so narrow glyphs cannot run past it.
  const std::size_t length = strnlen(text, kFontStringLimit);
  std::string copy;
  for (std::size_t n = 1; n <= length; ++n) {
    copy.assign(text, n);
    if (font->StringWidth(copy.c_str()) + kClipMargin >= max_width) break;
  }
  font->DrawString(x, y - kFrontEndBaseline, 1, copy.c_str());
}

// Measuring also selects page p and leaves it selected. Without a font the width is 0.
std::int32_t GetTextIdWidth(TextFont* font, std::int32_t id, std::int32_t p) {
  return WithPage(font, p) ? font->TextIdWidth(id) : 0;
}

std::int32_t GetStringWidth(TextFont* font, const char* text, std::int32_t p) {
  return WithPage(font, p) ? font->StringWidth(text) : 0;
}
