#include "tools/frame_tool/frame_match.h"

#include "database/match_teams.h"
#include "frontend/fresh_game.h"
#include "host/backend/clock.h"
#include "host/crt/crt.h"
#include "match/match_state.h"
#include "platform/display.h"
#include "platform/display_stand_in_test_support.h"
#include "platform/surfaces.h"
#include "program/game_hooks.h"
#include "records/match_settings.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "scene/figure_setup.h"
#include "scene/mad_archives.h"
#include "scene/match_assets.h"
#include "scene/skeleton.h"
#include "session/audio_banks.h"
#include "session/match_camera.h"
#include "session/match_frame.h"
#include "session/match_loop.h"
#include "session/match_resources.h"
#include "session/match_session.h"

namespace frame_tool {
namespace {

void ApplyGoldenOptions(MatchSettings& settings) {
  settings.MatchFlags = MATCH_FULL;
  settings.MatchLength = 3;
  settings.MatchOption1 = 1;
  settings.MatchOption16 = 2;
  settings.Weather = 0;  // dry
  settings.MatchOption0 = 1;
  settings.OptionBookings = 1;
  settings.OptionOffside = 1;
  settings.RefereeStrictness = 160;
  settings.RefereeFoulRate = 40;
  settings.OptionCloseUps = 1;
  settings.OptionAutoReplays = 1;  // goals, incidents and set pieces shown again
}

}  // namespace

FrameMatch::FrameMatch(const std::string& game_dir, const std::function<void()>& dress_squads)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(game_dir);
  // Every run starts from the same clock and the same dressing generator,
  // so the frames repeat run after run in one process.
  host::clock::Reset();
  crt::srand(1);
  // As a program's first match: the drawing's carry-over at its start, and
  // the skeletons as at start with the corrections the session adds once a
  // run before its first match.
  ResetDrawingCarryOver();
  Skeleton = SkeletonBlock{};
  ApplySkeletonOffsets();
  InstallGameHooks();
  ResetDisplayStandIn();
  ListDisplayDevices();
  opened_ = swSelect(0) != 0 && Renderer.hwfpInitialise() != 0 &&
            Renderer.hwfpOpen(kFrameWidth, kFrameHeight, 16) != 0;
  LoadFreshGame();
  OpenMadArchives();
  SetUpMatchTeams(0, 1);
  ApplyGoldenOptions(CurrentFrontEndSettings());
  if (dress_squads) dress_squads();
  ApplyDetailSettings();
  PrepareMatchSettings();
  LoadMatch();
  ResetMatchFrameTimers(ReadMillisecondTimer());
}

FrameMatch::~FrameMatch() {
  FreeMatchResources();
  // The sound banks the match loaded with its commentary, as the session's
  // teardown frees them.
  FreeAudioBanks();
  CloseMadArchives();
  Renderer.hwfpClose();
  Renderer.hwfpShutdown();
  ExReleaseSurfaces();
  ExReleaseObjects();
  ExFreeDisplayDevices();
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

void FrameMatch::Tick() {
  MatchView.PreviousCamera = MatchView.Current;
  RunMatchTick();
  ++tick_;
}

}  // namespace frame_tool
