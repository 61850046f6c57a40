// The font pages' proof sheets: each page's picture enlarged over a grey
// check (the ground shows through), every glyph rectangle framed, and a line
// of text set from the table below it as the game spaces it.
#include <algorithm>
#include <cstring>

#include "render/glyph_numbering.h"
#include "render/text_font.h"
#include "tools/data_builder/font_page_files.h"
#include "tools/data_builder/font_pages.h"
#include "tools/data_builder/proof_sheet.h"

namespace data_builder {
namespace {

constexpr int kMargin = 8, kLabelRows = 12;
constexpr std::uint32_t kFrame = 0x20C020;
// The literal is split after \xDF and \xA3 because a hex escape takes in every hex digit that
// follows, and the E and the 9 would become part of it.
constexpr char kSample[] =
    "MATCH 2-1 45:00 \xC9QUIPE GR\xDC\xDF"
    "E \xA3"
    "9% & WHY?";

struct PageFiles {
  std::vector<GlyphRect> table;
  PagePicture picture;
};

// For a match page, s is both the index of its style and, except for the small score page, its
// member number in the menu archive. The first fault found is the one reported, prefixed with the
// file it concerns.
bool ReadPage(const std::filesystem::path& root, int s, PageFiles& page, std::string& error) {
  const FontPageStyle& style = kFontPageStyles[static_cast<std::size_t>(s)];
  std::vector<std::uint8_t> table, picture;
  std::string fault;
  if (!ReadGameFile(root, FontTablePath(style), table)) {
    fault = FontTablePath(style) + ": cannot be read";
  } else if (style.kind == FontPageKind::FrontEnd) {
    if (!ReadGameFile(root, FontPicturePath(style), picture)) fault = "cannot be read";
    if (fault.empty()) fault = FrontEndPictureFault(picture, page.picture);
    if (!fault.empty()) fault = FontPicturePath(style) + ": " + fault;
  } else {
    const bool small = s == kSmallScorePage;
    const char* archive = small ? kSmallMenuArchivePath : kMenuArchivePath;
    if (!ReadGameFile(root, archive, picture)) fault = "cannot be read";
    // The small archive keeps its score page at the same member as the full-size one, so the style
    // index cannot be used to find it.
    const int member = s == kSmallScorePage ? kScorePage : s;
    if (fault.empty()) fault = MatchPictureFault(BankMember(picture, member), page.picture);
    if (!fault.empty()) fault = std::string(archive) + ": " + fault;
  }
  if (!fault.empty()) {
    error = fault;
    return false;
  }
  // Division drops a trailing partial entry: at 8 bytes a glyph, a 20-byte table gives two
  // rectangles, and the copy below takes only those 16 bytes.
  page.table.resize(table.size() / sizeof(GlyphRect));
  std::memcpy(page.table.data(), table.data(), page.table.size() * sizeof(GlyphRect));
  return true;
}

// The pixel at (x, y) of the picture as 5:5:5 (0 for the ground).
std::uint16_t Pixel555(const PagePicture& p, int x, int y) {
  // A table rectangle reaching past the picture reads as ground here instead of indexing outside
  // the pixels.
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
  const std::uint16_t v = p.pixels[static_cast<std::size_t>(y) * p.width + x];
  if (!p.match || v == 0) return v;
  const std::uint16_t c = p.colours[v];  // TIM colours hold red lowest
  // Red and blue change places while green stays in bits 5 to 9: a pure red 0x001F becomes 0x7C00,
  // the order front-end pixels already have.
  return static_cast<std::uint16_t>((c & 31) << 10 | (c & 0x3E0) | (c >> 10 & 31));
}

void DrawPixel(ProofSheet& sheet, int x, int y, int scale, std::uint16_t pixel) {
  for (int dy = 0; dy < scale; ++dy)
    for (int dx = 0; dx < scale; ++dx) {
      const int sx = x + dx, sy = y + dy;
      if (pixel != 0)
        sheet.SetPixel16(sx, sy, pixel, false);
      else
        sheet.Set(sx, sy, ((sx / 4 + sy / 4) & 1) ? 0x585858 : 0x686868);
    }
}

// Both corners are inclusive, so the caller passes the row and column just outside what it wants
// framed.
void Frame(ProofSheet& sheet, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x) sheet.Set(x, y0, kFrame), sheet.Set(x, y1, kFrame);
  for (int y = y0; y <= y1; ++y) sheet.Set(x0, y, kFrame), sheet.Set(x1, y, kFrame);
}

// Measured in picture pixels, before scaling. It must advance by the same rule as DrawSample,
// because the sheet's width is taken from it.
int SampleWidth(const PageFiles& page) {
  const int half_e = page.table[GlyphOfCode('E')].width / 2;
  int width = 0;
  for (const char* c = kSample; *c; ++c) {
    // The cast matters where char is signed: \xC9 would otherwise be a negative code.
    const std::uint8_t glyph = GlyphOfCode(static_cast<std::uint8_t>(*c));
    if (glyph < page.table.size())
      width += page.table[glyph].width + (glyph == kSpaceGlyph ? half_e : 0);
  }
  return width;
}

// The sample as the game sets it with the space rule on: each glyph its
// width apart, the space widened by half an 'E'.
void DrawSample(ProofSheet& sheet, const PageFiles& page, int x, int y, int scale) {
  const int half_e = page.table[GlyphOfCode('E')].width / 2;
  for (const char* c = kSample; *c; ++c) {
    const std::uint8_t glyph = GlyphOfCode(static_cast<std::uint8_t>(*c));
    if (glyph >= page.table.size()) continue;
    const GlyphRect& r = page.table[glyph];
    // Ground pixels are skipped, so the sample shows only its ink and edge on the sheet's own
    // background.
    for (int gy = 0; gy < r.height; ++gy)
      for (int gx = 0; gx < r.width; ++gx)
        if (const std::uint16_t p = Pixel555(page.picture, r.u + gx, r.v + gy))
          DrawPixel(sheet, x + gx * scale, y + gy * scale, scale, p);
    // With an 'E' 13 wide and a space 4 wide, the space moves the pen 4 + 6 = 10 picture pixels,
    // or 30 on the sheet at scale 3.
    x += (r.width + (glyph == kSpaceGlyph ? half_e : 0)) * scale;
  }
}

bool WriteProof(const std::filesystem::path& root, const std::filesystem::path& out, int s,
                std::string& error) {
  PageFiles page;
  if (!ReadPage(root, s, page, error)) return false;
  const PagePicture& p = page.picture;
  // This has to come before SampleWidth and DrawSample, which index the table by glyph number for
  // 'E' without a check of their own.
  if (page.table.size() < static_cast<std::size_t>(kGlyphCount)) {
    error = FontTablePath(kFontPageStyles[static_cast<std::size_t>(s)]) + ": too few glyphs";
    return false;
  }
  // BuildFontPage gives every glyph after 0 the same height, so the space's height serves for the
  // whole line.
  const int cell = page.table[kSpaceGlyph].height;
  const int scale = cell <= 16 ? 3 : 2;
  // The picture starts one margin below the label and the sample one margin below the picture: 256
  // rows at scale 2 fill 20 to 531, and the sample starts at 540.
  const int sample_y = kLabelRows + p.height * scale + 2 * kMargin;
  const int width = std::max(p.width, SampleWidth(page)) * scale + 2 * kMargin;
  ProofSheet sheet(width, sample_y + cell * scale + kMargin);
  const std::string name = kFontPageStyles[static_cast<std::size_t>(s)].name;
  sheet.Label(kMargin, 2, name);
  const int top = kLabelRows + kMargin;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      DrawPixel(sheet, kMargin + x * scale, top + y * scale, scale, Pixel555(p, x, y));
  for (std::size_t k = 1; k < page.table.size(); ++k) {
    const GlyphRect& r = page.table[k];
    // The frame lies one sheet pixel outside the glyph. At scale 2, u = 10 and width 8 fill
    // columns 28 to 43, framed at 27 and 44; a neighbour at u = 19 is framed from 45, so the
    // one-pixel gap keeps the two apart.
    Frame(sheet, kMargin + r.u * scale - 1, top + r.v * scale - 1,
          kMargin + (r.u + r.width) * scale, top + (r.v + r.height) * scale);
  }
  DrawSample(sheet, page, kMargin, sample_y, scale);
  return WriteProofSheet(sheet, out / ("font-" + name + ".tga"), error);
}

}  // namespace

bool WriteFontPageProofs(const std::filesystem::path& root, const std::filesystem::path& out,
                         std::string& error) {
  // The first failure ends the run, and sheets written for earlier pages stay in place.
  for (int s = 0; s < kFontPages; ++s)
    if (!WriteProof(root, out, s, error)) return false;
  return true;
}

}  // namespace data_builder
