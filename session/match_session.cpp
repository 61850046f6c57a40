#include "session/match_session.h"

#include <cmath>

#include "database/match_teams.h"
#include "match/body_scales.h"
#include "match/controls/controllers.h"
#include "match/controls/input_stage.h"
#include "match/match_clock.h"
#include "match/match_random.h"
#include "match/match_setup.h"
#include "match/match_state.h"
#include "records/match_settings.h"
#include "scene/stadium_setup.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_presentation.h"
#include "session/match_system_keys.h"
#include "session/replay_frames.h"

namespace {

constexpr std::uint8_t kMatchStartInputSkipTicks = 25;
constexpr std::uint16_t kDefaultMatchLength = 5;

// The bytes every match starts from: both keepers' dive style set, the rest
// clear; a match of no length lasts five minutes.
void SetPerMatchSettings(MatchSettings& settings) {
  settings.KeeperDiveStyle[0] = settings.KeeperDiveStyle[1] = 255;
  settings.KeeperHandling[0] = settings.KeeperHandling[1] = 0;
  settings.PerMatchSpare[0] = settings.PerMatchSpare[1] = 0;
  if (settings.MatchLength == 0) settings.MatchLength = kDefaultMatchLength;
}

}  // namespace

void StoreTickInputStage() { MatchLoop.TickInputHook = ReadAllControllers; }

void StartMatchSession() {
  BindMatchPresentation();
  MatchSession.CurrentMatchEndCode = 0;
  MatchSession.BrowsingHighlights = 0;
  SetPerMatchSettings(CurrentFrontEndSettings());
  MatchSystemKeys = MatchSystemKeysBlock{};
  InputStage.HandleMatchSystemKeys = HandleMatchSystemKeys;
  ResetReplayRing();
  Match.CurrentMatchSettings = &CurrentFrontEndSettings();
  SetUpStadiumTunnel();
  MatchSessionHooks.NetStartMatch();
  InitialiseMatchPeriod();
  InitialiseMatchGlobals();
  InitialiseMatch(MatchSession.FirstMatchOfRun);
  MatchSession.FirstMatchOfRun = 0;
  InitialiseControllers();
  // The first second of the match takes no input, so that a key still held
  // from the menus does nothing.
  ControllerSlots.InputSkipTicks = kMatchStartInputSkipTicks;
}

void SetMatchTickRate(std::int32_t rate) {
  MatchSession.MatchTickRate = rate;
  ComputeClockMarks();
}

void RunMatchSetupPass() {
  MatchSettings& settings = CurrentFrontEndSettings();
  settings.MatchFlags = MATCH_FULL;
  settings.MatchLength = 4;
  settings.Weather = 0;
  StartMatchSession();
}
