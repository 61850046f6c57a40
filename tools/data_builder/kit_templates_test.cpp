/*
 * Builds the template banks in memory, reads them back with ReadTimBank and compares them with the
 * kit layout and the texel bands. SideTemplates joins five banks into one list, and the tests
 * address a template by its place there: 0..15 bases, 16..24 pattern, 25..30 shirt trims, 31..33
 * shorts trims, 34..36 socks trims. The last test looks at paths instead of pictures.
 */
#include "tools/data_builder/kit_templates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/data_builder/builder_banks_test_support.h"

namespace data_builder {
namespace {

// The kit TIM each of a side's 37 templates composes, in loading order.
constexpr int kComposes[37] = {0, 1, 2, 3,  4,  5,  6, 7, 8, 9,  10, 11, 12, 13, 14, 15, 0,  1, 2,
                               3, 4, 9, 10, 11, 12, 1, 4, 9, 10, 11, 12, 6,  7,  8,  13, 14, 15};

// A side's templates for one choice of styles, as the editor loads them.
std::vector<TimView> SideTemplates(int shirt, int shorts, int socks) {
  std::vector<TimView> all;
  for (const Bytes& file : {KitBaseTemplates(), ShirtPatternTemplates(shirt), ShirtTrimTemplates(),
                            ShortsTrimTemplates(shorts), SocksTrimTemplates(socks)}) {
    for (TimView& t : ReadTimBank(file)) all.push_back(std::move(t));
  }
  return all;
}

std::set<int> TexelValues(const TimView& t) { return {t.pixels.begin(), t.pixels.end()}; }

TEST(KitTemplatesTest, EachTemplateHasTheShapeAndColoursOfWhatItComposes) {
  const std::vector<TimView> templates = SideTemplates(25, 2, 3);
  ASSERT_EQ(templates.size(), 37u);
  for (int t = 0; t < 37; ++t) {
    SCOPED_TRACE(t);
    const TimView& tim = templates[static_cast<std::size_t>(t)];
    ASSERT_TRUE(tim.sound) << tim.fault;
    const TimShape s = kKitLayout[kComposes[t]];
    EXPECT_EQ(tim.bits, s.bits);
    EXPECT_EQ(tim.width, s.width);
    EXPECT_EQ(tim.height, s.height);
    // These five are the templates whose kComposes entry is 0 or 1; template 25, for one, composes
    // kit TIM 1.
    const bool deep = t == 0 || t == 1 || t == 16 || t == 17 || t == 25;
    EXPECT_EQ(tim.colours.size(), deep ? 256u : 16u);
  }
}

// Patterns and trims show only their bands, colour 0 elsewhere so that the
// base shows through; a shirt trim only the values both overlays take.
TEST(KitTemplatesTest, PatternsAndTrimsHoldOnlyTheirBands) {
  for (int shirt = 0; shirt < kShirtPatternStyles; ++shirt) {
    // The remainders run through all 3 shorts and all 4 socks styles while the shirts count up,
    // without trying each combination.
    const std::vector<TimView> t = SideTemplates(shirt, shirt % 3, shirt % 4);
    for (int p = 16; p <= 24; ++p) {
      const bool deep = t[static_cast<std::size_t>(p)].bits == 8;
      for (int v : TexelValues(t[static_cast<std::size_t>(p)])) {
        // The limits are the ramps PatternTemplate fills: 16 shades from 32 in an 8-bit TIM, 6
        // from 6 otherwise.
        EXPECT_TRUE(v == 0 || (deep ? v >= 32 && v < 48 : v >= 6 && v < 12)) << shirt << " " << p;
      }
      EXPECT_EQ(t[static_cast<std::size_t>(p)].colours[0], 0);
    }
    // Equality asks for both values: a trim that drew nothing, or covered the whole TIM, would
    // fail.
    EXPECT_EQ(TexelValues(t[25]), (std::set<int>{0, 237}));
    for (int k = 26; k <= 30; ++k)
      for (int v : TexelValues(t[static_cast<std::size_t>(k)]))
        EXPECT_TRUE(v == 0 || v == 12 || v == 13);
    for (int k = 31; k <= 36; ++k)
      for (int v : TexelValues(t[static_cast<std::size_t>(k)]))
        EXPECT_TRUE(v == 0 || (v >= 12 && v <= 14));
  }
}

// Two styles (contrasting sleeves, shoulder stripes) leave the front
// plain: each style is told apart by its nine patterns together.
TEST(KitTemplatesTest, EveryShirtStyleButPlainHasItsOwnDesign) {
  std::set<std::vector<int>> designs;
  for (int shirt = 0; shirt < kShirtPatternStyles; ++shirt) {
    std::vector<int> design;
    for (const TimView& t : ReadTimBank(ShirtPatternTemplates(shirt)))
      design.insert(design.end(), t.pixels.begin(), t.pixels.end());
    // The view only hands the joined pixels to TexelValues, which reads no other field. Plain
    // style 0 gives the lone value 0; a drawn style must give at least two.
    EXPECT_EQ(TexelValues({true, "", 4, {}, 0, 0, design}).size() > 1, shirt != 0) << shirt;
    designs.insert(design);
  }
  EXPECT_EQ(designs.size(), static_cast<std::size_t>(kShirtPatternStyles)) << "no two alike";
}

TEST(KitTemplatesTest, TheFilesAndCustomFoldersLieWhereTheEditorLooks) {
  std::set<std::string> paths;
  for (const SceneFile& f : KitTemplateFiles()) paths.insert(f.path);
  // A set drops repeats, so 35 paths also prove that no two styles share a file.
  EXPECT_EQ(paths.size(), 1u + 26 + 1 + 3 + 4);
  for (const char* p :
       {"data/TEAMS/BACKG/TIMS.MAD", "data/TEAMS/SHIRTS/25/TIMS.MAD", "data/TEAMS/TRIM/TIMS.MAD",
        "data/TEAMS/SHORTS/02/TIMS.MAD", "data/TEAMS/SOCKS/03/TIMS.MAD"})
    EXPECT_EQ(paths.count(p), 1u) << p;
  const std::vector<std::string> folders = CustomKitFolders();
  ASSERT_EQ(folders.size(), 48u);
  EXPECT_EQ(folders.front(), "GAMEDATA/TEAMS/CUSTOM/CTEAM001/HOME");
  EXPECT_EQ(folders.back(), "GAMEDATA/TEAMS/CUSTOM/CTEAM024/AWAY");
}

}  // namespace
}  // namespace data_builder
