/*
 * Paints antialiased shapes and text into four float planes, then cuts them down to a picture
 * without partial alpha. Each shape helper hands Fill an inside test, a shade and a bounding box;
 * Fill turns sample hits into coverage, and Blend lays that over what is already there, so later
 * calls cover earlier ones. Text skips Fill and sends glyph coverage straight to Blend. The planes
 * hold channels of 0..255, not multiplied by alpha, and Picture reads them without changing them.
 */
#include "tools/data_builder/art_canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/data_builder/glyph_raster.h"

namespace data_builder {
namespace {

constexpr int kSamples = 4;  // per axis

float Channel(std::uint32_t rgb, int shift) { return static_cast<float>((rgb >> shift) & 0xFF); }

std::uint32_t Pack(float r, float g, float b) {
  const auto byte = [](float v) {
    // Adding 0.5 before the cut rounds to nearest; clamping first keeps 255.5 at 255, so no
    // channel spills into its neighbour.
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
  };
  return byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace

std::uint32_t MixColour(std::uint32_t from, std::uint32_t to, float t) {
  // The clamp lets gradients ask for points beyond their ends. Black to white at 0.45 gives 114.75
  // a channel, packed as 115.
  t = std::clamp(t, 0.0f, 1.0f);
  const auto mix = [&](int shift) {
    return Channel(from, shift) + (Channel(to, shift) - Channel(from, shift)) * t;
  };
  return Pack(mix(16), mix(8), mix(0));
}

std::uint32_t Darker(std::uint32_t colour, float amount) {
  return MixColour(colour, 0x000000, amount);
}
std::uint32_t Lighter(std::uint32_t colour, float amount) {
  return MixColour(colour, 0xFFFFFF, amount);
}

ArtCanvas::Inside RoundRectShape(float x0, float y0, float x1, float y1, float radius) {
  return [=](float x, float y) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
    // The nearest point of the box shrunk by the radius, so the distance only cuts at the corners.
    // With a box from 0 to 10 and radius 3, (1, 1) measures from (3, 3): 8 <= 9, inside. The
    // radius must not pass half of either side, as std::clamp needs ordered bounds.
    const float cx = std::clamp(x, x0 + radius, x1 - radius);
    const float cy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
}

// Even-odd: a point is inside when a ray to its right crosses the outline an
// odd number of times.
ArtCanvas::Inside PolygonShape(std::vector<ArtPoint> points) {
  return [points = std::move(points)](float x, float y) {
    bool inside = false;
    // Starting j at the last point closes the outline. With no points the loop never runs, so the
    // wrapped index is not used.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const ArtPoint& a = points[i];
      const ArtPoint& b = points[j];
      // An end exactly at y counts as not below it, so a corner shared by two edges is not crossed
      // twice. Level edges fail the first test, which keeps the division from a zero height.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  };
}

ArtCanvas::Shade Flat(std::uint32_t colour) {
  return [colour](float, float) { return colour; };
}

ArtCanvas::Shade VerticalGradient(float y0, float y1, std::uint32_t top, std::uint32_t bottom) {
  // A span under 1 is treated as 1, which avoids dividing by zero.
  return [=](float, float y) { return MixColour(top, bottom, (y - y0) / std::max(1.0f, y1 - y0)); };
}

// The planes take their size from red_, which must therefore stay declared before them. Alpha 0
// everywhere is the transparent ground.
ArtCanvas::ArtCanvas(int width, int height)
    : width_(width),
      height_(height),
      red_(static_cast<std::size_t>(width * height), 0),
      green_(red_.size(), 0),
      blue_(red_.size(), 0),
      alpha_(red_.size(), 0) {}

void ArtCanvas::Blend(int x, int y, std::uint32_t colour, float coverage) {
  // Callers may paint past the edges, as text outlines can. Turning away zero coverage also keeps
  // the divisor below above zero.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  const std::size_t i = static_cast<std::size_t>(y * width_ + x);
  // What is left of the old paint under the new. Half-covering white over opaque black gives a =
  // 0.5, out = 1 and channels of 127.5. Coverage must not exceed 1, or this share turns negative.
  const float a = alpha_[i] * (1 - coverage);
  const float out = coverage + a;
  red_[i] = (Channel(colour, 16) * coverage + red_[i] * a) / out;
  green_[i] = (Channel(colour, 8) * coverage + green_[i] * a) / out;
  blue_[i] = (Channel(colour, 0) * coverage + blue_[i] * a) / out;
  alpha_[i] = out;
}

void ArtCanvas::Fill(const Inside& inside, const Shade& shade, float x0, float y0, float x1,
                     float y1, float opacity) {
  // Rounding outwards keeps partly covered edge pixels in the loop; the limits then clip it to the
  // canvas.
  const int px0 = std::max(0, static_cast<int>(std::floor(x0)));
  const int py0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int px1 = std::min(width_, static_cast<int>(std::ceil(x1)));
  const int py1 = std::min(height_, static_cast<int>(std::ceil(y1)));
  constexpr float step = 1.0f / kSamples;
  for (int y = py0; y < py1; ++y)
    for (int x = px0; x < px1; ++x) {
      int hits = 0;
      // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis. An upright edge
      // through its middle hits 8 of 16, a cover of 0.5.
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          if (inside(x + (sx + 0.5f) * step, y + (sy + 0.5f) * step)) ++hits;
      if (hits == 0) continue;
      const float cover = opacity * static_cast<float>(hits) / (kSamples * kSamples);
      // The shade is asked once, at the pixel's centre; only the coverage is sampled.
      Blend(x, y, shade(x + 0.5f, y + 0.5f), cover);
    }
}

void ArtCanvas::RoundRect(float x0, float y0, float x1, float y1, float radius,
                          std::uint32_t colour) {
  Fill(RoundRectShape(x0, y0, x1, y1, radius), Flat(colour), x0, y0, x1, y1);
}

void ArtCanvas::RoundRectGradient(float x0, float y0, float x1, float y1, float radius,
                                  std::uint32_t top, std::uint32_t bottom) {
  Fill(RoundRectShape(x0, y0, x1, y1, radius), VerticalGradient(y0, y1, top, bottom), x0, y0, x1,
       y1);
}

void ArtCanvas::Plate(float x0, float y0, float x1, float y1, float radius, std::uint32_t face_top,
                      std::uint32_t face_bottom, std::uint32_t rim) {
  // Each layer leaves a strip of the one before: the rim all round, the light colour on row y0 +
  // 1, the darkened gradient at the sides and bottom. Radii shrink with the inset, so the corners
  // stay concentric.
  RoundRect(x0, y0, x1, y1, radius, rim);
  RoundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, std::max(0.0f, radius - 1), Lighter(face_top, 0.45f));
  RoundRectGradient(x0 + 1, y0 + 2, x1 - 1, y1 - 1, std::max(0.0f, radius - 1), face_top,
                    Darker(face_bottom, 0.25f));
  RoundRectGradient(x0 + 2, y0 + 2, x1 - 2, y1 - 2, std::max(0.0f, radius - 2), face_top,
                    face_bottom);
}

void ArtCanvas::Well(float x0, float y0, float x1, float y1, float radius, std::uint32_t face,
                     std::uint32_t rim) {
  // The next shape ends one row higher, so this light colour shows only along the bottom.
  RoundRect(x0, y0, x1, y1, radius, Lighter(rim, 0.35f));
  RoundRect(x0, y0, x1, y1 - 1, radius, Darker(rim, 0.35f));
  RoundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, std::max(0.0f, radius - 1), face);
}

void ArtCanvas::Disc(float cx, float cy, float r, std::uint32_t colour) {
  Fill([=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
       Flat(colour), cx - r, cy - r, cx + r, cy + r);
}

void ArtCanvas::Ring(float cx, float cy, float r0, float r1, std::uint32_t colour) {
  Fill(
      [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d >= r0 * r0 && d <= r1 * r1;
      },
      Flat(colour), cx - r1, cy - r1, cx + r1, cy + r1);
}

void ArtCanvas::Ellipse(float cx, float cy, float rx, float ry, std::uint32_t colour) {
  Fill(
      [=](float x, float y) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
      },
      Flat(colour), cx - rx, cy - ry, cx + rx, cy + ry);
}

void ArtCanvas::Polygon(const std::vector<ArtPoint>& points, std::uint32_t colour) {
  // Also guards the read of points[0].
  if (points.size() < 3) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const ArtPoint& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  Fill(PolygonShape(points), Flat(colour), x0, y0, x1, y1);
}

void ArtCanvas::Line(float x0, float y0, float x1, float y1, float width, std::uint32_t colour) {
  const float dx = x1 - x0, dy = y1 - y0;
  // The floor keeps a line of no length from dividing by zero; it then paints a disc of the line's
  // width.
  const float length2 = std::max(1e-6f, dx * dx + dy * dy);
  const float r = width / 2;
  Fill(
      [=](float x, float y) {
        // The nearest place along the segment, held to its ends. This gives round caps, hence the
        // box widened by r.
        const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f);
        const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
        return ex * ex + ey * ey <= r * r;
      },
      Flat(colour), std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r,
      std::max(y0, y1) + r);
}

void ArtCanvas::Star(float cx, float cy, float r, std::uint32_t colour) {
  std::vector<ArtPoint> points;
  constexpr float kPi = 3.14159265f;
  for (int k = 0; k < 10; ++k) {
    // Even corners lie on r, odd ones on 0.42 r, 36 degrees apart. The first angle points up,
    // since y grows downwards: (cx, cy - r).
    const float radius = k % 2 ? r * 0.42f : r;
    const float angle = -kPi / 2 + k * kPi / 5;
    points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
  }
  Polygon(points, colour);
}

// Sums the advances, leaving out any outline. Empty text is 0 wide; -1 means a glyph failed.
int ArtCanvas::TextWidth(const std::string& text, int pixel_size, std::string& error) {
  int width = 0;
  for (unsigned char c : text) {
    GlyphBitmap glyph;
    if (!RenderGlyph(pixel_size, c, glyph, error)) return -1;
    width += glyph.advance;
  }
  return width;
}

bool ArtCanvas::Text(const std::string& text, float x, float baseline, const TextStyle& style,
                     std::string& error) {
  const int pen_y = static_cast<int>(std::lround(baseline));
  // The whole outline goes down before any face, so no letter's outline covers its neighbour's
  // face. A glyph failure leaves what was already painted.
  for (int pass = style.outline_width > 0 ? 0 : 1; pass < 2; ++pass) {
    int pen = static_cast<int>(std::lround(x));
    for (unsigned char c : text) {
      GlyphBitmap glyph;
      if (!RenderGlyph(style.pixel_size, c, glyph, error)) return false;
      const int r = pass == 0 ? style.outline_width : 0;
      for (int gy = 0; gy < glyph.height; ++gy)
        for (int gx = 0; gx < glyph.width; ++gx) {
          const float cover = glyph.coverage[static_cast<std::size_t>(gy * glyph.width + gx)] / 255.0f;
          if (cover <= 0) continue;
          const int px = pen + glyph.left + gx, py = pen_y - glyph.top + gy;
          // Stamps the texel over a small disc. For r = 1 the limit is 2, taking in the diagonals;
          // for r = 2 it is 6, dropping the corners at 8; r = 0 leaves one pixel.
          for (int oy = -r; oy <= r; ++oy)
            for (int ox = -r; ox <= r; ++ox)
              if (ox * ox + oy * oy <= r * r + r)
                Blend(px + ox, py + oy, pass == 0 ? style.outline : style.colour, cover);
        }
      pen += glyph.advance;
    }
  }
  return true;
}

bool ArtCanvas::TextCentred(const std::string& text, float centre_x, float baseline,
                            const TextStyle& style, std::string& error) {
  const int width = TextWidth(text, style.pixel_size, error);
  if (width < 0) return false;
  return Text(text, centre_x - width / 2.0f, baseline, style, error);
}

SpritePicture ArtCanvas::Picture() const {
  SpritePicture picture{width_, height_, {}};
  picture.pixels.assign(static_cast<std::size_t>(width_ * height_), 0);
  // A single opaque shape hitting 8 of 16 samples just passes. Kept pixels take their full colour,
  // not darkened by partial alpha.
  for (std::size_t i = 0; i < alpha_.size(); ++i)
    if (alpha_[i] >= 0.5f) picture.pixels[i] = OpaquePixel555(Pack(red_[i], green_[i], blue_[i]));
  return picture;
}

}  // namespace data_builder
