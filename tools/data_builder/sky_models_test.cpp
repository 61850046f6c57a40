// The sky pairs read back as the match's sky set-up reads them, placed and
// scaled as the scene places them round the pitch.
#include "tools/data_builder/sky_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scene/stadium_table.h"
#include "tools/data_builder/builder_banks_test_support.h"

namespace data_builder {
namespace {

// Everything is placed round this point and at height zero, so a vertex's distance from it in
// world space is its layer's own scaled radius.
constexpr double kCentreX = 14336, kCentreZ = 9216;
// About 24.41 across and 31.74 upward: a file radius of 2300 becomes about 56150 world units, a
// height of 1200 about 38090.
constexpr double kAcross = 100000.0 / 4096, kUpward = 130000.0 / 4096;

// The whole archive is built once, on first use, and then shared by the tests, so it is handed out
// only as const.
const std::vector<Bytes>& Members() {
  static const std::vector<Bytes> members = SkyArchiveMembers();
  return members;
}

const Matrix34& SkyPlacement() {
  static const Matrix34 m = PlacementMatrix(kCentreX, 0, kCentreZ, 0, kTestPi);
  return m;
}

// A layer's vertices scaled as the scene scales the layers.
std::vector<SceneVertex> Scaled(const std::vector<SceneVertex>& vertices) {
  // Scaling comes before the placement matrix because height has its own factor: it must act along
  // the model's axes, not the world's.
  std::vector<SceneVertex> out;
  for (const SceneVertex& v : vertices)
    out.push_back({static_cast<float>(v.x * kAcross), static_cast<float>(v.y * kUpward),
                   static_cast<float>(v.z * kAcross), 0});
  return out;
}

// The counts are asserted before anything is indexed, as the loop reads members 2k and 2k + 1 and
// then one picture for each layer. DomeModel asks for 6 x 16 + 1 = 97 points and CloudModel for 4
// x 16 = 64, so a pair with both comes to 161, against the limit of 400 for the pair together.
TEST(SkyPairs, EachPairHoldsItsLayersOfPrelitRecordsWithinItsVertexShare) {
  ASSERT_EQ(Members().size(), 2u * kSkyPairs);
  for (int k = 0; k < kSkyPairs; ++k) {
    SCOPED_TRACE("pair " + std::to_string(k));
    const std::size_t layers = k < kSkyCloudLayerPairs ? 2 : 1;
    const std::vector<TimView> tims = ReadTimBank(Members()[2 * k]);
    const std::vector<ParsedModel> models = ParseBank(Members()[2 * k + 1]);
    ASSERT_EQ(tims.size(), layers);
    ASSERT_EQ(models.size(), layers);
    std::size_t vertices = 0;
    for (std::size_t layer = 0; layer < layers; ++layer) {
      const TimView& t = tims[layer];
      ASSERT_TRUE(t.sound) << t.fault;
      const PrimitiveBlock& b = models[layer].primitives;
      vertices += models[layer].vertices.size();
      EXPECT_TRUE(b.ft3.empty() && b.ft4.empty()) << "the background walker draws no FT group";
      // Quads are required in each layer but triangles are not: only the dome has a fan at its
      // top, while the clouds are left open there.
      EXPECT_FALSE(b.fst4.empty());
      const auto check = [&](std::uint32_t tim, const std::uint8_t* texels,
                             const std::uint16_t* lights, int corners) {
        EXPECT_EQ(tim, layer) << "each layer its own picture";
        for (int c = 0; c < corners; ++c) {
          EXPECT_LT(texels[2 * c], t.width);
          EXPECT_LT(texels[2 * c + 1], t.height);
          // A grey g is g in all three 5-bit channels, g * (1 + 32 + 1024) = g * 0x421; full white
          // is 31 * 0x421 = 0x7FFF.
          EXPECT_EQ(lights[c] % 0x421, 0) << "light words are greys";
        }
      };
      for (const PrimFST3& r : b.fst3) check(r.texture, r.texels, r.lights, 3);
      for (const PrimFST4& r : b.fst4) check(r.texture, r.texels, r.lights, 4);
    }
    EXPECT_LE(vertices, 400u);
  }
}

TEST(SkyPairs, DomesCloseRoundThePitchAtTheirScaleAndShowTheirInsides) {
  // The eye stands inside both layers, so a face wound the wrong way round would turn its back to
  // it and fail.
  const WorldPoint eye{kCentreX, 1500, kCentreZ};
  for (int k = 0; k < kSkyPairs; ++k) {
    SCOPED_TRACE("pair " + std::to_string(k));
    const std::vector<ParsedModel> models = ParseBank(Members()[2 * k + 1]);
    double widest[2] = {}, highest[2] = {}, lowest = 0;
    for (std::size_t layer = 0; layer < models.size(); ++layer) {
      const std::vector<SceneVertex> scaled = Scaled(models[layer].vertices);
      for (const SceneVertex& v : scaled) {
        const WorldPoint w = ToWorld(SkyPlacement(), v);
        widest[layer] = std::max(widest[layer], std::hypot(w.x - kCentreX, w.z - kCentreZ));
        highest[layer] = std::max(highest[layer], w.y);
        // Only the dome dips below the horizon, its lowest ring being at -6 degrees; the clouds
        // start at 4 degrees up.
        if (layer == 0) lowest = std::min(lowest, w.y);
      }
      for (const PrimFST4& r : models[layer].primitives.fst4)
        EXPECT_TRUE(ShowsFrontTo(SkyPlacement(), scaled, r.vertices, 4, eye));
      for (const PrimFST3& r : models[layer].primitives.fst3)
        EXPECT_TRUE(ShowsFrontTo(SkyPlacement(), scaled, r.vertices, 3, eye));
    }
    // A file radius of about 2300 and height 1200, scaled.
    EXPECT_NEAR(widest[0], 2300 * kAcross, 1000);
    EXPECT_NEAR(highest[0], 1200 * kUpward, 1000);
    EXPECT_LT(lowest, 0) << "the dome reaches below the horizon";
    if (models.size() == 2) {
      EXPECT_LT(widest[1], widest[0]) << "the clouds turn inside the dome";
      EXPECT_LT(highest[1], highest[0]);
    }
  }
}

// A colour word of zero is drawn as transparent. The dome has to be solid, while the clouds need
// the gaps through which it shows.
TEST(SkyPairs, OnlyTheCloudLayersHaveHoles) {
  for (int k = 0; k < kSkyPairs; ++k) {
    SCOPED_TRACE("pair " + std::to_string(k));
    const std::vector<TimView> tims = ReadTimBank(Members()[2 * k]);
    EXPECT_FALSE(UsesColourZero(tims[0]));
    if (tims.size() == 2) {
      EXPECT_TRUE(UsesColourZero(tims[1]));
    }
  }
}

// The mean 5-bit channels of rows [from, to) of a dome's picture.
struct Mean {
  double r = 0, g = 0, b = 0;
  double Brightness() const { return r + g + b; }
};
// Averages the colours reached through the palette, so streaks and stars count as they are seen.
// The range must hold at least one row, or the means divide by zero.
Mean RowsMean(const TimView& t, int from, int to) {
  Mean m;
  int n = 0;
  for (int y = from; y < to; ++y)
    for (int x = 0; x < t.width; ++x) {
      const std::uint16_t c = t.colours[t.pixels[y * t.width + x]];
      m.r += c & 31;
      m.g += c >> 5 & 31;
      m.b += c >> 10 & 31;
      ++n;
    }
  m.r /= n;
  m.g /= n;
  m.b /= n;
  return m;
}

// The limits leave room for the base tints, which move a channel by one at most. Near the horizon
// dusk has red of at least 25 and blue of at most 8 before tinting; base 2 narrows that gap of 17
// to 15, still above the 10 asked for.
TEST(SkyPairs, EachWeathersDomeHasItsColours) {
  for (int base = 0; base < kSkyBases; ++base) {
    SCOPED_TRACE("base " + std::to_string(base));
    const auto dome = [&](int weather) {
      return ReadTimBank(Members()[2 * (base + 4 * weather)])[0];
    };
    const TimView clear = dome(kSkyClear), night = dome(kSkyNight), snow = dome(kSkySnow),
                  fog = dome(kSkyFog), overcast = dome(kSkyOvercast), dusk = dome(kSkyDusk);
    const Mean clear_top = RowsMean(clear, 0, 32);
    EXPECT_GT(clear_top.b, clear_top.r + 8) << "a blue sky";
    EXPECT_LT(RowsMean(night, 0, 128).Brightness() * 3, RowsMean(clear, 0, 128).Brightness());
    for (const TimView* pale : {&snow, &fog}) {
      const Mean m = RowsMean(*pale, 0, 128);
      EXPECT_GT(m.Brightness(), 60);
      EXPECT_LT(std::max({m.r, m.g, m.b}) - std::min({m.r, m.g, m.b}), 6) << "grey-white";
    }
    const Mean grey = RowsMean(overcast, 0, 128);
    EXPECT_LT(std::max({grey.r, grey.g, grey.b}) - std::min({grey.r, grey.g, grey.b}), 6);
    EXPECT_LT(grey.Brightness(), RowsMean(fog, 0, 128).Brightness());
    const Mean glow = RowsMean(dusk, 112, 128);
    EXPECT_GT(glow.r, glow.b + 10) << "the sun low on the horizon";
  }
}

}  // namespace
}  // namespace data_builder
