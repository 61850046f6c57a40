// A friendly of the front end for the whole-game tests: the settings of the
// shortest match, and the clicks from the main menu to the kick-off.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/game_run_test_support.h"
#include "frontend/settings_file.h"
#include "host/testkit/testkit.h"
#include "records/control_settings.h"
#include "records/detail_settings.h"
#include "records/option_tables.h"

namespace game_run {

// When a friendly that PickAFriendlyAgainstTheComputer started is loaded and
// being played (its kick-off waits for the human's controller choice).
inline constexpr std::uint32_t kFriendlyToMatchMs = 19000;

// The places of two teams in the friendly screen's list.
struct ListPlace {
  int x, y;
};
inline constexpr ListPlace kFirstListedTeam{200, 170}, kSecondListedTeam{450, 170};

// From the main menu (up from about 1 s) to the match: the home side for
// the human, the away side for the computer (a second click on a human side
// hands it over), then the preview, then the match.
inline std::string PickAFriendlyAgainstTheComputer(ListPlace home = kFirstListedTeam,
                                                   ListPlace away = kSecondListedTeam) {
  return SkipStartUpPictures() + Click(6500, 320, 125) + Click(8000, home.x, home.y) +
         Click(8500, away.x, away.y) + Line(9000, "mouse left down") +
         Line(9060, "mouse left up") + Click(13000, 135, 425) /* the forward arrow */ +
         Click(kFriendlyToMatchMs, 136, 425);
}

// A new installation's settings with the shortest match (option 12 at 0:
// three minutes), and neither a shoot-out (option 6 at 0) nor extra time
// (option 13 at 2) after a draw, written as the game writes them: the
// friendly ends at full time, however it goes. The automatic replays are
// off (option 3 at 0): the scripts' times follow the match alone, and no
// highlight waits for a person to leave it after the whistle.
inline void WriteShortMatchSettings(const std::string& game) {
  testkit::ScopedCurrentDir here(game);
  LoadSettingsBytes(nullptr, 0);
  OptionTables.MatchOptions[MATCH_OPTION_LENGTH].value = 0;
  OptionTables.MatchOptions[MATCH_OPTION_SHOOT_OUT].value = 0;
  OptionTables.MatchOptions[MATCH_OPTION_EXTRA_TIME].value = 2;
  OptionTables.MatchOptions[MATCH_OPTION_AUTO_REPLAYS].value = 0;
  WriteSettings();
  SettingsLevels = SettingsLevelsBlock{};
  SettingsFileState = SettingsFileBlock{};
  OptionTables = OptionTablesBlock{};
  ControlSettings = ControlSettingsBlock{};
  DetailSettings = DetailSettingsBlock{};
}

// The frames of a run, as a person looks at them afterwards.
struct Seen {
  Shown shown;
  std::string frame;
  Tga picture;
};

// The screens the frames show, each once where it comes up, in order.
inline std::vector<Seen> ScreensIn(const std::string& folder) {
  std::vector<Seen> seen;
  for (const std::string& name : FramesIn(folder)) {
    Tga frame;
    EXPECT_TRUE(ReadTga(folder + "/" + name, frame)) << name;
    const Shown shown = WhatFrameShows(frame);
    if (shown == Shown::kOther) continue;
    if (seen.empty() || seen.back().shown != shown) seen.push_back({shown, name, frame});
  }
  return seen;
}

// Where VELTO3_TEST_FRAMES names a folder, the first frame of each screen
// is kept there for a person to look at, named by its place on the road.
inline void KeepScreens(const std::string& frames, const std::vector<Seen>& seen) {
  const char* folder = std::getenv("VELTO3_TEST_FRAMES");
  if (!folder || !*folder) return;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    std::string name = std::to_string(i) + "-" + ShownName(seen[i].shown) + ".tga";
    std::replace(name.begin(), name.end(), ' ', '-');
    std::filesystem::copy_file(frames + "/" + seen[i].frame, std::string(folder) + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

inline std::string Names(const std::vector<Seen>& seen) {
  std::string names;
  for (const Seen& s : seen) names += std::string(ShownName(s.shown)) + " (" + s.frame + ") ";
  return names;
}

// Where VELTO3_TEST_FRAMES names a folder, the frame is kept there as `as`.
inline void KeepFrame(const std::string& frames, const std::string& frame, const std::string& as) {
  const char* folder = std::getenv("VELTO3_TEST_FRAMES");
  if (!folder || !*folder || frame.empty()) return;
  std::filesystem::copy_file(frames + "/" + frame, std::string(folder) + "/" + as,
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace game_run
