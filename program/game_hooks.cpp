#include "program/game_hooks.h"

#include <new>

#include "database/saved_squads.h"
#include "frontend/front_end_loop.h"
#include "host/backend/backend.h"
#include "hwrender/renderer_driver_rows.h"
#include "management/player_values.h"
#include "match/controls/input_stage.h"
#include "match/match_state.h"
#include "net/dplay_session.h"
#include "net/net_match.h"
#include "platform/errors.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "render/renderer_drivers.h"
#include "render/software_driver.h"
#include "render/view_setup.h"
#include "scene/match_assets.h"
#include "scene/scene_lighting.h"
#include "scene/stadium.h"
#include "session/loading_picture.h"
#include "session/match_loop.h"
#include "session/match_overlays.h"
#include "session/match_projection.h"
#include "session/match_network.h"
#include "session/match_session.h"
#include "session/match_window.h"

namespace {

std::int32_t CurrentSetupPass() { return MatchSetup.MatchSetupPass; }

std::int32_t CurrentMatchWeather() {
  const MatchSettings* settings = Match.CurrentMatchSettings;
  return settings ? settings->Weather : -1;
}

bool MatchIsPaused() { return MatchLoop.MatchPaused != 0; }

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
  RenderSwitches.MatchWeather = CurrentMatchWeather;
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
  ViewSetup.SetProjectionScale = SetProjectionScale;
  ViewSetup.ShadowMatrices = StadiumLights.ShadowMatrices;
  ViewSetup.ShadowMatrixCount = &StadiumLights.ShadowLightCount;
  SoftwareSessionHooks.MatchSetupPass = CurrentSetupPass;
  SoftwareSessionHooks.LoadingPicture = CurrentLoadingPicture;
  MatchAssets.LoadMatchMenuGraphics = LoadMatchMenuGraphics;
  StadiumHooks.ReadClock = ReadMillisecondTimer;
  StadiumHooks.MatchPaused = MatchIsPaused;
  MatchSessionHooks.RestartFrontEndClocks = RestartIdleClock;
  InstallHardwareRendererRows();
}
