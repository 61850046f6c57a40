/*
 * Checks that InstallGameHooks swaps the hook blocks' defaults for the real functions, by
 * comparing addresses without calling any hook. The blocks and the driver table are process-wide
 * and are not put back afterwards. The expectations ahead of each install therefore need a process
 * in which no earlier test has installed the hooks.
 */
#include "program/game_hooks.h"

#include <gtest/gtest.h>

#include "match/controls/input_stage.h"
#include "net/dplay_session.h"
#include "net/net_match.h"
#include "platform/errors.h"
#include "platform/platform_hooks.h"
#include "render/renderer_drivers.h"
#include "session/match_network.h"
#include "session/match_session.h"
#include "session/match_window.h"

namespace {

TEST(GameHooks, ThePlatformsEventsReachTheSessionNetworkPlayAndTheRenderer) {
  EXPECT_EQ(PlatformHooks.OnDeactivate, &IgnoreWindowFocus);
  InstallGameHooks();
  EXPECT_EQ(PlatformHooks.OnDeactivate, &OnMatchWindowDeactivate);
  EXPECT_EQ(PlatformHooks.OnActivate, &OnMatchWindowActivate);
  EXPECT_EQ(PlatformHooks.ReleaseNetworkSession, &DPlayRelease);
  EXPECT_EQ(PlatformHooks.RendererEmergencyClose, &RendererEmergencyClose);
  // Neither this member nor the next is set by the install, so both must still hold their
  // defaults.
  EXPECT_EQ(PlatformHooks.TakeFatalReport, nullptr) << "the game writes its own fatal report";
  EXPECT_EQ(PlatformHooks.FileRequested, &IgnoreFileRequest) << "only a match load counts files";
}

TEST(GameHooks, TheTableListsTheHardwareRenderersBehindTheSoftwareOne) {
  EXPECT_EQ(RendererDriverTable[kSoftwareDriverRow].present, 1);
  EXPECT_EQ(RendererDriverTable[kGlideDriverRow].present, 0);
  InstallGameHooks();
  for (int row = 0; row < kRendererDriverRows; ++row) {
    const RendererDriver& driver = RendererDriverTable[row];
    EXPECT_EQ(driver.present, 1) << row;
    EXPECT_TRUE(driver.Probe && driver.Select && driver.Deselect && driver.Reset) << row;
  }
  // The row after the last driver stays absent, so the table has at least one entry more than
  // kRendererDriverRows.
  EXPECT_EQ(RendererDriverTable[kRendererDriverRows].present, 0);
}

TEST(GameHooks, TheMatchReachesNetworkPlay) {
  // Before the install these members already point at functions, not null.
  EXPECT_EQ(MatchNetHooks.NetStartMatch, &StoreTickInputStage);
  EXPECT_EQ(MatchNetHooks.NetQuitMatch, &LeaveFinishedMatch);
  InstallGameHooks();
  EXPECT_EQ(MatchNetHooks.NetStartMatch, &NetStartMatch);
  EXPECT_EQ(MatchNetHooks.NetOnMatchLoaded, &NetOnMatchLoaded);
  EXPECT_EQ(MatchNetHooks.NetSyncMatchStart, &NetSyncMatchStart);
  EXPECT_EQ(MatchNetHooks.NetSendLeaving, &NetSendLeaving);
  EXPECT_EQ(MatchNetHooks.NetRestorePlayerIds, &NetRestorePlayerIds);
  EXPECT_EQ(MatchNetHooks.NetQuitMatch, &NetQuitMatch);
  EXPECT_EQ(MatchNetHooks.NetReportResult, &NetReportResult);
  EXPECT_EQ(MatchNetHooks.NetRequestPause, &NetRequestPause);
  EXPECT_EQ(MatchNetHooks.NetRequestUnpause, &NetRequestUnpause);
  EXPECT_EQ(MatchNetHooks.NetFreeFrameHistory, &NetFreeFrameHistory);
  // These two sit in a block of their own, assigned separately from MatchNetHooks, so the checks
  // above would not notice them missing.
  EXPECT_EQ(InputStageHooks.NetOnControlsReset, &NetOnControlsReset);
  EXPECT_EQ(InputStageHooks.NetUpdate, &NetUpdate);
}

}  // namespace
