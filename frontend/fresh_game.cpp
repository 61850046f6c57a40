#include "frontend/fresh_game.h"

#include <cstdlib>

#include "database/database.h"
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
#include "match/session_words.h"
#include "match/stadium_points.h"
#include "platform/data_files.h"
#include "records/match_settings.h"
#include "records/option_tables.h"
#include "session/match_loop.h"

void LoadFreshGame() {
  ResetMatchGlobals();
  Ball = BallBlock{};
  MatchTick = MatchTickBlock{};
  MatchRandom = MatchRandomBlock{};
  ControllerSlots = ControllersBlock{};
  KickMeters = KickMetersBlock{};
  MatchCamera = MatchCameraBlock{};
  MatchSession = MatchSessionBlock{};
  MatchLoop = MatchLoopBlock{};
  FrontEndMatch = FrontEndMatchBlock{};
  OptionTables = OptionTablesBlock{};
  Stadium = StadiumPointsBlock{};
  Clips = StaticAnimationClips();
  std::free(MotionCapture.MotionCaptureFile);
  MotionCapture = MotionCaptureBlock{};
  ExDataFiles.InstallKind = INSTALL_MAXIMUM;
  InitialiseDatabase();
  LoadDatabase();
  LoadMotionCapture();
  SelectAllTeamLineUps();
}
