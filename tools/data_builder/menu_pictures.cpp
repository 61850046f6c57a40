/*
 * Builds the two menu picture archives and, separately, proof sheets of them. The table of makings
 * decides which members are painted: the size, the pixel mode and the choice between a painted and
 * a placeholder picture all come from looking a member up there. The bank is assembled in member
 * order, because a picture's place in the list is its number. The proof half shares no pictures
 * with the builder: it reads the archives back from disk, so they have to be in place under the
 * root first.
 */
#include "tools/data_builder/menu_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "records/tim_files.h"
#include "scene/tim_list.h"
#include "tools/data_builder/database_random.h"
#include "tools/data_builder/font_page_files.h"
#include "tools/data_builder/font_pages.h"
#include "tools/data_builder/indexed_tim.h"
#include "tools/data_builder/proof_sheet.h"
#include "tools/data_builder/tim_canvas.h"

namespace data_builder {
namespace {

using namespace menu_pictures;

// Being listed in the table below is what makes a member painted; one left out becomes a clear
// placeholder in the bank.
struct Making {
  int member;
  // {4} gives only the bits and leaves width and height 0, the layout size; {4, 64, 32} sets all
  // three.
  MenuPictureMaking making;
};

// 8 bits where a picture's shading wants more than 15 colours; the bars and
// fills the pages stretch are narrow, their light running along them.
constexpr Making kMakings[] = {
    {kClockPlate, {4}},
    {kSubstitutionBoard, {4}},
    {kLock, {8}},
    {kKeyboard, {8}},
    {kGamepad, {8}},
    {kGaugeWell, {4}},
    {kGaugeFill, {4, 8, 12}},
    {kGaugeNeedle, {8}},
    {kReplayPlay, {4}},
    {kReplayPlayLit, {4}},
    {kReplayPause, {4}},
    {kReplayPauseLit, {4}},
    {kReplayCamera, {4}},
    {kReplayCameraLit, {4}},
    {kReplayStepBack, {4}},
    {kReplayStepBackLit, {4}},
    {kReplayStepForward, {4}},
    {kReplayStepForwardLit, {4}},
    {kReplayExit, {4}},
    {kReplayExitLit, {4}},
    {kReplayPreviousHighlight, {4}},
    {kReplayPreviousHighlightLit, {4}},
    {kReplayNextHighlight, {4}},
    {kReplayNextHighlightLit, {4}},
    {kYellowCard, {4}},
    {kRedCard, {4}},
    {kInjuryCross, {8}},
    {kSkillBarMarker, {8}},
    {kAddedTimeBoard, {4}},
    {kFlagFrame, {4}},
    {kGaugeFillFull, {4, 8, 12}},
    {kShootOutScored, {4}},
    {kShootOutMissed, {4}},
    {kReplaySlowPlay, {4}},
    {kReplaySlowPlayLit, {4}},
    {kNetworkLock, {8}},
    {kRowBar, {4, 64, 32}},
    {kRowBarLit, {4, 64, 32}},
    {kHeadingBar, {4, 128, 24}},
    {kHeadingSquare, {8}},
    {kForwardGroup, {4}},
    {kDefenderGroup, {4}},
    {kMidfielderGroup, {4}},
    {kKeeperGroup, {4}},
    {kDeviceSign, {8}},
};

// The nearest width the pixel mode can hold: 4 pixels a unit at 4 bits, 2
// at 8.
int ModeWidth(float width, int bits) {
  const int unit = bits == 4 ? 4 : 2;
  // Rounds to whole units, with one unit as the floor so a narrow picture can't vanish. A 64-wide
  // bar at 0.8 is 51.2, or 12.8 units of 4, and becomes 52.
  return std::max(unit, static_cast<int>(std::lround(width / static_cast<float>(unit))) * unit);
}

// A member nothing draws: a clear 4 x 4.
Bytes UnusedPicture() { return CanvasTim(Canvas(4, 4, 0), std::vector<std::uint16_t>(16, 0), 4); }

// A scrap of white paper, crumpled into greys, its corners torn off.
Bytes PaperPicture() {
  std::vector<std::uint16_t> colours(256);
  for (int k = 1; k < 256; ++k) {
    // Runs from 20 at index 1 to 31, the top of a 5-bit channel, at index 255. Entry 0 keeps its
    // zero and is the clear colour.
    const int g = 20 + k * 11 / 255;
    colours[k] = TimColour(g, g, g);
  }
  Canvas c(kPaperWidth, kPaperHeight, 0);
  // The fixed seed gives the same paper on every build and in both archives.
  Random r(0x9A9E4u);
  for (int y = 0; y < kPaperHeight; ++y)
    for (int x = 0; x < kPaperWidth; ++x) {
      // Two opposite corners go: a small triangle at the top left and a larger one at the bottom
      // right.
      const bool torn = x + y < 6 || (kPaperWidth - 1 - x) + (kPaperHeight - 1 - y) < 9;
      // The draw is made for torn pixels too, so changing the tear leaves the grain elsewhere as
      // it was. With draws of 0 to 55 the index stays within 161 to 255, which fits a byte and
      // misses the clear 0.
      const int grey = 200 + static_cast<int>(r.Below(56)) - (x * 3 + y) % 40;
      if (!torn) c.Set(x, y, static_cast<std::uint8_t>(grey));
    }
  return CanvasTim(c, colours, 8);
}

// The member must be in the table of makings, since the lookup is dereferenced unchecked; the bank
// tests that before calling.
Bytes PaintedPicture(int member, bool small) {
  int w = 0, h = 0;
  MenuPictureSize(member, small, w, h);
  return IndexedTim(PaintMenuPicture(member, w, h), MenuPictureMade(member)->bits);
}

}  // namespace

const MenuPictureMaking* MenuPictureMade(int member) {
  // The first match wins, and the pointer stays valid because the table is static.
  for (const Making& m : kMakings)
    if (m.member == member) return &m.making;
  return nullptr;
}

void MenuPictureSize(int member, bool small, int& width, int& height) {
  // Set first, so a member without a making or a layout row comes back as 0 x 0.
  width = height = 0;
  const MenuPictureMaking* making = MenuPictureMade(member);
  const MenuPictureRow* row = FindMenuPicture(member);
  if (!making || !row) return;
  const float scale = small ? kSmallMenuScale : 1.0f;
  // Width and height fall back to the layout size independently, and a making's own size is scaled
  // as well: 64 x 32 becomes 52 x 26 in the small archive.
  const float w = static_cast<float>(making->width ? making->width : row->width) * scale;
  const float h = static_cast<float>(making->height ? making->height : row->height) * scale;
  width = ModeWidth(w, making->bits);
  height = std::max(1, static_cast<int>(std::lround(h)));
}

Bytes MenuPictureBank(bool small) {
  std::vector<Bytes> pictures;
  // Each pass must push exactly one picture, even for an unused member, or all later members would
  // shift to wrong numbers.
  for (int member = 0; member < kMenuPictures; ++member) {
    if (member < kMenuFontPages)
      pictures.push_back(MenuFontPageTim(member, small));
    else if (member == kMenuPaperPicture)
      pictures.push_back(PaperPicture());
    else if (MenuPictureMade(member))
      pictures.push_back(PaintedPicture(member, small));
    else
      pictures.push_back(UnusedPicture());
  }
  return MadImage(pictures);
}

namespace {

constexpr int kProofScale = 3, kProofMargin = 8, kProofColumns = 6, kProofLabel = 12;

// The picture's pixel (x, y) as 5:5:5, 0 for the clear ground.
std::uint16_t ProofPixel(const TimInfo& tim, int x, int y) {
  // Pixels are counted across the whole picture. At 4 bits two share a byte, the left one in the
  // low half: pixel 5 is the high half of byte 2. Widths in multiples of 4 keep each row starting
  // on a whole byte.
  const std::size_t i = static_cast<std::size_t>(y) * tim.width + x;
  const int index = tim.pixel_mode == kTimMode4Bit ? tim.pixels[i / 2] >> (4 * (i % 2)) & 15
                                                    : tim.pixels[i];
  const std::uint16_t c = tim.colour_table[index];
  if (c == 0) return 0;
  // Swaps the outer channels, as a TIM holds red in the low five bits and the sheet wants it in
  // the high ones: 0x001F becomes 0x7C00. The top bit is dropped.
  return static_cast<std::uint16_t>((c & 31) << 10 | (c & 0x3E0) | (c >> 10 & 31));
}

bool WriteSheet(const std::filesystem::path& root, bool small, const std::filesystem::path& path,
                std::string& error) {
  const char* archive = small ? kSmallMenuArchivePath : kMenuArchivePath;
  std::vector<std::uint8_t> bank;
  if (!ReadGameFile(root, archive, bank)) {
    error = std::string(archive) + ": cannot be read";
    return false;
  }
  // The cells fit the paper, the tallest; the heading bar, the widest, is
  // shown smaller.
  const int cell = 96 * kProofScale + kProofMargin;
  // Rounds up so a part-filled last row still gets its space: 54 pictures in 6 columns take 9
  // rows.
  const int rows = (kMenuPictures - kMenuFontPages + kProofColumns - 1) / kProofColumns;
  const int row_height = kPaperHeight * kProofScale + kProofLabel + kProofMargin;
  ProofSheet sheet(kProofColumns * cell + kProofMargin, rows * row_height + kProofMargin);
  for (int member = kMenuFontPages; member < kMenuPictures; ++member) {
    std::vector<std::uint8_t> tim = BankMember(bank, static_cast<std::size_t>(member));
    TimInfo info;
    // Checked before any pixel is read, as the loops below rely on the size and tables filled in
    // here. One bad member ends the run with no sheet written.
    if (const char* fault = TimFault(tim.data(), tim.size(), &info)) {
      error = std::string(archive) + " member " + std::to_string(member) + ": " + fault;
      return false;
    }
    const int k = member - kMenuFontPages;
    const int x0 = kProofMargin + (k % kProofColumns) * cell;
    const int y0 = kProofMargin + (k / kProofColumns) * row_height;
    // Whole-number enlargement, limited by width alone since the row height already allows for the
    // paper at full scale. A 128-wide bar has 288 pixels to fill and is drawn at 2; a 64-wide one
    // would fit at 4 but is held to 3.
    const int scale = std::max(1, std::min(kProofScale, (cell - kProofMargin) / info.width));
    for (int y = 0; y < info.height * scale; ++y)
      for (int x = 0; x < info.width * scale; ++x) {
        const std::uint16_t p = ProofPixel(info, x / scale, y / scale);
        if (p != 0)
          sheet.SetPixel16(x0 + x, y0 + kProofLabel + y, p, false);
        else
          sheet.Set(x0 + x, y0 + kProofLabel + y, ((x / 6 + y / 6) & 1) ? 0x585858 : 0x787878);
      }
    const MenuPictureRow* row = FindMenuPicture(member);
    std::string label = std::to_string(member) + " " + (row ? row->name : "unused");
    for (char& ch : label) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    sheet.Label(x0, y0, label);
  }
  return WriteProofSheet(sheet, path, error);
}

}  // namespace

bool WriteMenuPictureProofs(const std::filesystem::path& root, const std::filesystem::path& out,
                            std::string& error) {
  // The small sheet is tried only once the large one is written, so the error text belongs to the
  // first failure, and a large sheet may remain when the small one fails.
  return WriteSheet(root, false, out / "menu-pictures.tga", error) &&
         WriteSheet(root, true, out / "menu-pictures-512.tga", error);
}

}  // namespace data_builder
