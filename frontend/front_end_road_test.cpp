// The front end's main road, played as a person plays it: the real program,
// headless, from the main menu through a friendly (picked, previewed and
// played with the keyboard), its result, back to the main menu and out
// through the exit screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/game_run_test_support.h"
#include "frontend/settings_file.h"
#include "host/testkit/testkit.h"
#include "records/control_settings.h"
#include "records/detail_settings.h"
#include "records/option_tables.h"

namespace {

// Every 250th frame: one each 5 seconds, so every screen below stays up
// longer than that.
constexpr int kFrameEvery = 250;

// The times of the script, in milliseconds of the clock.
constexpr std::uint32_t kFriendlyButton = 6500;  // the main menu is up from about 1 s
constexpr std::uint32_t kPickHome = 8000, kPickAway = 8500, kAwayToComputer = 9000;
constexpr std::uint32_t kToPreview = 13000, kToMatch = 19000;
constexpr std::uint32_t kKeysFrom = 30000;
// A 3-minute friendly started at 19 s ends between about 315 and 345 s
// (its clock stops at the restarts, and a human's kick-off waits for his
// key), and its result screen stays 5 s. From a while after that the exit
// icon is clicked, then YES; again and again, so that a match a little
// longer still ends here (a click on the match or on the result screen
// does nothing).
constexpr std::uint32_t kMatchOverBy = 360000;
constexpr std::uint32_t kFirstExitTry = 375000, kExitTryStep = 7000, kLastExitTry = 495000;

std::string Line(std::uint32_t ms, const std::string& event) {
  return std::to_string(ms) + " " + event + "\n";
}

std::string Click(std::uint32_t ms, int x, int y) {
  return Line(ms, "mouse move " + std::to_string(x) + " " + std::to_string(y)) +
         Line(ms + 40, "mouse left down") + Line(ms + 100, "mouse left up");
}

// Keyboard set 1: the arrows held in turn, three seconds each, with a tap
// of the pass key (numeric pad 2) in each, which also takes the kick-offs
// and the other restarts the human side is given.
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

std::string LeaveThroughTheExitIcon() {
  std::string lines;
  for (std::uint32_t t = kFirstExitTry; t < kLastExitTry; t += kExitTryStep)
    lines += Click(t, 560, 425) + Click(t + 5500, 230, 270);
  return lines;
}

std::string FriendlyScript() {
  return game_run::Script({
      game_run::SkipStartUpPictures(),
      Click(kFriendlyButton, 320, 125),
      // The first team of the list for the human, the one beside it for
      // the computer: a second click on a human side hands it over.
      Click(kPickHome, 200, 170),
      Click(kPickAway, 450, 170),
      Line(kAwayToComputer, "mouse left down") + Line(kAwayToComputer + 60, "mouse left up"),
      Click(kToPreview, 135, 425),  // the forward arrow
      Click(kToMatch, 136, 425),
      PlayWithTheKeyboard(),
      LeaveThroughTheExitIcon(),
  });
}

// A new installation's settings with the shortest match (option 12 at 0:
// three minutes), and neither a shoot-out (option 6 at 0) nor extra time
// (option 13 at 2) after a draw, written as the game writes them: the
// friendly ends at full time, however it goes.
void WriteShortMatchSettings(const std::string& game) {
  testkit::ScopedCurrentDir here(game);
  LoadSettingsBytes(nullptr, 0);
  OptionTables.MatchOptions[MATCH_OPTION_LENGTH].value = 0;
  OptionTables.MatchOptions[MATCH_OPTION_SHOOT_OUT].value = 0;
  OptionTables.MatchOptions[MATCH_OPTION_EXTRA_TIME].value = 2;
  WriteSettings();
  SettingsLevels = SettingsLevelsBlock{};
  SettingsFileState = SettingsFileBlock{};
  OptionTables = OptionTablesBlock{};
  ControlSettings = ControlSettingsBlock{};
  DetailSettings = DetailSettingsBlock{};
}

std::int32_t Word(const std::string& bytes, std::size_t at) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

struct Seen {
  game_run::Shown shown;
  std::string frame;
  game_run::Tga picture;
};

// The screens the frames show, each once where it comes up, in order.
std::vector<Seen> ScreensIn(const std::string& folder) {
  std::vector<Seen> seen;
  for (const std::string& name : game_run::FramesIn(folder)) {
    game_run::Tga frame;
    EXPECT_TRUE(game_run::ReadTga(folder + "/" + name, frame)) << name;
    const game_run::Shown shown = game_run::WhatFrameShows(frame);
    if (shown == game_run::Shown::kOther) continue;
    if (seen.empty() || seen.back().shown != shown) seen.push_back({shown, name, frame});
  }
  return seen;
}

// Where VELTO3_TEST_FRAMES names a folder, the first frame of each screen
// is kept there for a person to look at, named by its place on the road.
void KeepScreens(const std::string& frames, const std::vector<Seen>& seen) {
  const char* folder = std::getenv("VELTO3_TEST_FRAMES");
  if (!folder || !*folder) return;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    std::string name = std::to_string(i) + "-" + game_run::ShownName(seen[i].shown) + ".tga";
    std::replace(name.begin(), name.end(), ' ', '-');
    std::filesystem::copy_file(frames + "/" + seen[i].frame, std::string(folder) + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

std::string Names(const std::vector<Seen>& seen) {
  std::string names;
  for (const Seen& s : seen) names += std::string(game_run::ShownName(s.shown)) + " (" + s.frame + ") ";
  return names;
}

// Checks of what the person chose, on the screens that show it.
void ExpectChoicesShown(const std::vector<Seen>& seen) {
  using namespace game_run::frame_art;
  for (const Seen& s : seen) {
    if (s.shown == game_run::Shown::kFriendly) {
      // Both names under the list: both sides are taken.
      EXPECT_GT(CountIn(s.picture, 180, 370, 315, 379, White), 20) << s.frame;
      EXPECT_GT(CountIn(s.picture, 330, 370, 470, 379, White), 20) << s.frame;
    }
    if (s.shown == game_run::Shown::kMatchPreview) {
      // The home side's icon the human's green, the away side's the
      // computer's orange.
      const Rgb home = At(s.picture, 80, 338), away = At(s.picture, 549, 338);
      EXPECT_TRUE(home.g > home.r + 60 && home.g > home.b + 40) << s.frame;
      EXPECT_TRUE(away.r > away.g + 50 && away.g > away.b + 50) << s.frame;
    }
  }
}

TEST(FrontEndRoad, AFriendlyPickedPlayedAndLeftThroughTheExitScreen) {
  testkit::TempDir dir;
  const std::string game = dir / "game";
  testkit::LinkGameFolder(game);
  WriteShortMatchSettings(game);

  const game_run::GameRun run =
      game_run::RunGame(dir, game, {}, FriendlyScript(), kFrameEvery, {}, 300);
  ASSERT_EQ(run.run.exit_code, 0) << run.run.output;

  // YES wrote the settings, whole, and the short match with them.
  std::string settings;
  ASSERT_TRUE(testkit::ReadFile(game + "/data/settings.dat", settings));
  EXPECT_EQ(settings.size(), kSettingsFileBytes);
  EXPECT_EQ(Word(settings, offsetof(SettingsFile, MatchOptionValues) + 4 * MATCH_OPTION_LENGTH), 0);

  using game_run::Shown;
  const std::vector<Shown> road = {Shown::kMainMenu, Shown::kFriendly, Shown::kMatchPreview,
                                   Shown::kPreMatch, Shown::kMatch,    Shown::kResult,
                                   Shown::kMainMenu, Shown::kExitToWindows};
  const std::vector<Seen> seen = ScreensIn(run.frames);
  std::vector<Shown> shown;
  for (const Seen& s : seen) shown.push_back(s.shown);
  EXPECT_TRUE(shown == road) << Names(seen);
  ExpectChoicesShown(seen);
  KeepScreens(run.frames, seen);
}

}  // namespace
