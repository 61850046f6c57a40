// The smaller objects read back: the swinging target on its hinge, the
// dugouts turned to the pitch, the cards and the assistant's flag, the
// player markers and the pitch decals' pictures.
#include "tools/data_builder/object_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "scene/match_assets.h"
#include "scene/stadium_table.h"
#include "session/match_globals.h"
#include "tools/data_builder/builder_banks_test_support.h"

namespace data_builder {
namespace {

constexpr double kCentreX = 14336, kCentreZ = 9216;

struct Extent {
  double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
};
// The model's extent in the up frame (x, up, z).
Extent UpExtent(const ParsedModel& m) {
  Extent e;
  for (const SceneVertex& v : m.vertices) {
    const double p[3] = {v.x, -v.y, v.z};
    for (int a = 0; a < 3; ++a) {
      e.lo[a] = std::min(e.lo[a], p[a]);
      e.hi[a] = std::max(e.hi[a], p[a]);
    }
  }
  return e;
}

// Every textured record names a TIM of the bank and stays inside it.
void ExpectTexelsInside(const PrimitiveBlock& b, const std::vector<TimView>& tims) {
  const auto check = [&](std::uint32_t tim, const std::uint8_t* texels, int corners) {
    ASSERT_LT(tim, tims.size());
    for (int c = 0; c < corners; ++c) {
      EXPECT_LT(texels[2 * c], tims[tim].width);
      EXPECT_LT(texels[2 * c + 1], tims[tim].height);
    }
  };
  for (const PrimFST3& r : b.fst3) check(r.texture, r.texels, 3);
  for (const PrimFST4& r : b.fst4) check(r.texture, r.texels, 4);
}

bool PrelitGreys(const PrimitiveBlock& b) {
  for (const PrimFST4& r : b.fst4)
    for (std::uint16_t l : r.lights)
      if (l % 0x421 != 0) return false;
  return b.ft3.empty() && b.ft4.empty();
}

TEST(ObjectArchive, TheTargetHangsFromItsHingeAtTheOrigin) {
  const std::vector<Bytes> members = ObjectArchiveMembers();
  ASSERT_EQ(members.size(), 4u);
  const std::vector<TimView> tims = ReadTimBank(members[0]);
  const std::vector<ParsedModel> models = ParseBank(members[1]);
  ASSERT_EQ(models.size(), 1u);
  ASSERT_FALSE(tims.empty());
  for (const TimView& t : tims) EXPECT_TRUE(t.sound) << t.fault;
  const ParsedModel& target = models[0];
  ExpectTexelsInside(target.primitives, tims);
  EXPECT_TRUE(PrelitGreys(target.primitives));
  const Extent e = UpExtent(target);
  EXPECT_NEAR(e.lo[1], -kTargetDrop, 0.5) << "the board's foot";
  EXPECT_LE(e.hi[1], 8) << "nothing above the hinge bar";
  EXPECT_NEAR(e.hi[0], -e.lo[0], 0.5) << "centred on the hinge";
  EXPECT_LE(e.hi[0], kTargetHalfWidth + 12);
  // The target's face on both sides.
  int faces = 0;
  for (const PrimFST4& r : target.primitives.fst4) faces += r.texture == 0;
  EXPECT_EQ(faces, 2);
}

TEST(ObjectArchive, TheDugoutsStandOnTheGroundOpenToThePitch) {
  const std::vector<Bytes> members = ObjectArchiveMembers();
  const std::vector<TimView> tims = ReadTimBank(members[2]);
  const std::vector<ParsedModel> models = ParseBank(members[3]);
  ASSERT_GE(models.size(), 1u);
  ASSERT_LE(models.size(), static_cast<std::size_t>(kSceneObjectLimit));
  const ParsedModel& dugout = models[0];  // the one the stadium draws at both places
  ExpectTexelsInside(dugout.primitives, tims);
  EXPECT_TRUE(PrelitGreys(dugout.primitives));
  const Extent e = UpExtent(dugout);
  EXPECT_NEAR(e.lo[1], 0, 0.5);
  EXPECT_LT(e.hi[0] - e.lo[0], 1600);
  // Beyond the far touchline the game turns it half round.
  for (int k = 0; k < 2; ++k) {
    const Matrix34 placed =
        PlacementMatrix(kCentreX + kTouchlineObjectPlaces[0][2 * k], 0,
                        kCentreZ + kTouchlineObjectPlaces[0][2 * k + 1], 0, kTestPi);
    const WorldPoint eye{kCentreX, 400, kCentreZ};
    int seat_faces = 0;
    for (const PrimFST4& r : dugout.primitives.fst4) {
      if (r.texture != 0) continue;  // the bench
      ++seat_faces;
      EXPECT_TRUE(ShowsFrontTo(placed, dugout.vertices, r.vertices, 4, eye));
    }
    EXPECT_EQ(seat_faces, 3);
  }
}

TEST(CardModels, TwoCardsAndTheAssistantsFlagLitAndTexturedWithTheirOwnTims) {
  const std::vector<TimView> tims = ReadTimBank(CardTextureBank());
  ASSERT_EQ(tims.size(), 4u);
  for (const TimView& t : tims) EXPECT_TRUE(t.sound) << t.fault;
  const std::vector<ParsedModel> models = ParseBank(CardModelBank());
  ASSERT_EQ(models.size(), static_cast<std::size_t>(kCardModels));
  const std::set<std::uint32_t> uses[3] = {
      {kYellowCardTim}, {kRedCardTim}, {kLinesmanFlagTim, kFlagStickTim}};
  for (std::size_t k = 0; k < models.size(); ++k) {
    SCOPED_TRACE("model " + std::to_string(k));
    const ParsedModel& m = models[k];
    ASSERT_EQ(m.normals.size(), m.vertices.size()) << "drawn lit";
    ExpectTexelsInside(m.primitives, tims);
    std::set<std::uint32_t> used;
    for (const PrimFST4& r : m.primitives.fst4) {
      used.insert(r.texture);
      for (int c = 0; c < 4; ++c) EXPECT_EQ(r.lights[c], r.vertices[c]);
    }
    EXPECT_EQ(used, uses[k]);
  }
  for (int card = 0; card < 2; ++card) {
    const Extent e = UpExtent(models[card]);
    EXPECT_NEAR(e.hi[0] - e.lo[0], kCardWidth, 0.5);
    EXPECT_NEAR(e.hi[1] - e.lo[1], kCardHeight, 0.5);
  }
}

TEST(IconModels, FiveFlatMarkersOnTheGroundSeenFromAbove) {
  const std::vector<ParsedModel> models = ParseBank(IconModelBank());
  ASSERT_EQ(models.size(), static_cast<std::size_t>(kIconModelCount));
  // At the origin, angles 0, scaled 3072, 4096, 3072.
  const Matrix34 placed = PlacementMatrix(0, 0, 0, 0, 0);
  const WorldPoint above{0, 2000, 0};
  for (std::size_t k = 0; k < models.size(); ++k) {
    SCOPED_TRACE("model " + std::to_string(k));
    const ParsedModel& m = models[k];
    const PrimitiveBlock& b = m.primitives;
    EXPECT_FALSE(b.f3.empty() && b.f4.empty());
    EXPECT_TRUE(b.ft3.empty() && b.ft4.empty() && b.fst3.empty() && b.fst4.empty() &&
                b.g3.empty() && b.g4.empty());
    for (const PrimF3& r : b.f3)
      EXPECT_TRUE(ShowsFrontTo(placed, m.vertices, r.vertices, 3, above));
    for (const PrimF4& r : b.f4)
      EXPECT_TRUE(ShowsFrontTo(placed, m.vertices, r.vertices, 4, above));
    const Extent e = UpExtent(m);
    EXPECT_NEAR(e.lo[1], 1, 0.01);
    EXPECT_NEAR(e.hi[1], 1, 0.01);
    EXPECT_LT(e.hi[0] * 0.75, 300) << "about a player's size once scaled";
  }
}

TEST(MiscTims, TheDecalsPicturesInTheirPlacesWithTransparentSurrounds) {
  const std::vector<TimView> tims = ReadTimBank(MiscTextureBank());
  ASSERT_EQ(tims.size(), static_cast<std::size_t>(kMiscTimCount));
  for (const TimView& t : tims) {
    ASSERT_TRUE(t.sound) << t.fault;
    EXPECT_LE(t.width, 96);
    EXPECT_LE(t.height, 64);
  }
  for (int k : {kSlideMarkTim, kSnowflakeTim, kSpotTim, kFootprintTim, kCornerArcTim})
    EXPECT_TRUE(UsesColourZero(tims[k])) << "TIM " << k;
  const TimView& spot = tims[kSpotTim];
  EXPECT_NE(spot.colours[spot.pixels[8 * spot.width + 8]], 0);
  EXPECT_EQ(spot.colours[spot.pixels[0]], 0);
  // The arc round the top-left texel: off at the centre, on at its radius.
  const TimView& arc = tims[kCornerArcTim];
  EXPECT_EQ(arc.colours[arc.pixels[0]], 0);
  EXPECT_NE(arc.colours[arc.pixels[40 * arc.width + 40]], 0);
}

// The three pictures a slide leaves, one a window of the first TIM as the
// game cuts it: each a strip of worn turf that stays inside its window, runs
// its whole length along the window's middle, widens from the end where the
// slider came to rest, and is scattered enough that grass shows through it.
TEST(MiscTims, TheSlideMarksAreThreeStripsOfWornTurfOneAWindow) {
  static_assert(kSlideMarkWindows == kSlideMarkTextures, "the game cuts the TIM as it is painted");
  const TimView slide = ReadTimBank(MiscTextureBank())[kSlideMarkTim];
  ASSERT_EQ(slide.width, kSlideMarkWindows * kSlideMarkWindowWidth);
  const auto on = [&](int x, int y) {
    return slide.colours[slide.pixels[y * slide.width + x]] != 0;
  };
  for (int w = 0; w < kSlideMarkWindows; ++w) {
    SCOPED_TRACE("window " + std::to_string(w));
    const int left = w * kSlideMarkWindowWidth, right = left + kSlideMarkWindowWidth - 1;
    const int middle = left + kSlideMarkWindowWidth / 2;
    int gaps = 0, texels = 0, top_width = 0, bottom_width = 0;
    for (int y = 0; y < slide.height; ++y) {
      EXPECT_FALSE(on(left, y) || on(right, y)) << "row " << y << " reaches the next window";
      bool near_middle = false;
      for (int x = middle - 4; x < middle + 4; ++x) near_middle = near_middle || on(x, y);
      EXPECT_TRUE(near_middle) << "row " << y;
      int first = right, last = left;
      for (int x = left; x <= right; ++x) {
        if (!on(x, y)) continue;
        ++texels;
        first = std::min(first, x);
        last = std::max(last, x);
      }
      for (int x = first; x <= last; ++x) gaps += on(x, y) ? 0 : 1;
      const int span = last - first + 1;
      if (y < 8) top_width += span;
      if (y >= slide.height - 8) bottom_width += span;
    }
    EXPECT_LT(top_width, bottom_width) << "narrow where the slide ended";
    EXPECT_GT(gaps, texels / 10) << "the grass shows through";
  }
  // Turf and earth: no colour dark, none pale as a pitch line.
  for (int k = 1; k < 4; ++k) {
    const std::uint16_t c = slide.colours[k];
    const int channels[3] = {c & 31, (c >> 5) & 31, (c >> 10) & 31};
    EXPECT_GE(*std::max_element(channels, channels + 3), 10) << "colour " << k;
    EXPECT_LE(*std::min_element(channels, channels + 3), 8) << "colour " << k;
  }
}

}  // namespace
}  // namespace data_builder
