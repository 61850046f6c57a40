// A match between two teams of the generated database, set up the way the
// session sets one up at a match start; shared by the engine's tests and its
// benchmark. The program folder stays the current folder while the match
// lives, because the set-up reads the tactics files.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "database/database.h"
#include "database/match_teams.h"
#include "frontend/fresh_game.h"
#include "management/line_up_selection.h"
#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/kick_meters.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/motion_capture.h"
#include "match/stadium_points.h"
#include "platform/data_files.h"
#include "records/match_settings.h"
#include "session/match_resources.h"
#include "session/match_session.h"

struct DatabaseMatchOptions {
  int home = 0;
  int away = 1;
  std::uint16_t flags = MATCH_FULL;
  std::uint16_t length = 10;  // minutes
  std::uint8_t injuries = 0;
  std::uint8_t wind = 0;
  std::uint8_t weather = 0;
  // The referee: fouls seen, cards shown, offside called, how strict.
  std::uint8_t fouls = 0;
  std::uint8_t bookings = 0;
  std::uint8_t offside = 0;
  std::int16_t strictness = 0;
  std::int16_t judgement = 0;
};

class DatabaseMatch {
 public:
  explicit DatabaseMatch(const std::string& game_dir) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(game_dir);
    // Every block the match start reads or writes begins fresh.
    LoadFreshGame();
  }
  ~DatabaseMatch() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  DatabaseMatch(const DatabaseMatch&) = delete;
  DatabaseMatch& operator=(const DatabaseMatch&) = delete;

  // The teams and options into the front end's settings, then the session's
  // match start.
  void Start(const DatabaseMatchOptions& options = {}) {
    SetUpMatchTeams(options.home, options.away);
    MatchSettings& settings = CurrentFrontEndSettings();
    settings.MatchFlags = options.flags;
    settings.MatchLength = options.length;
    settings.MatchOption1 = options.injuries;
    settings.MatchOption16 = options.wind;
    settings.Weather = options.weather;
    settings.MatchOption0 = options.fouls;
    settings.OptionBookings = options.bookings;
    settings.OptionOffside = options.offside;
    settings.RefereeStrictness = options.strictness;
    settings.RefereeFoulRate = options.judgement;
    StartMatchWithoutDisplay();
  }

 private:
  std::filesystem::path previous_;
};
