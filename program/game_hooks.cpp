/*
 * Points the function pointers that lower layers call through at functions of higher ones, so a
 * call goes up without the lower layer including the higher one's header. The blocks are globals,
 * so the pointers hold for the whole process, and a call made before this runs reaches whatever
 * default the block started with.
 */
#include "program/game_hooks.h"

#include <new>

#include "database/saved_squads.h"
#include "frontend/front_end_loop.h"
#include "host/backend/backend.h"
#include "hwrender/renderer_driver_rows.h"
#include "management/player_values.h"
#include "match/controls/input_stage.h"
#include "net/dplay_session.h"
#include "net/net_match.h"
#include "platform/errors.h"
#include "platform/platform_hooks.h"
#include "render/renderer_drivers.h"
#include "session/match_network.h"
#include "session/match_session.h"
#include "session/match_window.h"

void InstallGameHooks() {
  // The machine's side reports running out of memory as the game does.
  host::SetOutOfMemoryHandler(ExReportOutOfMemory);
  // So does the game's own code when a container cannot grow.
  std::set_new_handler(ExReportOutOfMemory);
  // Set one by one, so members not named here, such as FileRequested, keep their defaults.
  PlatformHooks.OnDeactivate = OnMatchWindowDeactivate;
  PlatformHooks.OnActivate = OnMatchWindowActivate;
  PlatformHooks.ReleaseNetworkSession = DPlayRelease;
  PlatformHooks.RendererEmergencyClose = RendererEmergencyClose;
  SavedSquadsHooks.UpdatePlayerValues = UpdatePlayerValues;
  // Replaces the whole block: a member left out of this list would fall back to its initializer,
  // or null without one. Designators must follow the members' declaration order.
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
  InputStageHooks.NetOnControlsReset = NetOnControlsReset;
  InputStageHooks.NetUpdate = NetUpdate;
  MatchSessionHooks.RestartFrontEndClocks = RestartIdleClock;
  InstallHardwareRendererRows();
}
