/*
 * Renders the start-up pictures in software and writes them out as 16-bit TGA files. A look chosen
 * per picture gives a pinhole view of a pitch, from which the ground and stand depths follow.
 * Painting runs back to front on one floating-point canvas: sky, ground, stand and towers, each
 * covering or brightening what lies beneath, then dimming, then the title. One seeded generator
 * passes from the sky to the stand, so a picture comes out the same on each run, but an extra draw
 * early on changes the crowd after it. Colours are cut to range only in the last step, the dither
 * to 5:5:5.
 */
#include "tools/data_builder/start_pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/data_builder/file_output.h"
#include "tools/data_builder/glyph_raster.h"

namespace data_builder {
namespace {

constexpr int kW = kStartPictureWidth, kH = kStartPictureHeight;
constexpr const char* kTitle = "TOBRANT";
// The pitch in metres: its length runs across the picture.
constexpr float kHalfLength = 52.5f, kWidth = 68.0f;
// In pixels: something h metres tall at depth z metres spans 300 * h / z rows.
constexpr float kFocal = 300.0f;
constexpr float kStandHeight = 26.0f;
constexpr float kLineHalfWidth = 0.07f;

// Channels run from 0 to 1 for display, but glows may push them higher; nothing clamps them before
// Pixel555.
struct Rgb {
  float r = 0, g = 0, b = 0;
};
Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb Mix(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }

// What tells the four pictures apart.
struct Look {
  Rgb sky_top, sky_horizon;
  // Must stay below kH - 24, or GroundOf divides by zero or puts the pitch behind the eye.
  int horizon;          // the ground's horizon row
  float eye_height;     // metres over the near touchline's side
  float tower_x;        // the floodlight towers' distance from the halfway line
  float light;          // the floodlights' glow
  int title_size, title_baseline;
  float brightness;     // the whole picture's, under the title
  std::uint32_t seed;
};

// The values are positional, so they must follow the order of Look's fields. A value outside the
// enum gets the night splash.
Look LookOf(StartPicture picture) {
  const Rgb night_top{0.01f, 0.015f, 0.05f}, night_low{0.05f, 0.08f, 0.20f};
  switch (picture) {
    case StartPicture::SplashDusk:
      return {{0.16f, 0.07f, 0.24f}, {0.95f, 0.46f, 0.17f}, 214, 16, 96, 0.55f, 92, 112, 1.0f, 7};
    case StartPicture::PowerVr:
      return {night_top, night_low, 200, 14, 84, 0.8f, 84, 120, 0.7f, 11};
    case StartPicture::Loading:
      return {night_top, night_low, 186, 10, 88, 1.0f, 72, 92, 0.85f, 13};
    case StartPicture::SplashNight:
    default:
      return {night_top, night_low, 190, 14, 90, 1.0f, 104, 128, 1.0f, 5};
  }
}

// Row-major pixels, black at first. At checks no bounds, so each painter clips its own
// coordinates.
struct Canvas {
  std::vector<Rgb> pixels = std::vector<Rgb>(static_cast<std::size_t>(kW * kH));
  Rgb& At(int x, int y) { return pixels[static_cast<std::size_t>(y * kW + x)]; }
};

struct Random {
  std::uint32_t state;
  float Next() {
    // The state wraps modulo 2^32. Only its upper 24 bits are used, which a float holds exactly,
    // so the result reaches 0 but never 1 and a scaled index stays inside its range.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
};

// The scene's ground and stand depths for a look.
struct Ground {
  float near_z, far_z, stand_z, centre_z;
};
// Sets the near touchline on row kH - 24 = 456 and measures the rest from there. For SplashNight
// near_z is 300 * 14 / (456 - 190) = 15.8 m, so the far touchline lies at 83.8 m and the stand at
// 89.8 m.
Ground GroundOf(const Look& look) {
  Ground g;
  g.near_z = kFocal * look.eye_height / static_cast<float>(kH - 24 - look.horizon);
  g.far_z = g.near_z + kWidth;
  g.stand_z = g.far_z + 6;
  g.centre_z = g.near_z + kWidth / 2;
  return g;
}

// Projects a height at depth z to a row; z must be above zero. Points higher than the eye come out
// above the horizon, as the stand's top does.
float RowOf(const Look& look, float height, float z) {
  return static_cast<float>(look.horizon) + kFocal * (look.eye_height - height) / z;
}

// How much of a line of ground half-width `half` a pixel `footprint`
// metres wide covers at distance `d` from it.
float LineCover(float d, float footprint) {
  // The blur is never narrower than the line itself. Close up, cover is 1 at the line's centre,
  // 0.5 at its edge (d = 0.07) and 0 at d = 0.14.
  const float w = std::max(footprint, 2 * kLineHalfWidth);
  // The second factor fades lines thinner than a pixel, while the 0.35 keeps them brighter than
  // their true share. For a footprint of 0.56 m, cover at the centre is 0.625 * 0.6 = 0.375, where
  // the plain share is 0.25.
  return std::clamp((kLineHalfWidth + w / 2 - d) / w, 0.0f, 1.0f) *
         std::min(1.0f, 2 * kLineHalfWidth / footprint + 0.35f);
}

// The markings' cover at ground point (x, z): lines along the length use
// the depth footprint, lines across it the lateral one.
float MarkingCover(float x, float z, float lateral, float depth, const Ground& g) {
  // Folding x with fabs lets one set of lines serve both halves of the pitch. The lines combine by
  // maximum, so crossings get no brighter than a single line.
  const float dz = z - g.centre_z, ax = std::fabs(x);
  float cover = 0;
  auto across = [&](float line_x, float half_span) {
    // The extra half-width closes the corners where two lines meet.
    if (std::fabs(dz) <= half_span + kLineHalfWidth)
      cover = std::max(cover, LineCover(std::fabs(ax - line_x), lateral));
  };
  auto along = [&](float line_z, float x0, float x1) {
    if (ax >= x0 - kLineHalfWidth && ax <= x1 + kLineHalfWidth)
      cover = std::max(cover, LineCover(std::fabs(dz - line_z), depth));
  };
  along(-kWidth / 2, 0, kHalfLength);
  along(kWidth / 2, 0, kHalfLength);
  if (std::fabs(x) < 1) cover = std::max(cover, LineCover(std::fabs(x), lateral));
  across(kHalfLength, kWidth / 2);
  // The front line lies at 52.5 - 16.5 = 36 m from halfway, and the two calls below join it to the
  // goal line.
  across(kHalfLength - 16.5f, 20.16f);  // penalty areas
  along(-20.16f, kHalfLength - 16.5f, kHalfLength);
  along(20.16f, kHalfLength - 16.5f, kHalfLength);
  across(kHalfLength - 5.5f, 9.16f);  // goal areas
  along(-9.16f, kHalfLength - 5.5f, kHalfLength);
  along(9.16f, kHalfLength - 5.5f, kHalfLength);
  // Distance from the centre circle's line, not from its middle. The circle runs in every
  // direction, so it takes the larger footprint.
  const float ring = std::fabs(std::hypot(x, dz) - 9.15f);
  cover = std::max(cover, LineCover(ring, std::max(lateral, depth)));
  return cover;
}

Rgb GrassAt(float x, float z, float lateral, float depth, const Ground& g) {
  // The 3 m margin leaves mown grass around the touchlines and goal lines; beyond it the ground is
  // plain and dark.
  const bool on_pitch = std::fabs(x) <= kHalfLength + 3 && z >= g.near_z - 3 && z <= g.far_z + 3;
  if (!on_pitch) return {0.05f, 0.20f, 0.07f};
  // Mown in bands across the length.
  const bool light_band = static_cast<int>(std::floor((x + 100) / 7.5f)) % 2 == 0;
  // Bands are 7.5 m wide: x = 0 gives band 13, odd and dark, while x = 5 gives band 14, which is
  // light.
  Rgb grass = light_band ? Rgb{0.13f, 0.50f, 0.15f} : Rgb{0.10f, 0.40f, 0.12f};
  const float cover = MarkingCover(x, z, lateral, depth, g);
  return Mix(grass, {0.92f, 0.95f, 0.92f}, cover);
}

void DrawSky(Canvas& c, const Look& look, Random& random) {
  for (int y = 0; y < kH; ++y) {
    const float t = std::clamp(static_cast<float>(y) / static_cast<float>(look.horizon), 0.0f, 1.0f);
    // Squaring t holds the top colour longer: halfway down, only a quarter of the horizon colour
    // is mixed in.
    const Rgb sky = Mix(look.sky_top, look.sky_horizon, t * t);
    for (int x = 0; x < kW; ++x) c.At(x, y) = sky;
  }
  // Stars keep to the upper 60% of the sky and are added to it, so two on one pixel grow brighter.
  for (int i = 0; i < 90; ++i) {
    const int x = static_cast<int>(random.Next() * kW);
    const int y = static_cast<int>(random.Next() * static_cast<float>(look.horizon) * 0.6f);
    c.At(x, y) = c.At(x, y) + Rgb{0.5f, 0.5f, 0.55f} * (random.Next() * 0.6f);
  }
}

void DrawGround(Canvas& c, const Look& look, const Ground& g) {
  // Starts one row under the horizon, where the divisor is 1; the horizon row itself would divide
  // by zero.
  for (int y = look.horizon + 1; y < kH; ++y) {
    // The inverse of RowOf at height 0. For SplashNight, row 290 shows the ground 4200 / 100 = 42
    // m away.
    const float z = kFocal * look.eye_height / static_cast<float>(y - look.horizon);
    // Metres covered by one pixel sideways and by one row in depth. At 42 m these are 0.14 and
    // 0.42, so lines running along the pitch blur sooner with distance.
    const float lateral = z / kFocal, depth = z * z / (kFocal * look.eye_height);
    for (int x = 0; x < kW; ++x) {
      // Four samples across the pixel keep the far lines smooth.
      Rgb sum;
      for (int s = 0; s < 4; ++s) {
        // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel; 320 is the picture's middle
        // column, where x is 0.
        const float px = static_cast<float>(x) + (static_cast<float>(s) + 0.5f) / 4 - 320;
        sum = sum + GrassAt(px * lateral, z, lateral, depth, g);
      }
      c.At(x, y) = sum * 0.25f;
    }
  }
}

// The far stand: tiers of crowd under a dark roof, from the ground up.
void DrawStand(Canvas& c, const Look& look, const Ground& g, Random& random) {
  // The stand's foot lies below the horizon, so this must follow DrawGround to hide the ground
  // behind it. For SplashNight it fills rows 149 to 236.
  const int bottom = static_cast<int>(RowOf(look, 0, g.stand_z));
  const int top = std::max(0, static_cast<int>(RowOf(look, kStandHeight, g.stand_z)));
  const int roof = top + (bottom - top) / 6;
  for (int y = top; y <= bottom && y < kH; ++y) {
    const bool tier_edge = (y - roof) % 9 == 0;
    for (int x = 0; x < kW; ++x) {
      Rgb colour = y < roof ? Rgb{0.05f, 0.05f, 0.07f} : Rgb{0.10f, 0.10f, 0.13f};
      // Numbers are drawn only for seat pixels, so moving the roof or a tier edge shifts the crowd
      // pattern that follows.
      if (y >= roof && !tier_edge && random.Next() < 0.35f) {
        const float hue = random.Next();
        const Rgb shirt = hue < 0.33f ? Rgb{0.7f, 0.15f, 0.12f}
                         : hue < 0.66f ? Rgb{0.15f, 0.25f, 0.7f} : Rgb{0.8f, 0.8f, 0.75f};
        colour = Mix(colour, shirt, 0.15f + random.Next() * 0.25f);
      }
      if (tier_edge) colour = {0.22f, 0.22f, 0.26f};
      c.At(x, y) = colour;
    }
  }
  // The advertising boards along the stand's foot.
  for (int y = std::max(0, bottom - 5); y <= bottom && y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      c.At(x, y) = (x / 80) % 2 ? Rgb{0.8f, 0.7f, 0.1f} : Rgb{0.1f, 0.3f, 0.75f};
}

void AddGlow(Canvas& c, float cx, float cy, float sigma, Rgb colour) {
  // At three sigmas the glow has fallen to about 1% of its peak, so the cut-off leaves no visible
  // edge.
  const float reach = 3 * sigma;
  for (int y = std::max(0, static_cast<int>(cy - reach)); y < std::min(kH, static_cast<int>(cy + reach)); ++y)
    for (int x = std::max(0, static_cast<int>(cx - reach)); x < std::min(kW, static_cast<int>(cx + reach)); ++x) {
      const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
      const float k = std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
      c.At(x, y) = c.At(x, y) + colour * k;
    }
}

// A tower at the far corner: its mast, its bank of lamps and their glow.
void DrawFloodlight(Canvas& c, const Look& look, const Ground& g, float side) {
  const float z = g.stand_z + 4;
  // Side is -1 for the left tower and 1 for the right. For SplashNight z is 93.8 m, which puts
  // them near columns 32 and 608.
  const float sx = 320 + side * look.tower_x * kFocal / z;
  const float top = RowOf(look, 42, z), foot = RowOf(look, 0, z);
  for (int y = std::max(0, static_cast<int>(top)); y < std::min(kH, static_cast<int>(foot)); ++y)
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = static_cast<int>(sx) + dx;
      if (x >= 0 && x < kW) c.At(x, y) = {0.25f, 0.25f, 0.28f};
    }
  const Rgb lamp{1.0f, 0.97f, 0.85f};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      // Lamps of 6x4 pixels on an 8x6 grid; the bank runs from top - 12 to top + 4, so the glows
      // centre on top - 4.
      const int x0 = static_cast<int>(sx) - 16 + col * 8, y0 = static_cast<int>(top) - 12 + row * 6;
      for (int y = y0; y < y0 + 4; ++y)
        for (int x = x0; x < x0 + 6; ++x)
          if (x >= 0 && x < kW && y >= 0 && y < kH) c.At(x, y) = lamp;
    }
  AddGlow(c, sx, top - 4, 26, Rgb{0.9f, 0.85f, 0.65f} * look.light);
  AddGlow(c, sx, top - 4, 120, Rgb{0.35f, 0.33f, 0.25f} * look.light);
  // The lit grass below the tower.
  AddGlow(c, sx, foot + 60, 170, Rgb{0.06f, 0.08f, 0.04f} * look.light);
}

// The name in a gold that pales upwards, outlined and with its shadow.
bool DrawTitle(Canvas& c, const Look& look, std::string& error) {
  // Ink holds the lettering's cover apart from the canvas, because outline and shadow read
  // neighbouring pixels while the canvas is being changed.
  std::vector<float> ink(static_cast<std::size_t>(kW * kH), 0.0f);
  std::vector<GlyphBitmap> glyphs;
  int width = 0;
  for (const char* p = kTitle; *p; ++p) {
    GlyphBitmap glyph;
    // All glyphs are rendered before any is placed, since centring needs the total width. A
    // failure here leaves the canvas untouched.
    if (!RenderGlyph(look.title_size, static_cast<unsigned char>(*p), glyph, error)) return false;
    width += glyph.advance + look.title_size / 24;
    glyphs.push_back(std::move(glyph));
  }
  int pen = kW / 2 - width / 2;
  for (const GlyphBitmap& glyph : glyphs) {
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x) {
        const int px = pen + glyph.left + x, py = look.title_baseline - glyph.top + y;
        if (px < 0 || px >= kW || py < 0 || py >= kH) continue;
        const float v = glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)] / 255.0f;
        float& at = ink[static_cast<std::size_t>(py * kW + px)];
        // The maximum keeps a glyph's empty box from erasing a neighbour it overlaps.
        at = std::max(at, v);
      }
    pen += glyph.advance + look.title_size / 24;
  }
  auto ink_at = [&](int x, int y) {
    return x < 0 || x >= kW || y < 0 || y >= kH ? 0.0f : ink[static_cast<std::size_t>(y * kW + x)];
  };
  // At size 104 the outline is 3 pixels and the shadow offset 5; at size 72 they are 2 and 4.
  const int outline = std::max(2, look.title_size / 32), shadow = look.title_size / 18;
  const int top = look.title_baseline - look.title_size;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float edge = 0;
      // Takes the strongest ink within a disc of the outline's radius, which thickens the letters
      // evenly all round.
      for (int dy = -outline; dy <= outline; ++dy)
        for (int dx = -outline; dx <= outline; ++dx)
          if (dx * dx + dy * dy <= outline * outline) edge = std::max(edge, ink_at(x + dx, y + dy));
      Rgb& at = c.At(x, y);
      // Shadow, outline and gold face go on in this order, each over the last. Sampling up and to
      // the left makes the shadow fall down and to the right.
      at = Mix(at, {0, 0, 0}, 0.6f * ink_at(x - shadow, y - shadow));
      at = Mix(at, {0.08f, 0.04f, 0.02f}, edge);
      const float t = std::clamp(static_cast<float>(y - top) / static_cast<float>(look.title_size), 0.0f, 1.0f);
      at = Mix(at, Mix({1.0f, 0.98f, 0.82f}, {0.95f, 0.62f, 0.12f}, t), ink_at(x, y));
    }
  return true;
}

// 5:5:5 with a 4x4 ordered dither, so the skies' gradients show no bands.
std::uint16_t Pixel555(Rgb colour, int x, int y) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Thresholds run from 1/32 to 31/32. A channel of 0.5 scales to 15.5, so eight pixels of each
  // 4x4 tile become 16 and eight 15, which averages right.
  const float d = (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f;
  auto channel = [&](float v) {
    return static_cast<std::uint16_t>(std::clamp(static_cast<int>(std::floor(v * 31 + d)), 0, 31));
  };
  return static_cast<std::uint16_t>(channel(colour.r) << 10 | channel(colour.g) << 5 |
                                    channel(colour.b));
}

}  // namespace

bool DrawStartPicture(StartPicture picture, std::vector<std::uint16_t>& pixels,
                      std::string& error) {
  const Look look = LookOf(picture);
  const Ground ground = GroundOf(look);
  Random random{look.seed};
  Canvas canvas;
  DrawSky(canvas, look, random);
  DrawGround(canvas, look, ground);
  DrawStand(canvas, look, ground, random);
  DrawFloodlight(canvas, look, ground, -1);
  DrawFloodlight(canvas, look, ground, 1);
  // Dimming comes before the title, so the lettering keeps its full brightness in every picture.
  for (Rgb& p : canvas.pixels) p = p * look.brightness;
  // On failure the caller's pixels are left as they were.
  if (!DrawTitle(canvas, look, error)) return false;
  pixels.assign(static_cast<std::size_t>(kW * kH), 0);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      pixels[static_cast<std::size_t>(y * kW + x)] = Pixel555(canvas.At(x, y), x, y);
  return true;
}

// The header states 640x480 whatever the vector's length, so pass exactly that many pixels. The
// file is then 18 + 614400 bytes.
std::vector<std::uint8_t> StartPictureTga(const std::vector<std::uint16_t>& pixels) {
  std::vector<std::uint8_t> out(kTgaHeaderBytes, 0);
  out[2] = 2;  // uncompressed true colour
  // Sizes are stored low byte first: 640 is 0x280 and becomes 0x80, 0x02.
  out[12] = kW & 0xFF;
  out[13] = kW >> 8;
  out[14] = kH & 0xFF;
  out[15] = kH >> 8;
  out[16] = 16;
  out[17] = kTgaTopFirst;
  for (std::uint16_t p : pixels) {
    out.push_back(static_cast<std::uint8_t>(p & 0xFF));
    out.push_back(static_cast<std::uint8_t>(p >> 8));
  }
  return out;
}

// Stops at the first failure and does not undo the pictures already written.
bool WriteStartPictures(const std::filesystem::path& root, std::string& error) {
  for (const StartPictureFile& file : kStartPictureFiles) {
    std::vector<std::uint16_t> pixels;
    if (!DrawStartPicture(file.picture, pixels, error)) return false;
    if (!WriteFileReplacing(root / file.path, BytesOf(StartPictureTga(pixels)), error))
      return false;
  }
  return true;
}

}  // namespace data_builder
