#include "tools/data_builder/pitch_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "records/tim_files.h"
#include "scene/stadium_table.h"
#include "tools/data_builder/database_random.h"
#include "tools/data_builder/stadium_models.h"
#include "tools/data_builder/tim_canvas.h"

namespace data_builder {
namespace {

constexpr double kLength = 28672, kWidth = 18432;

Bytes GridImage(int columns, int rows, const std::vector<std::uint8_t>& values) {
  Bytes out;
  Append(out, static_cast<std::uint16_t>(columns));
  Append(out, static_cast<std::uint16_t>(rows));
  out.insert(out.end(), values.begin(), values.end());
  return out;
}

// How far a point lies in front of a side's stand (negative behind its
// front).
double InFrontOf(const StandOutline& o, int side, double x, double z) {
  switch (side) {
    case kFarStand:
      return kWidth + o.front[side] - z;
    case kNearStand:
      return z + o.front[side];
    case kLeftStand:
      return x + o.front[side];
    default:
      return kLength + o.front[side] - x;
  }
}

// The light of a point: full in the open; in the shadow of the stand on the
// sun's far side, as long as the stand's height stretched by the sun's
// elevation, with a soft edge; a lighter shade near the ends' stands.
int LightAt(int stadium, const StandOutline& o, double x, double z) {
  const int sunless = stadium % 2 == 0 ? kFarStand : kNearStand;
  const double stretch = 0.7 + 0.1 * (stadium % 5);
  double light = 24 + (stadium * 7 + static_cast<int>(x / 3000)) % 4;
  const double shadow = o.top[sunless] * stretch - InFrontOf(o, sunless, x, z);
  if (shadow > 0) light -= std::min(1.0, shadow / 700.0) * (light - 9);
  for (int end : {kLeftStand, kRightStand}) {
    const double near_end = o.top[end] * 0.3 - InFrontOf(o, end, x, z);
    if (near_end > 0) light = std::min(light, 15.0 + 9.0 * (1 - std::min(1.0, near_end / 600.0)));
  }
  return static_cast<int>(light);
}

// Grass colours: entries 0..127 the light mown stripes, 128..255 the dark,
// each in 128 steps of brightness.
std::vector<std::uint16_t> GrassColours() {
  std::vector<std::uint16_t> colours(256);
  for (int tone = 0; tone < 2; ++tone)
    for (int level = 0; level < 128; ++level) {
      const float f = (0.78f + 0.44f * level / 127) * (tone ? 0.84f : 1.0f);
      colours[tone * 128 + level] =
          OpaqueColour(static_cast<int>(std::lround(7 * f)), static_cast<int>(std::lround(18 * f)),
                       static_cast<int>(std::lround(5 * f)));
    }
  return colours;
}

// Which stripe (0 light, 1 dark) a texel lies on in each mown pattern; the
// patterns repeat across the texture's edges.
int StripeOf(int pattern, int u, int v) {
  switch (pattern) {
    case 0:
      return (v / 128) % 2;
    case 1:
      return (u / 128) % 2;
    case 2:
      return (u / 128 + v / 128) % 2;
    case 3:
      return ((u + v) / 128) % 2;
    default:
      return static_cast<int>(std::hypot(u + 0.5 - 128, v + 0.5 - 128) / 32) % 2;
  }
}

// Brightness 0..127 for every texel: fine speckle, blade streaks and a
// soft lattice of patches, all wrapping at the edges.
std::vector<int> GrassLevels(std::uint32_t seed) {
  constexpr int kSide = kPitchTextureSide, kLattice = 16, kCell = kSide / kLattice;
  Random r(seed);
  int lattice[kLattice][kLattice];
  for (auto& row : lattice)
    for (int& p : row) p = r.Between(-14, 14);
  std::vector<int> streak(kSide);
  for (int& s : streak) s = r.Between(-5, 5);
  std::vector<int> levels(kSide * kSide);
  for (int v = 0; v < kSide; ++v)
    for (int u = 0; u < kSide; ++u) {
      const int cu = u / kCell, cv = v / kCell;
      const double fu = static_cast<double>(u % kCell) / kCell,
                   fv = static_cast<double>(v % kCell) / kCell;
      const auto at = [&](int a, int b) { return lattice[b % kLattice][a % kLattice]; };
      const double patch = (at(cu, cv) * (1 - fu) + at(cu + 1, cv) * fu) * (1 - fv) +
                           (at(cu, cv + 1) * (1 - fu) + at(cu + 1, cv + 1) * fu) * fv;
      const int level = 64 + static_cast<int>(patch) + streak[u] + r.Between(-16, 16);
      levels[v * kSide + u] = std::clamp(level, 0, 127);
    }
  return levels;
}

}  // namespace

Bytes PitchLightGrid(int stadium) {
  const StandOutline outline = StadiumOutline(stadium);
  const int cell_width = static_cast<int>(kLength + 4096) / (kLightGridColumns - 1);
  const int cell_depth = static_cast<int>(kWidth + 6144) / (kLightGridRows - 1);
  std::vector<std::uint8_t> values;
  for (int r = 0; r < kLightGridRows; ++r)
    for (int c = 0; c < kLightGridColumns; ++c)
      values.push_back(static_cast<std::uint8_t>(
          LightAt(stadium, outline, -2048.0 + c * cell_width, -3072.0 + r * cell_depth)));
  return GridImage(kLightGridColumns, kLightGridRows, values);
}

// Worn most in the goalmouths and the centre circle, a little everywhere.
Bytes PitchWearMap(int stadium) {
  Random r(0x3D0000u + static_cast<std::uint32_t>(stadium));
  std::vector<std::uint8_t> values;
  for (int row = 0; row < kWearMapSide; ++row)
    for (int col = 0; col < kWearMapSide; ++col) {
      const double x = (col + 0.5) / kWearMapSide, z = (row + 0.5) / kWearMapSide;
      const double goal = std::min(std::hypot(x - 0.03, z - 0.5), std::hypot(x - 0.97, z - 0.5));
      const double centre = std::hypot(x - 0.5, z - 0.5);
      const double wear = 230 * std::exp(-goal * goal * 60) + 120 * std::exp(-centre * centre * 80);
      values.push_back(static_cast<std::uint8_t>(std::min(255.0, wear + r.Below(20))));
    }
  return GridImage(kWearMapSide, kWearMapSide, values);
}

std::vector<Bytes> ShadowArchiveMembers() {
  std::vector<Bytes> members(kStadiumCount);
  for (int s = 0; s < kStadiumCount; ++s)
    members[kStadiumTable[s].shadow_member] = PitchLightGrid(s);
  return members;
}

std::vector<Bytes> MudArchiveMembers() {
  std::vector<Bytes> members(kStadiumCount);
  for (int s = 0; s < kStadiumCount; ++s) members[kStadiumTable[s].mud_member] = PitchWearMap(s);
  return members;
}

Bytes PitchTexture(int pattern) {
  const std::vector<int> levels = GrassLevels(0x9A55u + static_cast<std::uint32_t>(pattern));
  Canvas c(kPitchTextureSide, kPitchTextureSide);
  for (int v = 0; v < kPitchTextureSide; ++v)
    for (int u = 0; u < kPitchTextureSide; ++u)
      c.Set(u, v,
            static_cast<std::uint8_t>(StripeOf(pattern, u, v) * 128 +
                                      levels[v * kPitchTextureSide + u]));
  return CanvasTim(c, GrassColours(), 8);
}

// White with a blue cast, packed and rutted unevenly.
Bytes SnowPitchTexture() {
  std::vector<std::uint16_t> colours(256);
  for (int k = 0; k < 256; ++k) {
    const float f = k / 255.0f;
    colours[k] = OpaqueColour(static_cast<int>(std::lround(23 + 8 * f)),
                              static_cast<int>(std::lround(25 + 6 * f)), 31);
  }
  const std::vector<int> levels = GrassLevels(0x5A0Du);
  Canvas c(kPitchTextureSide, kPitchTextureSide);
  for (std::size_t i = 0; i < levels.size(); ++i)
    c.pixels[i] = static_cast<std::uint8_t>(levels[i] * 2);
  return CanvasTim(c, colours, 8);
}

std::string PitchTexturePath(int k) {
  if (k == kPitchPatterns) return "GAMEDATA/PITCH/snow.tim";
  return "GAMEDATA/PITCH/pitch00" + std::to_string(k) + ".tim";
}

}  // namespace data_builder
