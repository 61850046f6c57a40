// The match frame through the recording renderer: when the view is blended
// and when it cuts, what the menus leave out, and the pitch decals.
#include "session/match_frame.h"
#include "session/match_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "match/camera_words.h"
#include "match/presentation_hooks.h"
#include "render/view_setup.h"
#include "scene/figure_drawing.h"
#include "session/match_presentation.h"
#include "session/recorded_frame_test_support.h"
#include "session/replay_frames.h"

namespace {

class MatchFrameTest : public RecordedFrameTest {};

TEST_F(MatchFrameTest, TheViewIsBlendedUnlessTheCameraCuts) {
  struct Case {
    const char* what;
    bool other_mode, snap;
    std::int32_t dx, dz;
    bool cut;
  };
  const Case cases[] = {
      {"a step of 2048 along x", false, false, 2048, 0, false},
      {"a step of 2049 along x", false, false, 2049, 0, true},
      {"octagonal 1364 + 1366 - 682 = 2048", false, false, 1364, -1366, false},
      {"octagonal 1366 + 1366 - 683 = 2049", false, false, -1366, 1366, true},
      {"a change of camera mode", true, false, 100, 0, true},
      {"a camera snap", false, true, 100, 0, true},
  };
  for (const Case& c : cases) {
    SetUp();
    MatchView.PreviousCamera = {{10000, 3000, -5000, 11}, {10000, 0, 9000, 12}};
    MatchView.Current = {{10000 + c.dx, 3200, -5000 + c.dz, 21}, {10400, 0, 9000, 22}};
    MatchView.PreviousMode = c.other_mode ? 3 : CurrentCameraMode();
    MatchLoop.CameraSnap = c.snap ? 1 : 0;
    MatchLoop.InterpolationFraction = 0.5f;
    DrawMatchFrame();
    const CameraViewWords& v = MatchFrame.FrameView;
    if (c.cut) {
      EXPECT_EQ(v.Eye[0], 10000 + c.dx) << c.what;
      EXPECT_EQ(v.Eye[1], 3200) << c.what;
      EXPECT_EQ(v.Eye[3], 21) << c.what << ": a cut takes the fourth words too";
      EXPECT_EQ(v.Target[3], 22) << c.what;
    } else {
      EXPECT_EQ(v.Eye[0], 10000 + c.dx / 2) << c.what;
      EXPECT_EQ(v.Eye[1], 3100) << c.what;
      EXPECT_EQ(v.Target[0], 10200) << c.what;
      EXPECT_EQ(v.Eye[3], 0) << c.what;
    }
    EXPECT_EQ(MatchView.PreviousMode, CurrentCameraMode()) << c.what;
  }
}

// Before anything is drawn the frame hands the figures the kept tick they
// blend with, the loop's fraction and the replay's mode, and with the frame
// the lens goes into the projection.
TEST_F(MatchFrameTest, TheFrameHandsTheFiguresTheirBlendAndTheProjectionItsLens) {
  struct Case {
    const char* what;
    std::int32_t captured, read_slot, plays_left, replay_mode;
    const ReplayFrameWords* blend;
    std::int32_t view_mode;
  };
  const Case cases[] = {
      {"nothing kept yet", 0, -1, 0, 0, nullptr, -1},
      {"live play", 2, -1, 0, 0, &ReplayRing.PreviousCapture, -1},
      {"a paused replay", 10, 5, 1, 1, &ReplayRing.Frames[4], 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReplayRing.OldestSlot = c.captured > 0 ? 0 : -1;
    ReplayRing.WriteSlot = std::max(c.captured - 1, 0);
    ReplayRing.HasPreviousCapture = c.captured > 1;
    ReplayRing.ReadSlot = c.read_slot;
    ReplayState.PlaysLeft = c.plays_left;
    ReplayState.ReplayMode = c.replay_mode;
    MatchLoop.InterpolationFraction = 0.25f;
    DrawMatchFrame();
    EXPECT_EQ(FigureDrawing.BlendFrame, c.blend);
    EXPECT_EQ(FigureDrawing.TickFraction, 0.25f);
    EXPECT_EQ(FigureDrawing.ReplayViewMode, c.view_mode);
  }
  ReplayState = ReplayStateBlock{};
  MatchCamera.CameraLens = 2048;  // a close shot: half the focal length
  DrawMatchFrame();
  EXPECT_FLOAT_EQ(Projection.FocalFactor, 307.2f);
  EXPECT_FLOAT_EQ(ViewSetup.HeightRatio, 307.2f / static_cast<float>(kEye[1]));
  MatchCamera.CameraLens = kNormalCameraLens;
}

// The kit preview keeps its posed figures as the newest tick: they blend
// with the one kept before, handed over as it is kept.
TEST_F(MatchFrameTest, KeepingAPosedTickHandsTheFiguresTheirBlend) {
  BindMatchPresentation();
  FigureDrawing.BlendFrame = &ReplayRing.Frames[7];
  MatchPresentation.RecordReplayFrame();
  EXPECT_EQ(FigureDrawing.BlendFrame, nullptr) << "the first tick kept has none before it";
  MatchPresentation.RecordReplayFrame();
  EXPECT_EQ(FigureDrawing.BlendFrame, &ReplayRing.PreviousCapture);
  MatchPresentation = kQuietMatchPresentation;
}

TEST_F(MatchFrameTest, TheBlendTruncatesTowardZero) {
  MatchView.PreviousCamera = {{-101, 0, 0, 0}, {0, 0, 1000, 0}};
  MatchView.Current = {{-100, 0, 0, 0}, {0, 0, 1000, 0}};
  MatchLoop.InterpolationFraction = 0.75f;
  DrawMatchFrame();
  EXPECT_EQ(MatchFrame.FrameView.Eye[0], -100);  // -100.25
}

TEST_F(MatchFrameTest, HalfTimeAndEndMenusDrawNoPlayersBallOrMarkers) {
  for (const std::int32_t menu_mode : {0, 1}) {
    SetUp();
    Bind(0, 4);
    MatchOverlays.MatchMenuMode = menu_mode;
    DrawMatchFrame();
    const bool drawn = menu_mode == 0;
    EXPECT_EQ(Calls("hwfpDrawF3") > 0, drawn) << "the ball's model";
    EXPECT_EQ(Calls("hwfpDrawShadowModel") > 0, drawn) << "the marker";
    EXPECT_EQ(Calls("hwfpDrawPitch"), 1) << "the pitch is drawn either way";
  }
}

TEST_F(MatchFrameTest, AnOpenMenuKeepsTheSceneButDrawsNothingOfThePanelsOrRadar) {
  settings_.MatchOption10 = 1;  // the radar is on
  MatchLoop.MatchMenuOpen = 1;
  DrawMatchFrame();
  EXPECT_GT(Calls("hwfpDrawF3"), 0) << "the ball's model";
  const std::vector<std::string> names = RecordedSlotNames();
  std::vector<std::string> after_scene;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == "hwfpEndFrame") after_scene.assign(names.begin() + static_cast<long>(i) + 1, names.end());
  EXPECT_EQ(after_scene, std::vector<std::string>{"hwfpBufferUnlock"});

  RecordingRenderer.calls.clear();
  MatchLoop.MatchViewHidden = 1;  // the menus over a saved frame
  DrawMatchFrame();
  EXPECT_EQ(RecordedSlotNames(),
            (std::vector<std::string>{"hwfpStartFrame", "hwfpBufferLock", "hwfpEndFrame",
                                      "hwfpBufferUnlock"}));
}

TEST_F(MatchFrameTest, DecalsAreDrawnOnlyInFrontOfTheirDepthLimits) {
  // Looking straight across the pitch at eye height 0: a point's depth is
  // its z less the eye's. The spots' first corners lie at the centre z - 48
  // and must be deeper than 15; every corner of a mark (the nearest at its
  // z - 256) deeper than 5.
  SlideMarkRing.SlideMarkCount = 1;
  SlideMarkRing.SlideMarks[0] = {14336, -1024, 9000, 256};
  struct Case {
    const char* what;
    void (*draw)();
    std::int32_t eye_z;
    std::int32_t drawn;
  };
  const std::int32_t spot = Pitch.PitchCentreZ - 48, mark = 9000 - 256;
  const Case cases[] = {
      {"the spots at depth 15", DrawPitchSpots, spot - 15, 0},
      {"the spots at depth 16", DrawPitchSpots, spot - 16, 3},
      {"the mark at depth 5", DrawSlideMarks, mark - 5, 0},
      {"the mark at depth 6", DrawSlideMarks, mark - 6, 1},
  };
  for (const Case& c : cases) {
    const std::int32_t eye[3] = {14336, 0, c.eye_z}, target[3] = {14336, 0, c.eye_z + 1000};
    SetViewFromEyeTarget(target, eye);
    RecordingRenderer.calls.clear();
    c.draw();
    EXPECT_EQ(Calls("hwfpDrawFT4"), c.drawn) << c.what;
  }
}

// The width of the latest recorded mark: corner 0 to corner 1 across it.
float MarkWidth(const RecordedCall& call) { return std::fabs(call.view[1].x - call.view[0].x); }

TEST_F(MatchFrameTest, SlideMarksInSnowShrinkOverTheirLastThirtyTwoDrawings) {
  SetView({14336, 3000, 4000}, {14336, 0, 9000});
  SlideMarkRing.SlideMarkCount = 1;
  SlideMarkRing.SlideMarks[0] = {14336, -1024, 9000, 256};
  SlideMarkRing.SlideMarkSnow[0] = 34;
  settings_.Weather = 8;
  std::vector<float> widths;
  for (int frame = 0; frame < 40; ++frame) {
    RecordingRenderer.calls.clear();
    DrawSlideMarks();
    const auto marks = CallsOf("hwfpDrawFT4");
    if (!marks.empty()) widths.push_back(MarkWidth(*marks[0]));
  }
  ASSERT_EQ(widths.size(), 34u) << "a mark is drawn once for each life it has";
  const float full = widths[0];
  EXPECT_FLOAT_EQ(widths[1], full) << "life 33: (33 - 1) / 32 is still full width";
  EXPECT_NEAR(widths[17], full / 2, full * 0.01f) << "life 17: 16 / 32";
  EXPECT_NEAR(widths[33], 0, full * 0.01f) << "life 1: nothing left";
  EXPECT_EQ(SlideMarkRing.SlideMarkSnow[0], 0);

  // Elsewhere a mark keeps its size and its life word.
  settings_.Weather = 0;
  SlideMarkRing.SlideMarkSnow[0] = 5;
  for (int frame = 0; frame < 10; ++frame) {
    RecordingRenderer.calls.clear();
    DrawSlideMarks();
    ASSERT_EQ(Calls("hwfpDrawFT4"), 1);
    EXPECT_FLOAT_EQ(MarkWidth(*CallsOf("hwfpDrawFT4")[0]), full);
  }
  EXPECT_EQ(SlideMarkRing.SlideMarkSnow[0], 5);
}

TEST_F(MatchFrameTest, TheLatestMarkReachesItsPlayerWhileHeSlides) {
  PlayerRecord& slider = Match.MatchPlayers[3];
  slider.position = {14336 + 300, 0, 9000 + 400};
  slider.action_class = 18;
  SlideMarkRing.SlideMarkCount = 1;
  SlideMarkRing.SlideMarkCursor = 0;
  SlideMarkRing.SlideMarks[0] = {14336, 0, 9000, 0};
  SlideMarkRing.LastSlider = &slider;
  DrawSlideMarks();
  EXPECT_EQ(SlideMarkRing.SlideMarks[0].spare, 300 + 400 - 150);
  // In the second half the mark lies in the turned scene, the player not.
  Match.PeriodCode = 1;
  SlideMarkRing.SlideMarks[0] = {static_cast<std::int16_t>(Pitch.PitchLength - 14336), 0,
                                 static_cast<std::int16_t>(Pitch.PitchWidth - 9000), 0};
  DrawSlideMarks();
  EXPECT_EQ(SlideMarkRing.SlideMarks[0].spare, 300 + 400 - 150);
  slider.action_class = 0;
  SlideMarkRing.SlideMarks[0].spare = 7;
  DrawSlideMarks();
  EXPECT_EQ(SlideMarkRing.SlideMarks[0].spare, 7) << "a finished slide leaves its mark";
}

TEST_F(MatchFrameTest, TheFrameTimeIsTheClockSinceTheFrameBefore) {
  ResetMatchFrameTimers(ReadMillisecondTimer() - 40);
  DrawMatchFrame();
  EXPECT_EQ(MatchFrame.FrameMilliseconds, 40u);
}

}  // namespace
