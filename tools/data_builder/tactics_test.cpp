/*
 * Checks the built formations against their names and the encoder against a byte string worked out
 * by hand. The first test rebuilds each shape's digits from the players' depths alone, so a wrong
 * role count, line order or file order shows up as a different name.
 */
#include "tools/data_builder/tactics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace data_builder {
namespace {

TEST(DefaultTactics, EachFileHoldsItsFormationsShape) {
  const std::vector<std::string> names = {"4411", "442", "433", "451", "532",  "352",
                                          "523",  "541", "514", "343", "ajax", "424"};
  std::vector<TacticsFile> files = DefaultTactics();
  ASSERT_EQ(files.size(), names.size());
  for (std::size_t f = 0; f < files.size(); ++f) {
    const TacticsFile& file = files[f];
    SCOPED_TRACE(file.path);
    EXPECT_EQ(std::string(file.path), "GAMEDATA/TACTICS/" + names[f] + ".TAC");
    ASSERT_EQ(file.entries.size(), static_cast<std::size_t>(kTacticsPlayers));
    EXPECT_LT(file.entries[0].home_x, 300);  // the goalkeeper first, on his line
    EXPECT_EQ(file.entries[0].role, 1) << "the engine knows the goalkeeper by role 1";
    int strikers = 0;
    std::vector<int> lines;
    // No player has depth -1, so the first outfield player always opens a line and lines.back()
    // has an element.
    std::int16_t last_x = -1;
    for (std::size_t i = 1; i < file.entries.size(); ++i) {
      const TacticsEntry& e = file.entries[i];
      EXPECT_GT(e.home_x, file.entries[0].home_x);
      // The limit is 2867 in integer arithmetic; the foremost line, at 0.62, gives 2539.
      EXPECT_LE(e.home_x, 4096 * 7 / 10);
      EXPECT_GE(e.home_z, 0);
      EXPECT_LE(e.home_z, 4096);
      EXPECT_GE(e.home_x, last_x);  // lines from the own goal outwards
      if (e.home_x != last_x) lines.push_back(0);
      ++lines.back();
      last_x = e.home_x;
      if (e.role == 13) ++strikers;
      EXPECT_NE(e.role, 1) << "only the goalkeeper has role 1";
    }
    EXPECT_EQ(strikers, 1);
    std::string shape;
    for (int n : lines) shape += std::to_string(n);
    // The ajax file has no digits in its name; its lines count 3, 1, 2, 1 and 3 players.
    EXPECT_EQ(shape, names[f] == "ajax" ? "31213" : names[f]);
  }
}

TEST(DefaultTactics, EncodesSevenLittleEndianWordsAPlayer) {
  std::vector<TacticsEntry> entries = {{0x0102, -2, 13, 0, 0x7FFF, -32768, 5}};
  std::string bytes = EncodeTactics(entries);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kTacticsEntryBytes));
  // The length is given because the bytes contain zeros; without it the string would end after
  // five bytes.
  const std::string expected("\x02\x01\xFE\xFF\x0D\x00\x00\x00\xFF\x7F\x00\x80\x05\x00", 14);
  EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace data_builder
