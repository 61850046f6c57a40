// The painters of the in-match menu pictures. Each draws in fractions of
// its canvas, so the same painter makes the picture at the layout size and
// at the 512 archive's 0.8 of it; symbols carry a dark outline so that they
// read over any button body.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/data_builder/front_end_art.h"
#include "tools/data_builder/menu_pictures.h"

namespace data_builder {
namespace {

using namespace art_colours;
using namespace menu_pictures;
using Inside = ArtCanvas::Inside;
using Shade = ArtCanvas::Shade;

// The pieces of the pictures, in the front end's colours.
constexpr std::uint32_t kSymbolTop = 0xF6F8FA, kSymbolBottom = 0xB4C0CE;
constexpr std::uint32_t kLitTop = 0xFFE680, kLitBottom = 0xE09A18;
constexpr std::uint32_t kKeyTop = 0xF0F3F6, kKeyBottom = 0xB8C2CE;
constexpr std::uint32_t kBoardFace = 0x0C1014, kBoardFrame = 0x5C6878;
constexpr std::uint32_t kGreenTop = 0x7CDC6C, kGreenBottom = 0x248A34;
constexpr std::uint32_t kRedCardTop = 0xF25A4A, kRedCardBottom = 0xA8141C;
constexpr std::uint32_t kYellowTop = 0xFFE45A, kYellowBottom = 0xE0AC10;
// The position groups, as the front end's player badges colour them.
constexpr std::uint32_t kKeeperColour = 0xF2C440, kDefenderColour = 0x4C8CF0,
                        kMidfielderColour = 0x48C060, kForwardColour = 0xE85050;

// A painter's frame: the canvas and its size.
struct Art {
  ArtCanvas& c;
  float w, h;
  float X(float f) const { return f * w; }
  float Y(float f) const { return f * h; }
  float S() const { return std::min(w, h); }
  // The width of an outline: about 1.5 pixels at the layout size.
  float Edge() const { return std::max(1.0f, S() / 26.0f); }
  void Fill(const Inside& in, const Shade& shade) const { c.Fill(in, shade, 0, 0, w, h); }
  void Fill(const Inside& in, std::uint32_t colour) const { Fill(in, Flat(colour)); }
};

Inside Rect(float x0, float y0, float x1, float y1, float radius = 0) {
  return RoundRectShape(x0, y0, x1, y1, radius);
}
Inside Disc(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
Inside Poly(std::vector<ArtPoint> points) { return PolygonShape(std::move(points)); }
Inside Stroke(float x0, float y0, float x1, float y1, float width) {
  const float dx = x1 - x0, dy = y1 - y0, r = width / 2;
  const float length2 = std::max(1e-6f, dx * dx + dy * dy);
  return [=](float x, float y) {
    const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f);
    const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
    return ex * ex + ey * ey <= r * r;
  };
}
Inside Union(std::vector<Inside> parts) {
  return [parts = std::move(parts)](float x, float y) {
    for (const Inside& p : parts)
      if (p(x, y)) return true;
    return false;
  };
}
Inside Minus(Inside a, Inside b) {
  return [=](float x, float y) { return a(x, y) && !b(x, y); };
}
// The shape grown by d in every direction (sixteen ways round).
Inside Grown(Inside in, float d) {
  return [=](float x, float y) {
    if (in(x, y)) return true;
    for (int k = 0; k < 16; ++k) {
      const float a = static_cast<float>(k) * 0.3926991f;
      if (in(x + d * std::cos(a), y + d * std::sin(a))) return true;
    }
    return false;
  };
}
// The shape seen in a mirror standing at the canvas's middle.
Inside Mirrored(Inside in, float w) {
  return [=](float x, float y) { return in(w - x, y); };
}

// A shape with a dark outline round it, its face graded top to bottom.
void Outlined(const Art& a, const Inside& in, std::uint32_t top, std::uint32_t bottom,
              std::uint32_t edge = kEdge) {
  a.Fill(Grown(in, a.Edge()), edge);
  a.Fill(in, VerticalGradient(0, a.h, top, bottom));
}

// --- The replay control page's symbols (a 0..1 box, the canvas square) ---

struct SymbolColours {
  std::uint32_t top, bottom;
};
SymbolColours SymbolLook(bool lit) {
  return lit ? SymbolColours{kLitTop, kLitBottom} : SymbolColours{kSymbolTop, kSymbolBottom};
}

Inside PlayShape(const Art& a) {
  return Poly({{a.X(0.32f), a.Y(0.2f)}, {a.X(0.32f), a.Y(0.8f)}, {a.X(0.8f), a.Y(0.5f)}});
}
Inside PauseShape(const Art& a) {
  const float r = a.X(0.04f);
  return Union({Rect(a.X(0.25f), a.Y(0.2f), a.X(0.43f), a.Y(0.8f), r),
                Rect(a.X(0.57f), a.Y(0.2f), a.X(0.75f), a.Y(0.8f), r)});
}
// A cine camera: its body, the lens hood in front and the two reels on top.
Inside CameraShape(const Art& a) {
  return Union({Rect(a.X(0.1f), a.Y(0.42f), a.X(0.66f), a.Y(0.8f), a.X(0.05f)),
                Poly({{a.X(0.64f), a.Y(0.54f)},
                      {a.X(0.9f), a.Y(0.4f)},
                      {a.X(0.9f), a.Y(0.82f)},
                      {a.X(0.64f), a.Y(0.68f)}}),
                Disc(a.X(0.26f), a.Y(0.27f), a.X(0.14f)),
                Disc(a.X(0.52f), a.Y(0.25f), a.X(0.15f))});
}
Inside CameraHoles(const Art& a) {
  return Union({Disc(a.X(0.26f), a.Y(0.27f), a.X(0.045f)),
                Disc(a.X(0.52f), a.Y(0.25f), a.X(0.05f))});
}
// A bar and a triangle: one frame back.
Inside StepBackShape(const Art& a) {
  return Union({Rect(a.X(0.2f), a.Y(0.22f), a.X(0.32f), a.Y(0.78f), a.X(0.02f)),
                Poly({{a.X(0.8f), a.Y(0.22f)}, {a.X(0.8f), a.Y(0.78f)}, {a.X(0.36f), a.Y(0.5f)}})});
}
// A bar and two triangles: back to the previous highlight.
Inside PreviousShape(const Art& a) {
  return Union({Rect(a.X(0.12f), a.Y(0.24f), a.X(0.22f), a.Y(0.76f), a.X(0.02f)),
                Poly({{a.X(0.54f), a.Y(0.24f)}, {a.X(0.54f), a.Y(0.76f)}, {a.X(0.24f), a.Y(0.5f)}}),
                Poly({{a.X(0.86f), a.Y(0.24f)},
                      {a.X(0.86f), a.Y(0.76f)},
                      {a.X(0.56f), a.Y(0.5f)}})});
}
Inside ExitShape(const Art& a) {
  const float t = a.X(0.15f);
  return Union({Stroke(a.X(0.26f), a.Y(0.26f), a.X(0.74f), a.Y(0.74f), t),
                Stroke(a.X(0.74f), a.Y(0.26f), a.X(0.26f), a.Y(0.74f), t)});
}
// A tortoise, a play sign on its shell: the replay runs slowly.
Inside TortoiseShape(const Art& a) {
  const float cx = a.X(0.47f), cy = a.Y(0.64f), rx = a.X(0.33f), ry = a.Y(0.36f);
  const Inside shell = [=](float x, float y) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return y <= cy && dx * dx + dy * dy <= 1;
  };
  return Union({shell, Rect(a.X(0.12f), a.Y(0.6f), a.X(0.84f), a.Y(0.7f), a.X(0.04f)),
                Disc(a.X(0.86f), a.Y(0.56f), a.X(0.09f)),
                Rect(a.X(0.22f), a.Y(0.64f), a.X(0.34f), a.Y(0.84f), a.X(0.04f)),
                Rect(a.X(0.6f), a.Y(0.64f), a.X(0.72f), a.Y(0.84f), a.X(0.04f)),
                Poly({{a.X(0.15f), a.Y(0.6f)},
                      {a.X(0.15f), a.Y(0.69f)},
                      {a.X(0.05f), a.Y(0.69f)}})});
}

void PaintReplayIcon(const Art& a, int member) {
  // Each icon's lit twin follows it (13 + 2k and 43 are the plain ones).
  const bool lit = (member - kReplayPlay) % 2 == 1;
  const int normal = lit ? member - 1 : member;
  const SymbolColours k = SymbolLook(lit);
  switch (normal) {
    case kReplayPlay: Outlined(a, PlayShape(a), k.top, k.bottom); break;
    case kReplayPause: Outlined(a, PauseShape(a), k.top, k.bottom); break;
    case kReplayCamera:
      Outlined(a, CameraShape(a), k.top, k.bottom);
      a.Fill(CameraHoles(a), kEdge);
      a.Fill(Disc(a.X(0.22f), a.Y(0.61f), a.X(0.06f)), lit ? 0xE83A2A : 0xD03030);
      break;
    case kReplayStepBack: Outlined(a, StepBackShape(a), k.top, k.bottom); break;
    case kReplayStepForward: Outlined(a, Mirrored(StepBackShape(a), a.w), k.top, k.bottom); break;
    case kReplayExit: Outlined(a, ExitShape(a), k.top, k.bottom); break;
    case kReplayPreviousHighlight: Outlined(a, PreviousShape(a), k.top, k.bottom); break;
    case kReplayNextHighlight:
      Outlined(a, Mirrored(PreviousShape(a), a.w), k.top, k.bottom);
      break;
    case kReplaySlowPlay:
      Outlined(a, TortoiseShape(a), k.top, k.bottom);
      a.Fill(Poly({{a.X(0.38f), a.Y(0.36f)}, {a.X(0.38f), a.Y(0.58f)}, {a.X(0.58f), a.Y(0.47f)}}),
             kEdge);
      break;
    default: break;
  }
}

// --- The controller page ---

// A padlock: the steel shackle over a body with a keyhole, or with a globe
// where the network holds the side.
void PaintLock(const Art& a, bool network) {
  const float cx = a.X(0.5f), cy = a.Y(0.38f);
  const float outer = a.X(0.32f), inner = a.X(0.18f);
  const Inside shackle = Union({Minus(Disc(cx, cy, outer), Disc(cx, cy, inner)),
                                Rect(cx - outer, cy, cx - inner, a.Y(0.5f)),
                                Rect(cx + inner, cy, cx + outer, a.Y(0.5f))});
  const Inside upper = [=](float x, float y) { return y <= a.Y(0.5f) && shackle(x, y); };
  Outlined(a, upper, 0xEEF2F6, 0x7C8898);
  const Inside body = Rect(a.X(0.1f), a.Y(0.46f), a.X(0.9f), a.Y(0.95f), a.X(0.1f));
  if (network)
    Outlined(a, body, 0x8CDCF8, 0x1C5C9C);
  else
    Outlined(a, body, 0xFFE07A, 0xB87C10);
  // A light line along the top of the body.
  a.Fill(Rect(a.X(0.18f), a.Y(0.5f), a.X(0.82f), a.Y(0.53f), a.X(0.02f)),
         network ? 0xC8F0FF : 0xFFF2C0);
  const std::uint32_t ink = network ? 0x0C2A48 : 0x3A2806;
  if (!network) {
    a.Fill(Union({Disc(cx, a.Y(0.65f), a.X(0.09f)),
                  Poly({{cx - a.X(0.05f), a.Y(0.66f)},
                        {cx + a.X(0.05f), a.Y(0.66f)},
                        {cx + a.X(0.08f), a.Y(0.85f)},
                        {cx - a.X(0.08f), a.Y(0.85f)}})}),
           ink);
    return;
  }
  // The globe: its rim, a meridian and the equator.
  const float gy = a.Y(0.71f), r = a.X(0.2f), t = std::max(1.0f, a.X(0.05f));
  a.Fill(Minus(Disc(cx, gy, r), Disc(cx, gy, r - t)), ink);
  a.Fill([=](float x, float y) {
    const float dx = (x - cx) / (r * 0.45f), dy = (y - gy) / r;
    const float dxi = (x - cx) / (r * 0.45f - t), dyi = (y - gy) / (r - t);
    return dx * dx + dy * dy <= 1 && dxi * dxi + dyi * dyi > 1;
  }, ink);
  a.Fill(Rect(cx - r, gy - t / 2, cx + r, gy + t / 2), ink);
}

// A keyboard from above: four rows of keys and the space bar on a dark
// body, its cable going off the top.
void PaintKeyboard(const Art& a) {
  const float t = a.Edge();
  a.Fill(Union({Stroke(a.X(0.5f), a.Y(0.24f), a.X(0.5f), a.Y(0.1f), t * 1.4f),
                Stroke(a.X(0.5f), a.Y(0.1f), a.X(0.62f), a.Y(0.02f), t * 1.4f)}),
         0x2A3240);
  a.c.Plate(a.X(0.02f), a.Y(0.22f), a.X(0.98f), a.Y(0.86f), a.X(0.07f), 0x4A5668, 0x1C222C, kEdge);
  const float left = a.X(0.07f), right = a.X(0.93f);
  const float top = a.Y(0.3f), row = a.Y(0.125f), gap = std::max(1.0f, a.X(0.018f));
  const auto key = [&](float x0, float y0, float x1, std::uint32_t face_top,
                       std::uint32_t face_bottom) {
    a.c.RoundRect(x0, y0, x1, y0 + row - gap, a.X(0.015f), 0x0A0E14);
    a.c.RoundRectGradient(x0, y0, x1, y0 + row - gap - std::max(1.0f, a.Y(0.02f)), a.X(0.015f),
                          face_top, face_bottom);
  };
  const int keys[3] = {11, 11, 10};
  for (int r = 0; r < 3; ++r) {
    const float indent = a.X(0.02f) * static_cast<float>(r);
    const float pitch = (right - left - indent) / static_cast<float>(keys[r]);
    for (int k = 0; k < keys[r]; ++k) {
      const float x0 = left + indent + pitch * static_cast<float>(k);
      key(x0, top + row * static_cast<float>(r), x0 + pitch - gap, kKeyTop, kKeyBottom);
    }
  }
  // The bottom row: three keys, the space bar, then the arrow keys lit.
  const float y = top + row * 3;
  const float pitch = (right - left) / 11.0f;
  for (int k = 0; k < 2; ++k)
    key(left + pitch * static_cast<float>(k), y, left + pitch * static_cast<float>(k + 1) - gap,
        kKeyTop, kKeyBottom);
  key(left + pitch * 2, y, left + pitch * 8 - gap, kKeyTop, kKeyBottom);
  for (int k = 8; k < 11; ++k)
    key(left + pitch * static_cast<float>(k), y, left + pitch * static_cast<float>(k + 1) - gap,
        kLitTop, kLitBottom);
  key(left + pitch * 9, y - row, left + pitch * 10 - gap, kLitTop, kLitBottom);
}

// A game pad: a light body with two grips, the direction cross on the left,
// four coloured buttons on the right and two small ones between.
void PaintGamepad(const Art& a) {
  const float t = a.Edge();
  a.Fill(Union({Stroke(a.X(0.5f), a.Y(0.32f), a.X(0.5f), a.Y(0.12f), t * 1.4f),
                Stroke(a.X(0.5f), a.Y(0.12f), a.X(0.4f), a.Y(0.02f), t * 1.4f)}),
         0x2A3240);
  const Inside body = Union({Rect(a.X(0.14f), a.Y(0.28f), a.X(0.86f), a.Y(0.7f), a.X(0.14f)),
                             Disc(a.X(0.22f), a.Y(0.62f), a.X(0.16f)),
                             Disc(a.X(0.78f), a.Y(0.62f), a.X(0.16f)),
                             Disc(a.X(0.18f), a.Y(0.78f), a.X(0.12f)),
                             Disc(a.X(0.82f), a.Y(0.78f), a.X(0.12f))});
  Outlined(a, body, 0xEEF2F6, 0x8C98A8);
  const std::uint32_t ink = 0x262E3A;
  const float cx = a.X(0.27f), cy = a.Y(0.5f), arm = a.X(0.11f), half = a.X(0.038f);
  a.Fill(Union({Rect(cx - arm, cy - half, cx + arm, cy + half, a.X(0.01f)),
                Rect(cx - half, cy - arm, cx + half, cy + arm, a.X(0.01f))}),
         ink);
  const float bx = a.X(0.73f), by = a.Y(0.5f), d = a.X(0.085f), r = a.X(0.05f);
  const struct {
    float dx, dy;
    std::uint32_t colour;
  } buttons[4] = {{0, -1, 0x48C060}, {1, 0, 0xE85050}, {0, 1, 0x4C8CF0}, {-1, 0, 0xF2C440}};
  for (const auto& b : buttons) {
    a.c.Disc(bx + b.dx * d, by + b.dy * d, r + std::max(0.6f, t * 0.6f), ink);
    a.c.Disc(bx + b.dx * d, by + b.dy * d, r, b.colour);
  }
  for (float x : {0.43f, 0.57f})
    a.Fill(Rect(a.X(x - 0.045f), a.Y(0.58f), a.X(x + 0.045f), a.Y(0.64f), a.X(0.02f)), ink);
}

// Two arrows apart: left and right send a device to a side.
void PaintDeviceSign(const Art& a) {
  const Inside left = Poly({{a.X(0.02f), a.Y(0.5f)},
                            {a.X(0.22f), a.Y(0.1f)},
                            {a.X(0.22f), a.Y(0.32f)},
                            {a.X(0.4f), a.Y(0.32f)},
                            {a.X(0.4f), a.Y(0.68f)},
                            {a.X(0.22f), a.Y(0.68f)},
                            {a.X(0.22f), a.Y(0.9f)}});
  Outlined(a, Union({left, Mirrored(left, a.w)}), kSymbolTop, kSymbolBottom);
  Outlined(a, Disc(a.X(0.5f), a.Y(0.5f), a.Y(0.12f)), kLitTop, kLitBottom);
}

// --- The panels ---

void PaintClockPlate(const Art& a) {
  a.c.Plate(0, 0, a.w, a.h, a.Y(0.2f), kSteelTop, kSteelBottom, kEdge);
  a.c.RoundRect(a.X(0.03f), a.h - std::max(2.0f, a.Y(0.12f)), a.X(0.97f),
                a.h - std::max(1.0f, a.Y(0.06f)), 0, Darker(kAccent, 0.1f));
}

// The board a substitution is held up on: green up, red down.
void PaintSubstitutionBoard(const Art& a) {
  a.c.RoundRect(a.X(0.4f), a.Y(0.6f), a.X(0.6f), a.h, a.X(0.05f), 0x3A4452);
  a.c.RoundRect(0, 0, a.w, a.Y(0.72f), a.X(0.12f), kBoardFrame);
  a.c.RoundRect(a.X(0.07f), a.Y(0.07f), a.X(0.93f), a.Y(0.65f), a.X(0.08f), kBoardFace);
  const float y0 = a.Y(0.14f), y1 = a.Y(0.58f), ym = a.Y(0.36f);
  a.Fill(Union({Poly({{a.X(0.1f), ym}, {a.X(0.3f), y0}, {a.X(0.5f), ym}}),
                Rect(a.X(0.23f), ym - 0.5f, a.X(0.37f), y1)}),
         0x50F060);
  a.Fill(Union({Poly({{a.X(0.52f), ym}, {a.X(0.72f), y1}, {a.X(0.92f), ym}}),
                Rect(a.X(0.65f), y0, a.X(0.79f), ym + 0.5f)}),
         0xFF4838);
}

void PaintGaugeWell(const Art& a) {
  a.c.Well(0, 0, a.w, a.h, a.Y(0.25f), 0x0A1018, kSteelBottom);
  for (int k = 0; k <= 10; ++k) {
    const float x = a.X(0.05f) + (a.w - a.X(0.1f)) * static_cast<float>(k) / 10.0f;
    a.c.RoundRect(x - 0.5f, a.h - a.Y(k % 5 == 0 ? 0.4f : 0.28f), x + 0.5f, a.h - a.Y(0.1f), 0,
                  0x586478);
  }
}

// The fill is stretched across: its light runs along, never across.
void PaintGaugeFill(const Art& a, bool full) {
  const std::uint32_t top = full ? 0xFFC870 : 0xD8FF80, middle = full ? 0xF06024 : 0x58C830,
                      bottom = full ? 0x90200C : 0x246E16;
  a.Fill(Rect(0, 0, a.w, a.h), [=](float, float y) {
    const float f = y / a.h;
    return f < 0.4f ? MixColour(top, middle, f / 0.4f)
                    : MixColour(middle, bottom, (f - 0.4f) / 0.6f);
  });
}

// The needle: a pointer head over a thin stem.
void PaintNeedle(const Art& a) {
  const float e = a.Edge();
  const Inside needle = Union({Poly({{e, e}, {a.w - e, e}, {a.X(0.5f), a.Y(0.36f)}}),
                               Rect(a.X(0.5f) - std::max(0.75f, a.X(0.1f)), a.Y(0.2f),
                                    a.X(0.5f) + std::max(0.75f, a.X(0.1f)), a.h - e)});
  Outlined(a, needle, 0xFFFFFF, 0xC8D2DC);
}

void PaintCard(const Art& a, bool red) {
  const Inside card = Rect(a.X(0.08f), a.Y(0.05f), a.X(0.92f), a.Y(0.95f), a.X(0.14f));
  Outlined(a, card, red ? kRedCardTop : kYellowTop, red ? kRedCardBottom : kYellowBottom,
           red ? 0x3A0608 : 0x4A3404);
  // A sheen across the upper corner.
  a.c.Fill(
      [=](float x, float y) {
        return card(x, y) && x + y * 0.6f < a.X(0.62f) && x + y * 0.6f > a.X(0.36f);
      },
      Flat(0xFFFFFF), 0, 0, a.w, a.h, 0.35f);
}

// The first-aid sign: a white cross on green.
void PaintInjuryCross(const Art& a) {
  a.c.Plate(a.X(0.04f), a.Y(0.04f), a.X(0.96f), a.Y(0.96f), a.X(0.16f), 0x3CC060, 0x0E6A30, kEdge);
  const float arm = a.X(0.13f), length = a.X(0.32f), cx = a.X(0.5f), cy = a.Y(0.5f);
  const Inside cross = Union({Rect(cx - length, cy - arm, cx + length, cy + arm, a.X(0.03f)),
                              Rect(cx - arm, cy - length, cx + arm, cy + length, a.X(0.03f))});
  a.Fill(Grown(cross, std::max(0.75f, a.Edge() * 0.6f)), 0x0A4A22);
  a.Fill(cross, VerticalGradient(cy - length, cy + length, 0xFFFFFF, 0xD4DCE2));
}

void PaintSkillMarker(const Art& a) {
  const float e = a.Edge();
  Outlined(a, Rect(e, e, a.w - e, a.h - e, (a.w - 2 * e) / 2), kLitTop, kLitBottom);
}

// The fourth official's board: a dark face with a green plus in lamps; the
// added minutes are written to its right.
void PaintAddedTimeBoard(const Art& a) {
  a.c.RoundRect(a.X(0.42f), a.Y(0.7f), a.X(0.58f), a.h, a.X(0.03f), 0x3A4452);
  a.c.RoundRect(0, 0, a.w, a.Y(0.8f), a.Y(0.14f), kBoardFrame);
  a.c.RoundRect(a.Y(0.1f), a.Y(0.1f), a.w - a.Y(0.1f), a.Y(0.7f), a.Y(0.08f), kBoardFace);
  const float cx = a.X(0.18f), cy = a.Y(0.4f), step = a.Y(0.09f), r = a.Y(0.04f);
  for (int k = -2; k <= 2; ++k) {
    a.c.Disc(cx + step * static_cast<float>(k), cy, r, 0x60FF78);
    if (k != 0) a.c.Disc(cx, cy + step * static_cast<float>(k), r, 0x60FF78);
  }
}

// A frame for a 32 x 20 flag: the window in its middle stays clear.
void PaintFlagFrame(const Art& a) {
  const float bx = a.X(4.0f / 40.0f), by = a.Y(4.0f / 28.0f);
  const Inside window = Rect(bx, by, a.w - bx, a.h - by);
  a.Fill(Minus(Rect(0, 0, a.w, a.h, a.X(0.05f)), window), kEdge);
  a.Fill(Minus(Rect(1, 1, a.w - 1, a.h - 1, a.X(0.04f)), Grown(window, 1)),
         VerticalGradient(0, a.h, kSteelLight, kSteelBottom));
}

void PaintShootOutMark(const Art& a, bool scored) {
  const float cx = a.X(0.5f), cy = a.Y(0.5f), r = a.X(0.47f);
  a.c.Disc(cx, cy, r, kEdge);
  a.Fill(Disc(cx, cy, r - a.Edge()), VerticalGradient(0, a.h, scored ? kGreenTop : kRedCardTop,
                                                      scored ? kGreenBottom : kRedCardBottom));
  const float t = std::max(1.5f, a.X(0.14f));
  if (scored) {
    a.Fill(Union({Stroke(a.X(0.27f), a.Y(0.52f), a.X(0.43f), a.Y(0.68f), t),
                  Stroke(a.X(0.43f), a.Y(0.68f), a.X(0.74f), a.Y(0.32f), t)}),
           0xFFFFFF);
  } else {
    a.Fill(Union({Stroke(a.X(0.32f), a.Y(0.32f), a.X(0.68f), a.Y(0.68f), t),
                  Stroke(a.X(0.68f), a.Y(0.32f), a.X(0.32f), a.Y(0.68f), t)}),
           0xFFFFFF);
  }
}

// --- The menu pages ---

// A row's bar is stretched along its row: its light runs along it, a bright
// line on top and a dark one below. Plain rows are grey for black labels,
// lit ones blue for white.
void PaintBar(const Art& a, std::uint32_t top, std::uint32_t bottom) {
  const float line = std::max(1.0f, a.Y(0.06f));
  a.c.RoundRectGradient(0, 0, a.w, a.h, 0, top, bottom);
  a.c.RoundRect(0, 0, a.w, line, 0, Lighter(top, 0.5f));
  a.c.RoundRect(0, a.h - line, a.w, a.h, 0, Darker(bottom, 0.35f));
}

// A football small enough for a square: a white disc, a black pentagon in
// its middle and the edges of five more showing at its rim.
void SmallBall(const Art& a, float cx, float cy, float r) {
  constexpr float kPi = 3.14159265f;
  const auto pentagon = [&](float px, float py, float size, float turn) {
    std::vector<ArtPoint> points;
    for (int k = 0; k < 5; ++k) {
      const float angle = turn + static_cast<float>(k) * 2 * kPi / 5;
      points.push_back({px + size * std::cos(angle), py + size * std::sin(angle)});
    }
    return Poly(points);
  };
  const Inside ball = Disc(cx, cy, r);
  a.Fill(Grown(ball, a.Edge() * 0.8f), 0x0A0E14);
  a.Fill(ball, VerticalGradient(cy - r, cy + r, 0xFFFFFF, 0xC8D0DA));
  std::vector<Inside> patches{pentagon(cx, cy, r * 0.36f, -kPi / 2)};
  for (int k = 0; k < 5; ++k) {
    const float angle = -kPi / 2 + static_cast<float>(k) * 2 * kPi / 5;
    patches.push_back(pentagon(cx + r * 0.98f * std::cos(angle), cy + r * 0.98f * std::sin(angle),
                               r * 0.24f, angle + kPi / 5));
    patches.push_back(Stroke(cx + r * 0.3f * std::cos(angle), cy + r * 0.3f * std::sin(angle),
                             cx + r * 0.8f * std::cos(angle), cy + r * 0.8f * std::sin(angle),
                             std::max(0.8f, r * 0.1f)));
  }
  const Inside inked = Union(std::move(patches));
  a.Fill([=](float x, float y) { return ball(x, y) && inked(x, y); }, 0x141A24);
}

void PaintHeadingSquare(const Art& a) {
  a.c.Plate(0, 0, a.w, a.h, a.X(0.14f), kSteelTop, kSteelBottom, kEdge);
  SmallBall(a, a.X(0.5f), a.Y(0.5f), a.X(0.33f));
}

void PaintGroup(const Art& a, std::uint32_t colour) {
  a.c.Plate(0, 0, a.w, a.h, a.X(0.16f), Lighter(colour, 0.2f), Darker(colour, 0.2f), kEdge);
}

}  // namespace

SpritePicture PaintMenuPicture(int member, int width, int height) {
  if (!MenuPictureMade(member)) return {};
  ArtCanvas c(width, height);
  const Art a{c, static_cast<float>(width), static_cast<float>(height)};
  switch (member) {
    case kClockPlate: PaintClockPlate(a); break;
    case kSubstitutionBoard: PaintSubstitutionBoard(a); break;
    case kLock: PaintLock(a, false); break;
    case kNetworkLock: PaintLock(a, true); break;
    case kKeyboard: PaintKeyboard(a); break;
    case kGamepad: PaintGamepad(a); break;
    case kDeviceSign: PaintDeviceSign(a); break;
    case kGaugeWell: PaintGaugeWell(a); break;
    case kGaugeFill: PaintGaugeFill(a, false); break;
    case kGaugeFillFull: PaintGaugeFill(a, true); break;
    case kGaugeNeedle: PaintNeedle(a); break;
    case kYellowCard: PaintCard(a, false); break;
    case kRedCard: PaintCard(a, true); break;
    case kInjuryCross: PaintInjuryCross(a); break;
    case kSkillBarMarker: PaintSkillMarker(a); break;
    case kAddedTimeBoard: PaintAddedTimeBoard(a); break;
    case kFlagFrame: PaintFlagFrame(a); break;
    case kShootOutScored: PaintShootOutMark(a, true); break;
    case kShootOutMissed: PaintShootOutMark(a, false); break;
    case kRowBar: PaintBar(a, kGreyTop, kGreyBottom); break;
    case kRowBarLit: PaintBar(a, kBlueTop, kBlueBottom); break;
    case kHeadingBar: PaintBar(a, kRedTop, kRedBottom); break;
    case kHeadingSquare: PaintHeadingSquare(a); break;
    case kForwardGroup: PaintGroup(a, kForwardColour); break;
    case kDefenderGroup: PaintGroup(a, kDefenderColour); break;
    case kMidfielderGroup: PaintGroup(a, kMidfielderColour); break;
    case kKeeperGroup: PaintGroup(a, kKeeperColour); break;
    default: PaintReplayIcon(a, member); break;
  }
  return c.Picture();
}

}  // namespace data_builder
