#include "frontend/command_line.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/window.h"

namespace {

struct LineScope {
  explicit LineScope(const std::string& line) : text(line) { ExWindow.command_line = text.c_str(); }
  ~LineScope() { ExWindow.command_line = ""; }
  std::string text;
};

// Each switch is a case-sensitive prefix of the first word, compared over
// the switch's own length.
TEST(CommandLine, EachSwitchIsAPrefixOfTheFirstWordInItsOwnCase) {
  struct Case {
    const char* line;
    const char* switch_text;
    bool has;
  };
  const Case cases[] = {
      {"-NOAVI", kNoMovieSwitch, true},      {"-NOAVIX", kNoMovieSwitch, true},
      {"-noavi", kNoMovieSwitch, false},     {"-NOAV", kNoMovieSwitch, false},
      {"x -NOAVI", kNoMovieSwitch, false},   {"\t -VERSION2", kVersionSwitch, true},
      {"-wireplay 1 1 2 me", kOnlineSwitch, true}, {"-WIREPLAY", kOnlineSwitch, false},
      {"-KVNX", kKvnxSwitch, true},          {"", kKvnxSwitch, false},
  };
  for (const Case& c : cases) {
    LineScope line(c.line);
    EXPECT_EQ(FirstWordHasSwitch(c.switch_text), c.has) << "'" << c.line << "' " << c.switch_text;
  }
}

// The words are read as "%s" reads them, bounded: the first word to 255
// characters, the player's name to 31.
TEST(CommandLine, TheWordsAreBoundedAndTheOnlineStartReadsItsFive) {
  {
    LineScope line(std::string(300, 'A') + " more");
    EXPECT_EQ(FirstCommandWord(), std::string(255, 'A'));
  }
  {
    LineScope line("-wireplay 3 7 4 " + std::string(40, 'n') + " extra");
    const OnlineStartWords words = ReadOnlineStartWords();
    EXPECT_EQ(words.first_word, "-wireplay");
    EXPECT_EQ(words.own_lobby, 3);
    EXPECT_EQ(words.master_lobby, 7);
    EXPECT_EQ(words.player_count, 4);
    EXPECT_EQ(words.player_name, std::string(31, 'n'));
  }
  {
    // A word that is no number ends the reading there.
    LineScope line("-wireplay 3 x 4 name");
    const OnlineStartWords words = ReadOnlineStartWords();
    EXPECT_EQ(words.own_lobby, 3);
    EXPECT_EQ(words.master_lobby, 0);
    EXPECT_EQ(words.player_name, "");
  }
}

}  // namespace
