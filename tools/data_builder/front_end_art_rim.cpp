// The icon bar, the arrows, the pointer and the frame round the menu panel.
#include <cmath>

#include "tools/data_builder/front_end_art.h"

namespace data_builder {
namespace art {
namespace {

using namespace art_colours;

// One look's palette: the plate's gradient and edge, then the glyph's main colour and its
// highlight. ColoursOf fills it by position, so the order of the fields matters.
struct IconColours {
  std::uint32_t face_top, face_bottom, rim, ink, accent;
};

IconColours ColoursOf(Look look) {
  switch (look) {
    case Look::Lit: return {0x4CB4F4, 0x1A4C9C, 0xC8ECFF, 0xFFFFFF, kGold};
    case Look::Dimmed: return {0x50555C, 0x34383E, 0x1C1F22, 0x72787F, 0x5C6168};
    // Plain leaves the switch for the return below, which also serves as the function's result for
    // any other value.
    case Look::Plain: break;
  }
  return {kSteelTop, kSteelBottom, kEdge, 0xC8D6E6, 0xE0A830};
}

void BonusGlyph(ArtCanvas& c, float x, float y, const IconColours& k) {
  // The dark star is one pixel larger and one lower than the accent star over it, so it shows as
  // an outline that is heavier underneath.
  c.Star(x + 24, y + 23, 17, Darker(k.ink, 0.55f));
  c.Star(x + 24, y + 22, 16, k.accent);
  c.Star(x + 24, y + 22, 8, Lighter(k.accent, 0.55f));
}

void SkillGlyph(ArtCanvas& c, float x, float y, const IconColours& k) {
  for (int bar = 0; bar < 4; ++bar) {
    // Bars are 6 wide with gaps of 2, and grow by 6: the first is 5 high, the last 23. The last
    // ends at x + 39, where the base line ends too.
    const float x0 = x + 9 + 8 * bar, top = y + 30 - 6 * bar;
    c.RoundRect(x0, top, x0 + 6, y + 35, 1.5f, bar == 3 ? k.accent : k.ink);
  }
  c.Line(x + 9, y + 37, x + 39, y + 37, 1.5f, k.ink);
}

void MatchOptionsGlyph(ArtCanvas& c, float x, float y, const IconColours& k) {
  // A clipboard with the ball on it: the match's own settings.
  c.RoundRect(x + 11, y + 8, x + 37, y + 39, 3, Darker(k.ink, 0.35f));
  c.RoundRect(x + 13, y + 10, x + 35, y + 37, 2, k.ink);
  // The clip comes after the board and the sheet because it overlaps the top of both.
  c.RoundRect(x + 18, y + 5, x + 30, y + 11, 2, k.accent);
  for (int row = 0; row < 3; ++row) {
    const float ry = y + 18 + 6 * row;
    // The bullets take the button's face colour, so they look like holes punched through the sheet
    // in each look.
    c.Disc(x + 17, ry, 1.6f, k.face_bottom);
    c.Line(x + 20, ry, x + 31, ry, 1.8f, Darker(k.ink, 0.55f));
  }
}

void ControlsGlyph(ArtCanvas& c, float x, float y, const IconColours& k) {
  // A pad: the body, two grips, the cross and four buttons.
  c.Ellipse(x + 14, y + 27, 8, 10, k.ink);
  // Grips and body share one ink and overlap, so they merge into a single silhouette.
  c.Ellipse(x + 34, y + 27, 8, 10, k.ink);
  c.RoundRect(x + 10, y + 14, x + 38, y + 30, 7, k.ink);
  // Taken from the face rather than fixed, so the cross and buttons look cut into the pad whether
  // it is lit, plain or dimmed.
  const std::uint32_t dark = Darker(k.face_bottom, 0.2f);
  c.RoundRect(x + 12, y + 20, x + 21, y + 23, 0.8f, dark);
  c.RoundRect(x + 15, y + 17, x + 18, y + 26, 0.8f, dark);
  // The four buttons lie round (32, 21.5), level with the centre of the cross; the top one alone
  // carries the accent.
  c.Disc(x + 32, y + 18.5f, 1.9f, k.accent);
  c.Disc(x + 35.5f, y + 21.5f, 1.9f, dark);
  c.Disc(x + 28.5f, y + 21.5f, 1.9f, dark);
  c.Disc(x + 32, y + 24.5f, 1.9f, dark);
}

void AudioVisualGlyph(ArtCanvas& c, float x, float y, const IconColours& k) {
  // A loudspeaker with its sound, before a screen.
  c.RoundRect(x + 24, y + 8, x + 42, y + 24, 2, Darker(k.ink, 0.3f));
  c.RoundRect(x + 26, y + 10, x + 40, y + 22, 1, k.accent);
  c.RoundRect(x + 31, y + 24, x + 35, y + 27, 0, Darker(k.ink, 0.3f));
  c.Polygon({{x + 7, y + 22}, {x + 13, y + 22}, {x + 21, y + 15}, {x + 21, y + 39},
             {x + 13, y + 32}, {x + 7, y + 32}},
            k.ink);
  c.Fill(
      [=](float px, float py) {
        const float dx = px - (x + 21), dy = py - (y + 27);
        const float d = std::sqrt(dx * dx + dy * dy);
        // Two rings round the speaker's mouth, 5 to 7.5 and 10 to 12.5, cut to a wedge of about 50
        // degrees either side of straight right. At (6, 0) the distance 6 is painted; at (3, 5) it
        // is 5.8, but 5 exceeds 3 * 1.2, so the pixel stays clear.
        const bool arc = (d > 5 && d < 7.5f) || (d > 10 && d < 12.5f);
        return arc && dx > 0 && std::abs(dy) < dx * 1.2f;
      },
      Flat(k.ink), x + 21, y + 14, x + 35, y + 40);
}

void LoadSaveGlyph(ArtCanvas& c, float x, float y, const IconColours& k) {
  // A disk: the case with a cut corner, its shutter and label.
  c.Polygon({{x + 10, y + 7}, {x + 34, y + 7}, {x + 39, y + 12}, {x + 39, y + 38}, {x + 10, y + 38}},
            k.ink);
  c.RoundRect(x + 16, y + 7, x + 31, y + 17, 1, Darker(k.ink, 0.45f));
  // The slot repeats the case's ink, so it reads as an opening in the shutter.
  c.RoundRect(x + 25, y + 9, x + 29, y + 15, 0.5f, k.ink);
  c.RoundRect(x + 14, y + 23, x + 35, y + 36, 1.5f, k.accent);
  c.Line(x + 17, y + 28, x + 32, y + 28, 1.2f, Darker(k.accent, 0.4f));
  c.Line(x + 17, y + 32, x + 28, y + 32, 1.2f, Darker(k.accent, 0.4f));
}

void ExitGlyph(ArtCanvas& c, float x, float y, const IconColours& k) {
  // An open door and the arrow out of it.
  c.RoundRect(x + 9, y + 7, x + 28, y + 39, 1, Darker(k.ink, 0.45f));
  c.RoundRect(x + 11, y + 9, x + 26, y + 39, 0, Darker(k.face_bottom, 0.3f));
  // The leaf is narrower than the opening and its free edge sits lower than its hinge side, which
  // makes it look swung towards the viewer.
  c.Polygon({{x + 11, y + 9}, {x + 21, y + 12}, {x + 21, y + 40}, {x + 11, y + 39}}, k.ink);
  c.Disc(x + 19, y + 26, 1.3f, Darker(k.ink, 0.5f));
  c.Line(x + 27, y + 23, x + 37, y + 23, 3, k.accent);
  // The head starts one pixel before the shaft ends, so no seam shows between them.
  c.Polygon({{x + 36, y + 17}, {x + 43, y + 23}, {x + 36, y + 29}}, k.accent);
}

}  // namespace

// Paints outwards from the middle: a white disc on a black one a pixel larger, the centre patch,
// then five seams with a patch at the end of each. The two colours are parameters, so the ball can
// match its surroundings.
void Ball(ArtCanvas& c, float cx, float cy, float r, std::uint32_t white, std::uint32_t black) {
  c.Disc(cx, cy, r + 1, black);
  c.Disc(cx, cy, r, white);
  constexpr float kPi = 3.14159265f;
  const auto pentagon = [&](float px, float py, float pr, float turn) {
    std::vector<ArtPoint> points;
    for (int k = 0; k < 5; ++k) {
      const float a = turn + k * 2 * kPi / 5;
      points.push_back({px + pr * std::cos(a), py + pr * std::sin(a)});
    }
    c.Polygon(points, black);
  };
  // A quarter turn back puts the first corner at the top, since y grows downwards; the seams below
  // leave through these same corners.
  pentagon(cx, cy, r * 0.36f, -kPi / 2);
  for (int k = 0; k < 5; ++k) {
    const float a = -kPi / 2 + k * 2 * kPi / 5;
    // The seam starts at 0.3 r, inside the centre patch that reaches 0.36 r, and ends at 0.8 r,
    // past the outer patch's inner corner at 0.65 r, so both joins are closed. Its width does not
    // drop below one pixel, which matters for r under 10.
    c.Line(cx + r * 0.3f * std::cos(a), cy + r * 0.3f * std::sin(a), cx + r * 0.8f * std::cos(a),
           cy + r * 0.8f * std::sin(a), std::max(1.0f, r * 0.1f), black);
    // The extra turn of 36 degrees points one corner of the outer patch at the ball's centre, to
    // meet the seam.
    pentagon(cx + r * 0.95f * std::cos(a), cy + r * 0.95f * std::sin(a), r * 0.3f, a + kPi / 5);
  }
  c.Ring(cx, cy, r, r + 1, black);
}

// Corner radius and arrow are scaled from the shorter side, so the arrow is not stretched on an
// oblong button. For 46 by 42 the radius is 12.6 and s is about 11.8.
void ArrowButton(ArtCanvas& c, float x0, float y0, float x1, float y1, Direction d, Look look) {
  const IconColours k = ColoursOf(look);
  const float h = y1 - y0, w = x1 - x0;
  c.Plate(x0, y0, x1, y1, std::min(w, h) * 0.3f, k.face_top, k.face_bottom, k.rim);
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float s = std::min(w, h) * 0.28f;
  std::vector<ArtPoint> tip;
  switch (d) {
    // The point lies s from the centre and the back 0.8 s, in all four directions.
    case Direction::Left: tip = {{cx + s * 0.8f, cy - s}, {cx - s, cy}, {cx + s * 0.8f, cy + s}}; break;
    case Direction::Right: tip = {{cx - s * 0.8f, cy - s}, {cx + s, cy}, {cx - s * 0.8f, cy + s}}; break;
    case Direction::Up: tip = {{cx - s, cy + s * 0.8f}, {cx, cy - s}, {cx + s, cy + s * 0.8f}}; break;
    case Direction::Down: tip = {{cx - s, cy - s * 0.8f}, {cx, cy + s}, {cx + s, cy - s * 0.8f}}; break;
  }
  // A copy moved 1.2 down is painted first, leaving a thin shadow under the arrow.
  std::vector<ArtPoint> shadow = tip;
  for (ArtPoint& p : shadow) p.y += 1.2f;
  c.Polygon(shadow, Darker(k.face_bottom, 0.6f));
  c.Polygon(tip, look == Look::Lit ? k.accent : k.ink);
}

// The button is always 48 by 44 and the glyphs use fixed offsets from its corner. The numbers 0 to
// 6 follow the places on the tray, and PaintRimSprite relies on the same order.
void IconButton(ArtCanvas& c, float x, float y, int icon, Look look) {
  const IconColours k = ColoursOf(look);
  c.Plate(x, y, x + 48, y + 44, 8, k.face_top, k.face_bottom, k.rim);
  switch (icon) {
    case 0: BonusGlyph(c, x, y, k); break;
    case 1: SkillGlyph(c, x, y, k); break;
    case 2: MatchOptionsGlyph(c, x, y, k); break;
    case 3: ControlsGlyph(c, x, y, k); break;
    case 4: AudioVisualGlyph(c, x, y, k); break;
    case 5: LoadSaveGlyph(c, x, y, k); break;
    default: ExitGlyph(c, x, y, k); break;
  }
}

}  // namespace art

namespace {

using namespace art_colours;
using art::Direction;
using art::Look;

// The back and forward arrows' places on the tray (the bar's (70, 405) and
// (113, 406) under the tray's top at 404).
constexpr float kBackX = 70, kBackY = 1, kForwardX = 113, kForwardY = 2;

void SteelBar(ArtCanvas& c, float x0, float y0, float x1, float y1, float radius) {
  c.RoundRect(x0, y0, x1, y1, radius, kEdge);
  // The clamp keeps a radius of 0 from becoming -1 for the inner face.
  c.RoundRectGradient(x0 + 1, y0 + 1, x1 - 1, y1 - 1, std::max(0.0f, radius - 1), kSteelTop,
                      kSteelBottom);
}

SpritePicture Tray(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  // The tray's strips run 8 pixels past the right side, so they stay unbroken up to the edge where
  // TrayEnd carries them on.
  c.RoundRectGradient(0, 6, w + 8, h, 0, 0x1E2C42, 0x0C121C);
  c.RoundRect(0, 6, w + 8, 7, 0, kAccent);
  c.RoundRect(0, 7, w + 8, 8, 0, Darker(kAccent, 0.6f));
  // The bar's left end: the game's ball.
  art::Ball(c, 34, 30, 15, 0xF4F6F8, 0x18202C);
  art::ArrowButton(c, kBackX, kBackY, kBackX + 46, kBackY + 42, Direction::Left, Look::Plain);
  // The forward arrow begins at 113 and the back arrow ends at 116, so the later one lies on top
  // in the shared three columns.
  art::ArrowButton(c, kForwardX, kForwardY, kForwardX + 44, kForwardY + 42, Direction::Right,
                   Look::Plain);
  // Background first, then the buttons in their plain look; the lit and dimmed ones are separate
  // sprites of the same size and drawing, made by IconSprite.
  for (int i = 0; i < 7; ++i) art::IconButton(c, static_cast<float>(kIconPlacesX[i]), 0, i, Look::Plain);
  c.RoundRect(12, h - 12, w + 8, h - 11, 0, Darker(kSteelLight, 0.3f));
  return c.Picture();
}

SpritePicture TrayEnd(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  // Starting 12 pixels left of the picture pushes the left corners, of radius 10, out of sight, so
  // just the right end is rounded. The lines below use the tray's rows and stop short of that
  // rounding.
  c.RoundRectGradient(-12, 6, w, h, 10, 0x1E2C42, 0x0C121C);
  c.RoundRect(-12, 6, w - 8, 7, 0, kAccent);
  c.RoundRect(-12, 7, w - 8, 8, 0, Darker(kAccent, 0.6f));
  c.RoundRect(-12, h - 12, w - 12, h - 11, 0, Darker(kSteelLight, 0.3f));
  return c.Picture();
}

// The title bar over the menu panel: the title is printed centred at its
// middle, 40 rows down.
SpritePicture TitleBar(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  SteelBar(c, 0, 8, w, h, 10);
  c.RoundRect(10, 12, w - 10, 13, 0, Darker(kSteelLight, 0.2f));
  c.Well(40, 30, w - 40, 80, 8, 0x0E1624, kEdge);
  c.RoundRect(46, 34, w - 46, 35, 0, 0x24344C);
  c.RoundRect(0, h - 3, w, h - 2, 0, kAccent);
  // Studs at the two ends of the well.
  for (float x : {20.0f, w - 20}) {
    // The dark disc is one pixel lower and larger than the steel one, giving the stud a shaded
    // lower rim.
    c.Disc(x, 55, 7, kEdge);
    c.Disc(x, 54, 6, kSteelLight);
    c.Disc(x, 54, 3, kGold);
  }
  return c.Picture();
}

SpritePicture Rail(SpriteSize size, bool across) {
  ArtCanvas c(size.width, size.height);
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  c.RoundRect(0, 0, w, h, 0, kEdge);
  if (across) {
    // A rail lying across is shaded from top to bottom, with the accent line near its lower edge.
    c.RoundRectGradient(0, 1, w, h - 1, 0, kSteelLight, kSteelBottom);
    c.RoundRect(0, h - 2, w, h - 1, 0, kAccent);
  } else {
    c.Fill(RoundRectShape(1, 0, w - 1, h, 0),
           [=](float x, float) { return MixColour(kSteelLight, kSteelBottom, (x - 1) / (w - 2)); },
           0, 0, w, h);
    c.RoundRect(w / 2 - 0.5f, 0, w / 2 + 0.5f, h, 0, Darker(kAccent, 0.3f));
  }
  return c.Picture();
}

// The pointer: a white arrow in a black outline, its tip on the top-left
// pixel.
SpritePicture Pointer(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  // These are fixed pixel positions, not scaled to the size, so the picture must be about 14 wide
  // and 24 high to hold the whole arrow.
  const std::vector<ArtPoint> outline = {{-0.5f, -1.2f}, {-0.5f, 19.5f}, {4.5f, 15}, {8, 23.5f},
                                         {11.5f, 22}, {7.8f, 14}, {14, 14}};
  c.Polygon(outline, 0x000000);
  c.Polygon({{1.3f, 2.5f}, {1.3f, 16.3f}, {4.8f, 13}, {8.6f, 21.2f}, {9.7f, 20.7f}, {6, 12.6f},
             {10.6f, 12.6f}},
            0xFFFFFF);
  return c.Picture();
}

SpritePicture IconSprite(int icon, Look look) {
  // The size is fixed by IconButton and not taken from the caller, so the sprite's entry has to be
  // 48 by 44 as well.
  ArtCanvas c(48, 44);
  art::IconButton(c, 0, 0, icon, look);
  return c.Picture();
}

SpritePicture ArrowSprite(SpriteSize size, Direction d) {
  ArtCanvas c(size.width, size.height);
  art::ArrowButton(c, 0, 0, static_cast<float>(size.width), static_cast<float>(size.height), d,
                   Look::Lit);
  return c.Picture();
}

}  // namespace

// Maps sprite numbers to pictures and always succeeds; `error` is unnamed because nothing here
// prints text.
bool PaintRimSprite(int n, SpriteSize size, SpritePicture& out, std::string&) {
  if (n <= 6) {
    out = IconSprite(n, Look::Lit);
  } else if (n >= 17 && n <= 22) {
    // Dimmed icons repeat the order of the lit ones: 20 gives icon 3, the controls. The run stops
    // at icon 5, so the exit has no dimmed picture.
    out = IconSprite(n - 17, Look::Dimmed);
  } else if (n == 7) {
    out = TitleBar(size);
  } else if (n == 8) {
    out = Rail(size, true);
  } else if (n == 9 || n == 10) {
    // Both upright rails are painted by the same call.
    out = Rail(size, false);
  } else if (n == 12) {
    out = Tray(size);
  } else if (n == 13) {
    out = TrayEnd(size);
  } else if (n == 14) {
    out = ArrowSprite(size, Direction::Right);
  } else if (n == 15) {
    out = ArrowSprite(size, Direction::Left);
  } else {
    // The pointer is also what any number without a branch of its own receives, such as 11 or
    // those above 22.
    out = Pointer(size);
  }
  return true;
}

}  // namespace data_builder
