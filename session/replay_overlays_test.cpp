// The replay's overlays: the shot's texts and measure, the letterbox and its
// clip, the radar, the power meter's feed and the name labels.
#include "session/replay_overlays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/ball.h"
#include "match/camera_words.h"
#include "match/kick_meters.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_movement.h"
#include "render/layout_scaling.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/view_setup.h"
#include "records/network_game.h"
#include "scene/transform.h"
#include "session/drawn_match_test_support.h"
#include "session/highlights.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_overlays.h"
#include "session/match_panels.h"
#include "session/match_text.h"
#include "session/menupage/match_panel_manager.h"
#include "session/menupage/match_panel_pages.h"
#include "session/replay_frames.h"

namespace {

// ---- The shot's texts ----

TEST(ReplayShotTexts, TheShotIsWrittenThroughItsFormatsOrAsZeros) {
  // Each row gives the two ball positions and their slots, then the expected measure and the exact
  // texts. The leading spaces belong to the expected texts, because the formats pad numbers to six
  // characters.
  struct Case {
    const char* why;
    std::int16_t kick[3], end[3];
    std::int32_t kick_slot, end_slot;
    std::int32_t distance, frames;
    const char *speed, *metres, *seconds;
  } cases[] = {
      {"7680 units straight along the pitch in 30 frames", {1000, 0, 9000}, {8680, 0, 9000},
       10, 39, 7680, 30, " 90.00 km/h", " 30.00m", "  1.20s"},
      {"the same shot across the ring's end", {8680, 0, 9000}, {1000, 0, 9000}, 220, 24, 7680,
       30, " 90.00 km/h", " 30.00m", "  1.20s"},
      {"a diagonal: the longer side and half the shorter", {0, 0, 0}, {2560, 0, -1280}, 0, 24,
       3200, 25, " 45.00 km/h", " 12.50m", "  1.00s"},
      {"256 units is no shot", {0, 0, 0}, {256, 0, 0}, 0, 9, 256, 10, "0 km/h", "0m", "0s"},
      {"a ball that stayed", {500, 90, 500}, {500, 0, 500}, 3, 3, 0, 1, "0 km/h", "0m", "0s"},
      {"the difference wraps as 16 bits do", {-30000, 0, 0}, {30000, 0, 0}, 0, 0, 5536, 1,
       "1946.25 km/h", " 21.62m", "  0.04s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const ReplayShotMeasure shot = MeasureReplayShot(c.kick, c.kick_slot, c.end, c.end_slot);
    EXPECT_EQ(shot.distance, c.distance);
    EXPECT_EQ(shot.frames, c.frames);
    // Fed with the measure just computed, so a row checks both functions in sequence as
    // DrawReplayInfo uses them.
    WriteReplayShotTexts(shot);
    EXPECT_STREQ(ReplayOverlays.ReplaySpeedText, c.speed);
    EXPECT_STREQ(ReplayOverlays.ReplayDistanceText, c.metres);
    EXPECT_STREQ(ReplayOverlays.ReplayTimeText, c.seconds);
  }
}

// ---- The letterbox, the radar and the power meter on the recorder ----

class RecordedOverlaysTest : public ::testing::Test {
 protected:
  // Replaces the global renderer with one that records its calls, so tests can inspect what would
  // be drawn. The old table is saved first, because binding overwrites it.
  void SetUp() override {
    kept_ = Renderer;
    RecordingRenderer = RecordingRendererBlock{};
    BindRecordingRenderer();
    RenderGlobals.ScreenWidth = 640;
    RenderGlobals.ScreenHeight = 480;
    LayoutScaling = LayoutScalingBlock{};
    BuildLayoutScaleTables();
    // On the 480 line screen a bar of 60 leaves rows 60 to 420, the numbers the clip and bar
    // checks expect.
    MatchOverlays.LetterboxBarHeight = 60;
    MatchOverlays.LetterboxOff = 0;
  }
  // The tests share these globals, so each block goes back to its defaults and the renderer to the
  // saved table. A block left out here would carry its values into the next test.
  void TearDown() override {
    Renderer = kept_;
    RecordingRenderer = RecordingRendererBlock{};
    RenderGlobals = RenderGlobalsBlock{};
    RenderPath = RenderPathBlock{};
    MatchOverlays = MatchOverlaysBlock{};
    ReplayOverlays = ReplayOverlaysBlock{};
    ViewSetup = ViewSetupBlock{};
    MatchCamera = MatchCameraBlock{};
    PlayerMovement = PlayerMovementBlock{};
    Ball = BallBlock{};
    KickMeters = KickMetersBlock{};
    MatchTick = MatchTickBlock{};
    MatchPanels = MatchPanelsBlock{};
    ResetMatchGlobals();
  }
  // Picks the recorded calls of one renderer slot in drawing order. The pointers lead into the
  // recorder's own list, so they are valid until it is cleared or grows.
  std::vector<const RecordedCall*> Calls(const char* slot) const {
    std::vector<const RecordedCall*> found;
    for (const RecordedCall& call : RecordingRenderer.calls)
      if (std::string(call.slot) == slot) found.push_back(&call);
    return found;
  }
  RendererInterface kept_;
};

TEST_F(RecordedOverlaysTest, OnlyTheSoftwareRendererDrawsTheBarsButBothClipTheView) {
  // Both passes expect the same two clip windows; the rectangles are expected in the software pass
  // alone.
  for (const std::int32_t software : {1, 0}) {
    SCOPED_TRACE(software ? "software" : "hardware");
    // Drops the previous pass's calls, otherwise the second pass would count four clip windows.
    RecordingRenderer.calls.clear();
    RenderPath.SoftwareRendererActive = software;
    SetLetterboxClip();
    DrawLetterbox();
    ResetLetterboxClip();
    const auto clips = Calls("hwfpSetClipWindow");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->words, (std::vector<std::int32_t>{0, 60, 640, 420}));
    EXPECT_EQ(clips[1]->words, (std::vector<std::int32_t>{0, 0, 640, 480}));
    const auto bars = Calls("hwfpDrawRect");
    if (!software) {
      EXPECT_TRUE(bars.empty());
      continue;
    }
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->words, (std::vector<std::int32_t>{0, 0, 640, 60, 0}));
    // The bottom bar starts at 480 - 60 = 420, exactly where the clip window ends, so no row is
    // left between them.
    EXPECT_EQ(bars[1]->words, (std::vector<std::int32_t>{0, 420, 640, 480, 0}));
    EXPECT_EQ(bars[0]->floats, (std::vector<float>{1.0f}));
  }
  RecordingRenderer.calls.clear();
  // The software renderer is chosen again, so the missing bars can be put down to the off switch
  // alone.
  RenderPath.SoftwareRendererActive = 1;
  MatchOverlays.LetterboxOff = 1;
  SetLetterboxClip();
  DrawLetterbox();
  ResetLetterboxClip();
  EXPECT_TRUE(RecordingRenderer.calls.empty()) << "the letterbox is off";
}

// A view from behind the goal at x = 0 looking along the pitch, tilted down.
void LookAlongThePitch(float elevation_sin) {
  ViewSetup.HeadingCos = 1;
  ViewSetup.HeadingSin = 0;
  ViewSetup.PitchSin = elevation_sin;
  // Derives the cosine so that the pair stays a unit vector: a sine of 0.4 gives about 0.917.
  ViewSetup.PitchCos = std::sqrt(1 - elevation_sin * elevation_sin);
}

TEST_F(RecordedOverlaysTest, TheRadarIsSetUpForTheScreenAndDrawnAboutItsMiddle) {
  InitialiseRadar();
  const ReplayOverlaysBlock& o = ReplayOverlays;
  // 640 / 7 and 480 / 7 as integers. The expected corners are written out again in the same order,
  // because the polygons depend on that order.
  const float r = 91, q = 68;
  const float corners[kRadarCorners][3] = {{-r, 0, q}, {-r, 0, -q}, {0, 0, -q},
                                           {0, 0, q},  {r, 0, q},   {r, 0, -q}};
  for (int i = 0; i < kRadarCorners; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(o.RadarCorners[i][k], corners[i][k]) << i << " " << k;
  EXPECT_EQ(o.RadarCentreX, 520);
  EXPECT_EQ(o.RadarCentreY, 400);

  LookAlongThePitch(0.4f);
  // Mode 3 adds no radar tilt, so the expected depth further down can use ViewSetup.PitchCos
  // directly.
  MatchCamera.CurrentCameraMode = 3;  // the view's own tilt
  DrawRadar(0.9f);
  const auto polys = Calls("hwfpDrawPoly2D");
  // The two halves come first; the ball follows them, and the test leaves the remaining calls
  // open.
  ASSERT_GE(polys.size(), 2u);
  EXPECT_EQ(polys[0]->words, (std::vector<std::int32_t>{4, 0x501111DD, 1, 0}));
  EXPECT_EQ(polys[1]->words, (std::vector<std::int32_t>{4, 0x50DD1111, 1, 0}));
  EXPECT_EQ(polys[0]->floats, (std::vector<float>{1.5f}));
  // Looking along x the halfway line is the radar's upright middle: both
  // its ends at x 520, and the two ends of each touchline mirrored about it.
  const std::vector<ScreenVertex>& first = polys[0]->points;
  const std::vector<ScreenVertex>& second = polys[1]->points;
  EXPECT_EQ(first[2].x, 520.0f);
  EXPECT_EQ(first[3].x, 520.0f);
  // Point 0 of the first half is (-r, q) and point 2 of the second is (r, q). They have the same
  // z, so the same depth, and differ only in the sign of x.
  EXPECT_NEAR(first[0].x - 520.0f, -(second[2].x - 520.0f), 1e-3f);
  EXPECT_NEAR(first[1].x - 520.0f, -(second[3].x - 520.0f), 1e-3f);
  // The middle of the halfway line at (520, 400): its two ends straddle it.
  EXPECT_LT(first[3].y, 400.0f);
  EXPECT_GT(first[2].y, 400.0f);
  // Scale 0.9 of the radar's half width at the nearer end.
  const float depth = -ViewSetup.PitchCos * q;
  // Corner 0 is (-91, 68), and with this heading its depth is -0.917 * 68, about -62.3. That gives
  // w = 91 / 167.7 = 0.543 and a screen x of about 520 + 91 * 0.543 * 0.9 = 564.5.
  const float w = r / ((3 * r - depth) * 0.5f);
  EXPECT_FLOAT_EQ(first[0].x, 520 + r * w * 0.9f);
}

TEST_F(RecordedOverlaysTest, InTheOddPeriodsTheHalvesSwapAndThePlayersMirror) {
  InitialiseRadar();
  LookAlongThePitch(0.5f);
  Match.PlayerCount = 22;
  Match.TeamBStart = 11;
  // One player from each side of TeamBStart, so that both team colours occur.
  Match.MatchPlayers[4].active = 1;
  Match.MatchPlayers[4].position = {6000, 0, 4000};
  Match.MatchPlayers[15].active = 1;
  Match.MatchPlayers[15].team = 1;
  Match.MatchPlayers[15].position = {20000, 0, 15000};
  Ball.BallState.position = {9000, 100, 7000};
  struct Drawn {
    std::uint32_t first_half_colour;
    RadarMarker marks[2];
    float ball[2];
  } drawn[2];
  // Draws the same situation twice, the second time with the odd period and with all positions
  // given a half turn. Both drawings should agree except for the colours of the halves.
  for (int period : {0, 1}) {
    RecordingRenderer.calls.clear();
    Match.PeriodCode = static_cast<std::int16_t>(period);
    DrawRadar(0.9f);
    const auto polys = Calls("hwfpDrawPoly2D");
    ASSERT_EQ(polys.size(), 5u) << "two halves, two players and the ball";
    drawn[period].first_half_colour = static_cast<std::uint32_t>(polys[0]->words[1]);
    drawn[period].marks[0] = ReplayOverlays.RadarMarkers[4];
    drawn[period].marks[1] = ReplayOverlays.RadarMarkers[15];
    // Call 4 is the ball: calls 0 and 1 are the halves, and 2 and 3 the two players in record
    // order.
    drawn[period].ball[0] = polys[4]->points[0].x;
    drawn[period].ball[1] = polys[4]->points[0].y;
    EXPECT_FALSE(ReplayOverlays.RadarMarkers[5].shown) << "an inactive player has no mark";
    EXPECT_EQ(polys[2]->words, (std::vector<std::int32_t>{3, static_cast<std::int32_t>(0xFFFF0000),
                                                          1, 0}));
    EXPECT_EQ(polys[3]->words[1], static_cast<std::int32_t>(0xFF0000FF));
    // The match positions turn in the odd periods as the scene's do.
    for (PlayerRecord* p : {&Match.MatchPlayers[4], &Match.MatchPlayers[15]}) {
      // Turned after the checks of each pass, so period 0 sees the original positions and period 1
      // the turned ones.
      p->position.x = static_cast<std::int16_t>(Pitch.PitchLength - p->position.x);
      p->position.z = static_cast<std::int16_t>(Pitch.PitchWidth - p->position.z);
    }
    Ball.BallState.position.x = static_cast<std::int16_t>(Pitch.PitchLength - Ball.BallState.position.x);
    Ball.BallState.position.z = static_cast<std::int16_t>(Pitch.PitchWidth - Ball.BallState.position.z);
  }
  EXPECT_EQ(drawn[0].first_half_colour, 0x501111DDu);
  EXPECT_EQ(drawn[1].first_half_colour, 0x50DD1111u);
  for (int k = 0; k < 2; ++k) {
    // Exact equality is fair here: in the odd period px is already l - x, so RadarPosition
    // multiplies the same number by the same scale as in the even one.
    EXPECT_EQ(drawn[0].marks[k].x, drawn[1].marks[k].x) << k;
    EXPECT_EQ(drawn[0].marks[k].y, drawn[1].marks[k].y) << k;
  }
  EXPECT_EQ(drawn[0].ball[0], drawn[1].ball[0]);
  EXPECT_EQ(drawn[0].ball[1], drawn[1].ball[1]);
}

TEST_F(RecordedOverlaysTest, TheKickerAndTheSetPiecesTargetHaveLargeMarks) {
  InitialiseRadar();
  LookAlongThePitch(0.5f);
  Match.PlayerCount = 22;
  // Player 2 is the plain comparison, 3 becomes the kicker and 14 the pass target. They lie 1000
  // units apart or more along the pitch.
  for (int i : {2, 3, 14}) {
    Match.MatchPlayers[i].active = 1;
    Match.MatchPlayers[i].team = i < 11 ? 0 : 1;
    Match.MatchPlayers[i].position = {static_cast<std::int16_t>(1000 * i), 0, 9000};
  }
  // Holder, possession and kick flag are needed together for the kicker's mark; the end of the
  // test takes the flag away again.
  Match.BallHolder = &Match.MatchPlayers[3];
  Match.PossessionTeam = 0;
  Match.KickFlag = 1;
  PlayerMovement.MarkedPassTarget = &Match.MatchPlayers[14];
  DrawRadar(0.9f);
  const RadarMarker* m = ReplayOverlays.RadarMarkers;
  EXPECT_EQ(m[2].colour, 0xFFFF0000u);
  EXPECT_FALSE(m[2].large);
  EXPECT_EQ(m[3].colour, 0xFF00FFFFu);
  EXPECT_TRUE(m[3].large);
  EXPECT_EQ(m[14].colour, 0xFFFFFF00u);
  EXPECT_TRUE(m[14].large);
  const auto polys = Calls("hwfpDrawPoly2D");
  // Two halves, three marks and the ball. The marks follow the record order, so calls 2, 3 and 4
  // are players 2, 3 and 14.
  ASSERT_EQ(polys.size(), 6u);
  const std::vector<ScreenVertex>& big = polys[3]->points;  // player 3's
  // Vertex 0 is the tip and vertex 1 the base's left corner, so a size of 8 shows as 4 across and
  // 8 up.
  EXPECT_EQ(big[0].x - big[1].x, 4.0f);
  EXPECT_EQ(big[0].y - big[1].y, 8.0f);
  const std::vector<ScreenVertex>& small = polys[2]->points;
  EXPECT_EQ(small[0].y - small[1].y, 6.0f);
  // Without the kick flag the holder is one of his team.
  Match.KickFlag = 0;
  DrawRadar(0.9f);
  // The second draw rebuilds the marks from the records, so the kicker's colour does not linger.
  EXPECT_EQ(ReplayOverlays.RadarMarkers[3].colour, 0xFFFF0000u);
}

TEST_F(RecordedOverlaysTest, AnElevationRoundedPastOneStillGivesARadar) {
  InitialiseRadar();
  ViewSetup.HeadingCos = 1;
  ViewSetup.HeadingSin = 0;
  // The next float above 1, for which asin and acos return NaN. Sine and cosine cannot both be 1
  // in a real view; setting both tests the two clamps together.
  ViewSetup.PitchSin = std::nextafter(1.0f, 2.0f);
  ViewSetup.PitchCos = std::nextafter(1.0f, 2.0f);
  MatchCamera.CurrentCameraMode = 1;  // tilted by the radar's own 0.3
  DrawRadar(0.9f);
  const auto polys = Calls("hwfpDrawPoly2D");
  // No player is active, which leaves the two halves and the ball.
  ASSERT_EQ(polys.size(), 3u);
  for (const RecordedCall* call : polys)
    for (const ScreenVertex& p : call->points) {
      EXPECT_TRUE(std::isfinite(p.x));
      EXPECT_TRUE(std::isfinite(p.y));
    }
}

TEST_F(RecordedOverlaysTest, ThePowerMeterShowsTheRunningMeterButNeverForPenalties) {
  // run_up goes into the penalty tick counter, and a value of -1 stands for a hidden meter. The
  // power and loft values are chosen so that each branch of the update decides at least one row.
  struct Case {
    const char* why;
    std::int16_t restart;
    std::int32_t run_up;
    std::int32_t power;
    std::int16_t loft;
    std::int32_t value;
  } cases[] = {
      {"the power meter runs", 0, 0, 1500, -1, 1500},
      {"at its start", 0, 0, 0, -1, 0},
      {"the shot's meter, doubled", 0, 0, -1, 1024, 2048},
      {"the shot's meter below its mark", 0, 0, -1, 1023, -1},
      {"both idle", 0, 0, -1, -1, -1},
      {"a free kick", 5, 0, 3000, -1, 3000},
      {"team 0's penalty", 7, 0, 3000, 2000, -1},
      {"team 1's penalty", 23, 0, 3000, 2000, -1},
      {"a run-up under way", 0, 12, 3000, 2000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Match.RestartCode = c.restart;
    MatchTick.PenaltyKickTicks = c.run_up;
    KickMeters.PowerMeter = c.power;
    KickMeters.LoftMeter = c.loft;
    // A value that no row expects, so a path that forgot to write the panel's value would fail.
    MatchPanels.PowerMeterValue = 77;
    UpdatePowerMeterPanel();
    EXPECT_EQ(MatchPanels.PowerMeterValue, c.value);
  }
}

// ---- The replay's path ----

// A shot on the recorder: the ring holds a kick at slot 9 by `kicker`, the
// ball then flying 256 units a frame along the pitch, over the goal line at
// slot 39 and on into the net to slot 45, which is shown; the replay began
// at slot 0 and the ring was written up to slot 50.
class ReplayPathTest : public RecordedOverlaysTest {
 protected:
  // Runs the base setup first, since that resets the screen and binds the recorder; the renderer
  // choice below then adds to it.
  void SetUp() override {
    RecordedOverlaysTest::SetUp();
    RenderPath.SoftwareRendererActive = 0;  // the lines through the line slot
    ReplayRing = ReplayRingBlock{};
    Match.PlayerCount = 22;
    Match.TeamBStart = 11;
    for (int i = 0; i < 22; ++i) Match.MatchPlayers[i].team = i < 11 ? 0 : 1;
    Highlights.ReplayFirstSlot = 0;
    // Lies ahead of the frame shown, so the backward walk from 45 down to 0 does not meet the
    // write slot.
    ReplayRing.WriteSlot = 50;
    ReplayRing.ReadSlot = 45;
    // The eye stands outside the pitch at a negative z and looks across it, so the whole flight
    // lies in front of it.
    LookFrom({20000, 3000, -9000}, {26000, 0, 9000});
  }
  // Resets the ring and the replay's first slot before the base class restores the rest, since the
  // base does not know them.
  void TearDown() override {
    ReplayRing = ReplayRingBlock{};
    Highlights = HighlightsBlock{};
    RecordedOverlaysTest::TearDown();
  }
  void LookFrom(std::array<std::int32_t, 3> eye, std::array<std::int32_t, 3> target) {
    // The projection is reset before the view is set, so a test that calls this twice starts from
    // the same state each time. The view call takes the target before the eye, the reverse of this
    // function's parameters.
    Projection = ProjectionBlock{};
    SetViewFromEyeTarget(target.data(), eye.data());
  }
  void Shot(std::int16_t kicker) {
    for (int slot = 0; slot <= 50; ++slot) {
      ReplayFrameWords& f = ReplayRing.Frames[slot];
      f.Keep = 1;
      std::int16_t x = 20992;
      // Slot 10 has x = 21248 and slot 39 has 20992 + 256 * 30 = 28672, the first x past the goal
      // line. From slot 40 the next line replaces it with steps of 100.
      if (slot > 9) x = static_cast<std::int16_t>(20992 + 256 * std::min(slot - 9, 30));
      if (slot > 39) x = static_cast<std::int16_t>(28672 + 100 * (slot - 39));
      f.BallPosition[0] = x;
      // A height of 20 at the kick makes the shadow share the ball's point, while 120 in flight
      // gives it a ground point of its own.
      f.BallPosition[1] = slot > 9 ? 120 : 20;
      f.BallPosition[2] = 9000;
      // The ball is free after slot 9, so the walk from a frame without a holder meets the kicker
      // there for the first time.
      f.HolderIndex = slot <= 9 ? kicker : -1;
    }
  }
  // Tells the path's lines apart by colour, the first word of each line call. The shadow, team 0
  // and team 1 each have their own.
  std::vector<const RecordedCall*> Lines(std::uint32_t colour) const {
    std::vector<const RecordedCall*> found;
    for (const RecordedCall* call : Calls("hwfpDrawLine"))
      if (static_cast<std::uint32_t>(call->words[0]) == colour) found.push_back(call);
    return found;
  }
};

TEST_F(ReplayPathTest, TheShotIsMeasuredFromTheKickToTheGoalLine) {
  Shot(9);
  DrawReplayInfo();
  // From slot 9 to slot 39: 7680 units in 31 frames, not on into the net.
  EXPECT_STREQ(ReplayOverlays.ReplayDistanceText, " 30.00m");
  // Counting both ends gives 31 frames, so 31 * 0.04 = 1.24 s and 30 * 3.6 / 1.24 = 87.10 km/h.
  EXPECT_STREQ(ReplayOverlays.ReplayTimeText, "  1.24s");
  EXPECT_STREQ(ReplayOverlays.ReplaySpeedText, " 87.10 km/h");
  // Frames 44 back to 9, and one more: 37 points, lines between the first 35.
  EXPECT_EQ(ReplayOverlays.PathPointCount, 37);
  EXPECT_EQ(Lines(0xEE020202).size(), 35u) << "the shadow";
  EXPECT_EQ(Lines(0xFF0000FF).size(), 35u) << "team 0's kick in blue";
  EXPECT_TRUE(Lines(0xFFFF0000).empty());
}

TEST_F(ReplayPathTest, BothTeamsKicksAreTracedWhoeverHasTheBallInTheFrameShown) {
  Shot(15);
  // Set in the frame shown, of which the walk reads the holder and nothing else, so it should
  // affect neither the path nor its colour.
  ReplayRing.Frames[45].KickPossession = 1;  // team 1 in possession
  DrawReplayInfo();
  EXPECT_EQ(Lines(0xFFFF0000).size(), 35u) << "team 1's kick in red";
  RecordingRenderer.calls.clear();
  // Rewrites the positions and holders but not KickPossession, so slot 45 still says team 1 while
  // the kick is now team 0's.
  Shot(4);
  DrawReplayInfo();
  EXPECT_EQ(Lines(0xFF0000FF).size(), 35u) << "team 0's kick with team 1 in possession";
}

TEST_F(ReplayPathTest, TheWalkStopsAtTheReplaysFirstFrameAndASetPiece) {
  Shot(9);
  // Slot 30 has x = 26368, and the goal line is reached at 28672, so the measured part is 2304
  // units or 9 m.
  Highlights.ReplayFirstSlot = 30;  // the replay began in mid-flight
  DrawReplayInfo();
  EXPECT_EQ(ReplayOverlays.PathPointCount, 15) << "frames 44 back to 30";
  EXPECT_STREQ(ReplayOverlays.ReplayDistanceText, "  9.00m") << "from the first frame's ball";
  EXPECT_TRUE(Lines(0xFF0000FF).empty()) << "no kicker found: nobody held the ball";

  Highlights.ReplayFirstSlot = 0;
  // Nobody holds the ball in slot 20 either, so the flag alone ends the walk there.
  ReplayRing.Frames[20].KickFlag = 2;  // a set piece pending there
  DrawReplayInfo();
  EXPECT_EQ(ReplayOverlays.PathPointCount, 26) << "frames 44 back to 20, and one more";
  // Shown at its own first frame: nothing walked, nothing measured.
  ReplayRing.ReadSlot = 0;
  Highlights.ReplayFirstSlot = 0;
  DrawReplayInfo();
  // A ring slot that is both shown and first gives the walk no earlier frame, so the kick and the
  // end are the same ball position and the distance is 0.
  EXPECT_EQ(ReplayOverlays.PathPointCount, 0);
  EXPECT_STREQ(ReplayOverlays.ReplaySpeedText, "0 km/h");
}

TEST_F(ReplayPathTest, ASegmentWithAnEndBehindTheEyeIsNotDrawn) {
  Shot(9);
  // The eye stands over the flight, looking on along it: the early points
  // lie behind it.
  LookFrom({24000, 800, 9000}, {30000, 0, 9000});
  DrawReplayInfo();
  const auto lines = Lines(0xFF0000FF);
  // Without this the loop below could pass by checking nothing, and the bound after it shows that
  // some segments were really left out.
  ASSERT_FALSE(lines.empty());
  EXPECT_LT(lines.size(), 35u);
  for (const RecordedCall* line : lines)
    for (const ViewVertex& end : line->view) EXPECT_GT(end.w, 0.0f);
}

// ---- On a drawn match ----

TEST(ReplayOverlaysDrawn, ThePowerMetersPanelOpensAndClosesWithTheMeter) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  ASSERT_TRUE(MatchPanelPages.Panels);
  MatchPanelManager& panels = *MatchPanelPages.Panels;
  // A running meter outside a restart sends the show event; the real panel manager of the opened
  // match then has to report the panel visible.
  KickMeters.PowerMeter = 2000;
  UpdatePowerMeterPanel();
  EXPECT_TRUE(panels.IsVisible(PANEL_POWER_METER));
  // The meter still runs at 2000, so it is the penalty restart alone that closes the panel.
  Match.RestartCode = 23;
  UpdatePowerMeterPanel();
  EXPECT_FALSE(panels.IsVisible(PANEL_POWER_METER)) << "never for a penalty";
  // The meters and the restart code are put back for the tests that follow.
  KickMeters = KickMetersBlock{};
  Match.RestartCode = 0;
}

TEST(ReplayOverlaysDrawn, ANameLabelStandsCentredUnderThePlayerOnTheScreen) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  match.Play(300);
  MatchLoop.InterpolationFraction = 1.0f;
  // The frame is drawn with the real renderer first, because the label reuses the view and
  // projection that it leaves behind.
  DrawMatchFrame();
  TextFont* font = GameTextFont();
  ASSERT_NE(font, nullptr);
  // The player nearest the middle of the view.
  const PlayerRecord* shown = nullptr;
  float best = 1e30f;
  for (int i = 0; i < Match.PlayerCount; ++i) {
    const PlayerRecord& p = Match.MatchPlayers[i];
    std::int16_t at[3] = {p.position.x, p.position.y, p.position.z};
    // Repeats the half turn of the odd periods, so that the test looks for the player where the
    // scene draws him.
    if (Match.PeriodCode & 1) {
      at[0] = static_cast<std::int16_t>(Pitch.PitchLength - at[0]);
      at[2] = static_cast<std::int16_t>(Pitch.PitchWidth - at[2]);
    }
    const float* v = TransformShortPointToView(at);
    if (!(v[2] > 0)) continue;
    // The offset is divided by the depth, so it measures distance from the picture's middle and
    // not on the pitch. A central player's label is unlikely to be dropped at an edge.
    const float off = std::fabs(v[0] / v[2]) + std::fabs(v[1] / v[2]);
    if (off < best) best = off, shown = &p;
  }
  ASSERT_NE(shown, nullptr);
  const char* name = MatchGlobalWords.FigureNameTable[shown->index];
  ASSERT_NE(name, nullptr);
  // The recorder takes over after the player is chosen, so that the label's calls can be read; the
  // real renderer returns at the end.
  const RendererInterface kept = Renderer;
  BindRecordingRenderer();
  DrawPlayerNameLabel(*shown);
  ASSERT_FALSE(RecordingRenderer.calls.empty());
  const RecordedCall& box = RecordingRenderer.calls[0];
  EXPECT_STREQ(box.slot, "hwfpDrawRectAlpha");
  // The width depends on the page chosen, so the test selects the one that the label measured
  // with.
  font->SelectPage(kScoreTextPage);
  EXPECT_EQ(box.words[2] - box.words[0], font->StringWidth(name));
  // The label's middle stands under the player's feet.
  std::int16_t at[3] = {shown->position.x, shown->position.y, shown->position.z};
  if (Match.PeriodCode & 1) {
    at[0] = static_cast<std::int16_t>(Pitch.PitchLength - at[0]);
    at[2] = static_cast<std::int16_t>(Pitch.PitchWidth - at[2]);
  }
  const float* v = TransformShortPointToView(at);
  const float feet_x = Projection.CentreX + v[0] * Projection.FocalFactor / v[2];
  const float feet_y = Projection.CentreY - v[1] * Projection.FocalFactor / v[2];
  // One pixel of tolerance covers the halved width and the cut to whole pixels.
  EXPECT_NEAR(box.words[0] + font->StringWidth(name) / 2, feet_x, 1.0f);
  EXPECT_NEAR(box.words[1], feet_y + 5, 1.0f);

  // Not while the menu is open outside a replay.
  RecordingRenderer.calls.clear();
  // The menu is open and no replay is pending, so the label should return before it draws
  // anything.
  MatchLoop.MatchMenuOpen = 1;
  DrawPlayerNameLabel(*shown);
  EXPECT_TRUE(RecordingRenderer.calls.empty());
  MatchLoop.MatchMenuOpen = 0;
  // A network name, not centred.
  std::snprintf(NetGame.NetPlayerNames[2], kNetPlayerNameBytes, "Far Player");
  DrawPlayerTextLabel(*shown, 2);
  ASSERT_FALSE(RecordingRenderer.calls.empty());
  EXPECT_NEAR(RecordingRenderer.calls[0].words[0], feet_x, 1.0f);
  NetGame = NetGameBlock{};
  Renderer = kept;
  RecordingRenderer = RecordingRendererBlock{};
}

// A replay's frame of the drawn match: the ring's last 150 ticks walked back
// from the newest, which the live records show, the letterbox on. Kept as
// replay_frame with VELTO3_TEST_FRAMES set, for a person to look at.
TEST(ReplayOverlaysDrawn, AReplaysFrameShowsTheLetterboxAndTheBallsPath) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  match.Play(1200);
  ReplayRing.ReadSlot = ReplayRing.WriteSlot;
  // The ring's size is added before the subtraction to keep the remainder from going negative: a
  // write slot of 50 gives (50 + 225 - 150) % 225 = 125.
  Highlights.ReplayFirstSlot = (ReplayRing.WriteSlot + kReplayRingFrames - 150) % kReplayRingFrames;
  ReplayState.PlaysLeft = 1;
  MatchGlobalWords.ReplayInfoShown = 1;
  MatchOverlays.GoalCelebrationView = 1;
  MatchLoop.InterpolationFraction = 1.0f;
  DrawMatchFrame();
  KeepDrawnFrame("replay_frame");
  // Asks for two points at least. How many the walk finds depends on the play, since it ends at
  // the last kick.
  EXPECT_GT(ReplayOverlays.PathPointCount, 1);
  // The bars are black, the view between them is not.
  ASSERT_EQ(Renderer.hwfpBufferLock(), 1);
  const auto pixel = [](int x, int y) {
    return reinterpret_cast<const std::uint16_t*>(RenderGlobals.FrameRows[y])[x];
  };
  // The first and last rows of each bar, for a height of 60 on 480 lines.
  for (int y : {0, 59, 420, 479}) EXPECT_EQ(pixel(320, y), 0) << y;
  int lit = 0;
  // Samples 80 pixels across the middle row, of which more than half must be lit.
  for (int x = 0; x < 640; x += 8) lit += pixel(x, 240) != 0;
  EXPECT_GT(lit, 40);
  Renderer.hwfpBufferUnlock();
  // These switches are global, so they are cleared to keep later frames out of the replay's
  // drawing.
  ReplayState.PlaysLeft = 0;
  ReplayRing.ReadSlot = -1;
  MatchGlobalWords.ReplayInfoShown = 0;
  MatchOverlays.GoalCelebrationView = 0;
}

// The live frame with the radar on: every active player's mark within the
// radar about (520, 400). Kept as radar_frame with VELTO3_TEST_FRAMES set.
TEST(ReplayOverlaysDrawn, TheRadarMarksEveryActivePlayerAboutItsMiddle) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  match.Play(1200);
  ASSERT_NE(Match.CurrentMatchSettings, nullptr);
  // Switches the radar on for the one frame; it is put back to 0 as soon as the frame has been
  // drawn.
  Match.CurrentMatchSettings->MatchOption10 = 1;
  MatchLoop.InterpolationFraction = 1.0f;
  DrawMatchFrame();
  KeepDrawnFrame("radar_frame");
  Match.CurrentMatchSettings->MatchOption10 = 0;
  int marks = 0;
  for (int i = 0; i < Match.PlayerCount; ++i) {
    const RadarMarker& m = ReplayOverlays.RadarMarkers[i];
    EXPECT_EQ(m.shown != 0, Match.MatchPlayers[i].active != 0) << i;
    if (!m.shown) continue;
    ++marks;
    // Twice the half sizes 91 and 68 is a wide bound: it catches a mark thrown far off without
    // fixing the camera's angle.
    EXPECT_NEAR(m.x, 520, 2 * 91) << i;
    EXPECT_NEAR(m.y, 400, 2 * 68) << i;
  }
  // Guards against a frame without marks, in which the comparison above would still hold if no
  // player were active.
  EXPECT_EQ(marks, 22);
}

}  // namespace
