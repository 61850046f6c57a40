// A league season saved and loaded by the real program, headless, as a
// person plays it: the first run picks a team, plays the first week's
// match on the pitch with the keyboard, saves the week on the table screen
// as "WEEK1" and leaves through the exit screen; the second run, in the
// same folder, loads it from the main menu and continues on that table in
// that week.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/friendly_run_test_support.h"
#include "frontend/game_run_test_support.h"
#include "frontend/screen_ids.h"
#include "host/testkit/testkit.h"
#include "records/saved_games.h"

namespace {

using game_run::Click;
using game_run::Line;
using game_run::Tap;

// Where a person clicks.
constexpr int kMenuLeagueSeasonY = 205, kSeasonChoiceY = 192;
constexpr int kForwardX = 135, kArrowY = 425;
constexpr int kLoadSaveIconX = 497, kIconY = 420;
constexpr int kFirstSlotX = 200, kFirstSlotY = 175;
constexpr int kButtonX = 400, kLoadButtonY = 202, kSaveButtonY = 241;
constexpr int kYesX = 240, kYesY = 258;

// The first run's times, in milliseconds of the clock: the match is
// started at 25 s; with the human's kick-offs taken at once it ends at
// about 405 s and its result stays 5 s, after which the week's results
// show; they are taken into the table well after that.
constexpr std::uint32_t kKeysFrom = 35000, kMatchOverBy = 470000;
constexpr std::uint32_t kResultsForward = 480000, kIconOnTable = 500000, kSave = 507000;
constexpr std::uint32_t kName = 509000, kFirstRunEnds = 517000;
// The second run's.
constexpr std::uint32_t kLoadFrom = 6500, kSecondRunEnds = 30000;

// Every 100th frame: one each 2 seconds, so every screen below is seen.
constexpr int kFrameEvery = 250;

// Keyboard set 1: the arrows held in turn with a tap of the pass key in
// each, which also takes the kick-offs the human side is given.
std::string PlayWithTheKeyboard() {
  const char* arrows[] = {"RIGHT", "UP", "LEFT", "DOWN"};
  std::string lines;
  int k = 0;
  for (std::uint32_t t = kKeysFrom; t < kMatchOverBy; t += 3000, ++k) {
    const std::string arrow = arrows[k % 4];
    lines += Line(t, "key " + arrow + " down") + Line(t + 1500, "key NUMPAD2 down") +
             Line(t + 1700, "key NUMPAD2 up") + Line(t + 3000, "key " + arrow + " up");
  }
  return lines;
}

std::string PlayAWeekAndSaveIt() {
  std::string name;
  std::uint32_t t = kName;
  for (const char* key : {"W", "E", "E", "K", "1", "RETURN"}) {
    name += Tap(t, key);
    t += 200;
  }
  return game_run::Script({
      game_run::SkipStartUpPictures(),
      Click(6500, 320, kMenuLeagueSeasonY),   // the main menu's league season
      Click(10000, 320, kSeasonChoiceY),      // a league season
      Click(14000, kFirstSlotX, 170),         // the first team of the first league, human
      Click(17000, kForwardX, kArrowY),       // the week's fixtures
      Click(21000, kForwardX, kArrowY),       // the human team's match previewed
      Click(25000, kForwardX, kArrowY),       // and played
      PlayWithTheKeyboard(),
      Click(kResultsForward, kForwardX, kArrowY),  // the results into the table
      Click(kIconOnTable, kLoadSaveIconX, kIconY),
      Click(kSave, kButtonX, kSaveButtonY),
      name,
      Line(kFirstRunEnds, "close") + game_run::YesOnExitScreen(kFirstRunEnds),
  });
}

std::string LoadItFromTheMainMenu() {
  return game_run::Script({
      game_run::SkipStartUpPictures(),
      Click(kLoadFrom, kLoadSaveIconX, kIconY),
      Click(kLoadFrom + 6000, kFirstSlotX, kFirstSlotY),
      Click(kLoadFrom + 7000, kButtonX, kLoadButtonY),
      Click(kLoadFrom + 8000, kYesX, kYesY),
      Line(kSecondRunEnds, "close") + game_run::YesOnExitScreen(kSecondRunEnds),
  });
}

std::int32_t Word(const std::string& bytes, std::size_t at) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// The screens of this road by the width of their titles in the laid-out
// font.
constexpr int kMainMenuTitle = 210, kSeasonTableTitle = 270, kLoadSaveTitle = 298;
constexpr int kExitTitle = 78;

struct Framed {
  std::string name;
  game_run::Tga picture;
  int title = 0;
};

std::vector<Framed> Frames(const std::string& folder) {
  std::vector<Framed> frames;
  for (const std::string& name : game_run::FramesIn(folder)) {
    Framed f{name, {}, 0};
    if (!game_run::ReadTga(folder + "/" + name, f.picture)) continue;
    if (f.picture.width == 640) f.title = game_run::frame_art::TitleWidth(f.picture);
    frames.push_back(std::move(f));
  }
  return frames;
}

// The titles of the front end's screens in the order they came up.
std::vector<int> TitlesShown(const std::vector<Framed>& frames) {
  std::vector<int> titles;
  for (const Framed& f : frames)
    if (f.title != 0 && (titles.empty() || titles.back() != f.title)) titles.push_back(f.title);
  return titles;
}

// The frame in the middle of the last stretch of frames with the title
// before the first frame with `until` (the end for 0): a screen at rest,
// its panels in place, neither coming nor going; null when there is none.
const Framed* SettledBefore(const std::vector<Framed>& frames, int title, int until) {
  std::size_t first = 0, count = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (until != 0 && frames[i].title == until) break;
    if (frames[i].title != title) continue;
    if (i == 0 || frames[i - 1].title != title) {
      first = i;
      count = 0;
    }
    ++count;
  }
  return count == 0 ? nullptr : &frames[first + count / 2];
}

// A box of a frame's pixels.
std::string Box(const game_run::Tga& frame, int x0, int y0, int x1, int y1) {
  std::string out;
  for (int y = y0; y < y1; ++y)
    out += frame.pixels.substr(static_cast<std::size_t>((y * frame.width + x0) * 3),
                               static_cast<std::size_t>((x1 - x0) * 3));
  return out;
}

// The places of the table screen that tell which table and week it is:
// the title, the standings' first rows, the year and week under them.
struct Place {
  const char* what;
  int x0, y0, x1, y1;
};
constexpr Place kTablePlaces[] = {
    {"the title", 90, 58, 550, 86},
    {"the standings' first rows", 72, 160, 570, 250},
    {"the year and week", 180, 362, 460, 380},
};

TEST(SavedGamesRoad, AWeekSavedInOneRunIsLoadedFromTheMainMenuInTheNext) {
  testkit::TempDir dir;
  const std::string game = dir / "game";
  testkit::LinkGameFolder(game);
  game_run::WriteShortMatchSettings(game);

  // A run that strays is ended by a close request soon after its script.
  testkit::TempDir first_dir;
  const game_run::GameRun first = game_run::RunGame(
      first_dir, game, {}, PlayAWeekAndSaveIt(), kFrameEvery,
      {{"VELTO3_QUIT_AFTER", std::to_string(kFirstRunEnds + 20000)}}, 300);
  ASSERT_EQ(first.run.exit_code, 0) << first.run.output;

  std::string file;
  ASSERT_TRUE(testkit::ReadFile(game + "/data/savedata.dat", file));
  ASSERT_EQ(file.size(), 2728648u);
  EXPECT_EQ(std::string(file.data() + 0x20), "WEEK1");
  EXPECT_EQ(Word(file, 0x40), kSaveSlotUsed);
  EXPECT_EQ(Word(file, 0x48), GAME_LEAGUE_SEASON);
  EXPECT_EQ(Word(file, 0x14), SCREEN_SEASON_TABLE);
  EXPECT_EQ(Word(file, 0x50), 1) << "saved after the first week";
  EXPECT_EQ(Word(file, 0x18), 38) << "a season of the 20-team league";
  for (int k = 1; k < kSaveSlotCount; ++k)
    EXPECT_EQ(Word(file, k * kSaveSlotBytes + 0x40), kSaveSlotEmpty) << k;

  testkit::TempDir second_dir;
  const game_run::GameRun second = game_run::RunGame(
      second_dir, game, {}, LoadItFromTheMainMenu(), 50,
      {{"VELTO3_QUIT_AFTER", std::to_string(kSecondRunEnds + 20000)}}, 120);
  ASSERT_EQ(second.run.exit_code, 0) << second.run.output;
  std::string after_loading;
  ASSERT_TRUE(testkit::ReadFile(game + "/data/savedata.dat", after_loading));
  EXPECT_TRUE(after_loading == file) << "loading writes nothing";

  const std::vector<Framed> before = Frames(first.frames), after = Frames(second.frames);
  const std::vector<int> first_titles = TitlesShown(before), second_titles = TitlesShown(after);
  // The first run ends on the table, the load/save screen, the exit screen.
  ASSERT_GE(first_titles.size(), 2u);
  EXPECT_EQ(std::vector<int>(first_titles.end() - 2, first_titles.end()),
            (std::vector<int>{kSeasonTableTitle, kLoadSaveTitle}));
  EXPECT_EQ(second_titles,
            (std::vector<int>{kMainMenuTitle, kLoadSaveTitle, kSeasonTableTitle, kExitTitle}));

  // The saved game's row names it after the save: its first row is no
  // longer as bare as the second.
  const Framed* saved = SettledBefore(before, kLoadSaveTitle, 0);
  ASSERT_NE(saved, nullptr);
  EXPECT_NE(Box(saved->picture, 125, 170, 250, 182), Box(saved->picture, 125, 185, 250, 197));

  // The table the second run continues on is the one the first saved, in
  // its week.
  const Framed* table = SettledBefore(before, kSeasonTableTitle, kLoadSaveTitle);
  const Framed* loaded = SettledBefore(after, kSeasonTableTitle, kExitTitle);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(loaded, nullptr);
  for (const Place& p : kTablePlaces)
    EXPECT_TRUE(Box(table->picture, p.x0, p.y0, p.x1, p.y1) ==
                Box(loaded->picture, p.x0, p.y0, p.x1, p.y1))
        << p.what << ": " << table->name << " against " << loaded->name;
  game_run::KeepFrame(first.frames, table->name, "saved-road-1-table.tga");
  game_run::KeepFrame(first.frames, saved->name, "saved-road-2-saved.tga");
  game_run::KeepFrame(second.frames, loaded->name, "saved-road-3-loaded.tga");
}

}  // namespace
