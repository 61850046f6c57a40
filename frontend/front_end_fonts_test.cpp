/*
 * Checks the team name lookup at the ends of its range, then measures names with a one-page font
 * built from scratch files.
 */
#include "frontend/front_end_fonts.h"

#include <gtest/gtest.h>

#include "database/team_names.h"
#include "render/text_font_test_support.h"

namespace {

class FrontEndFontsTest : public ::testing::Test {
 protected:
  // Both globals outlive a test, so they go back to their defaults.
  void TearDown() override {
    FrontEndFonts = FrontEndFontsBlock{};
    TeamNames = DefaultTeamNames();
  }
};

TEST_F(FrontEndFontsTest, TeamNameWidthsMeasureTextsOrTheCustomTeamsNames) {
  EXPECT_EQ(TeamNameTextId(0), 600);
  EXPECT_EQ(TeamNameTextId(647), 1247);
  EXPECT_EQ(TeamNameTextId(648), -1);
  EXPECT_EQ(GetTeamNameWidth(3), 0) << "no font yet";

  font_test::FontFolder folder;
  folder.WriteTexts("fetext", {font_test::Glyphs("AB"), font_test::Glyphs("HELLO")});
  const std::string table = folder.WriteTable("plain");
  FrontEndFonts.FrontEndFont = std::make_unique<BlittedTextFont>("fetext");
  FrontEndFonts.FrontEndFont->AddPage(0, table.c_str(), false);
  // The text file holds only texts 0 and 1, so team 3 is pointed at "HELLO" while team 4 keeps
  // text 604.
  FrontEndFonts.TeamNameTextIds[3] = 1;
  TeamNames.TeamLongNames[660] = "AB";
  EXPECT_EQ(GetTeamNameWidth(3), 38);
  EXPECT_EQ(GetTeamNameWidth(4), 0) << "text 604 is not in the file";
  EXPECT_EQ(GetTeamNameWidth(660), 16);
  EXPECT_EQ(GetTeamNameWidth(kTeamIdCount), 0);
  EXPECT_EQ(GetTeamNameWidth(-1), 0);
  EXPECT_EQ(CurrentFrontEndFont(), FrontEndFonts.FrontEndFont.get());
}

}  // namespace
