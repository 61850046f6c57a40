#include "tools/data_builder/head_models.h"

#include <algorithm>
#include <cmath>

#include "database/match_teams.h"
#include "records/tim_files.h"
#include "scene/figures.h"
#include "tools/data_builder/database_random.h"
#include "tools/data_builder/figure_models.h"
#include "tools/data_builder/tim_writer.h"

namespace data_builder {
namespace {

constexpr double kTurn = 6.28318530717958647692;
constexpr double kDegree = kTurn / 360;

enum HairStyle { kShort, kCropped, kLong, kCurly, kShaved, kHairStyles };

// What varies from head to head.
struct HeadLook {
  int skin = 0;
  HairStyle style = kShort;
  std::uint16_t hair = 0, hair_dark = 0;
  std::uint16_t eyes = 0;
  bool beard = false;
  double width = 1, depth = 1, jaw = 1;
};

struct Rgb {
  int r, g, b;
};

std::uint16_t Colour(const Rgb& c, double f = 1) {
  auto channel = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 31); };
  const std::uint16_t t = TimColour(channel(c.r), channel(c.g), channel(c.b));
  return t == 0 ? std::uint16_t{0x8000} : t;  // black, never the transparent colour
}

constexpr Rgb kSkinTones[4] = {{28, 21, 17}, {25, 18, 12}, {18, 11, 6}, {10, 6, 3}};
constexpr Rgb kHairColours[] = {{3, 3, 3},    {8, 5, 3},  {13, 8, 4},
                                {26, 21, 11}, {21, 9, 3}, {19, 19, 19}};
constexpr Rgb kEyeColours[] = {{8, 5, 2}, {6, 12, 22}, {7, 14, 8}, {4, 3, 2}};

HeadLook LookOf(int head) {
  Random r(0x68656164u + 7919u * static_cast<std::uint64_t>(head));
  HeadLook look;
  look.skin = HeadSkinTone(head);
  const bool dark = look.skin >= 2;
  const int roll = r.Between(0, 99);
  look.style = roll < 35                 ? kShort
               : roll < 52               ? kCropped
               : roll < (dark ? 80 : 64) ? kCurly
               : roll < 88               ? kLong
                                         : kShaved;
  if (WearsSlimBody(static_cast<std::uint32_t>(head))) look.style = kLong;
  const int hair = dark ? r.Between(0, 1) : r.Between(0, 5);
  const Rgb& h = look.style == kShaved ? kSkinTones[look.skin] : kHairColours[hair];
  look.hair = Colour(h, look.style == kShaved ? 0.8 : 1);
  look.hair_dark = Colour(h, 0.6);
  look.eyes = Colour(kEyeColours[dark ? 0 : r.Between(0, 3)]);
  look.beard = look.style != kLong && r.Between(0, 9) == 0;
  look.width = 0.92 + 0.02 * r.Between(0, 7);
  look.depth = 0.95 + 0.02 * r.Between(0, 5);
  look.jaw = 0.94 + 0.03 * r.Between(0, 4);
  return look;
}

// ---- Textures ----

enum FaceColour : std::uint8_t {
  kSkin,
  kSkinShade,
  kSkinLight,
  kEyeWhite,
  kIris,
  kBrow,
  kLips,
  kHair,
  kHairDark,
  kBeard,
  kNoseShade,
  kFaceColours
};

void Fill(TimDescription& t, int x0, int y0, int x1, int y1, std::uint8_t colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) t.pixels[y * t.width + x] = colour;
}

int Hairline(HairStyle style) {
  switch (style) {
    case kShaved:
      return 0;
    case kCropped:
      return 3;
    case kCurly:
      return 7;
    case kLong:
      return 6;
    default:
      return 5;
  }
}

// The face as its front faces show it: rows from the top of the forehead
// (row 0) to the chin (row 31), columns across 160 degrees of the head,
// the eyes on the ring at row 15. Columns 0..3 of rows 27..31 stay bare
// skin: the neck and the jaw's sides take their colour from there.
Bytes FaceTim(int head, const HeadLook& look) {
  const Rgb& skin = kSkinTones[look.skin];
  TimDescription t;
  t.bits = 4;
  t.width = t.height = kHeadFaceSize;
  t.colours.assign(16, Colour(skin));
  t.colours[kSkinShade] = Colour(skin, 0.82);
  t.colours[kSkinLight] = Colour(skin, 1.08);
  t.colours[kEyeWhite] = Colour({28, 28, 27});
  t.colours[kIris] = look.eyes;
  t.colours[kBrow] = look.style == kShaved ? Colour(skin, 0.55) : look.hair_dark;
  t.colours[kLips] = Colour({std::min(31, skin.r), skin.g * 2 / 3, skin.b * 2 / 3}, 0.9);
  t.colours[kHair] = look.hair;
  t.colours[kHairDark] = look.hair_dark;
  t.colours[kBeard] = look.hair_dark;
  t.colours[kNoseShade] = Colour(skin, 0.7);
  t.pixels.assign(kHeadFaceSize * kHeadFaceSize, kSkin);
  Random r(0x66616365u + static_cast<std::uint64_t>(head));
  const int line = Hairline(look.style);
  for (int x = 0; x < kHeadFaceSize; ++x) {
    // Longer at the temples, ragged by a texel.
    const int temple = (x < 6 || x > 25) ? 3 : 0;
    const int rows = line == 0 ? 0 : line + temple + r.Between(-1, 0);
    for (int y = 0; y < rows; ++y)
      t.pixels[y * kHeadFaceSize + x] = r.Between(0, 3) == 0 ? kHairDark : kHair;
  }
  Fill(t, 8, 2 + line, 23, 3 + line, kSkinLight);  // the forehead's light
  Fill(t, 9, 12, 13, 12, kBrow);
  Fill(t, 18, 12, 22, 12, kBrow);
  Fill(t, 9, 14, 13, 15, kEyeWhite);
  Fill(t, 18, 14, 22, 15, kEyeWhite);
  Fill(t, 11, 14, 12, 15, kIris);
  Fill(t, 19, 14, 20, 15, kIris);
  Fill(t, 16, 16, 16, 20, kNoseShade);
  Fill(t, 14, 21, 17, 21, kNoseShade);
  if (look.beard) {
    for (int y = 22; y <= 30; ++y)
      for (int x = 7; x <= 24; ++x)
        if ((x + y) % 2 == 0 || y > 26) t.pixels[y * kHeadFaceSize + x] = kBeard;
  }
  Fill(t, 12, 24, 19, 25, kLips);
  Fill(t, 11, 29, 20, 31, kSkinShade);  // under the chin
  return TimImage(t);
}

// The hair: its colour with darker strands, curls as dots, long hair in
// streaks.
Bytes HairTim(int head, const HeadLook& look) {
  TimDescription t;
  t.bits = 4;
  t.width = t.height = kHeadHairSize;
  t.colours.assign(16, look.hair);
  t.colours[1] = look.hair_dark;
  Random r(0x68616972u + static_cast<std::uint64_t>(head));
  t.pixels.resize(kHeadHairSize * kHeadHairSize);
  for (int y = 0; y < kHeadHairSize; ++y)
    for (int x = 0; x < kHeadHairSize; ++x) {
      bool dark = r.Between(0, 4) == 0;
      if (look.style == kCurly) dark = (x + 2 * y) % 4 == 0;
      if (look.style == kLong) dark = x % 4 == 1;
      t.pixels[y * kHeadHairSize + x] = dark ? 1 : 0;
    }
  return TimImage(t);
}

// ---- Models ----

enum HeadMaterial : int {
  kCrown,     // hair all round
  kUpper,     // the face in front, hair elsewhere
  kMid,       // the face in front, skin at the sides, hair behind
  kJaw,       // the face in front, skin round it, hair behind only when long
  kHeadSkin,  // the neck and under the jaw
};

// The front: within 80 degrees of the facing, the face's texture spread
// over 160 degrees.
constexpr double kFaceHalfSpan = 80 * kDegree;
constexpr double kFaceTop = -78, kFaceBottom = -9;

FacePaint PaintHead(const HeadLook& look, int material, const FaceBand& band,
                    std::span<const FaceCorner> c) {
  double middle = 0;
  for (const FaceCorner& k : c) middle += k.angle / static_cast<double>(c.size());
  const double facing = std::cos(middle);
  const bool front = facing > 0.25 && material != kCrown && material != kHeadSkin;
  const bool behind = facing < -0.3;
  const bool hair = material == kCrown || material == kUpper || (material == kMid && behind) ||
                    (material == kJaw && behind && look.style == kLong);
  FacePaint p{front || !hair ? kHeadFaceTim : kHeadHairTim, {}};
  for (std::size_t k = 0; k < c.size(); ++k) {
    std::uint8_t u, v;
    if (front) {
      const double a = AngleNear(c[k].angle, middle, 0);
      u = Texel((a + kFaceHalfSpan) / (2 * kFaceHalfSpan), kHeadFaceSize);
      v = Texel((c[k].y - kFaceTop) / (kFaceBottom - kFaceTop), kHeadFaceSize);
    } else if (hair) {
      u = Texel((c[k].angle - band.start) / kTurn, kHeadHairSize);
      v = Texel((c[k].y - band.y_first) / (band.y_last - band.y_first), kHeadHairSize);
    } else {  // the bare skin corner of the face
      u = Texel((c[k].angle - band.start) / kTurn, 4);
      v = static_cast<std::uint8_t>(
          27 + Texel((c[k].y - band.y_first) / (band.y_last - band.y_first), 5));
    }
    p.texels[2 * k] = u;
    p.texels[2 * k + 1] = v;
  }
  return p;
}

constexpr std::uint8_t kL0 = 1, kL01 = 3;

// The neck from the ring where the body's neck ring lies (21 below the
// head part, y down) up into the head, where it ends unseen.
constexpr Station kNeck[] = {
    {21, 0, 0, 12, 13, kHeadSkin, kAllLevels},
    {-20, -2, 0, 10.5f, 11.5f, kHeadSkin, kAllLevels},
};

struct HeadShell {
  Station top, bottom;
  Station rings[5];
};

// The head from the crown down to the jaw: 79 high with the eyes' ring at
// -44, centred a little ahead of the neck.
HeadShell ShellOf(const HeadLook& look) {
  const float top = look.style == kCurly ? 1.12f : 1.0f;  // curls stand out
  const auto w = static_cast<float>(look.width), d = static_cast<float>(look.depth);
  const auto jaw = static_cast<float>(look.jaw);
  HeadShell s{{look.style == kCurly ? -94.0f : -88.0f, -1, 0, 0, 0, kCrown, kAllLevels},
              {-6, 8, 0, 0, 0, kHeadSkin, kL0},
              {{-78, -1, 0, 23 * d * top, 20 * w * top, kUpper, kAllLevels},
               {-63, 1, 0, 32 * d * top, 26.5f * w * top, kUpper, kL0},
               {-44, 3, 0, 34 * d, 27.5f * w, kMid, kAllLevels},
               {-25, 5, 0, 29.5f * d, 25 * w * jaw, kJaw, kL01},
               {-9, 7, 0, 18.5f * d, 17.5f * w * jaw, kJaw, kAllLevels}}};
  return s;
}

}  // namespace

int HeadSkinTone(int head) {
  if (head >= 0 && head < kHeadSkinEntries) return static_cast<int>(HeadSkinTable[head]);
  // Heads the database never names: mostly the lightest tone.
  Random r(0x736b696eu + static_cast<std::uint64_t>(head));
  const int roll = r.Between(0, 9);
  return roll < 6 ? 0 : roll - 6;
}

std::vector<ModelDescription> HeadLevels(int head) {
  const HeadLook look = LookOf(head);
  const HeadShell shell = ShellOf(look);
  const Painter paint = [&look](int material, const FaceBand& band, std::span<const FaceCorner> c) {
    return PaintHead(look, material, band, c);
  };
  constexpr int kNeckSides[kFigureLevels] = {6, 4, 4, 4};
  constexpr int kShellSides[kFigureLevels] = {8, 6, 4, 4};
  Surface neck{0, true, kNeck, {}, {}, {}, 0, 0, 4, true};
  Surface head_shell{0, true, shell.rings, shell.top, shell.bottom, {}};
  std::copy(std::begin(kNeckSides), std::end(kNeckSides), neck.sides);
  std::copy(std::begin(kShellSides), std::end(kShellSides), head_shell.sides);
  std::vector<ModelDescription> levels;
  for (int level = 0; level < kHeadFileLevels; ++level) {
    Mesh mesh;
    AddSurface(mesh, neck, level, paint);  // first: its bottom ring is vertices 0..3
    AddSurface(mesh, head_shell, level, paint);
    levels.push_back(MeshModel(mesh, kHeadFileScale, kHeadAttachY));
  }
  return levels;
}

Bytes HeadTimBank(int head) {
  const HeadLook look = LookOf(head);
  return MadImage({FaceTim(head, look), HairTim(head, look)});
}

Bytes HeadBankImage() {
  std::vector<Bytes> sections;
  for (int head = 0; head < kHeadFileCount; ++head) {
    sections.push_back(ModelBankImage(HeadLevels(head), true));
    sections.push_back(HeadTimBank(head));
  }
  return MadImage(sections, 2);
}

}  // namespace data_builder
