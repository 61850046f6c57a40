// The league season's and the saved games' pieces: the week's list and the
// table with their rows and marks, the season end's places, league pictures
// and champion's panel, the load/save screen's panels, rows and buttons.
#include <cmath>
#include <string>

#include "frontend/sprite_map.h"
#include "tools/data_builder/front_end_art.h"

namespace data_builder {
namespace {

using namespace art_colours;
using art::H;
using art::Look;
using art::W;

// The lists' rows are 15 apart; the black names (font page 4) read on the
// light face, the white ones (pages 8 and 12) in their dark outline.
constexpr float kRowStep = 15;
constexpr std::uint32_t kListFaceTop = 0xC8D2DE, kListFaceBottom = 0xA2B0C2;
constexpr std::uint32_t kListStripe = 0x93A3B7;
constexpr std::uint32_t kHumanTop = 0xD04848, kHumanBottom = 0x8A1C22;

// A light list on a dark frame, stripes every other row from `first_row`.
void ListFace(ArtCanvas& c, float w, float h, float first_row) {
  c.RoundRect(0, 0, w, h, 6, kEdge);
  c.RoundRectGradient(1, 1, w - 1, h - 1, 5, kSteelLight, kSteelBottom);
  c.RoundRectGradient(3, 3, w - 3, h - 3, 4, kListFaceTop, kListFaceBottom);
  for (float y = first_row + kRowStep; y + kRowStep <= h - 3; y += 2 * kRowStep)
    c.RoundRect(4, y, w - 4, y + kRowStep, 0, kListStripe);
}

// A dark column down a list for the white figures, 17 rows from its top.
void DarkColumn(ArtCanvas& c, float x0, float x1, float h) {
  c.RoundRectGradient(x0, 4, x1, h - 4, 0, 0x34465E, 0x202C3E);
  c.RoundRect(x0, 4, x0 + 1, h - 4, 0, kEdge);
  c.RoundRect(x1 - 1, 4, x1, h - 4, 0, kEdge);
}

// A band behind one row, rounded at its ends.
SpritePicture Band(SpriteSize size, std::uint32_t top, std::uint32_t bottom) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  c.RoundRect(0, 0, w, h, h / 2, Darker(bottom, 0.45f));
  c.RoundRectGradient(1, 1, w - 1, h - 1, h / 2 - 1, top, bottom);
  c.RoundRect(h / 2, 1, w - h / 2, 2, 0, Lighter(top, 0.35f));
  return c.Picture();
}

// --- newfixt ---

// The week's fixtures: the rows from 7 pixels down, the home names to the
// left of the middle column, the away names to its right.
SpritePicture FixtureListFrame(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  ListFace(c, w, h, 7);
  // The dark column of the white "V" and the scores, centred on 320 on the
  // screen.
  DarkColumn(c, 230, 274, h);
  return c.Picture();
}

// --- newlg ---

// The table: its headings on a dark band, twelve rows from 17 down.
SpritePicture TableFrame(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  ListFace(c, w, h, 17);
  c.RoundRectGradient(3, 3, w - 3, 16, 4, 0x3A4C68, 0x1C283C);
  // The figures' columns, from the played column at 300 on the screen; the
  // white positions and points on dark columns at the ends.
  for (float x : {228.0f, 268.0f, 308.0f, 348.0f, 388.0f, 428.0f, 468.0f})
    c.RoundRect(x, 17, x + 1, h - 4, 0, 0x8E9EB2);
  DarkColumn(c, 3, 30, h);
  DarkColumn(c, 468, w - 3, h);
  return c.Picture();
}

// A panel of the season end's places: its title on a light plate at the top.
SpritePicture PlacesPanel(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  art::DarkPanel(c, 0, 0, w, h, 10);
  c.Well(8, 5, w - 8, 31, 5, kGreyBottom, kEdge);
  c.RoundRectGradient(9, 6, w - 9, 30, 4, kGreyTop, kGreyBottom);
  return c.Picture();
}

// An arrow up (green) for promotion, down (red) for relegation.
SpritePicture MoveArrow(SpriteSize size, bool up) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  const std::uint32_t face = up ? 0x38C050 : 0xE04040;
  auto points = [&](float inset) {
    const float t = up ? inset : h - inset, b = up ? h - inset : inset;
    const float mid = up ? h * 0.45f : h * 0.55f;
    return std::vector<ArtPoint>{{w / 2, t},           {w - inset, mid},     {w * 0.68f - inset / 2, mid},
                                 {w * 0.68f - inset / 2, b}, {w * 0.32f + inset / 2, b},
                                 {w * 0.32f + inset / 2, mid}, {inset, mid}};
  };
  c.Polygon(points(0), kEdge);
  c.Polygon(points(1.5f), face);
  return c.Picture();
}

// A place of the season's end: a grey plate with the flag's socket and an
// edge of the rank's colour along its top (gold, silver, bronze, steel).
SpritePicture PlacePlate(int rank, SpriteSize size) {
  static constexpr std::uint32_t kRibbons[4] = {0xE8B830, 0xB8C4D0, 0xC07838, 0x6C84A8};
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  c.Plate(0, 0, w, h, 6, kGreyTop, kGreyBottom, 0x2A3442);
  c.RoundRect(6, 3, 50, 33, 3, Darker(kGreyBottom, 0.55f));
  c.RoundRect(56, 1.5f, w - 6, 3.5f, 1, kRibbons[rank]);
  return c.Picture();
}

SpritePicture EmptyPlace(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  c.RoundRect(0, 0, w, h, 6, 0x1C2636);
  c.RoundRect(1, 1, w - 1, h - 1, 5, 0x101824);
  for (float x = 12; x < w - 8; x += 14) c.RoundRect(x, h / 2 - 0.5f, x + 6, h / 2 + 0.5f, 0, 0x2A384C);
  return c.Picture();
}

// --- trophy ---

// A league's picture: a cup on its league's ground, the shape and the
// ground told apart by the picture's number.
SpritePicture LeaguePicture(int picture, SpriteSize size) {
  static constexpr std::uint32_t kGrounds[7] = {0x1E4C9A, 0x8C2030, 0x1E6E3A, 0x5A2C80,
                                                0x9A5A14, 0x1C6C78, 0x4A4A5A};
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size), cx = w / 2;
  const std::uint32_t ground = kGrounds[picture % 7];
  c.RoundRect(0, 0, w, h, 10, kEdge);
  c.RoundRectGradient(1, 1, w - 1, h - 1, 9, Lighter(ground, 0.3f), Darker(ground, 0.45f));
  // Rays behind the cup.
  constexpr float kPi = 3.14159265f;
  for (int k = 0; k < 12; ++k) {
    const float a = k * kPi / 6 + picture * 0.13f;
    c.Line(cx, h * 0.45f, cx + std::cos(a) * w, h * 0.45f + std::sin(a) * w, 6, Lighter(ground, 0.12f));
  }
  c.RoundRect(1, 1, w - 1, 3, 0, Lighter(ground, 0.5f));
  // The cup: a bowl, its handles (by the shape), a stem and a plinth.
  const int shape = picture / 7 % 4;
  const float bowl = 26 + 4 * (picture % 3), top = 22;
  const std::uint32_t gold = kGold, shade = Darker(kGold, 0.35f);
  if (shape != 1) {
    c.Ring(cx - bowl, top + 18, 9, 13, kEdge);
    c.Ring(cx + bowl, top + 18, 9, 13, kEdge);
    c.Ring(cx - bowl, top + 18, 10, 12, gold);
    c.Ring(cx + bowl, top + 18, 10, 12, gold);
  }
  // The bowl: the lower half of an ellipse under its rim.
  const auto bowl_shape = [=](float grow) {
    return [=](float x, float y) {
      const float dx = (x - cx) / (bowl + grow), dy = (y - top) / (38 + grow);
      return dx * dx + dy * dy <= 1 && y >= top;
    };
  };
  c.Fill(bowl_shape(1.5f), Flat(kEdge), cx - bowl - 3, top, cx + bowl + 3, top + 42);
  c.Fill(bowl_shape(0),
         [=](float x, float) { return MixColour(Lighter(gold, 0.4f), shade, std::abs(x - cx) / bowl); },
         cx - bowl - 2, top, cx + bowl + 2, top + 40);
  c.RoundRect(cx - bowl - 2, top - 2, cx + bowl + 2, top + 3, 2, Lighter(gold, 0.3f));
  c.RoundRect(cx - 5, top + 38, cx + 5, top + 62, 2, shade);
  const float plinth = shape == 2 ? 30 : 24;
  c.Plate(cx - plinth, top + 60, cx + plinth, top + 82, 3, 0x5A3A1C, 0x2A1A0C, kEdge);
  c.RoundRect(cx - plinth + 8, top + 67, cx + plinth - 8, top + 75, 1, shade);
  // Stars for the division the picture's number gives.
  const int stars = 1 + picture % 3;
  for (int s = 0; s < stars; ++s)
    c.Star(cx + (s - (stars - 1) / 2.0f) * 18, h - 18, 7, Lighter(kGold, 0.2f));
  if (shape == 3) c.Star(cx, top + 16, 10, Lighter(kGold, 0.6f));
  return c.Picture();
}

// The champion's panel: a dark panel with a gold rim, the champions' word
// on its right at 40 down, the name on a blue plate at 121 down.
SpritePicture ChampionPanel(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  c.RoundRect(0, 0, w, h, 12, kEdge);
  c.RoundRectGradient(1, 1, w - 1, h - 1, 11, Lighter(kGold, 0.2f), Darker(kGold, 0.4f));
  c.RoundRectGradient(4, 4, w - 4, h - 4, 9, 0x223450, 0x101A2A);
  c.Plate(12, 112, w - 12, 136, 6, kBlueTop, kBlueBottom, 0xBCE4FF);
  // A laurel round a star on the left, where the flag flies.
  constexpr float kPi = 3.14159265f;
  const float cx = 70, cy = 58, r = 40;
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 8; ++k) {
      const float a = kPi / 2 + side * (0.35f + k * 0.33f);
      const float x = cx + r * std::cos(a), y = cy + r * std::sin(a);
      c.Ellipse(x, y, 7, 3.5f, kEdge);
      c.Ellipse(x, y, 6, 2.6f, k % 2 ? 0x3C9C4C : 0x58B864);
    }
  c.Star(cx, cy, 18, kEdge);
  c.Star(cx, cy, 16, kGold);
  return c.Picture();
}

// --- LoadSave ---

SpritePicture ListPanel(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  art::DarkPanel(c, 0, 0, W(size), H(size), 10);
  return c.Picture();
}

// A saved game's row: grey, or blue while hovered or chosen, with the
// well its number stands in.
SpritePicture SlotRow(SpriteSize size, bool lit) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  if (lit)
    c.Plate(0, 0, w, h, 4, kBlueTop, kBlueBottom, 0xBCE4FF);
  else
    c.Plate(0, 0, w, h, 4, kGreyTop, kGreyBottom, 0x2A3442);
  c.RoundRect(2, 2, 26, h - 2, 2, lit ? Darker(kBlueBottom, 0.3f) : 0x46546A);
  return c.Picture();
}

SpritePicture PlainButton(SpriteSize size, bool lit, float radius) {
  ArtCanvas c(size.width, size.height);
  if (lit)
    c.Plate(0, 0, W(size), H(size), radius, kBlueTop, kBlueBottom, 0xBCE4FF);
  else
    c.Plate(0, 0, W(size), H(size), radius, kGreyTop, kGreyBottom, 0x2A3442);
  return c.Picture();
}

SpritePicture QuestionPanel(SpriteSize size, std::string& error) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size);
  art::DarkPanel(c, 0, 0, w, H(size), 14);
  c.Disc(40, 40, 18, kEdge);
  c.Disc(40, 40, 16, kGold);
  const ArtCanvas::TextStyle mark{26, kEdge, 0, 0};
  if (!c.TextCentred("?", 40, 49, mark, error)) return {};
  return c.Picture();
}

}  // namespace

bool PaintFixtureSprite(int n, SpriteSize size, SpritePicture& out, std::string&) {
  if (n == sprite_map::kFixtureListFrame.index)
    out = FixtureListFrame(size);
  else
    out = Band(size, kHumanTop, kHumanBottom);
  return true;
}

bool PaintLeagueSprite(int n, SpriteSize size, SpritePicture& out, std::string&) {
  using namespace sprite_map;
  switch (n) {
    case kTableFrame.index: out = TableFrame(size); break;
    case kPlacesPanel.index: out = PlacesPanel(size); break;
    case kPromotionArrow.index: out = MoveArrow(size, true); break;
    case kRelegationArrow.index: out = MoveArrow(size, false); break;
    case kPlaceEmpty.index: out = EmptyPlace(size); break;
    case kTableHumanRow.index: out = Band(size, kHumanTop, kHumanBottom); break;
    // The marks behind the rows that move: gold for the champion, silver
    // and bronze for the places after, the silver also at the foot.
    case kTableChampionMark.index: out = Band(size, 0xC89A28, 0x8A6410); break;
    case kTableRelegationMark.index: out = Band(size, 0x8A9AAE, 0x56667C); break;
    case kTableOtherMark.index: out = Band(size, 0xA8703C, 0x6C401C); break;
    default: out = PlacePlate(n - kPlacePlates[0].index, size); break;
  }
  return true;
}

bool PaintTrophySprite(int n, SpriteSize size, SpritePicture& out, std::string&) {
  if (n == sprite_map::kChampionPanel.index)
    out = ChampionPanel(size);
  else
    out = LeaguePicture(n - sprite_map::kFirstLeaguePicture.index, size);
  return true;
}

bool PaintLoadSaveSprite(int n, SpriteSize size, SpritePicture& out, std::string& error) {
  using namespace sprite_map;
  switch (n) {
    case kSaveListPanel.index: out = ListPanel(size); break;
    case kSaveSlotRow.index: out = SlotRow(size, false); break;
    case kSaveSlotRowLit.index: out = SlotRow(size, true); break;
    case kSaveButton.index: out = PlainButton(size, false, 8); break;
    case kSaveButtonLit.index: out = PlainButton(size, true, 8); break;
    case kSaveQuestionPanel.index: out = QuestionPanel(size, error); break;
    case kSaveAnswer.index: out = PlainButton(size, false, 10); break;
    default: out = PlainButton(size, true, 10); break;
  }
  return out.width > 0;
}

}  // namespace data_builder
