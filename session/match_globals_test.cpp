// The match globals: the reset of every match start, the figures' scales,
// the ball's random spin, the projection and the display's colour tables.
#include "session/match_globals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "database/match_teams.h"
#include "host/crt/crt.h"
#include "match/camera_words.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/presentation_hooks.h"
#include "match/session_words.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "render/debug_text.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/shading_tables.h"
#include "render/texture_store.h"
#include "render/view_setup.h"
#include "scene/figures.h"
#include "scene/heads.h"
#include "scene/colour_conversion.h"
#include "scene/match_assets.h"
#include "scene/scene_maths.h"
#include "scene/scene_lighting.h"
#include "scene/tim_list.h"
#include "session/match_loop.h"
#include "session/match_overlays.h"
#include "session/match_presentation.h"
#include "session/match_projection.h"
#include "session/match_weather.h"
#include "session/replay_frames.h"

namespace {

// Drives the real match-start functions on the program's global blocks and reads the results
// straight back from them. The fixture restores the blocks it lists to their defaults around each
// test and lends the match a settings record, so a test fills in its inputs, makes the call and
// compares. Many tests first spoil the words they check, because a value that already matched
// would prove nothing. Order matters inside a test: pitch size, weather and pixel format go in
// before the call that reads them, and table-driven cases run one after another on the same
// blocks, which also shows that nothing builds up from one call to the next.
class MatchGlobalsTest : public ::testing::Test {
 protected:
  MatchGlobalsTest() {
    // Reset clears the settings pointer, so it has to run before the pointer is set to this
    // fixture's record.
    Reset();
    Match.CurrentMatchSettings = &settings_;
  }
  // The settings record dies with the fixture. Resetting here takes the global pointer off it
  // before it can dangle.
  ~MatchGlobalsTest() override { Reset(); }
  // Blocks outside this list keep what a test writes to them. DebugText, ExSurfaces and
  // ExPaletteLookup are therefore put back by the tests that change them.
  static void Reset() {
    MatchGlobalWords = MatchGlobalWordsBlock{};
    MatchTeams = MatchSquadBlock{};
    Figures = FiguresBlock{};
    Heads = HeadsBlock{};
    TimLists = TimListBlock{};
    StadiumLights = StadiumLightsBlock{};
    Pitch = PitchDimensionsBlock{};
    MatchLoop = MatchLoopBlock{};
    MatchOverlays = MatchOverlaysBlock{};
    MatchCamera = MatchCameraBlock{};
    ReplayState = ReplayStateBlock{};
    RenderGlobals = RenderGlobalsBlock{};
    RenderPath = RenderPathBlock{};
    ShadingTables = ShadingTablesBlock{};
    Projection = ProjectionBlock{};
    // Takes out the hooks that BindMatchPresentation installs in the spin test, so later tests
    // start from the quiet set.
    MatchPresentation = kQuietMatchPresentation;
    MatchAssets = MatchAssetsBlock{};
    SceneMaths = SceneMathsBlock{};
    ColourTables = ColourTablesBlock{};
    ResetReplayRing();
    Match.CurrentMatchSettings = nullptr;
  }
  MatchSettings settings_ = {};
};

TEST_F(MatchGlobalsTest, TheFiguresScalesComeFromTheSquadsHeightAndWeight) {
  struct Case {
    std::uint32_t height, weight;
    float h, w;
    std::int16_t height_word, width_word;
  };
  // The reference figure is 176 tall and weighs 80. Height scale is height / 176; width scale is
  // (weight / 80) divided by the height scale, so 177 and 77 give 1.00568 and 0.9625 / 1.00568 =
  // 0.95706. A height of zero would put a zero in that divisor, so the width is expected to be
  // zero as well.
  const Case cases[] = {
      {176, 80, 1.0f, 1.0f, 4096, 4096},
      {177, 77, 1.0056818f, 0.9570621f, 4119, 3920},
      {0, 70, 0.0f, 0.0f, 0, 0},  // an empty entry: no width, and no NaN
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    // Every one of the 35 figures, the last substitute too.
    for (MatchSquadEntry& entry : MatchTeams.MatchSquads) {
      entry.height = c.height;
      entry.build = c.weight;
    }
    InitialiseMatchGlobals();
    for (int f : {0, 22, kFigureCount - 1}) {
      EXPECT_FLOAT_EQ(Figures.FigureHeightScale[f], c.h) << f;
      EXPECT_FLOAT_EQ(Figures.FigureWidthScale[f], c.w) << f;
    }
    // The match record holds the same two scales as 4.12 words: 1.00568 x 4096 gives 4119 and
    // 0.95706 x 4096 gives 3920.
    const PlayerRecord& referee = Match.MatchPlayers[kRefereeEntry];
    EXPECT_EQ(referee.height_scale, c.height_word);
    EXPECT_EQ(referee.build_scale, c.width_word);
    // A substitute coming on takes his scales from the centimetres and
    // kilograms: they are left as they were.
    EXPECT_EQ(MatchTeams.MatchSquads[kFirstSubstituteEntry].height, c.height);
    EXPECT_EQ(MatchTeams.MatchSquads[kFirstSubstituteEntry].build, c.weight);
  }
}

TEST_F(MatchGlobalsTest, EveryMatchStartResetsTheWordsTheLastMatchLeft) {
  // From here to the call, each word gets a value other than the one checked afterwards, as a
  // finished match might leave it.
  MatchLoop.PlayAgainState = 3;
  MatchLoop.MatchFrameCount = 900;
  MatchGlobalWords.FrameRateDisplay = 55.0f;
  MatchGlobalWords.PitchSwitch = 0;
  MatchGlobalWords.HighlightCount = 6;
  MatchGlobalWords.RandomYawMatrix.m[0] = 0.5f;
  VertexPool.VertexPoolCount = 40000;
  TimLists.TimCount = 300;
  TimLists.PendingTimBankCount = 12;
  TimLists.StadiumTimBankCount = 2;
  Heads.HeadUsed[89] = 1;
  Heads.HeadScales[5].y = 4096;
  MatchLoop.MatchPaused = 1;
  MatchLoop.FreeKickMarkerShown = 1;
  MatchCamera.CameraTime = 25600;
  ReplayState.ReplayMode = 3;
  ReplayState.SpeedFactor = 0.5f;
  ReplayState.StartOffset = 40;
  MatchGlobalWords.RandomYawAngle = 2.5f;
  MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
  MatchSession.MatchTickRate = 50;
  Officials.RefereeMoves = Officials.AssistantsMove = 0;
  Match.OfficialsActive = 0;
  // Only the first skill mask is filled in, the others being zero. Finding 0x0A42 in every control
  // option later shows that they all come from this one mask and that the old 0x0800 is
  // overwritten, not merged.
  settings_.SkillMasks[0] = 0x0A42;
  settings_.ControlOptions[3] = 0x0800;
  // Entries 24 and 34 are the last of the 25 match records and the last of the ten substitutes, so
  // both ends of the joined name table are checked.
  MatchTeams.MatchSquads[24].name = "Linesman";
  MatchTeams.MatchSquads[34].name = "Bench";

  InitialiseMatchGlobals();

  EXPECT_EQ(MatchLoop.PlayAgainState, 8);
  EXPECT_EQ(MatchLoop.MatchFrameCount, 0);
  EXPECT_EQ(MatchGlobalWords.FrameRateDisplay, 20.0f);
  EXPECT_EQ(MatchGlobalWords.PitchSwitch, 1);
  EXPECT_EQ(MatchGlobalWords.HighlightCount, 0);
  EXPECT_EQ(MatchGlobalWords.RandomYawMatrix.m[0], 1.0f);
  EXPECT_EQ(MatchGlobalWords.RandomYawAngle, 0.0f);
  EXPECT_EQ(VertexPool.VertexPoolCount, 0);
  EXPECT_EQ(TimLists.TimCount, 0);
  EXPECT_EQ(TimLists.PendingTimBankCount, 0);
  EXPECT_EQ(TimLists.StadiumTimBankCount, 0);
  EXPECT_EQ(Heads.HeadUsed[89], 0u);
  // Every head is checked on all three axes, since a single scale left at 4096, which is 1.0,
  // would draw that head larger than the rest.
  for (const HeadScale& s : Heads.HeadScales) {
    EXPECT_EQ(s.x, 3686);
    EXPECT_EQ(s.y, 3686);
    EXPECT_EQ(s.z, 3686);
  }
  EXPECT_EQ(MatchLoop.MatchPaused, 0);
  EXPECT_EQ(MatchLoop.FreeKickMarkerShown, 0);
  EXPECT_EQ(MatchCamera.CameraTime, 0);
  EXPECT_EQ(ReplayState.ReplayMode, 0);
  EXPECT_EQ(ReplayState.SpeedFactor, 1.0f);
  EXPECT_EQ(ReplayState.StartOffset, 0);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0);
  EXPECT_EQ(MatchSession.MatchTickRate, 25);
  EXPECT_EQ(Match.OfficialsActive, 1);
  EXPECT_EQ(Officials.RefereeMoves, 1);
  EXPECT_EQ(Officials.AssistantsMove, 1);
  for (std::uint16_t options : settings_.ControlOptions) EXPECT_EQ(options, 0x0A42);
  EXPECT_STREQ(MatchGlobalWords.FigureNameTable[24], "Linesman");
  EXPECT_STREQ(MatchGlobalWords.FigureNameTable[34], "Bench");
  // The cosine has no table of its own. A turn is 4096 steps, so starting 1024 entries into the
  // sine table shifts it by a quarter turn, and cosine 0 reads sine 1024, which is 1. The sine
  // table must therefore run on past a full turn for the last quarter of the cosine.
  EXPECT_EQ(MatchSession.CosTable, MatchSession.SinTable + 1024);
  EXPECT_FLOAT_EQ(MatchSession.CosTable[0], 1.0f);
}

TEST_F(MatchGlobalsTest, EveryMatchDrawsTheSameMatchRandomNumbers) {
  InitialiseMatchGlobals();
  const std::int32_t first = NextRandom();
  // A second draw moves the generator further on. Without a new seed, the draw after the restart
  // would be the third number of the sequence and not the first.
  NextRandom();
  InitialiseMatchGlobals();
  EXPECT_EQ(NextRandom(), first);
}

TEST_F(MatchGlobalsTest, ThePitchCornersStandAtTheWeathersLightHeight) {
  struct Case {
    std::uint8_t weather;
    float lights, height;
  };
  // The height does not follow the number of lights: weathers 0 and 3 both have one light, at
  // 24000 and 36000, and weather 4 has none but still places its corners at 24000.
  const Case cases[] = {{0, 1, 24000}, {3, 1, 36000}, {4, 0, 24000},
                        {5, 4, 36000}, {9, 0, 24000}, {12, 1, 24000}};
  // The pitch is measured from its centre to its edge, so a length of 20000 puts corners at x =
  // -20000 and x = 20000. The sizes must be in place before the start, which reads them for the
  // corners.
  Pitch.PitchLength = 20000;
  Pitch.PitchWidth = 12000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weather);
    settings_.Weather = c.weather;
    SetWeatherParameters();
    InitialiseMatchGlobals();
    EXPECT_EQ(StadiumLights.ShadowLightCount, c.lights);
    const float h = c.height;
    const float expected[4][3] = {
        {-20000, h, 12000}, {-20000, h, -12000}, {20000, h, -12000}, {20000, h, 12000}};
    for (int k = 0; k < 4; ++k)
      for (int a = 0; a < 3; ++a) EXPECT_EQ(StadiumLights.PitchCorners[k][a], expected[k][a]);
  }
}

TEST_F(MatchGlobalsTest, TheDebugTextIsWhiteInEveryPixelFormat) {
  // Both 16-bit layouts expect the same 15-bit white, 31 in each channel. In the 8-bit mode a
  // colour is a palette index, so white is entry 4.
  const std::pair<std::int32_t, std::uint32_t> cases[] = {
      {PIXEL_FORMAT_555, 0x7FFF}, {PIXEL_FORMAT_565, 0x7FFF}, {PIXEL_FORMAT_8BIT, 4}};
  for (const auto& [format, white] : cases) {
    RenderGlobals.PixelFormat = format;
    InitialiseMatchGlobals();
    EXPECT_EQ(MatchGlobalWords.DebugTextForeground, white) << format;
    EXPECT_EQ(MatchGlobalWords.DebugTextBackground, 0u);
    EXPECT_EQ(MatchGlobalWords.DebugTextTransparent, 1);
    // The debug text draws in them.
    DebugText = {.Foreground = 9, .Background = 9, .Transparent = 0};
    InitialiseMatchGlobals();
    EXPECT_EQ(DebugText.Foreground, white) << format;
    EXPECT_EQ(DebugText.Background, 0u);
    EXPECT_EQ(DebugText.Transparent, 1);
  }
  DebugText = {};
}

TEST_F(MatchGlobalsTest, TheBallsRandomSpinNeverTurnsItMoreThanFiveRadians) {
  InitialiseMatchGlobals();  // the sine table
  BindMatchPresentation();
  EXPECT_EQ(MatchPresentation.SetRandomYawMatrix, &SetRandomYawMatrix);
  // A copy of the match's generator, compared byte for byte after the draws. The spin is for show:
  // if it drew from this generator, the number of spins shown would change the random numbers that
  // play receives.
  const auto match_random = MatchRandom;
  // A fixed seed makes the 3000 draws the same in every run, so the check on the largest angle
  // cannot fail by chance.
  crt::srand(7);
  // One step of the sine table, about 0.0015 radians. The angle is read back from table values, so
  // it may lie up to a step above the true limit.
  constexpr double kStep = 6.283185307179586 / 4096;
  double largest = 0;
  for (int draw = 0; draw < 3000; ++draw) {
    MatchPresentation.SetRandomYawMatrix();
    const float* m = MatchGlobalWords.RandomYawMatrix.m;
    EXPECT_EQ(m[4], 1.0f) << "a turn about the vertical only";
    // atan2 answers between -pi and pi, so a turn beyond half a circle comes back negative: 5
    // radians reads as -1.283, and adding a full turn restores it.
    double yaw = std::atan2(m[2], m[0]);  // row 0 is (cos, 0, sin)
    if (yaw < 0) yaw += 6.283185307179586;
    ASSERT_LE(yaw, 5.0 + kStep) << draw;
    if (yaw > largest) largest = yaw;
  }
  EXPECT_GT(largest, 4.9) << "the whole range of 0 to 5 radians is drawn";
  EXPECT_EQ(std::memcmp(&match_random, &MatchRandom, sizeof MatchRandom), 0)
      << "the match's generator is never drawn";
}

TEST_F(MatchGlobalsTest, TheMatchProjectionFollowsTheScreen) {
  struct Case {
    std::int32_t width, height;
    std::int32_t cx, cy;
    float focal;
  };
  // The focal length is 1.28 times the full screen height, while the centre is a whole number. A
  // 801 x 601 screen thus has its centre at 400, 300 but a focal length of 601 x 1.28 = 769.28,
  // and its clip factors divide by the shortened halves.
  const Case cases[] = {{640, 480, 320, 240, 614.4f},
                        {512, 384, 256, 192, 491.52f},
                        {801, 601, 400, 300, 769.28f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    RenderGlobals.ScreenWidth = c.width;
    RenderGlobals.ScreenHeight = c.height;
    SetMatchProjection();
    const MatchGlobalWordsBlock& g = MatchGlobalWords;
    EXPECT_EQ(g.CentreX, c.cx);
    EXPECT_EQ(g.CentreY, c.cy);
    EXPECT_FLOAT_EQ(g.FocalLength, c.focal);
    EXPECT_FLOAT_EQ(g.InverseFocalLength, 1.0f / c.focal);
    EXPECT_FLOAT_EQ(g.XClipFactor, c.focal / c.cx);
    EXPECT_FLOAT_EQ(g.YClipFactor, c.focal / c.cy);
    EXPECT_FLOAT_EQ(g.NearFactor, 0.06666667f);
    EXPECT_FLOAT_EQ(g.FocalNear, c.focal / 15);
    EXPECT_EQ(g.CentreXF, static_cast<float>(c.cx));
    EXPECT_EQ(g.ScreenWidthF, static_cast<float>(c.width));
    EXPECT_EQ(g.ScreenHeightF, static_cast<float>(c.height));
    // The Projection block holds its own copies of these values, so both sets are checked; a
    // change that reached only one would leave the two disagreeing.
    EXPECT_EQ(Projection.CentreX, static_cast<float>(c.cx));
    EXPECT_EQ(Projection.CentreY, static_cast<float>(c.cy));
    EXPECT_FLOAT_EQ(Projection.FocalFactor, c.focal);
    EXPECT_EQ(Projection.NearDistance, 1.0f);
    EXPECT_FLOAT_EQ(Projection.HorizontalClipFactor, c.focal / c.cx);
    EXPECT_FLOAT_EQ(Projection.VerticalClipFactor, c.focal / c.cy);
  }
  // The 640 x 480 view every renderer starts from.
  RenderGlobals = RenderGlobalsBlock{};
  SetMatchProjection();
  EXPECT_FLOAT_EQ(MatchGlobalWords.XClipFactor, 1.92f);
  EXPECT_FLOAT_EQ(MatchGlobalWords.YClipFactor, 2.56f);
  EXPECT_FLOAT_EQ(MatchGlobalWords.FocalNear, 40.96f);
}

TEST_F(MatchGlobalsTest, TheFramesLensNarrowsOrWidensTheFocalLength) {
  struct Case {
    std::int32_t lens;
    std::int32_t celebration, menu_mode;
    float focal;
  };
  // The lens is a 4.12 factor on the normal focal length: 2560 / 4096 = 0.625, and 614.4 x 0.625 =
  // 384. A celebration or menu uses 0.7 in its place, giving 430.08, and the two factors are not
  // multiplied together.
  const Case cases[] = {
      {4096, 0, 0, 614.4f},  // the match projection's own
      {2560, 0, 0, 384.0f},
      {3072, 0, 0, 460.8f},
      {2560, 1, 0, 430.08f},  // the celebration's wide lens whatever the shot
      {4096, 0, 1, 430.08f},
  };
  // Called once, before the loop. Each lens must work from the normal focal length and not from
  // the last case's result: otherwise 3072 after 2560 would give 288 and not 460.8.
  SetMatchProjection();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lens);
    MatchCamera.CameraLens = c.lens;
    MatchOverlays.GoalCelebrationView = c.celebration;
    MatchOverlays.MatchMenuMode = c.menu_mode;
    SetProjectionScale();
    EXPECT_FLOAT_EQ(MatchGlobalWords.FocalLength, c.focal);
    EXPECT_FLOAT_EQ(Projection.FocalFactor, c.focal);
    EXPECT_FLOAT_EQ(Projection.HorizontalClipFactor, c.focal / 320);
    EXPECT_FLOAT_EQ(Projection.VerticalClipFactor, c.focal / 240);
    EXPECT_FLOAT_EQ(MatchGlobalWords.InverseFocalLength, 1.0f / c.focal);
    EXPECT_FLOAT_EQ(MatchGlobalWords.FocalNear, c.focal / 15);
    EXPECT_EQ(Projection.CentreX, 320.0f);
  }
}

TEST_F(MatchGlobalsTest, TheFogWeathersLightenTheEightBitPalette) {
  struct Case {
    std::uint8_t weather;
    std::uint8_t black, full, mid;  // channels 0, 31 and 10
  };
  // A five-bit channel is shown times eight, so 10 gives 80 and 31 gives 248. Fog raises dark
  // values most and leaves full ones alone. Weather 6 comes last, after two fogs, and expects
  // plain black again: the palette must be worked out from the stored colours each time, not from
  // the lightened ones.
  const Case cases[] = {{0, 0, 248, 80}, {9, 120, 248, 160}, {4, 168, 248, 192}, {6, 0, 248, 80}};
  RenderGlobals.PixelFormat = PIXEL_FORMAT_8BIT;
  // An 8-bit game in a window on a 32-bit desktop: the palette reaches the
  // display as the look-up of desktop pixels.
  ExSurfaces.ExPresentKind = PRESENT_CONVERT_32;
  // The look-up holds finished desktop pixels, and these masks say where red, green and blue sit
  // in one.
  ExSurfaces.desktop_format.dwRBitMask = 0xFF0000;
  ExSurfaces.desktop_format.dwGBitMask = 0xFF00;
  ExSurfaces.desktop_format.dwBBitMask = 0xFF;
  TextureStore.DisplayPalette[0] = 0;
  // Three different channel values in one entry, so that a swap of red and blue shows up as well
  // as a wrong brightness.
  TextureStore.DisplayPalette[1] = 31 | 10 << 5 | 0 << 10;  // red in the low bits
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weather);
    settings_.Weather = c.weather;
    BuildMatchPalette();
    const PaletteEntry& black = ExWindow.ExPalette[0];
    EXPECT_EQ(black.red, c.black);
    EXPECT_EQ(black.green, c.black);
    EXPECT_EQ(black.blue, c.black);
    const PaletteEntry& mixed = ExWindow.ExPalette[1];
    EXPECT_EQ(mixed.red, c.full);
    EXPECT_EQ(mixed.green, c.mid);
    EXPECT_EQ(mixed.blue, c.black);
    // Entry 0 is black without fog and grey with it, so its desktop pixel is zero in just the
    // clear weathers. This shows that the look-up is refilled along with the palette.
    EXPECT_EQ(ExPaletteLookup.PaletteLookupTable[0] != 0, c.black != 0);
  }
  // The fixture does not reset these two blocks, and a later test would otherwise still present
  // through the 32-bit conversion.
  ExSurfaces = ExSurfaceBlock{};
  ExPaletteLookup = PaletteLookupBlock{};
}

TEST_F(MatchGlobalsTest, TheShadingTablesLightEachChannelInItsPlace) {
  struct Case {
    std::int32_t format;
    int shifts[3];
  };
  // In 565, green has six bits starting at bit 5. The tables hold five-bit values, so they are
  // shifted by 6 and the lowest green bit stays clear.
  const Case cases[] = {{PIXEL_FORMAT_555, {10, 5, 0}}, {PIXEL_FORMAT_565, {11, 6, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    RenderGlobals.PixelFormat = c.format;
    // Cleared for each format, so the second one cannot pass on entries the first one wrote.
    ShadingTables = ShadingTablesBlock{};
    BuildMatchPalette();  // the palette's step builds the tables too
    for (int ch = 0; ch < 3; ++ch) {
      const auto at = [&](int value) { return static_cast<std::uint16_t>(value << c.shifts[ch]); };
      for (int v = 0; v < 32; ++v) {
        EXPECT_EQ(ShadingTables.Lighting[ch][0][v], 0) << "no light is black";
        EXPECT_EQ(ShadingTables.Lighting[ch][25][v], at(v)) << "level 25 keeps the colour";
        EXPECT_EQ(ShadingTables.Gouraud[ch][v][7], at(v)) << "the level is the colour";
      }
      // Light scales a value by level / 25, drops the fraction and stops at 31. Here 31 x 31 / 25
      // is 38, which would spill into the next channel if it were not held at 31; below, 30 x 12 /
      // 25 = 14.4 becomes 14.
      EXPECT_EQ(ShadingTables.Lighting[ch][31][31], at(31));
      EXPECT_EQ(ShadingTables.Lighting[ch][31][20], at(24));  // 20 x 31 / 25
      EXPECT_EQ(ShadingTables.Lighting[ch][12][30], at(14));
    }
    const int green_glow[] = {0, 0, 1, 2, 3, 4, 4, 24};  // 0.8 i for i 0..5, 6, 31
    const int glow_at[] = {0, 1, 2, 3, 4, 5, 6, 31};
    for (int k = 0; k < 8; ++k) {
      const int i = glow_at[k];
      // Red gains 16 and is held at 31 from input 15 upwards, while green and blue fall to four
      // fifths, which turns the glow towards red. The limit applies before the shift, so red
      // cannot run over its field.
      EXPECT_EQ(ShadingTables.Glow[0][i], std::min(31, i + 16) << c.shifts[0]) << i;
      EXPECT_EQ(ShadingTables.Glow[1][i], green_glow[k] << c.shifts[1]) << i;
      EXPECT_EQ(ShadingTables.Glow[2][i], green_glow[k]) << i;
    }
  }
  // The 8-bit mode draws through its palette: the tables stay as they were.
  RenderGlobals.PixelFormat = PIXEL_FORMAT_8BIT;
  // Cleared after the format is switched, so any non-zero entry would have to come from the call
  // below.
  ShadingTables = ShadingTablesBlock{};
  BuildShadingLookup();
  EXPECT_EQ(ShadingTables.Lighting[0][25][31], 0);
}

// The slide mark's three records are three windows side by side on the
// bank's first TIM (the next two are the round shadow and a white square);
// the other decals each cover their TIM whole.
TEST_F(MatchGlobalsTest, TheDecalQuadsCoverTheirTimsOnTheMiscellaneousBank) {
  // The decals find their TIMs by offset from this base: 40 for the slide mark, then 44, 45 and 47
  // for the spot, the footprint and the corner arc.
  MatchAssets.MiscTimBase = 40;
  // Position, handle and page number all depend on t, so a record built from the wrong TIM differs
  // in several fields at once.
  for (int t = 40; t < 48; ++t) {
    TextureStore.TimPlacement[t] = TimPlacementRecord{
        static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(2 * t), 16, 8,
        static_cast<TextureHandle>(0x1000 + t), 1, static_cast<std::uint8_t>(t - 37)};
  }
  TextureStore.TimPlacement[40].width = 48;  // the mark pictures: three of 16
  struct Case {
    int quad, record, tim;
    int u0, u1;  // the window's first and last column on the page
    float x0, x1, z0, z1;
  };
  // Window columns are inclusive: 16 columns from 40 end at 55, and the slide mark's second window
  // starts at 56. The origin's place differs by decal: the mark trails from it towards negative z,
  // the spot and footprint are centred on it, and the corner arc grows from it along positive x
  // and z.
  const Case cases[] = {
      {kSlideMarkQuad, 0, 40, 40, 55, -32, 32, -256, 0},
      {kSlideMarkQuad, 1, 40, 56, 71, -32, 32, -256, 0},
      {kSlideMarkQuad, 2, 40, 72, 87, -32, 32, -256, 0},
      {kPitchSpotQuad, 0, 44, 44, 59, -48, 48, -48, 48},
      {kFootprintQuad, 0, 45, 45, 60, -48, 48, -24, 24},
      {kCornerArcQuad, 0, 47, 47, 62, 0, 256, 0, 256},
  };
  // A record's texture is the store's handle when the renderer takes textures by handle, and the
  // small page number otherwise. Building again in the second mode must replace what the first one
  // wrote.
  for (int by_handle : {0, 1}) {
    RenderPath.TextureByHandle = by_handle;
    BuildSpriteQuadTemplates();
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "quad " << c.quad << " record " << c.record);
      const QuadTemplate& quad = MatchGlobalWords.QuadTemplates[c.quad];
      const SceneVertex expected[4] = {
          {c.x0, 0, c.z0, 0}, {c.x1, 0, c.z0, 0}, {c.x1, 0, c.z1, 0}, {c.x0, 0, c.z1, 0}};
      for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(quad.corners[v].x, expected[v].x) << v;
        EXPECT_EQ(quad.corners[v].y, 0.0f) << v;
        EXPECT_EQ(quad.corners[v].z, expected[v].z) << v;
      }
      const PrimFT4& r = quad.records[c.record];
      // From the window's top-left texel to its last column and the TIM's
      // last row.
      const int v0 = 2 * c.tim, v1 = v0 + 7;
      // The texel pairs go round the window in the same order as the corners above, so the picture
      // is neither mirrored nor twisted.
      const int texels[8] = {c.u0, v0, c.u1, v0, c.u1, v1, c.u0, v1};
      for (int k = 0; k < 8; ++k) EXPECT_EQ(r.texels[k], texels[k]) << k;
      for (int v = 0; v < 4; ++v) EXPECT_EQ(r.vertices[v], v);
      EXPECT_EQ(r.texture, by_handle ? 0x1000u + c.tim : static_cast<std::uint32_t>(c.tim - 37));
      EXPECT_EQ(r.clut, TextureStore.TimPalettes[c.tim]);
      EXPECT_EQ(r.transparent, 1u);
    }
  }
}

TEST_F(MatchGlobalsTest, AMatchsMatricesAndCameraStartAfresh) {
  SceneMaths.IdentityMatrix.m[4] = -1;
  MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
  ColourTables.UsedPaletteEntries = 40;
  ColourTables.SecondEntryBright = 0;
  InitialiseMatchMatrices();
  // Compared as bytes, so even a negative zero in the matrix would count as a difference.
  EXPECT_EQ(std::memcmp(&SceneMaths.IdentityMatrix, &kIdentityMatrix34, sizeof(Matrix34)), 0);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0);
  EXPECT_EQ(ColourTables.UsedPaletteEntries, 0);
  EXPECT_EQ(ColourTables.SecondEntryBright, 1);

  // Slots set far apart stand for a ring with frames left from the last match; the camera's start
  // has to empty it so that a replay cannot show them.
  ReplayRing.OldestSlot = 0;
  ReplayRing.WriteSlot = 99;
  MatchCamera.CloseUpPlayerIndex = 3;
  StartMatchCamera();
  EXPECT_EQ(MatchCamera.CloseUpPlayerIndex, 8);
  EXPECT_EQ(ReplayFramesHeld(), 0);
}

}  // namespace
