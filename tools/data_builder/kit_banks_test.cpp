/*
 * Builds the banks, reads them back into TIMs and checks shapes, palettes and the share of texels
 * in a given colour, so the painting is judged by what ends up in the bytes. The blank bank is the
 * yardstick for layout: it is checked against fixed sizes, then the team kits must match its size
 * and directory. Team kit colours are compared with the database design, the referees' with fixed
 * values. The last test compares installed files with freshly made banks, so it needs an
 * installation laid out by the same builder.
 */
#include "tools/data_builder/kit_banks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/data_builder/database_kits.h"
#include "tools/data_builder/figure_textures_test_support.h"
#include "tools/data_builder/scene_data_test_support.h"

namespace data_builder {
namespace {

// Making 1,124 banks is costly, so they are built once at first use and shared by the tests as
// const.
const std::vector<Bytes>& Kits() {
  static const std::vector<Bytes> kits = KitArchiveMembers();
  return kits;
}

void ExpectShape(TimShape got, TimShape want) {
  EXPECT_TRUE(SameShape(got, want))
      << got.bits << " bits " << got.width << " x " << got.height << ", want " << want.bits
      << " bits " << want.width << " x " << want.height;
}

// A shirt back: the back's size and depth, palette entries 0..15 empty and
// no texel using them, so that the number drawn there owns them.
void ExpectPlainBack(const ReadTim& back) {
  ExpectShape(back.shape, kShirtBackShape);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(back.colours[i], 0) << "entry " << i;
  // Stops at the first bad texel rather than reporting each one; it leaves this helper, not the
  // test that called it.
  for (std::uint8_t t : back.texels) ASSERT_GE(t, 16);
}

TEST(KitLayout, BlankIsSixteenPlainGreyTimsOfTheLayoutInExactly12752Bytes) {
  const Bytes blank = BlankKitBank();
  ASSERT_EQ(blank.size(), 12752u);
  const std::vector<ReadTim> tims = ReadSoundBank(blank);
  // The count is asserted because the loop below indexes all 16 TIMs.
  ASSERT_EQ(tims.size(), 16u);
  for (int k = 0; k < kKitTims; ++k) {
    SCOPED_TRACE("TIM " + std::to_string(k));
    ExpectShape(tims[k].shape, kKitLayout[k]);
    for (std::uint8_t t : tims[k].texels) {
      // A texel is an index into its own TIM's palette, so greyness is tested on the looked-up
      // colour, and palette entries no texel uses do not count.
      const Rgb5 c = Channels(tims[k].colours[t]);
      ASSERT_TRUE(c.r == c.g && c.g == c.b) << int(t);
    }
  }
  ExpectPlainBack(tims[kKitBackTim]);
  ExpectNoHoles(tims);
}

TEST(KitLayout, EveryKitMemberParsesAsBlanksLayoutWithItsSizesAndDirectory) {
  const Bytes blank = BlankKitBank();
  ASSERT_EQ(Kits().size(), 1124u);
  for (std::size_t kit = 0; kit < Kits().size(); ++kit) {
    SCOPED_TRACE("kit " + std::to_string(kit));
    const Bytes& bank = Kits()[kit];
    ASSERT_EQ(bank.size(), blank.size());
    // The first 16 x 8 = 128 bytes must be equal, so each TIM has the same offset and size as in
    // the blank bank.
    ASSERT_EQ(std::memcmp(bank.data(), blank.data(), kKitTims * sizeof(MadEntry)), 0);
    const std::vector<ReadTim> tims = ReadSoundBank(bank);
    ASSERT_EQ(tims.size(), 16u);
    for (int k = 0; k < kKitTims; ++k) ExpectShape(tims[k].shape, kKitLayout[k]);
    ExpectPlainBack(tims[kKitBackTim]);
    ExpectNoHoles(tims);
  }
}

// The first kit whose design passes `want`, with colours far enough apart
// that no shade of one passes for a shade of the other.
int FirstKit(bool (*want)(const KitDesign&)) {
  for (int kit = 0; kit < kKitArchiveMembers; ++kit) {
    const KitDesign& d = KitDesignOf(kit);
    // The widest gap of the three channels counts: {250, 225, 30} against {22, 22, 24} is 228 and
    // passes. With no such kit the result is -1, which callers must check before indexing.
    const int apart = std::max({std::abs(d.main.r - d.second.r), std::abs(d.main.g - d.second.g),
                                std::abs(d.main.b - d.second.b)});
    if (apart > 150 && want(d)) return kit;
  }
  return -1;
}

TEST(KitColours, FollowTheDatabaseDesignAndHomeDiffersFromAway) {
  for (int team : {0, 7, 250, 523}) {
    SCOPED_TRACE("team " + std::to_string(team));
    const KitDesign& home = KitDesignOf(team);
    const KitDesign& away = KitDesignOf(team + kAwayKitOffset);
    const std::vector<ReadTim> h = ReadSoundBank(Kits()[team]),
                               a = ReadSoundBank(Kits()[team + kAwayKitOffset]);
    // The shirt and socks mostly in the main colour, the shorts in the second.
    EXPECT_GT(ShareOf(h[kKitShirtTim], home.main), 0.6);
    EXPECT_GT(ShareOf(a[kKitShirtTim], away.main), 0.6);
    EXPECT_GT(ShareOf(h[kKitSocksTim], home.main), 0.9);
    // Every pattern but Plain gives 6 of the 32 columns to side stripes in the main colour, so the
    // share can fall to 26 / 32 = 0.81, just above the limit.
    EXPECT_GT(ShareOf(h[kKitShortsTim], home.second), 0.8);
    EXPECT_LT(ShareOf(h[kKitShirtTim], away.main), 0.5) << "home and away look alike";
  }
}

TEST(KitColours, PatternsShowTheSecondColourWhereTheDesignSays) {
  struct Case {
    const char* name;
    bool (*design)(const KitDesign&);
    int tim;
    double low, high;  // the share of the second colour
  };
  // Pinstripes colour 2 of 8 columns, a share of 0.25. The sash covers up to 11 of the back's 48
  // columns in a row, 0.23, and less where it runs off the edge. Sleeves and trim fill their TIM,
  // hence exactly 1.
  const Case cases[] = {
      {"plain", [](const KitDesign& d) { return d.pattern == KitPattern::Plain; }, kKitShirtTim, 0,
       0},
      {"pinstripes", [](const KitDesign& d) { return d.pattern == KitPattern::Pinstripes; },
       kKitShirtTim, 0.2, 0.3},
      {"sash", [](const KitDesign& d) { return d.pattern == KitPattern::Sash; }, kKitBackTim, 0.15,
       0.35},
      {"sleeves", [](const KitDesign& d) { return d.pattern == KitPattern::Sleeves; },
       kKitSleeveTim, 1, 1},
      {"trim", [](const KitDesign& d) { return d.pattern == KitPattern::Trim; }, kKitCollarTim, 1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int kit = FirstKit(c.design);
    ASSERT_GE(kit, 0);
    const double share = ShareOf(ReadSoundBank(Kits()[kit])[c.tim], KitDesignOf(kit).second);
    EXPECT_GE(share, c.low);
    EXPECT_LE(share, c.high);
  }
}

TEST(RefereeKits, ThreeKitsOfTheLayoutInBlackYellowAndBlue) {
  const std::vector<Bytes> kits = RefereeKitMembers();
  ASSERT_EQ(kits.size(), 3u);
  // Written out here rather than taken from the builder, whose paints are local to it.
  const KitRgb shirts[] = {{22, 22, 24}, {250, 225, 30}, {60, 120, 210}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("referee kit " + std::to_string(k));
    ASSERT_EQ(kits[k].size(), kBlankKitBytes);
    const std::vector<ReadTim> tims = ReadSoundBank(kits[k]);
    ASSERT_EQ(tims.size(), 16u);
    for (int t = 0; t < kKitTims; ++t) ExpectShape(tims[t].shape, kKitLayout[t]);
    ExpectPlainBack(tims[kKitBackTim]);
    ExpectNoHoles(tims);
    EXPECT_GT(ShareOf(tims[kKitShirtTim], shirts[k]), 0.6);
    EXPECT_GT(ShareOf(tims[kKitShortsTim], KitRgb{22, 22, 24}), 0.8) << "black shorts";
  }
}

// The keeper banks hold what the figures' local numbers map onto, each TIM
// the shape of the one it stands for elsewhere: the back is copied over the
// BACKS TIMs, kit 2's skin, dark details, shorts and socks are read by the
// same model faces as the common bank's and the team kit's.
TEST(KeeperKits, BanksOf29And32TimsShapedLikeTheTimsTheyStandFor) {
  const std::vector<Bytes> kits = KeeperKitMembers();
  ASSERT_EQ(kits.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("keeper kit " + std::to_string(k));
    const bool own = k == kOwnKeeperKit;
    const std::vector<ReadTim> tims = ReadSoundBank(kits[k]);
    ASSERT_EQ(tims.size(), own ? 32u : 29u);
    ExpectNoHoles(tims);
    ExpectPlainBack(tims[kKeeperBackTim]);
    ExpectShape(tims[kKeeperJerseyTim].shape, kKitLayout[kKitShirtTim]);
    ExpectShape(tims[kKeeperSleeveTim].shape, kKitLayout[kKitSleeveTim]);
    ExpectShape(tims[kKeeperCollarTim].shape, kKitLayout[kKitCollarTim]);
    // This loop compares against the builder's own rule; the checks after it go to the shape
    // tables directly, so an error shared by the painter and KeeperTimShape still shows.
    for (int t = 0; t < static_cast<int>(tims.size()); ++t)
      ExpectShape(tims[t].shape, KeeperTimShape(t, own));
    if (!own) continue;
    for (int t = 0; t < kFigureSkinTims; ++t) ExpectShape(tims[t].shape, kSkinShapes[t]);
    ExpectShape(tims[11].shape, kCommonShapes[3]);
    // 29, 30 and 31 land on the kit's 13, 14 and 15.
    for (int t = 29; t < 32; ++t) ExpectShape(tims[t].shape, kKitLayout[t - 29 + kKitKeeperShortsTim]);
  }
}

TEST(KeeperKits, JerseysWearColoursNoOutfieldKitWears) {
  const std::vector<Bytes> kits = KeeperKitMembers();
  for (int k = 0; k < kKeeperKits; ++k) {
    // Copied out of the temporary vector and read once per keeper kit, then held against all 1,124
    // designs.
    const ReadTim jersey = ReadSoundBank(kits[k])[kKeeperJerseyTim];
    for (int kit = 0; kit < kKitArchiveMembers; ++kit)
      ASSERT_LT(ShareOf(jersey, KitDesignOf(kit).main), 0.3)
          << "keeper kit " << k << ", kit " << kit;
  }
}

// What the build installed is what the builder makes, where the game looks.
TEST(InstalledKitFiles, TheArchivesAndLooseBanksAreInstalled) {
  EXPECT_EQ(ReadInstalled("GAMEDATA/TEAMS/BLANK.MAD"), BlankKitBank());
  EXPECT_EQ(ReadInstalled("GAMEDATA/TEAMS/BACKS.MAD"), ShirtBackBank());
  EXPECT_EQ(ReadInstalled("GAMEDATA/TEAMS/NUMBERS.MAD"), NumberGlyphBank());
  struct Archive {
    const char* base;
    std::vector<Bytes> members;
  };
  const Archive archives[] = {{"GAMEDATA/TEAMS/KITS", Kits()},
                              {"GAMEDATA/TEAMS/KEEPRKIT", KeeperKitMembers()},
                              {"GAMEDATA/TEAMS/REFKIT", RefereeKitMembers()},
                              {"GAMEDATA/TEAMS/COMMON", CommonArchiveMembers()}};
  for (const Archive& a : archives) {
    SCOPED_TRACE(a.base);
    // The size gives the member count: 1,124 kits at 8 bytes each make 8,992.
    EXPECT_EQ(ReadInstalled(std::string(a.base) + ".OFF").size(),
              a.members.size() * sizeof(MadEntry));
    // Comparing the first and last member also catches offsets that drift along the archive,
    // without reading all of them.
    for (std::size_t k : {std::size_t{0}, a.members.size() - 1})
      EXPECT_EQ(InstalledMember(a.base, k), a.members[k]) << "member " << k;
  }
}

}  // namespace
}  // namespace data_builder
