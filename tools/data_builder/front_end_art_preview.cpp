// The match preview's panel, bars, buttons and weather, and the banners of
// the pre-match and result screens.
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

// Three nested shapes, each inset one pixel with its radius one smaller, so the corners stay
// concentric and a dark edge and a steel rim, both one pixel wide, show round the face. The radius
// needs to be at least 2, or the innermost one turns negative.
void DarkPlate(ArtCanvas& c, float x0, float y0, float x1, float y1, float radius) {
  c.RoundRect(x0, y0, x1, y1, radius, kEdge);
  c.RoundRectGradient(x0 + 1, y0 + 1, x1 - 1, y1 - 1, radius - 1, kSteelLight, kSteelBottom);
  c.RoundRectGradient(x0 + 2, y0 + 2, x1 - 2, y1 - 2, radius - 2, 0x223450, 0x101A2A);
}

// The weather and stadium box: the icon fills its top, the stadium's name is
// printed in the light well under it between the two arrows.
SpritePicture ConditionsBox(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  DarkPlate(c, 0, 0, w, h, 10);
  c.Well(30, 76, w - 30, h - 4, 4, kGreyBottom, kEdge);
  // Inset one pixel into the well just drawn, so of the well its dark border stays visible and the
  // light face covers the rest.
  c.RoundRectGradient(31, 77, w - 31, h - 5, 3, kGreyTop, kGreyBottom);
  return c.Picture();
}

// Blue marks the home side and red the away side; size, radius and layout are the same for both.
SpritePicture NamePlate(SpriteSize size, bool home) {
  ArtCanvas c(size.width, size.height);
  if (home)
    c.Plate(0, 0, W(size), H(size), 7, kBlueTop, kBlueBottom, 0xBCE4FF);
  else
    c.Plate(0, 0, W(size), H(size), 7, kRedTop, kRedBottom, 0xFFC8C0);
  return c.Picture();
}

// Half of the strength table: six troughs for the bars, and half of the
// light column the skills' names are printed in, on the side towards the
// middle.
constexpr float kRowTop = 6, kRowStep = 14, kRowHeight = 12;

SpritePicture StrengthHalf(SpriteSize size, bool home) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  const float column = 37;  // the light column's share of each half
  if (home) {
    // The plate runs 12 pixels past the inner side, further than its radius of 8, so the rounded
    // corners there fall off the picture and the two halves meet with straight edges. The away
    // half mirrors this on its left.
    DarkPlate(c, 0, 0, w + 12, h, 8);
    c.RoundRectGradient(w - column, 2, w, h - 2, 0, kGreyTop, kGreyBottom);
  } else {
    DarkPlate(c, -12, 0, w, h, 8);
    c.RoundRectGradient(0, 2, column - 2, h - 2, 0, kGreyTop, kGreyBottom);
  }
  // The troughs lie on the outer side of the light column. Both halves get the same length: 6 to w
  // - 38 at home and 38 to w - 6 away, each w - 44.
  const float t0 = home ? 6 : column + 1, t1 = home ? w - column - 1 : w - 6;
  for (int k = 0; k < 6; ++k) {
    // The tops run 6, 20, 34, 48, 62 and 76, with two pixels between troughs; the last one ends at
    // 88, which the picture's height must hold.
    const float y = kRowTop + kRowStep * k;
    c.Well(t0, y, t1, y + kRowHeight, 3, 0x08101A, kEdge);
  }
  return c.Picture();
}

// One slice of a strength bar, shaded from light at the top to dark at the foot in bands two rows
// high.
SpritePicture BarStep(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  c.Fill(RoundRectShape(0, 0, W(size), H(size), 0),
         [](float, float y) {
           const std::uint32_t colours[] = {0xB8F4FF, 0x58D0F8, 0x20A0E0, 0x1478C0, 0x0C5090};
           // Truncation picks the band: y = 5.5 gives 2, the middle blue. The cap at 4 keeps rows
           // from 8 down on the last colour instead of reading past the table.
           return colours[std::min(4, static_cast<int>(y / 2))];
         },
         0, 0, W(size), H(size));
  return c.Picture();
}

SpritePicture BarCap(SpriteSize size) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  // A radius of half the height makes the short sides full half circles; the gold face repeats
  // this one pixel further in.
  c.RoundRect(0, 0, w, h, h / 2, 0x0C3C70);
  c.RoundRectGradient(1, 1, w - 1, h - 1, h / 2 - 1, 0xFFFFFF, kGold);
  return c.Picture();
}

// Lit and unlit share their geometry, so exchanging one sprite for the other changes the colours
// without moving the button.
SpritePicture TeamButton(SpriteSize size, bool lit) {
  ArtCanvas c(size.width, size.height);
  if (lit)
    c.Plate(0, 0, W(size), H(size), 8, kBlueTop, kBlueBottom, 0xBCE4FF);
  else
    c.Plate(0, 0, W(size), H(size), 8, kGreyTop, kGreyBottom, 0x2A3442);
  return c.Picture();
}

SpritePicture SmallArrow(SpriteSize size, Direction d, bool lit) {
  ArtCanvas c(size.width, size.height);
  art::ArrowButton(c, 0, 0, W(size), H(size), d, lit ? Look::Lit : Look::Plain);
  return c.Picture();
}

// --- The weather icons: 8 random, then weather codes 0..9 ---

struct WeatherLook {
  // The label is printed under the scene by WeatherIcon.
  const char* label;
  std::uint32_t sky_top, sky_bottom;
  // Darkens the pitch and nothing else; stars, moon and floodlights are chosen by the number in
  // WeatherScene. Evening sets it and still has no stars.
  bool night;
};

// The index is the weather code plus one, since random comes first: code 2, rain, is entry 3. The
// order must match the cases in WeatherScene, or a label stands under another weather's picture.
constexpr WeatherLook kWeathers[11] = {
    {"RANDOM", 0x3A78D0, 0x18204A, false},     {"SUNNY", 0x2E7CE8, 0x9CD0FF, false},
    {"CLOUDY", 0x7C8896, 0xBCC6D0, false},     {"RAIN", 0x505C6C, 0x8894A4, false},
    {"SNOW", 0x8C9CB4, 0xDCE4EE, false},       {"FOG", 0xB4BCC4, 0xE4E8EC, false},
    {"EVENING", 0x3A2458, 0xF08A40, true},     {"NIGHT", 0x050A1C, 0x1C2C54, true},
    {"NIGHT RAIN", 0x080C18, 0x242C40, true},  {"NIGHT SNOW", 0x0C1224, 0x34425E, true},
    {"MIST", 0x7EA8D4, 0xDCE6F0, false},
};

// The scene's window on the icon.
constexpr float kSkyX0 = 28, kSkyY0 = 5, kSkyX1 = 178, kSkyY1 = 52;

// All offsets and radii are multiples of s, so the cloud keeps its shape at any size. It is 2.6 s
// wide: about 36 pixels for s = 14.
void Cloud(ArtCanvas& c, float cx, float cy, float s, std::uint32_t colour) {
  c.Ellipse(cx, cy + s * 0.3f, s * 1.3f, s * 0.45f, colour);
  c.Disc(cx - s * 0.5f, cy, s * 0.55f, colour);
  c.Disc(cx + s * 0.25f, cy - s * 0.2f, s * 0.7f, colour);
  c.Disc(cx + s * 0.85f, cy + s * 0.1f, s * 0.45f, colour);
}

void Floodlight(ArtCanvas& c, float x, float ground) {
  c.Line(x, ground, x + 3, ground - 34, 1.6f, 0x3A4250);
  c.RoundRect(x - 3, ground - 40, x + 9, ground - 33, 1, 0x4A5262);
  for (int k = 0; k < 3; ++k) c.Disc(x + 3 * k, ground - 36.5f, 1.3f, 0xFFF8C8);
  // The beam widens from the lamp box to the ground and is laid on at 18 percent, so sky and pitch
  // show through it.
  c.Fill(PolygonShape({{x - 2, ground - 33}, {x + 8, ground - 33}, {x + 40, ground}, {x - 10, ground}}),
         Flat(0xFFF4B0), x - 10, ground - 34, x + 40, ground, 0.18f);
}

void Rain(ArtCanvas& c, std::uint32_t colour) {
  for (int k = 0; k < 26; ++k) {
    // Remainders scatter the drops without a random generator, so each run paints the same
    // picture. Drop 3 starts at x = 34 + 111 = 145, y = 17 + 13 = 30. The ranges keep the whole
    // stroke, 3 left and 8 down, inside the sky window.
    const float x = kSkyX0 + 6 + (k * 37) % 142, y = kSkyY0 + 12 + (k * 13) % 26;
    c.Line(x, y, x - 3, y + 8, 1.2f, colour);
  }
}

void Snow(ArtCanvas& c) {
  for (int k = 0; k < 22; ++k) {
    const float x = kSkyX0 + 6 + (k * 41) % 140, y = kSkyY0 + 10 + (k * 17) % 30;
    // The radii cycle through 1.2, 1.8 and 2.4. The grey disc below is drawn first and is 0.6
    // larger, giving white flakes an outline against a pale sky.
    const float r = 1.2f + (k % 3) * 0.6f;
    c.Disc(x, y, r + 0.6f, 0x506070);
    c.Disc(x, y, r, 0xFFFFFF);
  }
}

void Fog(ArtCanvas& c, std::uint32_t colour, float opacity) {
  for (int k = 0; k < 5; ++k) {
    const float y = kSkyY0 + 6 + 8 * k;
    // Even bands run from x = 32 to 156 and odd ones from 46 to 174, so the ends are staggered.
    // They are 4 high and 8 apart, leaving clear gaps of 4.
    c.Fill(RoundRectShape(kSkyX0 + 4 + (k % 2) * 14, y, kSkyX1 - 4 - ((k + 1) % 2) * 18, y + 4, 2),
           Flat(colour), kSkyX0, y, kSkyX1, y + 4, opacity);
  }
}

// Paints back to front: sky, pitch, then what belongs to the weather. The number indexes kWeathers
// unchecked, so it must be 0 to 10.
void WeatherScene(ArtCanvas& c, int kind) {
  const WeatherLook& look = kWeathers[kind];
  const auto sky = RoundRectShape(kSkyX0, kSkyY0, kSkyX1, kSkyY1, 4);
  c.Fill(sky, VerticalGradient(kSkyY0, kSkyY1, look.sky_top, look.sky_bottom), kSkyX0, kSkyY0,
         kSkyX1, kSkyY1);
  // The horizon, at 45. The pitch below is clipped by the sky's own shape, so the window's lower
  // corners stay rounded.
  const float ground = kSkyY1 - 7;
  // The pitch under every sky.
  c.Fill([=](float x, float y) { return sky(x, y) && y >= ground; },
         VerticalGradient(ground, kSkyY1, look.night ? 0x1E5A28 : 0x3CA046,
                          look.night ? 0x103818 : 0x1E6E2A),
         kSkyX0, ground, kSkyX1, kSkyY1);
  const float cx = (kSkyX0 + kSkyX1) / 2;
  switch (kind) {
    case 0: {  // random: half day, half night, and the question
      // Repaints the right half above the pitch with the colours of the sunny entry; the left half
      // keeps the dark sky already there.
      c.Fill([=](float x, float y) { return sky(x, y) && y < ground && x > cx; },
             VerticalGradient(kSkyY0, ground, 0x2E7CE8, 0x9CD0FF), cx, kSkyY0, kSkyX1, ground);
      c.Disc(kSkyX1 - 22, kSkyY0 + 12, 7, 0xFFE060);
      c.Disc(kSkyX0 + 22, kSkyY0 + 12, 6, 0xF0F0E0);
      // A disc in the sky's lower colour, shifted right and up, covers part of the moon and leaves
      // a crescent.
      c.Disc(kSkyX0 + 25, kSkyY0 + 10, 5.5f, 0x18204A);
      break;
    }
    case 1:  // sun
      for (int k = 0; k < 12; ++k) {
        // Twelve rays 30 degrees apart, from radius 13 to 19; the sun's disc of radius 10 leaves a
        // gap of three pixels before them.
        const float a = k * 3.14159265f / 6;
        c.Line(cx + 13 * std::cos(a), kSkyY0 + 19 + 13 * std::sin(a), cx + 19 * std::cos(a),
               kSkyY0 + 19 + 19 * std::sin(a), 2, 0xFFE060);
      }
      c.Disc(cx, kSkyY0 + 19, 10, 0xFFD030);
      c.Disc(cx - 2, kSkyY0 + 17, 6, 0xFFF0A0);
      break;
    case 2:  // cloud
      Cloud(c, cx - 28, kSkyY0 + 18, 11, 0xE8ECF0);
      Cloud(c, cx + 26, kSkyY0 + 14, 13, 0xF8FAFC);
      break;
    case 3:  // rain
      Cloud(c, cx, kSkyY0 + 12, 14, 0x2E3846);
      Rain(c, 0x9CC8F4);
      break;
    case 4:  // snow
      Cloud(c, cx, kSkyY0 + 11, 14, 0xC4CCD8);
      Snow(c);
      break;
    case 5:  // fog
      Fog(c, 0xF4F6F8, 0.85f);
      break;
    case 6:  // evening: the sun going down behind the floodlights
      c.Fill(
          [=](float x, float y) {
            // A disc of radius 12 (144 is its square) centred on the horizon; the test against the
            // ground keeps its upper half.
            return y < ground && (x - cx) * (x - cx) + (y - ground) * (y - ground) <= 144;
          },
          Flat(0xFFD060), cx - 12, ground - 12, cx + 12, ground);
      Floodlight(c, kSkyX0 + 14, ground);
      Floodlight(c, kSkyX1 - 24, ground);
      break;
    case 7:
    case 8:
    case 9: {  // the night skies
      for (int k = 0; k < 14; ++k)
        c.Disc(kSkyX0 + 8 + (k * 53) % 134, kSkyY0 + 4 + (k * 11) % 22, 0.8f, 0xE8F0FF);
      c.Disc(cx + 40, kSkyY0 + 12, 7, 0xF4F0D8);
      // Cuts the moon to a crescent using this entry's own sky colour, so the covering disc blends
      // in on each of the three night skies.
      c.Disc(cx + 43, kSkyY0 + 10, 6.2f, look.sky_top);
      Floodlight(c, kSkyX0 + 14, ground);
      Floodlight(c, kSkyX1 - 24, ground);
      // Rain and snow come last so that they fall in front of the moon and the floodlights.
      if (kind == 8) Rain(c, 0x7898C0);
      if (kind == 9) Snow(c);
      break;
    }
    case 10:  // mist: a pale sun through the haze
      // The sun goes under the fog, whose bands at 60 percent let it shine through.
      c.Disc(cx, kSkyY0 + 17, 10, 0xFFF4D0);
      Fog(c, 0xFFFFFF, 0.6f);
      break;
  }
}

// `out` is written at the end, so a failed text leaves it untouched and the caller gets false with
// `error`. The scene has fixed coordinates, while the plate and the label follow the size.
bool WeatherIcon(int kind, SpriteSize size, SpritePicture& out, std::string& error) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  DarkPlate(c, 0, 0, w, h, 10);
  c.RoundRect(kSkyX0 - 2, kSkyY0 - 2, kSkyX1 + 2, kSkyY1 + 2, 5, kEdge);
  WeatherScene(c, kind);
  if (kind == 0) {
    // The question mark follows the scene, so it lies over both halves of the sky.
    const ArtCanvas::TextStyle mark{34, 0xFFFFFF, 0x06090F, 2};
    if (!c.TextCentred("?", (kSkyX0 + kSkyX1) / 2, kSkyY1 - 10, mark, error)) return false;
  }
  const ArtCanvas::TextStyle text{11, 0xFFFFFF, 0x06090F, 1};
  if (!c.TextCentred(kWeathers[kind].label, w / 2, h - 5, text, error)) return false;
  out = c.Picture();
  return true;
}

bool Banner(SpriteSize size, bool top, SpritePicture& out, std::string& error) {
  ArtCanvas c(size.width, size.height);
  const float w = W(size), h = H(size);
  DarkPlate(c, 0, 0, w, h, h / 2 - 2);
  // A one-pixel line at half height, drawn before the balls and the plaque so that they cover it
  // where they stand.
  c.RoundRect(h / 2, h / 2 - 0.5f, w - h / 2, h / 2 + 0.5f, 0, Darker(kAccent, 0.45f));
  if (top) {
    for (float x : {h / 2 + 4, w - h / 2 - 4}) art::Ball(c, x, h / 2, h / 2 - 7, 0xF4F6F8, 0x18202C);
    c.RoundRect(w / 2 - 90, 5, w / 2 + 90, h - 5, 6, kEdge);
    c.RoundRectGradient(w / 2 - 89, 6, w / 2 + 89, h - 6, 5, 0x28406A, 0x101C30);
    const ArtCanvas::TextStyle text{22, kGold, 0x201000, 2};
    if (!c.TextCentred("TOBRANT", w / 2, h / 2 + 8, text, error)) return false;
  } else {
    for (int k = 0; k < 5; ++k) {
      // The dots stand at -80, -40, 0, 40 and 80 from the middle, and the middle one is gold.
      const float x = w / 2 + (k - 2) * 40;
      c.Disc(x, h / 2, 3, k == 2 ? kGold : kSteelLight);
    }
  }
  out = c.Picture();
  return true;
}

}  // namespace

bool PaintMatchSprite(int n, SpriteSize size, SpritePicture& out, std::string& error) {
  using namespace sprite_map;
  // Weather sprites form one run of numbers, so they are tested as a range before the switch; a
  // sprite before the run gives a negative value and goes on.
  const int weather = n - kWeatherIconFirst.index;
  if (weather >= 0 && weather < kWeatherIconCount) return WeatherIcon(weather, size, out, error);
  switch (n) {
    case kPreviewPanel[0].index: out = ConditionsBox(size); break;
    case kPreviewPanel[1].index: out = NamePlate(size, true); break;
    case kPreviewPanel[2].index: out = NamePlate(size, false); break;
    case kPreviewPanel[3].index: out = StrengthHalf(size, true); break;
    case kPreviewPanel[4].index: out = StrengthHalf(size, false); break;
    case kBarStep.index: out = BarStep(size); break;
    case kBarCap.index: out = BarCap(size); break;
    case kTeamButton.index: out = TeamButton(size, false); break;
    case kTeamButtonLit.index: out = TeamButton(size, true); break;
    case kArrowLeft.index: out = SmallArrow(size, Direction::Left, false); break;
    case kArrowRight.index: out = SmallArrow(size, Direction::Right, false); break;
    case kArrowLeftLit.index: out = SmallArrow(size, Direction::Left, true); break;
    case kArrowRightLit.index: out = SmallArrow(size, Direction::Right, true); break;
    case kSideHuman.index: out = art::SideMarkPicture(size, true); break;
    // The pre-match and result screens' banners, at the top and the foot.
    case 19: return Banner(size, true, out, error);
    // Any number not listed also gets the foot banner, so an unknown sprite is not reported as an
    // error.
    default: return Banner(size, false, out, error);
  }
  return true;
}

}  // namespace data_builder
