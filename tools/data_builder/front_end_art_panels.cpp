// The menus, the console under the lists and the friendly screen's pieces.
#include <cmath>

#include "frontend/sprite_map.h"
#include "tools/data_builder/front_end_art.h"

namespace data_builder {
namespace {

using namespace art_colours;
using art::Direction;
using art::Look;

using art::H;
using art::W;

using art::DarkPanel;

// --- Ed2 ---

// A badge by the player's role (keeper, defence, midfield, attack), then
// plain ones.
SpritePicture PlayerBadge(int value, SpriteSize size, std::string& error) {
  static constexpr std::uint32_t kRoles[4] = {0xF2C440, 0x4C8CF0, 0x48C060, 0xE85050};
  static constexpr char kLetters[4] = {'G', 'D', 'M', 'F'};
  ArtCanvas c(size.width, size.height);
  const float r = W(size) / 2;
  const std::uint32_t colour = value < 4 ? kRoles[value] : MixColour(0x8898B0, 0xD0D8E4, (value % 4) / 3.0f);
  c.Disc(r, r, r, kEdge);
  c.Disc(r, r, r - 1, Lighter(colour, 0.3f));
  c.Disc(r, r + 0.5f, r - 2, colour);
  if (value < 4) {
    const ArtCanvas::TextStyle text{9, 0x101010, 0, 0};
    if (!c.TextCentred(std::string(1, kLetters[value]), r, r + 3.5f, text, error)) return {};
  } else {
    c.Star(r, r, r - 3.5f, Lighter(colour, 0.7f));
  }
  return c.Picture();
}

// The strip under the menu panel. Its wells hold, from the left, the
// navigation plate or the team button, the chosen names, and the scroll
// arrows or the second team button.
SpritePicture Console(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  c.RoundRect(0, 0, w, h, 4, kEdge);
  c.RoundRectGradient(1, 1, w - 1, h, 3, 0x2C3E5A, 0x141E2E);
  c.RoundRect(1, 1, w - 1, 2, 0, Darker(kAccent, 0.2f));
  c.Well(1, 2, 108, h - 1, 4, 0x0C1420, kEdge);
  // The middle well is light, for the black captions of the season's
  // week or the cup's round as much as for the chosen teams' white names.
  c.Well(114, 2, 392, h - 1, 4, 0x7C8CA0, kEdge);
  c.RoundRectGradient(115, 4, 391, h - 2, 3, 0xA8B4C4, 0x7C8CA0);
  c.Well(391, 2, w - 1, h - 1, 4, 0x0C1420, kEdge);
  return c.Picture();
}

// The emblem in the console's left well: the ball and the game's name.
SpritePicture NavigationEmblem(SpriteSize size, std::string& error) {
  ArtCanvas c(size.width, size.height);
  const float h = H(size);
  c.Plate(0, 0, W(size), h, 5, kSteelTop, kSteelBottom, kEdge);
  art::Ball(c, 16, h / 2, 10, 0xF4F6F8, 0x18202C);
  const ArtCanvas::TextStyle text{12, 0xE8EEF6, 0x06090F, 1};
  if (!c.TextCentred("TOBRANT", 60, h / 2 + 4.5f, text, error)) return {};
  return c.Picture();
}

// The scroll arrows' place when a screen has no list: both shown dimmed.
SpritePicture NavigationArrows(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  art::ArrowButton(c, 0, 0, 50, H(size), Direction::Up, Look::Dimmed);
  art::ArrowButton(c, 63, 0, 113, H(size), Direction::Down, Look::Dimmed);
  return c.Picture();
}

// --- newmenu ---

SpritePicture MenuFrame(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  DarkPanel(c, 0, 0, W(size), H(size), 12);
  return c.Picture();
}

SpritePicture Button(SpriteSize size, Look look, float radius) {
  ArtCanvas c(size.width, size.height);
  if (look == Look::Lit)
    c.Plate(0, 0, W(size), H(size), radius, kBlueTop, kBlueBottom, 0xBCE4FF);
  else
    c.Plate(0, 0, W(size), H(size), radius, kGreyTop, kGreyBottom, 0x2A3442);
  return c.Picture();
}

SpritePicture QuestionPanel(SpriteSize size, std::string& error) {
  ArtCanvas c(size.width, size.height);
  DarkPanel(c, 0, 0, W(size), H(size), 14);
  c.RoundRect(20, 80, W(size) - 20, 81, 0, Darker(kAccent, 0.5f));
  // A question mark in a disc at the top left.
  c.Disc(48, 40, 20, kEdge);
  c.Disc(48, 40, 18, kGold);
  const ArtCanvas::TextStyle mark{28, kEdge, 0, 0};
  if (!c.TextCentred("?", 48, 50, mark, error)) return {};
  return c.Picture();
}

// --- newfrend ---

// The carousel strip: its two arrows at the ends, the sockets of the
// badges and the light well the league's name and division are printed in.
// The name is printed from 197 and its division from 247, 10 to 23 rows down.
constexpr float kStripNameWell0 = 188, kStripNameWell1 = 259;
constexpr float kStripNameTop = 6, kStripNameBottom = 30;
constexpr float kSmallSockets[4] = {69, 115, 349, 395};
constexpr float kLargeSocket = 261;

SpritePicture CarouselStrip(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  DarkPanel(c, 0, 0, w, h, 10);
  art::ArrowButton(c, 0, 0, 46, h, Direction::Left, Look::Plain);
  art::ArrowButton(c, w - 57, 0, w, h, Direction::Right, Look::Plain);
  for (float x : kSmallSockets) c.Well(x - 1, 0, x + 45, 42, 5, 0x0A111C, kEdge);
  c.Well(kStripNameWell0, kStripNameTop, kStripNameWell1, kStripNameBottom, 5, kGreyBottom, kEdge);
  c.RoundRectGradient(kStripNameWell0 + 1, kStripNameTop + 1, kStripNameWell1 - 1,
                      kStripNameBottom - 1, 4, kGreyTop, kGreyBottom);
  c.Well(kLargeSocket - 1, 0, kLargeSocket + 85, h, 5, 0x0A111C, kEdge);
  return c.Picture();
}

SpritePicture CarouselArrow(SpriteSize size, Direction d) {
  ArtCanvas c(size.width, size.height);
  art::ArrowButton(c, 0, 0, W(size), H(size), d, Look::Lit);
  return c.Picture();
}

SpritePicture ScrollArrow(SpriteSize size, Direction d, Look look) {
  ArtCanvas c(size.width, size.height);
  art::ArrowButton(c, 0, 0, W(size), H(size), d, look);
  return c.Picture();
}

// A list slot: the face behind the name (grey for black text, blue and red
// for white), a socket for the flag.
SpritePicture Slot(SpriteSize size, std::uint32_t top, std::uint32_t bottom, std::uint32_t rim,
                   bool empty) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  if (empty) {
    c.RoundRect(0, 0, w, h, 6, 0x1C2636);
    c.RoundRect(1, 1, w - 1, h - 1, 5, 0x101824);
    for (float x = 12; x < w - 8; x += 14) c.RoundRect(x, h / 2 - 0.5f, x + 6, h / 2 + 0.5f, 0, 0x2A384C);
    return c.Picture();
  }
  c.Plate(0, 0, w, h, 6, top, bottom, rim);
  c.RoundRect(6, 3, 50, 33, 3, Darker(bottom, 0.55f));
  return c.Picture();
}

SpritePicture StarSprite(SpriteSize size, std::uint32_t colour) {
  ArtCanvas c(size.width, size.height);
  const float r = W(size) / 2;
  c.Star(r, r + 0.4f, r + 0.4f, kEdge);
  c.Star(r, r + 0.2f, r - 0.7f, colour);
  return c.Picture();
}

// The side marks at a flag's corner: a human side a figure on green, a
// computer side a screen on orange.
void HumanFigure(ArtCanvas& c, float cx, float cy, float s, std::uint32_t ink) {
  c.Disc(cx, cy - s * 0.32f, s * 0.2f, ink);
  c.Fill(
      [=](float x, float y) {
        const float dx = (x - cx) / (s * 0.38f), dy = (y - (cy + s * 0.38f)) / (s * 0.4f);
        return dx * dx + dy * dy <= 1 && y <= cy + s * 0.4f;
      },
      Flat(ink), cx - s, cy - s, cx + s, cy + s);
}

void ComputerFigure(ArtCanvas& c, float cx, float cy, float s, std::uint32_t ink,
                    std::uint32_t screen) {
  c.RoundRect(cx - s * 0.42f, cy - s * 0.36f, cx + s * 0.42f, cy + s * 0.2f, s * 0.06f, ink);
  c.RoundRect(cx - s * 0.32f, cy - s * 0.27f, cx + s * 0.32f, cy + s * 0.11f, 0, screen);
  c.RoundRect(cx - s * 0.08f, cy + s * 0.2f, cx + s * 0.08f, cy + s * 0.32f, 0, ink);
  c.RoundRect(cx - s * 0.3f, cy + s * 0.3f, cx + s * 0.3f, cy + s * 0.38f, s * 0.03f, ink);
}

}  // namespace

// A dark panel with a bevelled rim and the frame's cyan line inside it.
void art::DarkPanel(ArtCanvas& c, float x0, float y0, float x1, float y1, float radius) {
  c.RoundRect(x0, y0, x1, y1, radius, kEdge);
  c.RoundRectGradient(x0 + 1, y0 + 1, x1 - 1, y1 - 1, radius - 1, kSteelLight, kSteelBottom);
  c.RoundRectGradient(x0 + 3, y0 + 3, x1 - 3, y1 - 3, radius - 3, 0x223450, 0x101A2A);
  c.Fill(
      [=](float x, float y) {
        return RoundRectShape(x0 + 5, y0 + 5, x1 - 5, y1 - 5, radius - 4)(x, y) &&
               !RoundRectShape(x0 + 6, y0 + 6, x1 - 6, y1 - 6, radius - 5)(x, y);
      },
      Flat(Darker(kAccent, 0.35f)), x0, y0, x1, y1);
}

SpritePicture art::SideMarkPicture(SpriteSize size, bool human) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), r = w / 2;
  const std::uint32_t face = human ? 0x38B050 : 0xE08A20;
  c.Disc(r, r, r, kEdge);
  c.Disc(r, r, r - 1, Lighter(face, 0.35f));
  c.Disc(r, r + 0.5f, r - 2, face);
  if (human)
    HumanFigure(c, r, r + 0.6f, w * 0.62f, 0xFFFFFF);
  else
    ComputerFigure(c, r, r + 0.5f, w * 0.7f, 0xFFFFFF, Darker(face, 0.3f));
  return c.Picture();
}

bool PaintEd2Sprite(int n, SpriteSize size, SpritePicture& out, std::string& error) {
  if (n == 103)
    out = Console(size);
  else if (n == 104)
    out = NavigationEmblem(size, error);
  else if (n == 107)
    out = NavigationArrows(size);
  else
    out = PlayerBadge(n - 25, size, error);
  return out.width > 0;
}

bool PaintMenuSprite(int n, SpriteSize size, SpritePicture& out, std::string& error) {
  using namespace sprite_map;
  switch (n) {
    case 0: out = MenuFrame(size); break;  // the menu's frame and buttons
    case 1: out = Button(size, Look::Lit, 8); break;
    case 2: out = Button(size, Look::Plain, 8); break;
    case kQuestionPanel.index: out = QuestionPanel(size, error); break;
    case kSeasonSelectFrame.index: out = MenuFrame(size); break;
    case kAnswerButton.index: out = Button(size, Look::Plain, 12); break;
    default: out = Button(size, Look::Lit, 12); break;
  }
  return out.width > 0;
}

bool PaintFriendSprite(int n, SpriteSize size, SpritePicture& out, std::string&) {
  using namespace sprite_map;
  switch (n) {
    case kLeagueCarousel.index: out = CarouselStrip(size); break;
    case kTeamSlotHover.index: out = Slot(size, kBlueTop, kBlueBottom, 0xBCE4FF, false); break;
    case kTeamSlotFree.index: out = Slot(size, kGreyTop, kGreyBottom, 0x2A3442, false); break;
    case kTeamSlotChosen.index: out = Slot(size, kRedTop, kRedBottom, 0xFFC8C0, false); break;
    case kCarouselLeft.index: out = CarouselArrow(size, Direction::Left); break;
    case kCarouselRight.index: out = CarouselArrow(size, Direction::Right); break;
    case kScrollUp.index: out = ScrollArrow(size, Direction::Up, Look::Plain); break;
    case kScrollDown.index: out = ScrollArrow(size, Direction::Down, Look::Plain); break;
    case kScrollUpLit.index: out = ScrollArrow(size, Direction::Up, Look::Lit); break;
    case kScrollDownLit.index: out = ScrollArrow(size, Direction::Down, Look::Lit); break;
    case kStar.index: out = StarSprite(size, kGold); break;
    case kHumanMark.index: out = art::SideMarkPicture(size, true); break;
    case kComputerMark.index:
    case kSideComputer.index: out = art::SideMarkPicture(size, false); break;
    default: out = Slot(size, 0, 0, 0, true); break;
  }
  return true;
}

}  // namespace data_builder
