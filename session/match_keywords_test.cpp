// The match keywords of the command line: the words and the numbers behind
// them, what each keyword changes, the bounded copy and the one reading a
// run.
#include "session/match_keywords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "platform/window.h"
#include "scene/match_assets.h"
#include "session/match_session.h"

namespace {

class MatchKeywordsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    MatchSetup = MatchSetupBlock{};
    MatchKeywords = MatchKeywordsBlock{};
    MatchAssets.KeywordStadium = -1;
    ExWindow.command_line = "";
  }
  static void Parse(const char* line) {
    MatchSetup = MatchSetupBlock{};
    MatchAssets.KeywordStadium = -1;
    ExWindow.command_line = line;
    ParseMatchKeywords();
  }
};

struct KeywordCase {
  const char* line;
  std::int32_t renderer;
  std::int32_t stadium;
};

TEST_F(MatchKeywordsTest, EachKeywordTakesItsNumberFromTheNextWord) {
  const KeywordCase cases[] = {
      {"-HARDWARE 2", 2, -1},
      {"-hardware =2", 2, -1},
      // The words break at blanks, "-" and "/" only: this is one word, and
      // no keyword.
      {"-HARDWARE=2", -1, -1},
      {"/software", 0, -1},
      {"-hardware 3 /software", 0, -1},
      {"stadium #5", -1, 5},
      {"-stadium 30 -hardware 1", 1, 30},
      // Stadiums the game does not have, and numbers below 0, are ignored.
      {"-stadium 31", -1, -1},
      {"-stadium -4 -hardware -1", -1, -1},
      // "weather" and "mode" take their numbers away with them; "palfix" and
      // unknown words change nothing.
      {"-weather 5 -mode 1 -palfix -fast", -1, -1},
      {"-weather -software", -1, -1},
      {"-hardware", 0, -1},  // no number: 0
      {"-NOAVI /Software -Stadium 12", 0, 12},
      {"", -1, -1},
  };
  for (const KeywordCase& c : cases) {
    Parse(c.line);
    EXPECT_EQ(MatchSetup.KeywordRenderer, c.renderer) << c.line;
    EXPECT_EQ(MatchAssets.KeywordStadium, c.stadium) << c.line;
  }
}

TEST_F(MatchKeywordsTest, ANumberTooLargeStopsAtTheLargestOne) {
  Parse("-hardware 99999999999999999999");
  EXPECT_EQ(MatchSetup.KeywordRenderer, std::numeric_limits<std::int32_t>::max());
  std::strcpy(MatchKeywords.line, "= -99999999999999999999 #12abc");
  MatchKeywords.cursor = 0;
  EXPECT_EQ(ReadKeywordNumber(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ReadKeywordNumber(), 12) << "what follows the digits is ignored";
  EXPECT_EQ(ReadKeywordNumber(), 0) << "the line's end";
}

TEST_F(MatchKeywordsTest, OnlyTheFirst255CharactersAreRead) {
  // "stadium" ends at the 255th character; its number lies beyond.
  const std::string at_the_edge = std::string(246, 'x') + " -stadium 9";
  Parse(at_the_edge.c_str());
  EXPECT_EQ(MatchAssets.KeywordStadium, 0) << "the number was cut off";
  const std::string beyond = std::string(260, 'x') + " /software";
  Parse(beyond.c_str());
  EXPECT_EQ(MatchSetup.KeywordRenderer, -1);
}

TEST_F(MatchKeywordsTest, TheLineIsReadOnceARun) {
  Parse("-stadium 4");
  ExWindow.command_line = "-stadium 6 /software";
  ParseMatchKeywords();
  EXPECT_EQ(MatchAssets.KeywordStadium, 4);
  EXPECT_EQ(MatchSetup.KeywordRenderer, -1);
}

}  // namespace
