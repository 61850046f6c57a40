// The flag pictures read back: one for every flag number a team can carry,
// each its own design, at the sizes the menus and the crowd's flags read.
#include "tools/data_builder/flag_images.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/data_builder/builder_banks_test_support.h"
#include "tools/data_builder/database_nations.h"

namespace data_builder {
namespace {

TEST(FlagImages, EveryFlagNumberHasASmallAndALargeOpaquePictureOfItsOwn) {
  struct Archive {
    const char* name;
    std::vector<Bytes> members;
    int width, height;
  };
  const Archive archives[] = {
      {"SMLFLAGS", SmallFlagArchiveMembers(), kSmallFlagWidth, kSmallFlagHeight},
      {"FLAGS", LargeFlagArchiveMembers(), kLargeFlagWidth, kLargeFlagHeight},
  };
  for (const Archive& a : archives) {
    SCOPED_TRACE(a.name);
    ASSERT_EQ(a.members.size(), static_cast<std::size_t>(kFlagNumbers));
    std::set<std::pair<std::vector<int>, std::vector<std::uint16_t>>> designs;
    for (int n = 0; n < kFlagNumbers; ++n) {
      const TimView t = ReadTim(a.members[n]);
      ASSERT_TRUE(t.sound) << "flag " << n << ": " << t.fault;
      EXPECT_EQ(t.width, a.width);
      EXPECT_EQ(t.height, a.height);
      EXPECT_FALSE(UsesColourZero(t)) << "flag " << n;
      std::set<int> used(t.pixels.begin(), t.pixels.end());
      EXPECT_GE(used.size(), 2u) << "flag " << n << " is one plain colour";
      designs.insert({t.pixels, t.colours});
    }
    EXPECT_EQ(designs.size(), static_cast<std::size_t>(kFlagNumbers)) << "two flags alike";
  }
}

TEST(FlagImages, EveryTeamsFlagNumberIsAMember) {
  // The game reads a team's signed flag byte as the member number.
  for (int record = 0; record < 524; ++record) {
    const int flag = static_cast<std::int8_t>(kTeamNation[record]);
    EXPECT_GE(flag, 0) << "team record " << record;
    EXPECT_LT(flag, kFlagNumbers) << "team record " << record;
  }
}

}  // namespace
}  // namespace data_builder
