#include "scene/figure_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/ball.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/substitutions.h"
#include "records/match_settings.h"
#include "render/polygon_shading.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "render/texture_store.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/figure_tims.h"
#include "scene/match_assets.h"
#include "scene/scene_lighting.h"
#include "scene/scene_maths.h"
#include "scene/tim_list.h"
#include "scene/transform.h"

namespace {

constexpr float kReferenceHeight = 450;
constexpr float kFigureHeight = 512;  // at height scale 1.0
constexpr float kFigureHalfWidth = 90;
constexpr float kNearDepth = 15;
// Colours of kits whose textures are not loaded.
constexpr std::uint32_t kSideColours[2] = {0xD02020, 0x2040E0};
constexpr std::uint32_t kKeeperColour = 0x20B040;
constexpr std::uint32_t kOfficialColour = 0x181818;
constexpr std::uint32_t kBallColour = 0xFFFFFF;
constexpr float kBallQuadSize = 120;

bool OddPeriod() { return (Match.PeriodCode & 1) != 0; }

// The commonest colour of the TIM's texels other than index 0, or the
// fallback when the TIM is not loaded.
std::uint16_t CommonestTimColour(std::int32_t tim, std::uint32_t fallback) {
  if (tim < 0 || tim >= TimLists.TimCount || tim >= kTimLimit) return ConvertColour(fallback);
  const TimPlacementRecord& p = TextureStore.TimPlacement[tim];
  if (p.width == 0 || p.height == 0 || p.page >= kTexturePageCount) return ConvertColour(fallback);
  std::int32_t counts[kPaletteColours] = {};
  const std::uint8_t* page = TexturePage(p.page);
  for (int row = 0; row < p.height && p.y + row < kTexturePageSide; ++row)
    for (int col = 0; col < p.width && p.x + col < kTexturePageSide; ++col)
      ++counts[page[(p.y + row) * kTexturePageSide + p.x + col]];
  int best = 1;
  for (int i = 2; i < kPaletteColours; ++i)
    if (counts[i] > counts[best]) best = i;
  if (counts[best] == 0) return ConvertColour(fallback);
  return TextureStore.TimPalettes[tim][best];
}

// The camera's horizontal right-hand direction in the world.
void ViewRight(float& rx, float& rz) {
  const float* m = ViewSetup.ViewMatrix.m;
  const float length = std::sqrt(m[0] * m[0] + m[6] * m[6]);
  rx = length > 0 ? m[0] / length : 1;
  rz = length > 0 ? m[6] / length : 0;
}

// An upright quad standing at (x, bottom, z), facing the view.
void DrawUprightQuad(float x, float z, float bottom, float half_width, float height,
                     std::uint16_t colour) {
  float rx = 0, rz = 0;
  ViewRight(rx, rz);
  const float w = half_width, top = bottom + height;
  const SceneVertex corners[4] = {{x - rx * w, bottom, z - rz * w, 0},
                                  {x - rx * w, top, z - rz * w, 0},
                                  {x + rx * w, top, z + rz * w, 0},
                                  {x + rx * w, bottom, z + rz * w, 0}};
  TransformModel(kIdentityMatrix34, 4, corners);
  PrimF4 quad{{0, 1, 2, 3}, colour, 0};
  if (!IsFrontFacing(VertexBuffers.ScreenVertices, 0, 1, 2)) quad = PrimF4{{3, 2, 1, 0}, colour, 0};
  Renderer.hwfpDrawF4(&quad, VertexBuffers.ScreenVertices, 0, 1);
}

// The figure's point at reference height, in draw space and in the view.
const float* ReferencePointInView(const PlayerRecord& player, float height) {
  float x = player.position.x, z = player.position.z;
  if (OddPeriod()) {
    x = static_cast<float>(Pitch.PitchLength) - x;
    z = static_cast<float>(Pitch.PitchWidth) - z;
  }
  const float point[3] = {x, height, z};
  return TransformPointToView(point);
}

bool InsideView(const float* v, bool truncate) {
  float x = v[0] * Projection.HorizontalClipFactor, y = v[1] * Projection.VerticalClipFactor;
  if (truncate) {
    x = std::trunc(x);
    y = std::trunc(y);
  }
  return std::fabs(x) < v[2] && std::fabs(y) < v[2];
}

bool PlayerInView(const PlayerRecord& player) {
  if (Match.RestartCode != 0 && &player == Match.RestartTaker) return true;
  if (InsideView(ReferencePointInView(player, kReferenceHeight), true)) return true;
  return InsideView(ReferencePointInView(player, 0), false);
}

float HeightScaleOf(const PlayerRecord& player) {
  const std::int32_t figure = player.index;
  if (figure >= 0 && figure < kFigureCount && Figures.FigureHeightScale[figure] > 0)
    return Figures.FigureHeightScale[figure];
  return 1.0f;
}

void DrawFigureQuad(const PlayerRecord& player, std::uint16_t colour) {
  BuildFigureMatrix(player);
  const std::int32_t figure = player.index >= 0 && player.index < kFigureCount ? player.index : 0;
  const float* m = FigureDrawing.FigureMatrices[figure].m;
  DrawUprightQuad(m[9], m[11], 0, kFigureHalfWidth, kFigureHeight * HeightScaleOf(player), colour);
}

// The ball as a small white quad where it is, seen from afar as well.
void DrawBallQuad() {
  const Point3& ball = Ball.BallState.position;
  float x = ball.x, z = ball.z;
  if (OddPeriod()) {
    x = static_cast<float>(Pitch.PitchLength) - x;
    z = static_cast<float>(Pitch.PitchWidth) - z;
  }
  DrawUprightQuad(x, z, ball.y, kBallQuadSize / 2, kBallQuadSize, ConvertColour(kBallColour));
}

struct KitColours {
  std::uint16_t shirt[2], keeper[2];
};

KitColours MatchKitColours() {
  const MatchAssetsBlock& a = MatchAssets;
  KitColours k{};
  for (int t = 0; t < 2; ++t) {
    k.shirt[t] = CommonestTimColour(a.kit_first[t] + kKitShirtTim, kSideColours[t]);
    k.keeper[t] = CommonestTimColour(a.keeper_first[t] + kKeeperJerseyTim, kKeeperColour);
  }
  return k;
}

std::uint16_t ColourOf(const PlayerRecord& player, const KitColours& kits) {
  if (!IsTeam(player.team)) return CommonestTimColour(MatchAssets.referee_first + kKitShirtTim, kOfficialColour);
  return IsGoalkeeperRecord(player) ? kits.keeper[player.team] : kits.shirt[player.team];
}

void DrawOfficial(std::int32_t record, std::uint16_t colour) {
  if (record < 0 || record >= kMatchRecordCount) return;
  const PlayerRecord& official = Match.MatchPlayers[record];
  if (!official.active) return;
  const float* v = ReferencePointInView(official, kReferenceHeight);
  if (!(v[2] > kNearDepth) || !InsideView(v, false)) return;
  DrawFigureQuad(official, colour);
  if (record == Match.PlayerCount) FigureDrawing.FigureVisible[kRefereeFigureEntry] = 1;
}

}  // namespace

void BuildFigureMatrix(const PlayerRecord& player) {
  if (player.index < 0 || player.index >= kFigureCount) return;
  float c = player.facing_cos / 4096.0f, s = player.facing_sin / 4096.0f;
  float x = player.position.x, z = player.position.z;
  if (OddPeriod()) {
    c = -c;
    s = -s;
    x = static_cast<float>(Pitch.PitchLength) - x;
    z = static_cast<float>(Pitch.PitchWidth) - z;
  }
  FigureDrawing.FigureMatrices[player.index] = {{c, 0, -s, 0, -1, 0, s, 0, c, x,
                                                  static_cast<float>(player.position.y), z}};
}

std::uint16_t FigureShirtColour(const PlayerRecord& player) {
  return ColourOf(player, MatchKitColours());
}

void DrawPlayers() {
  SetupFigureLights();
  const KitColours kits = MatchKitColours();
  const std::int32_t count = std::min<std::int32_t>(Match.PlayerCount, kDrawnFigureEntries);
  for (std::int32_t i = 0; i < count; ++i) {
    FigureDrawing.FigureVisible[i] = 0;
    const PlayerRecord& player = Match.MatchPlayers[i];
    if (!player.active || !PlayerInView(player)) continue;
    DrawFigureQuad(player, ColourOf(player, kits));
    FigureDrawing.FigureVisible[i] = 1;
  }
  for (int team = 0; team < 2; ++team) {
    const PlayerRecord& substitute = Match.SubstituteRecords[team];
    if (Match.SubstitutionState[team] == SUB_NONE || !substitute.active) continue;
    if (InsideView(ReferencePointInView(substitute, kReferenceHeight), false))
      DrawFigureQuad(substitute, kits.shirt[team]);
  }
  DrawBallQuad();
}

void DrawOfficials() {
  FigureDrawing.FigureVisible[kRefereeFigureEntry] = 0;
  if (CurrentSettings().MatchFlags & MATCH_PRACTICE) return;
  const std::uint16_t colour =
      CommonestTimColour(MatchAssets.referee_first + kKitShirtTim, kOfficialColour);
  if (Officials.RefereeMoves) DrawOfficial(Match.PlayerCount, colour);
  if (!Officials.AssistantsMove) return;
  DrawOfficial(Match.PlayerCount + 1, colour);
  DrawOfficial(Match.PlayerCount + 2, colour);
}
