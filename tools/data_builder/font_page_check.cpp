// The check of the installed font pages: each page is added to a font of
// the game's own kind (the front end's blitted one over its pictures, the
// match's rendered one over its textures), whose page loading drops every
// glyph that would be read outside its picture; what is left must be every
// glyph, whole.
#include <unistd.h>

#include <cstring>
#include <memory>

#include "platform/data_files.h"
#include "platform/platform_hooks.h"
#include "render/glyph_numbering.h"
#include "render/text_font.h"
#include "render/texture_store.h"
#include "tools/data_builder/file_output.h"
#include "tools/data_builder/font_page_files.h"
#include "tools/data_builder/font_pages.h"
#include "tools/data_builder/menu_pictures.h"

namespace data_builder {
namespace {

// A font needs a text file to exist; the check's own stands in for the
// language texts, which are made after the pages.
constexpr char kStandInText[] = "pagecheck";

// What the check lends the game while it runs, given back at its end: the
// data files' settings, the first TIM placements and the working folder
// (the game opens its files from there).
struct BorrowedGame {
  ExDataFilesBlock data_files = ExDataFiles;
  void (*file_requested)() = PlatformHooks.FileRequested;
  TimPlacementRecord placements[kMatchFontPages] = {};
  std::filesystem::path folder = std::filesystem::current_path();
  std::filesystem::path stand_in;  // the folder of the stand-in text

  BorrowedGame() { std::memcpy(placements, TextureStore.TimPlacement, sizeof placements); }
  ~BorrowedGame() {
    std::error_code ignored;
    std::filesystem::current_path(folder, ignored);
    if (!stand_in.empty()) std::filesystem::remove_all(stand_in, ignored);
    std::memcpy(TextureStore.TimPlacement, placements, sizeof placements);
    ExDataFiles = data_files;
    PlatformHooks.FileRequested = file_requested;
  }
  BorrowedGame(const BorrowedGame&) = delete;
  BorrowedGame& operator=(const BorrowedGame&) = delete;
};

// The front end's pictures by page id, as the font blits from them.
std::vector<FontPictureView> PictureViews(const std::vector<PagePicture>& pictures) {
  std::vector<FontPictureView> views;
  for (const PagePicture& p : pictures)
    views.push_back({p.pixels.data(), static_cast<std::uint32_t>(p.pixels.size())});
  return views;
}

// A character map of the game's numbering and one empty text.
bool WriteStandInText(const std::filesystem::path& folder, std::string& error) {
  Bytes bin;
  for (int c = 32; c < 32 + kCharacterMapBytes; ++c)
    bin.push_back(GlyphOfCode(static_cast<std::uint8_t>(c)));
  bin.push_back(0);
  Bytes off;
  Append(off, static_cast<std::uint16_t>(kCharacterMapBytes));
  const std::filesystem::path base = folder / "gamedata" / "language" / "en";
  std::error_code failure;
  std::filesystem::create_directories(base, failure);
  if (failure) {
    error = "cannot make " + base.string();
    return false;
  }
  return WriteFileReplacing(base / (std::string(kStandInText) + ".bin"), BytesOf(bin), error) &&
         WriteFileReplacing(base / (std::string(kStandInText) + ".off"), BytesOf(off), error);
}

bool PrepareGame(BorrowedGame& game, const std::filesystem::path& root, std::string& error) {
  ExDataFiles.InstallKind = INSTALL_MAXIMUM;
  ExDataFiles.GameLanguage = LANGUAGE_ENGLISH;
  PlatformHooks.FileRequested = IgnoreFileRequest;
  game.stand_in =
      std::filesystem::temp_directory_path() / ("velto3-page-check-" + std::to_string(::getpid()));
  if (!WriteStandInText(game.stand_in, error)) return false;
  std::error_code failure;
  std::filesystem::current_path(root, failure);
  if (failure) error = "cannot enter " + root.string();
  return !failure;
}

// A font of the game's kind, made from the stand-in text.
template <class Font>
std::unique_ptr<Font> MakeFont(const BorrowedGame& game, const std::filesystem::path& root) {
  std::filesystem::current_path(game.stand_in);
  auto font = std::make_unique<Font>(kStandInText);
  std::filesystem::current_path(root);
  return font;
}

using Faults = std::vector<std::string>;

bool HasInk(const PagePicture& picture, const GlyphRect& r) {
  for (int y = r.v; y < r.v + r.height; ++y)
    for (int x = r.u; x < r.u + r.width; ++x)
      if (picture.pixels[static_cast<std::size_t>(y) * picture.width + x] != 0) return true;
  return false;
}

bool Overlap(const GlyphRect& a, const GlyphRect& b) {
  return a.u < b.u + b.width && b.u < a.u + a.width && a.v < b.v + b.height && b.v < a.v + a.height;
}

GlyphRect FileGlyph(const std::vector<std::uint8_t>& file, int glyph) {
  GlyphRect r{0, 0, 0, 0};
  if ((glyph + 1) * sizeof r <= file.size())
    std::memcpy(&r, file.data() + glyph * sizeof r, sizeof r);
  return r;
}

// The glyphs the game kept of the page `n` just added from `file`.
void CheckGlyphs(const std::string& what, const TextFont& font, int n,
                 const std::vector<std::uint8_t>& file, const PagePicture& picture,
                 Faults& faults) {
  const std::vector<GlyphRect>& table = font.GlyphTables[n];
  if (table.size() < static_cast<std::size_t>(kGlyphCount)) {
    faults.push_back(what + ": " + std::to_string(table.size()) + " glyphs, not " +
                     std::to_string(kGlyphCount));
    return;
  }
  const GlyphRect& zero = table[0];
  if (zero.u != 0 || zero.v != 0 || zero.width != 0 || zero.height != 0)
    faults.push_back(what + ": glyph 0 is not empty");
  for (int glyph = 1; glyph < kGlyphCount; ++glyph) {
    const GlyphRect& r = table[static_cast<std::size_t>(glyph)];
    const std::string name = what + ": glyph " + std::to_string(glyph) + " (code " +
                             std::to_string(GlyphCode(glyph)) + ")";
    const GlyphRect given = FileGlyph(file, glyph);
    if (r.width <= 0 || r.height <= 0) {
      faults.push_back(
          name + (given.width > 0 && given.height > 0 ? " lies outside its picture" : " is empty"));
      continue;
    }
    if (glyph != kSpaceGlyph && !HasInk(picture, r)) faults.push_back(name + " has no ink");
    if (r.height != table[kSpaceGlyph].height) faults.push_back(name + " is not the page's height");
    for (int other = 1; other < glyph; ++other)
      if (Overlap(r, table[static_cast<std::size_t>(other)])) {
        faults.push_back(name + " overlaps glyph " + std::to_string(other));
        break;
      }
  }
}

// Nothing outside the glyphs but the ground; no pixel the game would take
// for its transparent key: a front-end pixel with bit 15 (0 once made
// 5:6:5), a match colour of 0 in 15 bits (transparent in the 8-bit display).
void CheckPixels(const std::string& what, const std::vector<GlyphRect>& table,
                 const PagePicture& picture, Faults& faults) {
  std::vector<bool> inside(picture.pixels.size(), false);
  for (std::size_t k = 1; k < table.size() && k < static_cast<std::size_t>(kGlyphCount); ++k)
    for (int y = table[k].v; y < table[k].v + table[k].height; ++y)
      for (int x = table[k].u; x < table[k].u + table[k].width; ++x)
        inside[static_cast<std::size_t>(y) * picture.width + x] = true;
  bool stray = false, keyed = false;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint16_t p = picture.pixels[i];
    if (p == 0) continue;
    stray |= !inside[i];
    keyed |= picture.match ? (picture.colours[p] & 0x7FFF) == 0 : (p & 0x8000) != 0;
  }
  if (stray) faults.push_back(what + ": ink outside every glyph");
  if (keyed) faults.push_back(what + ": ink the game would draw as its transparent key");
  if (picture.match && picture.colours[0] != 0)
    faults.push_back(what + ": colour 0 is not the transparent colour");
}

// Adds the page when its table can be read; its number, or -1.
std::int32_t AddCheckedPage(TextFont& font, std::int32_t page_id, const std::filesystem::path& root,
                            const FontPageStyle& style, bool scale, std::vector<std::uint8_t>& file,
                            Faults& faults) {
  const std::string path = FontTablePath(style);
  if (!ReadGameFile(root, path, file)) {
    faults.push_back(path + ": cannot be read");
    return -1;
  }
  // The game ends on a table short of the glyphs its texts draw.
  if (file.size() / sizeof(GlyphRect) < static_cast<std::size_t>(kGlyphCount)) {
    faults.push_back(path + ": " + std::to_string(file.size() / sizeof(GlyphRect)) +
                     " glyphs, not " + std::to_string(kGlyphCount));
    return -1;
  }
  return font.AddPage(page_id, path.c_str(), scale);
}

void CheckFrontEndPages(const BorrowedGame& game, const std::filesystem::path& root,
                        Faults& faults) {
  std::vector<PagePicture> pictures(kFrontEndFontPages);
  std::vector<bool> read(kFrontEndFontPages, false);
  for (int p = 0; p < kFrontEndFontPages; ++p) {
    const std::string path = FontPicturePath(kFontPageStyles[kMatchFontPages + p]);
    std::vector<std::uint8_t> file;
    if (!ReadGameFile(root, path, file)) {
      faults.push_back(path + ": cannot be read");
      continue;
    }
    const std::string fault = FrontEndPictureFault(file, pictures[static_cast<std::size_t>(p)]);
    if (!fault.empty()) faults.push_back(path + ": " + fault);
    read[static_cast<std::size_t>(p)] = fault.empty();
  }
  const std::vector<FontPictureView> views = PictureViews(pictures);
  auto font = MakeFont<BlittedTextFont>(game, root);
  font->Pictures = views;
  for (int p = 0; p < kFrontEndFontPages; ++p) {
    if (!read[static_cast<std::size_t>(p)]) continue;
    const FontPageStyle& style = kFontPageStyles[kMatchFontPages + p];
    std::vector<std::uint8_t> file;
    const std::int32_t n = AddCheckedPage(*font, p, root, style, false, file, faults);
    if (n < 0) continue;
    CheckGlyphs(FontTablePath(style), *font, n, file, pictures[static_cast<std::size_t>(p)],
                faults);
    CheckPixels(FontPicturePath(style), font->GlyphTables[n], pictures[static_cast<std::size_t>(p)],
                faults);
  }
}

// One menu archive's five pages, placed as TIMs 0..4 for the check.
void CheckMatchPages(const BorrowedGame& game, const std::filesystem::path& root, bool small,
                     Faults& faults) {
  const std::string archive = small ? kSmallMenuArchivePath : kMenuArchivePath;
  std::vector<std::uint8_t> bank;
  if (!ReadGameFile(root, archive, bank)) {
    faults.push_back(archive + ": cannot be read");
    return;
  }
  auto font = MakeFont<RenderedTextFont>(game, root);
  for (int member = 0; member < kMenuFontPages; ++member) {
    const int s = MenuFontPageStyle(member, small);
    const FontPageStyle& style = kFontPageStyles[static_cast<std::size_t>(s)];
    const std::string what =
        archive + " member " + std::to_string(member) + " (" + style.name + ")";
    PagePicture picture;
    const std::string fault =
        MatchPictureFault(BankMember(bank, static_cast<std::size_t>(member)), picture);
    if (!fault.empty()) {
      faults.push_back(what + ": " + fault);
      continue;
    }
    TimPlacementRecord& place = TextureStore.TimPlacement[member];
    place = TimPlacementRecord{};
    place.width = static_cast<std::uint16_t>(picture.width);
    place.height = static_cast<std::uint16_t>(picture.height);
    std::vector<std::uint8_t> file;
    // The game keeps a scaled copy of every page but score5.
    const std::int32_t n =
        AddCheckedPage(*font, member, root, style, s != kSmallScorePage, file, faults);
    if (n < 0) continue;
    CheckGlyphs(what + " with " + FontTablePath(style), *font, n, file, picture, faults);
    CheckPixels(what, font->GlyphTables[n], picture, faults);
  }
}

}  // namespace

std::vector<std::string> CheckFontPages(const std::filesystem::path& root) {
  const std::filesystem::path folder = std::filesystem::absolute(root);
  BorrowedGame game;
  std::string error;
  if (!PrepareGame(game, folder, error)) return {error};
  Faults faults;
  CheckFrontEndPages(game, folder, faults);
  CheckMatchPages(game, folder, false, faults);
  CheckMatchPages(game, folder, true, faults);
  return faults;
}

}  // namespace data_builder
