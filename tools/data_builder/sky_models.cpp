#include "tools/data_builder/sky_models.h"

#include <algorithm>
#include <cmath>

#include "records/tim_files.h"
#include "scene/stadium_table.h"
#include "tools/data_builder/database_random.h"
#include "tools/data_builder/model_writer.h"
#include "tools/data_builder/prelit_shapes.h"
#include "tools/data_builder/tim_canvas.h"

namespace data_builder {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSegments = 16;

// Zenith and horizon colours (5-bit channels) of each weather group; the
// bases tint them a little.
struct SkyColours {
  int zenith[3], horizon[3];
};
constexpr SkyColours kWeatherColours[6] = {
    {{6, 12, 26}, {20, 25, 30}},   // clear
    {{1, 1, 4}, {3, 4, 9}},        // night
    {{20, 21, 23}, {27, 27, 28}},  // snow
    {{24, 24, 25}, {28, 28, 28}},  // fog
    {{12, 13, 15}, {20, 21, 22}},  // overcast
    {{7, 5, 15}, {30, 16, 6}},     // dusk
};
// Per base: added to red, green and blue.
constexpr int kBaseTint[kSkyBases][3] = {{0, 0, 0}, {1, 1, 0}, {-1, -1, 1}, {1, 1, -1}};

int WeatherOf(int pair) { return pair / kSkyBases; }
int BaseOf(int pair) { return pair % kSkyBases; }

// The dome's picture: the horizon at the bottom row, the zenith at the top;
// entries 0..127 the rows' colours, 128..191 a darker cloud streak, 255 a
// star.
Bytes DomeTim(int pair) {
  const SkyColours& c = kWeatherColours[WeatherOf(pair)];
  const int* tint = kBaseTint[BaseOf(pair)];
  std::vector<std::uint16_t> colours(256);
  for (int k = 0; k < 128; ++k) {
    const float f = static_cast<float>(k) / 127;  // 0 the zenith, 1 the horizon
    int rgb[3];
    for (int ch = 0; ch < 3; ++ch)
      rgb[ch] =
          static_cast<int>(std::lround(c.zenith[ch] + (c.horizon[ch] - c.zenith[ch]) * f * f)) +
          tint[ch];
    colours[k] = OpaqueColour(rgb[0], rgb[1], rgb[2]);
    colours[128 + k / 2] = ScaledColour(colours[k], 0.82f);
  }
  colours[255] = TimColour(31, 31, 29);
  Canvas canvas(kSkyDomeWidth, kSkyDomeHeight);
  Random r(0x5C1E5u + static_cast<std::uint32_t>(pair));
  for (int y = 0; y < kSkyDomeHeight; ++y)
    for (int x = 0; x < kSkyDomeWidth; ++x) {
      auto index = static_cast<std::uint8_t>(y);
      const bool streaky = WeatherOf(pair) == kSkyOvercast || WeatherOf(pair) == kSkySnow;
      if (streaky && ((x + 2 * y + static_cast<int>(r.Below(5))) % 23) < 6)
        index = static_cast<std::uint8_t>(128 + y / 2);
      canvas.Set(x, y, index);
    }
  if (WeatherOf(pair) == kSkyNight)
    for (int star = 0; star < 40; ++star)
      canvas.Set(static_cast<int>(r.Below(kSkyDomeWidth)), static_cast<int>(r.Below(96)), 255);
  return CanvasTim(canvas, colours, 8);
}

// Puffs of cloud over transparent sky, wrapping across the picture's sides.
Bytes CloudTim(int pair) {
  Canvas canvas(kSkyCloudSize, kSkyCloudSize, 0);
  Random r(0xC10Du + static_cast<std::uint32_t>(pair));
  for (int puff = 0; puff < 14; ++puff) {
    const float cx = static_cast<float>(r.Below(kSkyCloudSize));
    const float cy = 8.0f + static_cast<float>(r.Below(48));
    const float radius = 4.0f + static_cast<float>(r.Below(7));
    for (float shift : {-64.0f, 0.0f, 64.0f}) {
      canvas.FillDisc(cx + shift, cy, radius, 1);
      canvas.FillDisc(cx + shift - 1, cy - 1, radius * 0.6f, 2);
    }
  }
  return CanvasTim(canvas, {0, TimColour(27, 28, 29), TimColour(31, 31, 31)}, 4);
}

// A ring of the dome: `elevation` in degrees, on a flattened half sphere
// of the given radius and height.
std::vector<std::uint16_t> Ring(ModelDescription& m, double radius, double height,
                                double elevation) {
  std::vector<std::uint16_t> ring;
  const double e = elevation * kPi / 180;
  for (int k = 0; k < kSegments; ++k) {
    const double a = 2 * kPi * k / kSegments;
    ring.push_back(AddPoint(m, {static_cast<float>(radius * std::cos(e) * std::cos(a)),
                                static_cast<float>(height * std::sin(e)),
                                static_cast<float>(radius * std::cos(e) * std::sin(a))}));
  }
  return ring;
}

// Towards the dome's centre from a face's corners.
Point3 Inwards(const ModelDescription& m, const std::uint16_t* corners, int count) {
  Point3 c{0, 0, 0};
  for (int k = 0; k < count; ++k) {
    const VertexImage& v = m.vertices[corners[k]];
    c = {c.x - v.x, c.up + v.y, c.z - v.z};  // the file's y is down
  }
  return c;
}

std::uint8_t V(double f, int height) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0, 1.0) * (height - 1)));
}

// Bands of quads between rings at the elevations given, each band's texels
// running from the picture's row at its lower ring to the upper's.
void AddBands(ModelDescription& m, const std::vector<std::vector<std::uint16_t>>& rings,
              const std::vector<double>& rows, std::uint32_t tim, int width, int height,
              int light) {
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int k = 0; k < kSegments; ++k) {
      const int n = (k + 1) % kSegments;
      const Quad q{rings[r][k], rings[r][n], rings[r + 1][n], rings[r + 1][k]};
      const std::uint8_t v0 = V(rows[r], height), v1 = V(rows[r + 1], height);
      const auto u1 = static_cast<std::uint8_t>(width - 1);
      const QuadUv uv{0, v0, u1, v0, u1, v1, 0, v1};
      AddPrelitQuad(m, q, uv, tim, GreyLight(light), Inwards(m, q.data(), 4));
    }
  }
}

// The dome: rings from a little below the horizon to the top, closed by a
// fan at the zenith; about 2300 across and 1200 high in the file.
ModelDescription DomeModel() {
  constexpr double kRadius = 2300, kHeight = 1200;
  const double elevations[] = {-6, 0, 10, 25, 45, 70};
  ModelDescription m;
  std::vector<std::vector<std::uint16_t>> rings;
  std::vector<double> rows;
  for (double e : elevations) {
    rings.push_back(Ring(m, kRadius, kHeight, e));
    rows.push_back(1.0 - (e + 6) / 96);  // 1 the horizon's row, 0 the zenith's
  }
  AddBands(m, rings, rows, 0, kSkyDomeWidth, kSkyDomeHeight, 31);
  const std::uint16_t top = AddPoint(m, {0, static_cast<float>(kHeight), 0});
  const std::uint8_t v = V(rows.back(), kSkyDomeHeight);
  for (int k = 0; k < kSegments; ++k) {
    const Triangle3 t{rings.back()[k], rings.back()[(k + 1) % kSegments], top};
    AddPrelitTriangle(m, t, {0, v, kSkyDomeWidth - 1, v, kSkyDomeWidth / 2, 0}, 0, GreyLight(31),
                      Inwards(m, t.data(), 3));
  }
  return m;
}

// The cloud layer inside the dome, from just over the horizon to 60
// degrees up, open at the top.
ModelDescription CloudModel() {
  constexpr double kRadius = 2100, kHeight = 1000;
  const double elevations[] = {4, 15, 35, 60};
  ModelDescription m;
  std::vector<std::vector<std::uint16_t>> rings;
  std::vector<double> rows;
  for (double e : elevations) {
    rings.push_back(Ring(m, kRadius, kHeight, e));
    rows.push_back(1.0 - (e - 4) / 56);
  }
  AddBands(m, rings, rows, 1, kSkyCloudSize, kSkyCloudSize, 30);
  return m;
}

}  // namespace

Bytes SkyTextureBank(int pair) {
  if (pair < kSkyCloudLayerPairs) return MadImage({DomeTim(pair), CloudTim(pair)});
  return MadImage({DomeTim(pair)});
}

Bytes SkyModelBank(int pair) {
  if (pair < kSkyCloudLayerPairs) return ModelBankImage({DomeModel(), CloudModel()});
  return ModelBankImage({DomeModel()});
}

std::vector<Bytes> SkyArchiveMembers() {
  std::vector<Bytes> members;
  for (int k = 0; k < kSkyPairs; ++k) {
    members.push_back(SkyTextureBank(k));
    members.push_back(SkyModelBank(k));
  }
  return members;
}

}  // namespace data_builder
