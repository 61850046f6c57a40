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

#include "frontend/friendly_run_test_support.h"
#include "frontend/game_run_test_support.h"
#include "frontend/settings_file.h"
#include "host/testkit/testkit.h"

namespace {

// Every 250th frame: one each 5 seconds, so every screen below stays up
// longer than that.
constexpr int kFrameEvery = 250;

// The times of the script, in milliseconds of the clock.
constexpr std::uint32_t kKeysFrom = 30000;
// A 3-minute friendly started at 19 s ends between about 315 and 345 s
// (its clock stops at the restarts, and a human's kick-off waits for his
// key), and its result screen stays 5 s. From a while after that the exit
// icon is clicked, then YES; again and again, so that a match a little
// longer still ends here (a click on the match or on the result screen
// does nothing).
constexpr std::uint32_t kMatchOverBy = 360000;
constexpr std::uint32_t kFirstExitTry = 375000, kExitTryStep = 7000, kLastExitTry = 495000;

using game_run::Click;
using game_run::Line;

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
      game_run::PickAFriendlyAgainstTheComputer(),
      PlayWithTheKeyboard(),
      LeaveThroughTheExitIcon(),
  });
}

std::int32_t Word(const std::string& bytes, std::size_t at) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// Checks of what the person chose, on the screens that show it.
void ExpectChoicesShown(const std::vector<game_run::Seen>& seen) {
  using namespace game_run::frame_art;
  for (const game_run::Seen& s : seen) {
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
  game_run::WriteShortMatchSettings(game);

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
  const std::vector<game_run::Seen> seen = game_run::ScreensIn(run.frames);
  std::vector<Shown> shown;
  for (const game_run::Seen& s : seen) shown.push_back(s.shown);
  EXPECT_TRUE(shown == road) << game_run::Names(seen);
  ExpectChoicesShown(seen);
  game_run::KeepScreens(run.frames, seen);
}

}  // namespace
