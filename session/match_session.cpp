#include "session/match_session.h"

#include "match/controls/controllers.h"
#include "match/controls/input_stage.h"
#include "match/match_clock.h"
#include "match/match_setup.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "records/match_settings.h"
#include "scene/stadium_setup.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_presentation.h"
#include "session/match_resources.h"
#include "session/match_system_keys.h"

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

void StartMatchSession(const MatchLoadSteps& loads) {
  BindMatchPresentation();
  InitialiseMatchMatrices();
  MatchSession.BrowsingHighlights = 0;
  SetPerMatchSettings(CurrentFrontEndSettings());
  MatchSystemKeys = MatchSystemKeysBlock{};
  InputStage.HandleMatchSystemKeys = HandleMatchSystemKeys;
  Match.CurrentMatchSettings = &CurrentFrontEndSettings();
  MatchSessionHooks.NetStartMatch();
  Pitch.FiveASideMatch = 0;
  loads.BeforePeriod();
  // The tunnel stands at the halfway line of the pitch just sized.
  SetUpStadiumTunnel();
  InitialiseMatchPeriod();
  InitialiseMatchGlobals();
  loads.BeforeMatch();
  InitialiseMatch(MatchSession.FirstMatchOfRun);
  MatchSession.FirstMatchOfRun = 0;
  InitialiseControllers();
  StartMatchCamera();
  loads.AfterControllers();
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
  MatchSetup.MatchSetupPass = kStartUpSetupPass;
  LoadMatchData();
  MatchSetup.MatchSetupPass = kRealMatch;
}
