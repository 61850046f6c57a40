// The pitch's files read back: each stadium's light grid within the
// game's limits and shaded where its stands stand, the wear maps, and the
// grass textures with their mown patterns.
#include "tools/data_builder/pitch_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "scene/mad_archives.h"
#include "scene/pitch.h"
#include "scene/stadium_table.h"
#include "tools/data_builder/builder_banks_test_support.h"
#include "tools/data_builder/mad_writer.h"

namespace data_builder {
namespace {

// A SHADOW or MUD member taken apart, since both share one layout. Point (c, r) is values[r *
// columns + c].
struct Grid {
  int columns = 0, rows = 0;
  std::vector<std::uint8_t> values;
  bool whole = false;  // the header's points and nothing more
};

// A member too short for its 4-byte header comes back with whole false. The length of values comes
// from the bytes present, not from the header, so a test must assert whole before it indexes by
// columns and rows.
Grid ReadGrid(const Bytes& member) {
  Grid g;
  if (member.size() < 4) return g;
  std::uint16_t size[2];
  std::memcpy(size, member.data(), 4);
  g.columns = size[0];
  g.rows = size[1];
  g.values.assign(member.begin() + 4, member.end());
  // The cast widens the product before it is taken: two u16 sizes near 65535 would overflow an
  // int.
  g.whole = g.values.size() == static_cast<std::size_t>(g.columns) * g.rows;
  return g;
}

// Walks the archive itself rather than the stadium table, so a member that no stadium names is put
// to the check too.
TEST(PitchLightGrids, TheGamesCheckAcceptsEveryGrid) {
  for (const Bytes& member : ShadowArchiveMembers())
    EXPECT_EQ(PitchLightGridFault(member.data(), static_cast<std::uint32_t>(member.size())),
              nullptr);
}

TEST(PitchLightGrids, EveryStadiumsGridKeepsTheGameLimitsAndIsShadedNearAStand) {
  const std::vector<Bytes> members = ShadowArchiveMembers();
  ASSERT_EQ(members.size(), static_cast<std::size_t>(kStadiumCount));
  for (int s = 0; s < kStadiumCount; ++s) {
    SCOPED_TRACE("stadium " + std::to_string(s));
    // A stadium's grid lies where its table row says, which need not be at index s.
    const Bytes& member = members[kStadiumTable[s].shadow_member];
    const Grid g = ReadGrid(member);
    ASSERT_TRUE(g.whole);
    EXPECT_GE(g.columns, 2);
    EXPECT_GE(g.rows, 2);
    EXPECT_LE(g.columns * g.rows, kPitchGridLimit);
    int lit = 0, shaded_edge = 0, shaded_middle = 0;
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.columns; ++c) {
        const bool full = g.values[r * g.columns + c] >= kFullLight;
        lit += full;
        // Rows at the touchlines' stands against the rows across the middle.
        const bool edge = r <= 2 || r >= g.rows - 3;
        shaded_edge += edge && !full;
        // Columns 4 to 15 only, as the stands behind the goals dim the end columns as well.
        shaded_middle += !edge && c > 3 && c < g.columns - 4 && !full;
      }
    EXPECT_GE(lit, g.columns * g.rows / 3) << "most of the pitch in the light";
    EXPECT_GT(shaded_edge, g.columns / 2) << "a stand's shadow along one side";
    EXPECT_LT(shaded_middle, shaded_edge);
  }
}

TEST(PitchWearMaps, EveryStadiumHasItsMapWornMostInTheGoalmouths) {
  const std::vector<Bytes> members = MudArchiveMembers();
  ASSERT_EQ(members.size(), static_cast<std::size_t>(kStadiumCount));
  for (int s = 0; s < kStadiumCount; ++s) {
    SCOPED_TRACE("stadium " + std::to_string(s));
    const Grid g = ReadGrid(members[kStadiumTable[s].mud_member]);
    ASSERT_TRUE(g.whole);
    ASSERT_EQ(g.columns, kWearMapSide);
    ASSERT_EQ(g.rows, kWearMapSide);
    const auto at = [&](int c, int r) { return g.values[r * g.columns + c]; };
    // Cell (0, 8) has its middle at x 0.031, z 0.531, close to the wear's peak at 0.03, 0.5, so it
    // gets about 230 x 0.94 = 217. Cell (4, 2) is left with little but the random part, which
    // keeps the comparison clear of the noise.
    EXPECT_GT(at(0, 8), at(4, 2)) << "a goalmouth against the open pitch";
    EXPECT_GT(at(15, 7), at(11, 13));
  }
}

// Whether a texel lies on a dark mown stripe (the upper half of the palette).
bool Dark(const TimView& t, int u, int v) { return t.pixels[v * t.width + u] >= 128; }

TEST(PitchTextures, EachIs256SquareGrassOf256OpaqueColours) {
  std::vector<Bytes> textures;
  for (int k = 0; k < kPitchPatterns; ++k) textures.push_back(PitchTexture(k));
  textures.push_back(SnowPitchTexture());
  for (std::size_t k = 0; k < textures.size(); ++k) {
    SCOPED_TRACE("texture " + std::to_string(k));
    const TimView t = ReadTim(textures[k]);
    ASSERT_TRUE(t.sound) << t.fault;
    EXPECT_EQ(t.bits, 8);
    EXPECT_EQ(t.colours.size(), 256u);
    EXPECT_EQ(t.width, kPitchTextureSide);
    EXPECT_EQ(t.height, kPitchTextureSide);
    for (std::uint16_t c : t.colours) EXPECT_NE(c, 0) << "no transparent colour in the grass";
    // Sums of the 5-bit channels over the texels, red in the low bits, so colours weigh by how
    // often they are used.
    double r = 0, g = 0, b = 0;
    for (int p : t.pixels) {
      r += t.colours[p] & 31;
      g += t.colours[p] >> 5 & 31;
      b += t.colours[p] >> 10 & 31;
    }
    const bool snow = k == static_cast<std::size_t>(kPitchPatterns);
    if (snow) {
      EXPECT_GT(r / t.pixels.size(), 24) << "white";
      // Equality is allowed because snow's blue stays at 31 while its red climbs from 23 to 31.
      EXPECT_GE(b, r) << "with a blue cast";
    } else {
      // Grass is mixed 7 : 18 : 5 and both tones scale the three alike, so green stays near 2.6
      // times red, with room for rounding.
      EXPECT_GT(g, 1.8 * r) << "green";
      EXPECT_GT(g, 1.8 * b);
    }
  }
}

TEST(PitchTextures, TheFivePatternsAreMownTheirOwnWays) {
  struct Case {
    const char* name;
    int pattern;
    int u0, v0, u1, v1;
    bool same_stripe;
  };
  // Each pair is two texels (u0, v0) and (u1, v1). For the diagonals u + v is 20 against 150,
  // across the edge at 128, then 20 against 120, short of it. For the circles the radius is about
  // 0.7 against 40.5, with rings 32 wide, then 10.5 for both.
  const Case cases[] = {
      {"stripes along: across them", 0, 10, 10, 10, 140, false},
      {"stripes along: along one", 0, 10, 10, 200, 10, true},
      {"stripes across: across them", 1, 10, 10, 140, 10, false},
      {"stripes across: along one", 1, 10, 10, 10, 200, true},
      {"checks: side by side", 2, 10, 10, 140, 10, false},
      {"checks: corner to corner", 2, 10, 10, 140, 140, true},
      {"diagonal: across", 3, 10, 10, 140, 10, false},
      {"diagonal: along", 3, 10, 10, 60, 60, true},
      {"circles: centre and a ring out", 4, 128, 128, 128, 168, false},
      {"circles: the same ring", 4, 138, 128, 128, 138, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TimView t = ReadTim(PitchTexture(c.pattern));
    ASSERT_TRUE(t.sound);
    // Compares the two texels with each other, so swapping the light and dark tones would still
    // pass.
    EXPECT_EQ(Dark(t, c.u0, c.v0) == Dark(t, c.u1, c.v1), c.same_stripe);
  }
}

// The pitch's files below a folder: the six textures (the snow one left
// out and pitch002 damaged) and a SHADOW archive of three grids.
TEST(PitchCheck, NamesEachTextureAndGridTheGameWouldRefuse) {
  testkit::TempDir root;
  const std::filesystem::path folder = root.path();
  testkit::MakeFolders(folder / "GAMEDATA/PITCH");
  // Stops before kPitchPatterns, the snow texture's number, so snow.tim is never written.
  for (int k = 0; k < kPitchPatterns; ++k) {
    Bytes tim = PitchTexture(k);
    // Byte 18 is the low byte of the palette's height, after the 8-byte file header and the
    // palette block's length, x, y and width.
    if (k == 2) tim[18] = 2;  // a palette of 256 x 2
    ASSERT_TRUE(testkit::WriteFile(folder / PitchTexturePath(k), std::string(tim.begin(), tim.end())));
  }
  const Bytes sound = {2, 0, 2, 0, 1, 2, 3, 4};
  // Carries all nine lights its header promises, so the single row is its only fault.
  const Bytes one_row = {9, 0, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Promises 3 x 3 = 9 lights and holds three.
  const Bytes short_grid = {3, 0, 3, 0, 1, 2, 3};
  const std::string base = kInitialMadArchives.archives[MAD_SHADOW].base_path;
  testkit::MakeFolders((folder / base).parent_path());
  std::string error;
  ASSERT_TRUE(WriteArchivePair(folder / base, {sound, one_row, short_grid}, error)) << error;

  std::vector<std::string> faults;
  CheckPitchData(folder, faults);
  const std::vector<std::string> expected = {
      "GAMEDATA/PITCH/pitch002.tim: its palette is not 256 x 1 colours (the game refuses it)",
      "GAMEDATA/PITCH/snow.tim: cannot be read; the game loads it at a match's start",
      base + ".MAD member 1: fewer than 2 columns or rows (the game's light grid holds 2 x 2 to "
             "1000 points)",
      base + ".MAD member 2: shorter than its grid (the game's light grid holds 2 x 2 to 1000 "
             "points)",
  };
  // The whole list must match in order, textures before grids, so this also proves that the four
  // intact textures and member 0 raise no fault.
  EXPECT_EQ(faults, expected);
}

TEST(PitchTextures, TheGamesCheckAcceptsEveryTexture) {
  for (int k = 0; k <= kPitchPatterns; ++k) {
    // Snow needs its own call: PitchTexture(5) would not fail but fall to StripeOf's default and
    // paint circles.
    const Bytes tim = k < kPitchPatterns ? PitchTexture(k) : SnowPitchTexture();
    EXPECT_EQ(PitchTimFault(tim.data(), static_cast<std::uint32_t>(tim.size())), nullptr) << k;
  }
}

}  // namespace
}  // namespace data_builder
