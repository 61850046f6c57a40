// The match panels drawn by the software renderer over a match of the
// generated data, with the menu pictures and the match font: each panel's
// frame is kept in VELTO3_TEST_FRAMES for a person to look at.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/testkit/testkit.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/session_words.h"
#include "match/shoot_out.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "scene/match_assets.h"
#include "session/drawn_match_test_support.h"
#include "session/match_frame.h"
#include "session/match_panels.h"
#include "session/menupage/match_panel_manager.h"

namespace {

// The pixels of a layout rectangle that differ from the frame `before`.
int Changed(const std::vector<std::uint16_t>& before, int x0, int y0, int x1, int y1) {
  // Layout coordinates are used as frame pixels one to one, and the right and bottom edges are
  // exclusive: the clock's 16,12 to 176,42 covers 160 by 30, or 4800 pixels.
  int n = 0;
  for (int row = y0; row < y1; ++row) {
    const auto* now = reinterpret_cast<const std::uint16_t*>(RenderGlobals.FrameRows[row]);
    for (int x = x0; x < x1; ++x) n += now[x] != before[static_cast<std::size_t>(row * 640 + x)];
  }
  return n;
}

// The frame is reached through a table of row pointers, so it is copied a row at a time, 640
// pixels of two bytes being the 1280. A copy is needed because the bare frame must outlive the
// later draws.
std::vector<std::uint16_t> Frame() {
  std::vector<std::uint16_t> pixels(640 * 480);
  for (int row = 0; row < 480; ++row)
    std::memcpy(&pixels[static_cast<std::size_t>(row * 640)], RenderGlobals.FrameRows[row], 1280);
  return pixels;
}

// One bare frame is kept first, then each panel is opened, drawn, compared with it and closed. No
// match ticks are played in between, so the match itself does not move under the comparison.
TEST(MatchPanelsFrame, EveryPanelDrawsOverTheMatch) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  ASSERT_NE(MatchPanelPages.Panels, nullptr) << "the match start builds the panels";
  match.Play(100);
  MatchPanelManager& panels = *MatchPanelPages.Panels;
  // Time enough for a panel to come to rest, and less than the shortest
  // shows for.
  const auto settle = [&] {
    for (int i = 0; i < 40; ++i) panels.UpdatePages();
  };
  // With a timer running or a notice left over, a panel could open by itself and be counted as
  // another's pixels.
  Match.KickOffPanelTimer = Match.AddedTimeBoardTimer = 0;
  MatchSession.PanelNoticeBits = 0;
  DrawMatchFrame();
  const std::vector<std::uint16_t> bare = Frame();

  // The booking reads its player from the card scene and the incident from the player to replace;
  // clip 141 is one that has an injury text.
  CardScene.Offender = &Match.MatchPlayers[5];
  Match.PlayerToReplace = &Match.MatchPlayers[14];
  Match.MatchPlayers[14].clip = 141;
  // The first index is the kick and the second the side: side 0 scores and then misses, side 1
  // scores once.
  ShootOut.ShootOutMarks[0][0] = SHOOT_OUT_MARK_SCORED;
  ShootOut.ShootOutMarks[1][0] = SHOOT_OUT_MARK_MISSED;
  ShootOut.ShootOutMarks[0][1] = SHOOT_OUT_MARK_SCORED;
  // The board shows the stoppage time divided by this mark, here 2.
  Match.StoppageTime = 2 * Match.ClockMarks[0];
  struct Shown {
    const char* name;
    std::int32_t open, close;
    int x0, y0, x1, y1;  // where it lies
  } shown[] = {
      {"clock", PANEL_EVENT_CLOCK, PANEL_EVENT_CLOSE_ALL, 16, 12, 176, 42},
      {"power_meter", PANEL_EVENT_POWER_METER, PANEL_EVENT_HIDE_POWER_METER, 30, 440, 130, 460},
      {"substitution", PANEL_EVENT_SUBSTITUTION, PANEL_EVENT_END_SUBSTITUTION, 151, 360, 640, 430},
      {"booking", PANEL_EVENT_BOOKING, PANEL_EVENT_END_BOOKING, 151, 360, 640, 430},
      {"player_stats", PANEL_EVENT_PLAYER_STATS, PANEL_EVENT_END_PLAYER_STATS, 151, 360, 640, 430},
      {"incident", PANEL_EVENT_INCIDENT, PANEL_EVENT_END_INCIDENT, 151, 360, 640, 430},
      {"shoot_out", PANEL_EVENT_SHOOT_OUT, PANEL_EVENT_END_SHOOT_OUT, 236, 12, 404, 78},
      {"added_time", PANEL_EVENT_ADDED_TIME, PANEL_EVENT_END_ADDED_TIME, 560, 12, 620, 42},
      {"score", PANEL_EVENT_SCORE, PANEL_EVENT_END_SCORE, 151, 360, 640, 430},
      {"message", PANEL_EVENT_MESSAGE, PANEL_EVENT_END_MESSAGE, 151, 360, 640, 430},
  };
  std::strcpy(MatchPanels.MatchMessageTitle, "Alice");
  MatchPanels.MatchMessageBodyId = 144;
  // The first gauge is full at 4096, so 6000 leaves 1904 for the second, a little under half, and
  // both are drawn.
  MatchPanels.PowerMeterValue = 6000;
  // Each panel must be gone before the next opens: six of them share one rectangle and the frame,
  // and a panel left over would pass the next one's pixel check.
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.name);
    SendMatchPanelEvent(s.open);
    settle();
    DrawMatchFrame();
    KeepDrawnFrame(std::string("panel_") + s.name);
    EXPECT_GT(Changed(bare, s.x0, s.y0, s.x1, s.y1), 100) << "the panel lies over the pitch";
    SendMatchPanelEvent(s.close);
    settle();
  }
  // These globals outlive the test, so what the panels were given is taken back.
  CardScene.Offender = nullptr;
  Match.PlayerToReplace = nullptr;
  ShootOut = ShootOutBlock{};
}

}  // namespace
