#include "session/match_globals.h"

#include <algorithm>
#include <cmath>

#include "database/match_teams.h"
#include "host/crt/crt.h"
#include "match/ball.h"
#include "match/body_scales.h"
#include "match/camera_words.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/session_words.h"
#include "platform/input.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "render/debug_text.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/shading_tables.h"
#include "render/texture_store.h"
#include "render/view_setup.h"
#include "scene/colour_conversion.h"
#include "scene/heads.h"
#include "scene/match_assets.h"
#include "scene/pitch_markings.h"
#include "scene/scene_lighting.h"
#include "scene/scene_maths.h"
#include "scene/tim_list.h"
#include "session/commentary.h"
#include "session/match_loop.h"
#include "session/precipitation.h"
#include "session/replay_frames.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kStandardHeight = 176.0f;  // centimetres: height scale 1.0
constexpr float kStandardWeight = 80.0f;   // kilograms: width scale 1.0 at that height
// The white of the 8-bit mode's fixed colours.
constexpr std::uint32_t kFixedWhiteIndex = 4;
constexpr std::uint32_t kTimWhite = 0x7FFF;
constexpr std::int32_t kLightLevelUnchanged = 25;
constexpr int kChannelMax = 31;

void BuildSineTable() {
  for (int i = 0; i < kSineTableEntries + kCosineOffset; ++i)
    MatchSession.SinTable[i] = static_cast<float>(std::sin(i * kTwoPi / kSineTableEntries));
  MatchSession.CosTable = MatchSession.SinTable + kCosineOffset;
}

// The pitch's corners at the lights' height, (-L, H, W) first and then
// round: the shadows and lights are set up from them.
void PlacePitchCorners() {
  const float l = Pitch.PitchLength, w = Pitch.PitchWidth;
  const float h = static_cast<float>(StadiumLights.LightHeight);
  const float corners[4][3] = {{-l, h, w}, {-l, h, -w}, {l, h, -w}, {l, h, w}};
  std::copy(&corners[0][0], &corners[0][0] + 12, &StadiumLights.PitchCorners[0][0]);
}

void ResetReplayAndPoolWords() {
  MatchLoop.PlayAgainState = kPlayAgainStart;
  VertexPool.VertexPoolCount = 0;
  ReplayState.ReplayMode = 0;
  MatchGlobalWords.ReplayInfoShown = 0;
  MatchGlobalWords.HighlightCount = 0;
  // Every match draws the same match random numbers from its start.
  SeedRandom(0);
}

void ResetSceneWords() {
  MatchGlobalWords.RandomYawMatrix = SceneMaths.IdentityMatrix;
  MatchGlobalWords.RandomYawAngle = 0;
  std::fill(std::begin(Heads.HeadUsed), std::end(Heads.HeadUsed), 0u);
  PlacePitchCorners();
  MatchSession.MatchTickRate = kDefaultMatchTickRate;
  MatchLoop.MatchPaused = 0;
  TimLists.TimCount = 0;
  TimLists.PendingTimBankCount = 0;
  TimLists.StadiumTimBankCount = 0;
  TimLists.HeadTimBankCount = 0;
  MatchCamera.CameraTime = 0;
  BuildShadowMatrices();
  SetupSceneLights();
}

void ResetPresentationWords() {
  Match.OfficialsActive = 1;
  Officials.RefereeMoves = 1;
  Officials.AssistantsMove = 1;
  ReplayState.SpeedFactor = 1.0f;
  ReplayState.StartOffset = 0;
  MatchLoop.FreeKickMarkerShown = 0;
  Ball.roll_rate = Ball.roll_impulse = Ball.roll_angle = 0;
  MatchLoop.MatchFrameCount = 0;
  MatchSession.CurrentMatchEndCode = 0;
  MatchGlobalWords.FrameRateDisplay = 20.0f;
  MatchGlobalWords.FrameRateFrames = 0;
  MatchGlobalWords.FrameRateTime = 0;
  MatchGlobalWords.PitchSwitch = 1;
}

void ResetHeadScales() {
  for (HeadScale& scale : Heads.HeadScales) scale.x = scale.y = scale.z = kHeadScaleFactor;
}

// h = height / 176 and w = (weight / 80) / h. The squad's centimetres and
// kilograms stay as they are: a substitute's record takes its scales from
// them when he comes on.
void SetFigureScales() {
  for (int f = 0; f < kFigureCount; ++f) {
    const MatchSquadEntry& entry = MatchTeams.MatchSquads[f];
    const float h = static_cast<float>(entry.height) / kStandardHeight;
    // A figure without a height has no width either.
    const float w = h == 0.0f ? 0.0f : (static_cast<float>(entry.build) / kStandardWeight) / h;
    Figures.FigureHeightScale[f] = h;
    Figures.FigureWidthScale[f] = w;
  }
}

// Every controller plays with the options of the first skill word.
void ShareControlOptions() {
  MatchSettings* settings = Match.CurrentMatchSettings;
  if (!settings) return;
  std::fill(std::begin(settings->ControlOptions), std::end(settings->ControlOptions),
            settings->SkillMasks[0]);
}

void FillRecordFromSquad(PlayerRecord& record, const MatchSquadEntry& entry) {
  std::int16_t* const skills[6][2] = {
      {&record.control, &record.control_base},     {&record.heading, &record.heading_base},
      {&record.tackling, &record.tackling_base},   {&record.shooting, &record.shooting_base},
      {&record.passing, &record.passing_base},     {&record.pace, &record.pace_base},
  };
  for (int s = 0; s < 6; ++s) *skills[s][0] = *skills[s][1] = entry.skills[s];
  record.energy = 32000;
  record.height_scale = HeightScaleOf(entry.height);
  record.build_scale = BuildScaleOf(entry.height, entry.build);
  record.shirt_slot = static_cast<std::uint16_t>(entry.shirt);
  record.traits = entry.traits;
}

void FillPlayerRecords() {
  for (int k = 0; k < kMatchRecordCount; ++k)
    FillRecordFromSquad(Match.MatchPlayers[k], MatchTeams.MatchSquads[k]);
  for (int f = 0; f < kFigureCount; ++f)
    MatchGlobalWords.FigureNameTable[f] = MatchTeams.MatchSquads[f].name;
}

void SetDebugTextColours() {
  MatchGlobalWords.DebugTextTransparent = 1;
  MatchGlobalWords.DebugTextBackground = 0;
  MatchGlobalWords.DebugTextForeground =
      RenderGlobals.PixelFormat == PIXEL_FORMAT_8BIT ? kFixedWhiteIndex : kTimWhite;
  // The debug text draws in these colours.
  DebugText.Transparent = MatchGlobalWords.DebugTextTransparent;
  DebugText.Background = MatchGlobalWords.DebugTextBackground;
  DebugText.Foreground = MatchGlobalWords.DebugTextForeground;
}

// The decals' quads, flat on the ground, on TIMs of the miscellaneous bank.
// The slide mark's three pictures are windows side by side on one TIM, the
// bank's first; the TIMs after it are the round shadow and a white square.
struct QuadShape {
  float x0, x1, z0, z1;
  std::int32_t tim;      // after the bank's first
  std::int32_t windows;  // the TIM's width cut into this many records
};
constexpr QuadShape kQuadShapes[kQuadTemplates] = {
    {-32, 32, -256, 0, 0, kSlideMarkTextures},  // slide mark: TIM T, three windows
    {-48, 48, -48, 48, 4, 1},                   // pitch spot
    {-48, 48, -24, 24, 5, 1},                   // footprint
    {0, 256, 0, 256, 7, 1},                     // corner arc
};
constexpr std::int32_t kLastQuadTim = 7;

// Window `window` of `windows` equal ones across the TIM's rectangle on its
// page, corners in the quad's order; one window is the whole rectangle.
PrimFT4 QuadRecord(std::int32_t tim, std::int32_t window, std::int32_t windows) {
  const TimPlacementRecord& p = TextureStore.TimPlacement[tim];
  const std::int32_t width = p.width / windows;
  const auto u0 = static_cast<std::uint8_t>(p.x + window * width), v0 = p.y;
  const auto u1 = static_cast<std::uint8_t>(u0 + width - 1);
  const auto v1 = static_cast<std::uint8_t>(p.y + p.height - 1);
  PrimFT4 record{};
  const std::uint8_t texels[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
  std::copy(texels, texels + 8, record.texels);
  for (std::uint16_t i = 0; i < 4; ++i) record.vertices[i] = i;
  record.texture = RenderPath.TextureByHandle ? p.handle : p.page;
  record.clut = TextureStore.TimPalettes[tim];
  record.transparent = p.transparent;
  return record;
}

// The 5-bit channel as an 8-bit palette channel; the fog weathers lighten
// it towards white: 9 half way, 4 two thirds of the way.
std::uint8_t FogChannel(std::uint32_t c, std::int32_t weather) {
  if (weather == 9) return static_cast<std::uint8_t>(((c + 31) >> 1) * 8);
  if (weather == 4) return static_cast<std::uint8_t>((c + 63) / 3 * 8);
  return static_cast<std::uint8_t>(c * 8);
}

}  // namespace

void InitialiseMatchGlobals() {
  BuildSineTable();
  ResetReplayAndPoolWords();
  ResetSceneWords();
  ResetPresentationWords();
  ResetHeadScales();
  SetFigureScales();
  ShareControlOptions();
  FillPlayerRecords();
  SetDebugTextColours();
}

void InitialiseMatchMatrices() {
  SceneMaths.IdentityMatrix = kIdentityMatrix34;
  MatchSession.CurrentMatchEndCode = 0;
  ColourTables.UsedPaletteEntries = 0;
  ColourTables.SecondEntryBright = 1;
}

void StartMatchCamera() {
  MatchCamera.CloseUpPlayerIndex = 8;
  BuildPitchMarkings();
  ResetReplayRing();
}

void BuildSpriteQuadTemplates() {
  const std::int32_t base = MatchAssets.MiscTimBase;
  if (base < 0 || base + kLastQuadTim >= kTimLimit) return;
  for (int q = 0; q < kQuadTemplates; ++q) {
    const QuadShape& shape = kQuadShapes[q];
    QuadTemplate& quad = MatchGlobalWords.QuadTemplates[q];
    quad = QuadTemplate{};
    quad.corners[0] = {shape.x0, 0, shape.z0, 0};
    quad.corners[1] = {shape.x1, 0, shape.z0, 0};
    quad.corners[2] = {shape.x1, 0, shape.z1, 0};
    quad.corners[3] = {shape.x0, 0, shape.z1, 0};
    for (int w = 0; w < shape.windows; ++w)
      quad.records[w] = QuadRecord(base + shape.tim, w, shape.windows);
  }
}

// The presentation's generator: the ball's spin is no part of the match.
void SetRandomYawMatrix() {
  const float yaw = static_cast<float>(crt::rand() * 5) / 32767.0f;
  MatchGlobalWords.RandomYawAngle = yaw;
  MatrixFromAngles(0, yaw, 0, 1.0f, MatchGlobalWords.RandomYawMatrix);
}

float Fixed12ToFloat(std::int16_t value) { return value / 4096.0f; }

void StoreFocalLength(float focal_length) {
  MatchGlobalWordsBlock& g = MatchGlobalWords;
  g.FocalLength = focal_length;
  g.InverseFocalLength = 1.0f / focal_length;
  g.XClipFactor = focal_length / static_cast<float>(g.CentreX);
  g.YClipFactor = focal_length / static_cast<float>(g.CentreY);
  g.NearFactor = kNearFactor;
  g.FocalNear = focal_length * kNearFactor;
  Projection.CentreX = static_cast<float>(g.CentreX);
  Projection.CentreY = static_cast<float>(g.CentreY);
  Projection.FocalFactor = focal_length;
  Projection.NearDistance = 1.0f;
  Projection.HorizontalClipFactor = g.XClipFactor;
  Projection.VerticalClipFactor = g.YClipFactor;
}

void SetScreenProjection(std::int32_t width, std::int32_t height) {
  MatchGlobalWordsBlock& g = MatchGlobalWords;
  g.CentreX = width >> 1;
  g.CentreY = height >> 1;
  StoreFocalLength(static_cast<float>(height * kFocalPerScreenRow));
  g.CentreXF = static_cast<float>(g.CentreX);
  g.CentreYF = static_cast<float>(g.CentreY);
  g.ScreenWidthF = static_cast<float>(width);
  g.ScreenHeightF = static_cast<float>(height);
}

void SetMatchProjection() {
  SetScreenProjection(RenderGlobals.ScreenWidth, RenderGlobals.ScreenHeight);
  RestartCrowdAmbience();
  ExFlushKeys();
  SetWeatherFallParameters();
}

void BuildMatchPalette() {
  if (RenderGlobals.PixelFormat == PIXEL_FORMAT_8BIT) {
    const std::int32_t weather = CurrentSettings().Weather;
    for (int i = 0; i < kPaletteColours; ++i) {
      const std::uint32_t c = TextureStore.DisplayPalette[i];
      PaletteEntry& entry = ExWindow.ExPalette[i];
      entry.red = FogChannel(c & 31u, weather);
      entry.green = FogChannel((c >> 5) & 31u, weather);
      entry.blue = FogChannel((c >> 10) & 31u, weather);
    }
    ExUpdatePalette(1);
  }
  BuildShadingLookup();
}

// The 8-bit mode draws through its palette and needs none of the tables.
void BuildShadingLookup() {
  const std::int32_t format = RenderGlobals.PixelFormat;
  if (format != PIXEL_FORMAT_555 && format != PIXEL_FORMAT_565) return;
  const int shifts[3] = {format == PIXEL_FORMAT_555 ? 10 : 11, format == PIXEL_FORMAT_555 ? 5 : 6,
                         0};
  ShadingTablesBlock& t = ShadingTables;
  for (int ch = 0; ch < 3; ++ch) {
    for (int l = 0; l < kLightLevels; ++l) {
      for (int c = 0; c < kChannelValues; ++c) {
        const int lit = std::min(kChannelMax, c * l / kLightLevelUnchanged);
        t.Lighting[ch][l][c] = static_cast<std::uint16_t>(lit << shifts[ch]);
        // The gouraud spans take the level from the vertices and the
        // component from a colour word the gouraud primitives leave at 0:
        // the level itself is the colour.
        t.Gouraud[ch][l][c] = static_cast<std::uint16_t>(std::min(kChannelMax, l) << shifts[ch]);
      }
    }
    for (int i = 0; i < kChannelValues; ++i) {
      const int glow = ch == 0 ? std::min(kChannelMax, i + 16)
                               : static_cast<int>(std::max(0.0f, 0.8f * static_cast<float>(i)));
      t.Glow[ch][i] = static_cast<std::uint16_t>(glow << shifts[ch]);
    }
  }
}
