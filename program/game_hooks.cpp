#include "program/game_hooks.h"

#include <new>

#include "database/saved_squads.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_loop.h"
#include "frontend/front_end_state.h"
#include "host/backend/backend.h"
#include "hwrender/renderer_driver_rows.h"
#include "management/player_values.h"
#include "match/controls/input_stage.h"
#include "net/dplay_session.h"
#include "net/net_match.h"
#include "platform/errors.h"
#include "platform/window.h"
#include "render/big_screen_banner.h"
#include "render/frame_rate.h"
#include "render/renderer_drivers.h"
#include "render/sprites.h"
#include "render/text_font.h"
#include "scene/match_assets.h"
#include "scene/skeleton.h"
#include "session/layout_scaling.h"
#include "session/match_globals.h"
#include "session/match_milliseconds.h"
#include "session/match_overlays.h"
#include "session/match_network.h"
#include "session/match_session.h"
#include "session/match_window.h"

namespace {

std::int32_t FrameRateShown() { return MatchGlobalWords.FrameRateDisplayOn; }
std::uint32_t CurrentMatchMilliseconds() { return MatchTime.MatchMilliseconds; }

std::int32_t CurrentSpriteFrame() { return FrontEndState.SpriteFrameCounter; }

SpriteMouse CurrentFrontEndMouse() {
  return {FrontEndState.FrontEndMouse.x, FrontEndState.FrontEndMouse.y};
}

std::int32_t CurrentBigScreenTim() { return MatchAssets.BigScreenTim; }
std::int16_t* SkeletonHeadOffsetY(int table) {
  return &Skeleton.SkeletonTable[table][kSkeletonHeadPart].y;
}

}  // namespace

void InstallGameHooks() {
  // The machine's side reports running out of memory as the game does.
  host::SetOutOfMemoryHandler(ExReportOutOfMemory);
  // So does the game's own code when a container cannot grow.
  std::set_new_handler(ExReportOutOfMemory);
  ExWindow.OnDeactivate = OnMatchWindowDeactivate;
  ExWindow.OnActivate = OnMatchWindowActivate;
  ExWindow.ReleaseNetworkSession = DPlayRelease;
  ExErrors.RendererEmergencyClose = RendererEmergencyClose;
  SavedSquadsHooks.UpdatePlayerValues = UpdatePlayerValues;
  MatchNetHooks = MatchNetHooksBlock{
      .NetStartMatch = NetStartMatch,
      .NetOnMatchLoaded = NetOnMatchLoaded,
      .NetSyncMatchStart = NetSyncMatchStart,
      .NetSendLeaving = NetSendLeaving,
      .NetRestorePlayerIds = NetRestorePlayerIds,
      .NetQuitMatch = NetQuitMatch,
      .NetReportResult = NetReportResult,
      .NetRequestPause = NetRequestPause,
      .NetRequestUnpause = NetRequestUnpause,
      .NetFreeFrameHistory = NetFreeFrameHistory,
  };
  InputStage.NetOnControlsReset = NetOnControlsReset;
  InputStage.NetUpdate = NetUpdate;
  MatchAssets.LoadMatchMenuGraphics = LoadMatchMenuGraphics;
  SpriteHooks.SpriteFrameCounter = CurrentSpriteFrame;
  SpriteHooks.MouseState = CurrentFrontEndMouse;
  FrameRateHooks.DisplayOn = FrameRateShown;
  FrameRateHooks.MatchClock = CurrentMatchMilliseconds;
  FrameRateHooks.Rate = &MatchGlobalWords.FrameRateDisplay;
  FrameRateHooks.Frames = &MatchGlobalWords.FrameRateFrames;
  FrameRateHooks.Time = &MatchGlobalWords.FrameRateTime;
  TextFontHooks.ScaleLayoutPoint16 = ScaleLayoutPoint16;
  TextFontHooks.FontPicture = FrontEndFontPicture;
  TextFontHooks.FrontEndFont = CurrentFrontEndFont;
  TextFontHooks.TeamNameTextId = TeamNameTextId;
  TextFontHooks.GetTeamNameWidth = GetTeamNameWidth;
  BigScreenHooks.ScreenTim = CurrentBigScreenTim;
  BigScreenHooks.MatchMilliseconds = CurrentMatchMilliseconds;
  BigScreenHooks.SkeletonHeadOffsetY = SkeletonHeadOffsetY;
  MatchSessionHooks.RestartFrontEndClocks = RestartIdleClock;
  InstallHardwareRendererRows();
}
