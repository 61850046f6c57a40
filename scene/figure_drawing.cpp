/*
 * Draws the players, substitutes and officials of a match. DrawPlayers and DrawOfficials bring a
 * record's reference point into camera space, drop it if it is out of view and hand the rest to
 * DrawPlayerFigure. That blends the pose with an earlier frame, builds the figure's matrix, picks
 * a detail level and draws body, head and shadows, plain or mirrored. The part matrices and the
 * mirror switch are shared globals overwritten by the next figure, so a card or flag has to be
 * drawn straight after the official holding it. The view matrix and its inverse must be set
 * beforehand.
 */
#include "scene/figure_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/animation_clips.h"
#include "match/camera_words.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/substitutions.h"
#include "records/match_settings.h"
#include "render/software_driver.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/texture_store.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/figure_setup.h"
#include "scene/figure_shadows.h"
#include "scene/figure_tims.h"
#include "scene/heads.h"
#include "scene/match_assets.h"
#include "scene/model_walkers.h"
#include "scene/scene_lighting.h"
#include "scene/scene_maths.h"
#include "scene/skeleton.h"
#include "scene/tim_list.h"

namespace {

constexpr float kReferenceHeight = 450;
constexpr float kNearDepth = 15;
// One pass through a clip is 4096 phase units whatever its number of frames, so phases can be
// blended and wrapped without knowing the clip.
constexpr std::int32_t kPhaseUnits = 4096;
constexpr std::int32_t kLastDrawnClip = 199;  // past it a clip is drawn as clip 16
constexpr std::int16_t kClipPastTheBank = 16;
constexpr std::int32_t kRootMotionFlag = 2;
constexpr std::int32_t kSmallMove = 32;
constexpr std::int32_t kPausedReplay = 1;
constexpr std::int32_t kCloseUpCamera = 13;
constexpr std::int32_t kTakerCamera = 15;
constexpr int kLeftHandPart = 3, kRightHandPart = 5;
constexpr int kCardShown = 1, kCardForBooked = 0, kFlagObject = 2;
constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.141592f;
constexpr float kLookUnits = 0.001534f;  // radians per 4096th of a turn
// Colours of kits whose textures are not loaded.
constexpr std::uint32_t kSideColours[2] = {0xD02020, 0x2040E0};
constexpr std::uint32_t kKeeperColour = 0x20B040;
constexpr std::uint32_t kOfficialColour = 0x181818;

bool OddPeriod() { return (Match.PeriodCode & 1) != 0; }

float PitchLength() { return static_cast<float>(Pitch.PitchLength); }
float PitchWidth() { return static_cast<float>(Pitch.PitchWidth); }

// The record's point at `height`, in camera space (three floats).
struct ViewPoint {
  float v[3];
};
// In odd periods the point is turned half way round the middle of the pitch. BuildFigureMatrixOf
// does the same, and the two must agree or figures would be culled by a place where they are not
// drawn.
ViewPoint PointInView(const PlayerRecord& player, float height) {
  float x = player.position.x, z = player.position.z;
  if (OddPeriod()) {
    x = PitchLength() - x;
    z = PitchWidth() - z;
  }
  const float point[3] = {x, height, z};
  const float* r = TransformPointToView(point);
  return {{r[0], r[1], r[2]}};
}

// An absolute value can't be below a zero or negative depth, so points behind the camera fail too.
// Truncating is slightly more generous: a scaled x of 100.6 at depth 100.3 passes as 100 but fails
// untruncated.
bool InsideView(const ViewPoint& p, bool truncate) {
  float x = p.v[0] * Projection.HorizontalClipFactor, y = p.v[1] * Projection.VerticalClipFactor;
  if (truncate) {
    x = std::trunc(x);
    y = std::trunc(y);
  }
  return std::fabs(x) < p.v[2] && std::fabs(y) < p.v[2];
}

std::int32_t CameraMode() { return MatchCamera.CurrentCameraMode; }

std::int32_t TakerFigure() {
  // -1 matches no player's index, so without a taker the close-up test in PlayerInView simply
  // fails.
  return Match.RestartTaker ? Match.RestartTaker->index : std::int32_t{-1};
}

bool PlayerInView(std::int32_t i, const PlayerRecord& player, const ViewPoint& point) {
  if (Match.RestartCode != 0 && &player == Match.RestartTaker) return true;
  if (InsideView(point, true)) return true;
  const std::int32_t mode = CameraMode();
  const bool close_up = (mode == kCloseUpCamera && i == MatchCamera.CloseUpPlayerIndex) ||
                        (mode == kTakerCamera && i == TakerFigure());
  if (close_up) return true;
  // The first test used a point well above the ground. A figure whose upper part is out of view
  // may still have its feet in it, so ground level is tried as well.
  if (InsideView(PointInView(player, 0), false)) return true;
  return (mode == kCloseUpCamera || mode == kTakerCamera) && i == MatchCamera.CloseUpPlayerIndex;
}

// The record's entry in the frame the figures blend with.
const ReplayObjectEntry* PreviousEntry(const PlayerRecord& player) {
  if (player.index < 0 || player.index >= kReplayObjectEntries) return nullptr;
  const ReplayFrameWords* frame = FigureDrawing.BlendFrame;
  return frame ? &frame->Objects[player.index] : nullptr;
}

float ScaleOf(const float* scales, std::int32_t figure) {
  const float s = figure >= 0 && figure < kFigureCount ? scales[figure] : 0.0f;
  // A missing, zero or negative scale counts as 1, since multiplying by it would flatten or invert
  // the figure.
  return s > 0 ? s : 1.0f;
}

float WrappedTurn(float a) {
  while (a < 0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  return a;
}

float WrappedHalfTurn(float a) {
  while (a < -kPi) a += kTwoPi;
  while (a > kPi) a -= kTwoPi;
  return a;
}

// The head's turn against the body, from the look direction.
float HeadTurnAngle(const PlayerRecord& player) {
  // Facing is stored as cosine and sine times 4096, the look direction in 4096ths of a turn.
  // Facing (4096, 0) with a look of 1024 gives h = 0 and l = 4.71, and the difference of -4.71
  // wraps to 1.57, a quarter turn. The half turn added in odd periods matches the one the body's
  // matrix gets.
  const float c = player.facing_cos / 4096.0f, s = player.facing_sin / 4096.0f;
  const float h = WrappedTurn(std::atan2(-s, c));
  const float l = WrappedTurn(-(static_cast<float>(player.head_turn[1]) * kLookUnits));
  float d = WrappedHalfTurn(h - l);
  if (OddPeriod()) d += kPi;
  return d;
}

// The part matrices of a frame, mirrored or not, into PartMatrices.
void BuildPartMatrices(const MotionFrame& frame, const PlayerRecord& player, bool mirrored) {
  const std::int32_t figure = FigureOfRecord(player);
  const float w = ScaleOf(Figures.FigureWidthScale, figure);
  const float h = ScaleOf(Figures.FigureHeightScale, figure);
  const bool flagged = figure >= 0 && figure < kFigureCount && Figures.FigureBodyFlag[figure];
  const SkeletonTableRows& skeleton = Skeleton.SkeletonTable[flagged ? 1 : 0];
  // Mirroring reflects the figure in z: the z offsets and the first two angles change sign, while
  // the third angle stays.
  const float side = mirrored ? -1.0f : 1.0f;
  Matrix34* parts = FigureDrawing.PartMatrices;
  // The root's own scale is kept out of its matrix until the children are done. They take it
  // through their offsets instead; applied earlier, it would pass down the chain and stretch them.
  const float root_scale = frame.parts[0].scale;

  const MotionBodyPart& root = frame.parts[0];
  MatrixFromAngles(side * root.rotation[0], side * root.rotation[1], root.rotation[2], 1,
                   parts[0]);
  ScaleMatrixRowY(parts[0], h);
  ScaleMatrixRowsXZ(parts[0], w);
  parts[0].m[9] = (static_cast<float>(frame.root_x) + skeleton[0].x) * w;
  parts[0].m[10] = (static_cast<float>(frame.root_height) + skeleton[0].y) * h;
  parts[0].m[11] = side * (static_cast<float>(frame.root_z) + skeleton[0].z) * w;
  const std::int32_t world = figure >= 0 && figure < kFigureCount ? figure : 0;
  // Order matters: the part goes into the world by the figure's matrix and then into camera space.
  // BuildFigureMatrixOf must already have run for this figure.
  ConcatMatrix(parts[0], FigureDrawing.FigureMatrices[world]);
  ConcatMatrix(parts[0], ViewSetup.ViewMatrix);

  // Parts are joined in index order, so a parent has to come before its children in the skeleton
  // table; its matrix already includes the view when a child is joined to it.
  for (int k = 1; k < kBodyParts; ++k) {
    const MotionBodyPart& part = frame.parts[k];
    const SkeletonRow& row = skeleton[static_cast<std::size_t>(k)];
    float a1 = part.rotation[1];
    // With head_turn[3] at 0 the head follows the look direction and ignores the clip's own second
    // angle.
    if (k == kSkeletonHeadPart && player.head_turn[3] == 0) a1 = -HeadTurnAngle(player);
    MatrixFromAngles(side * part.rotation[0], side * a1, part.rotation[2], 1, parts[k]);
    const float parent_scale = row.parent == 0 ? root_scale : 1.0f;
    parts[k].m[9] = row.x * parent_scale;
    parts[k].m[10] = row.y * parent_scale;
    parts[k].m[11] = side * row.z * parent_scale;
    const int parent = std::clamp<int>(row.parent, 0, kBodyParts - 1);
    ConcatMatrix(parts[k], parts[parent]);
  }
  ScaleMatrixRowY(parts[0], root_scale);
}

void DrawBodyHeadAndShadows(const MotionFrame& frame, const PlayerRecord& player,
                            const Instance& body, const Instance* head, std::int32_t level,
                            bool mirrored) {
  BuildPartMatrices(frame, player, mirrored);
  Matrix34* parts = FigureDrawing.PartMatrices;
  if (body.model) DrawSkinnedModel(*body.model, parts);
  if (head && head->model) DrawFigureHead(*head->model, parts[kSkeletonHeadPart]);
  const int hand = mirrored ? kRightHandPart : kLeftHandPart;
  // The hand's matrix is set aside so that whatever the shadows do to the shared array can't reach
  // it. The inverse view then takes it from camera space back to the world, where DrawHandProp
  // picks it up. The other parts stay in camera space.
  const Matrix34 kept = parts[hand];
  DrawFigureShadows(player, level);
  parts[hand] = kept;
  ConcatMatrix(parts[hand], ViewSetup.InverseViewMatrix);
}

template <class Record>
void DrawHeadGroup(void (*slot)(const Record*, const ScreenVertex*, std::int32_t, std::int32_t),
                   const std::vector<Record>& records) {
  if (!slot || records.empty()) return;
  slot(records.data(), VertexBuffers.ScreenVertices, 0, static_cast<std::int32_t>(records.size()));
}

// Flat-textured head records go one by one through the per-primitive
// slots; the heads the game builds have none.
template <class Record>
void DrawHeadRecords(void (*slot)(const Record*, const ScreenVertex*, std::int32_t, std::int32_t),
                     const std::vector<Record>& records) {
  if (!slot) return;
  for (const Record& r : records) slot(&r, VertexBuffers.ScreenVertices, 0, 1);
}

void SetDetailSwitches(std::int32_t level) {
  // Level 0 turns both switches on, level 1 keeps just the second, and farther levels turn both
  // off. DrawPlayerFigure puts both back to 1 afterwards.
  RenderGlobals.RejectNegativeDepth = level == 0 ? 1 : 0;
  RenderGlobals.NearTestAllVertices = level <= 1 ? 1 : 0;
}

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
  // Starting at 1 leaves index 0 out, and the strict comparison gives a tie to the lower index: 40
  // texels each of 3 and 9 yield 3. A count of 0 here means the TIM holds nothing but index 0.
  int best = 1;
  for (int i = 2; i < kPaletteColours; ++i)
    if (counts[i] > counts[best]) best = i;
  if (counts[best] == 0) return ConvertColour(fallback);
  return TextureStore.TimPalettes[tim][best];
}

// A prop in the hand of the official just drawn.
void DrawHandProp(std::int32_t object, bool lit) {
  const Instance* prop = MatchAssets.cards[object];
  if (!prop || !prop->model) return;
  const Matrix34& hand = FigureDrawing.PartMatrices[kLeftHandPart];
  const Matrix34& mirrored_hand = FigureDrawing.PartMatrices[kRightHandPart];
  // The mirror switch still describes the official drawn last, and it selects the hand whose
  // matrix was brought back to world space.
  const Matrix34& m = Transform.FigureMirrorSelect ? mirrored_hand : hand;
  if (lit) DrawLitModel(*prop->model, m);
  else DrawModel(*prop->model, m);
}

bool DrawOfficial(std::int32_t record) {
  if (record < 0 || record >= kMatchRecordCount) return false;
  const PlayerRecord& official = Match.MatchPlayers[record];
  const ViewPoint point = PointInView(official, kReferenceHeight);
  SetupFigureLights();
  // Officials get no close-up or ground-level exception as players do. The result tells the caller
  // whether there is a hand to put a prop in.
  if (!(point.v[2] > kNearDepth) || !InsideView(point, false)) return false;
  DrawPlayerFigure(official, point.v);
  return true;
}

// The card the referee holds during an incident: the booking card unless
// the offender was already booked.
std::int32_t RefereeCard() {
  const PlayerRecord* offender = CardScene.Offender;
  const PlayerMatchStatsRow* row = offender ? StatsRowOf(*offender) : nullptr;
  return row && row->yellow_cards != 0 ? kCardForBooked : kCardShown;
}

}  // namespace

// Substitutes are recognised by the address of their record, not by its contents. A copy of a
// substitute's record would therefore get the wrong figure, so callers with a copy must pass the
// number themselves.
std::int32_t FigureOfRecord(const PlayerRecord& record) {
  for (int team = 0; team < 2; ++team)
    if (&record == &Match.SubstituteRecords[team]) return FigureOfSubstitute(record.index);
  return record.index;
}

FigurePose BlendFigurePose(std::int32_t clip, std::int32_t phase, const ReplayObjectEntry& p,
                           float f) {
  const float previous = static_cast<float>(p.clock_low);
  FigurePose pose{clip, phase, false};
  if (p.clip == clip) {
    // A phase below the earlier one means the clip has started again, so a full pass is added
    // before mixing. From 4000 to 100 at f = 0.5 gives (4000 + 4196) / 2 = 4098, which wraps to 2.
    const float q = static_cast<float>(phase >= p.clock_low ? phase : phase + kPhaseUnits);
    pose.phase = static_cast<std::int32_t>(std::trunc((1 - f) * previous + f * q)) % kPhaseUnits;
    return pose;
  }
  // When the clip has changed, the old one is run to its end and the new one follows. From 4000 to
  // phase 200, f = 0.25 gives 4074, still the old clip; f = 0.5 gives 4148, so the new clip at 52.
  // A sum of exactly 4096 stays with the old clip at phase 0.
  const auto s = static_cast<std::int32_t>(
      std::trunc((1 - f) * previous + f * static_cast<float>(phase + kPhaseUnits)));
  pose.phase = s % kPhaseUnits;
  if (static_cast<std::int16_t>(s) <= kPhaseUnits) {
    pose.clip = p.clip;
    pose.previous_clip = true;
  }
  return pose;
}

std::int32_t FigureDetailLevel(float depth) {
  const float* d = Figures.FigureDetailDepths;
  // The limits have to ascend, and a depth equal to a limit belongs to the farther level.
  if (depth < d[0]) return 0;
  if (depth < d[1]) return 1;
  if (depth < d[2]) return 2;
  return 3;
}

void ScaleMatrixRowY(Matrix34& matrix, float factor) {
  for (int c = 3; c < 6; ++c) matrix.m[c] *= factor;
}

void ScaleMatrixRowsXZ(Matrix34& matrix, float factor) {
  // Elements 9 to 11 are the translation and are left out, so BuildPartMatrices scales the root's
  // position itself.
  for (int c : {0, 1, 2, 6, 7, 8}) matrix.m[c] *= factor;
}

void BuildFigureMatrix(const PlayerRecord& player) {
  BuildFigureMatrixOf(player, FigureOfRecord(player));
}

void BuildFigureMatrixOf(const PlayerRecord& player, std::int32_t figure) {
  if (figure < 0 || figure >= kFigureCount) return;
  float c = player.facing_cos / 4096.0f, s = player.facing_sin / 4096.0f;
  float x = player.position.x, y = player.position.y, z = player.position.z;
  const ReplayObjectEntry* p = figure < kBlendedFigures ? PreviousEntry(player) : nullptr;
  if (p) {
    float f = FigureDrawing.TickFraction;
    const std::int32_t dx = std::abs(player.position.x - p->x);
    const std::int32_t dz = std::abs(player.position.z - p->z);
    const bool root_motion = (ClipRecordFor(p->clip).flags & kRootMotionFlag) != 0;
    // Setting f to 1 drops the blend and takes the present position, here for clips whose flag
    // marks root motion.
    if (root_motion && player.human == 0) f = 1;
    // The sum approximates the distance without a square root: dx = 20 and dz = 16 give 36 - 8 =
    // 28, under 32, so such a small move is not blended.
    if (player.human == 1 && dx + dz - std::min(dx, dz) / 2 < kSmallMove) f = 1;
    x = p->x * (1 - f) + x * f;
    y = p->y * (1 - f) + y * f;
    z = p->z * (1 - f) + z * f;
  }
  if (OddPeriod()) {
    c = -c;
    s = -s;
    x = PitchLength() - x;
    z = PitchWidth() - z;
  }
  // The -1 turns the model's y axis over against the world's, and the last three values are the
  // position.
  FigureDrawing.FigureMatrices[figure] = {{c, 0, -s, 0, -1, 0, s, 0, c, x, y, z}};
}

void DrawPlayerFigure(const PlayerRecord& player, const float point[3]) {
  const std::int32_t figure = FigureOfRecord(player);
  if (figure < 0 || figure >= kFigureCount) return;
  FigurePose pose{player.clip, player.clip_clock & (kPhaseUnits - 1), false};
  const ReplayObjectEntry* p = figure < kBlendedFigures ? PreviousEntry(player) : nullptr;
  if (p && FigureDrawing.ReplayViewMode != kPausedReplay)
    pose = BlendFigurePose(player.clip, pose.phase, *p, FigureDrawing.TickFraction);
  if (pose.clip > kLastDrawnClip) pose.clip = kClipPastTheBank;
  // The previous clip is drawn where, and as, it was played.
  PlayerRecord posed = player;
  // p can't be null here, as only BlendFigurePose sets this flag. With the old position in the
  // copy, blending it against the same entry gives that position again, whatever the fraction.
  if (pose.previous_clip) {
    posed.position = {p->x, p->y, p->z};
    posed.facing_cos = p->facing_cos;
    posed.facing_sin = p->facing_sin;
    posed.mirrored = static_cast<std::uint16_t>(p->mirrored);
  }
  // The figure number is passed along because FigureOfRecord would not recognise the copy as a
  // substitute.
  BuildFigureMatrixOf(pose.previous_clip ? posed : player, figure);
  const AnimationClip& clip = ClipRecordFor(pose.clip);
  if (!clip.frames || clip.frame_count <= 0) return;
  // The phase is below 4096, so the index stays below the count: with 30 frames, 2048 gives 15 and
  // 4095 gives 29.
  const MotionFrame& frame = clip.frames[(clip.frame_count * pose.phase) >> 12];

  const std::int32_t level = FigureDetailLevel(point[2]);
  FigureDrawing.FigureLevels[figure] = level;
  SetDetailSwitches(level);
  const bool mirrored = posed.mirrored != 0;
  Transform.FigureMirrorSelect = mirrored ? 1 : 0;
  const Instance* body = Figures.FigureBodies[figure][level];
  const Instance* head = Heads.FigureHeads[figure][level ? 1 : 0];
  if (body) {
    if (mirrored) DrawFigureVariant(frame, player, *body, head, level);
    else DrawFigure(frame, player, *body, head, level);
  }
  RenderGlobals.RejectNegativeDepth = 1;
  RenderGlobals.NearTestAllVertices = 1;
}

void DrawFigure(const MotionFrame& frame, const PlayerRecord& player, const Instance& body,
                const Instance* head, std::int32_t level) {
  DrawBodyHeadAndShadows(frame, player, body, head, level, false);
}

void DrawFigureVariant(const MotionFrame& frame, const PlayerRecord& player,
                       const Instance& body, const Instance* head, std::int32_t level) {
  DrawBodyHeadAndShadows(frame, player, body, head, level, true);
}

void DrawFigureHead(const Model& head, const Matrix34& matrix) {
  ViewVertex view[4];
  ScreenVertex screen[4];
  // The head is transformed into the start of the shared buffers, and then its first four vertices
  // are replaced by what was there before. The head must therefore be drawn right after the body,
  // whose results fill those slots. A head of fewer than four vertices puts back just the slots it
  // overwrote.
  std::copy_n(VertexBuffers.ViewVertices, 4, view);
  std::copy_n(VertexBuffers.ScreenVertices, 4, screen);
  const auto count = static_cast<std::int32_t>(head.vertex_count);
  TransformProjectVertices(VertexBuffers.ViewVertices, VertexBuffers.ScreenVertices,
                           head.vertices, matrix, count);
  LightVerticesSkinned(matrix, head.normal_count, head.normals);
  std::copy_n(view, std::min(count, 4), VertexBuffers.ViewVertices);
  std::copy_n(screen, std::min(count, 4), VertexBuffers.ScreenVertices);
  if (!head.primitives) return;
  const PrimitiveBlock& b = *head.primitives;
  DrawHeadGroup(Renderer.hwfpDrawF3, b.f3);
  DrawHeadGroup(Renderer.hwfpDrawF4, b.f4);
  DrawHeadRecords(Renderer.hwfpDrawFT3, b.ft3);
  DrawHeadRecords(Renderer.hwfpDrawFT4, b.ft4);
  DrawHeadGroup(Renderer.hwfpDrawFST3, b.fst3);
  DrawHeadGroup(Renderer.hwfpDrawFST4, b.fst4);
}

std::uint16_t FigureShirtColour(const PlayerRecord& player) {
  const MatchAssetsBlock& a = MatchAssets;
  // The team is tested first because below it serves as an index into the kit tables and the
  // fallback colours.
  if (!IsTeam(player.team)) return CommonestTimColour(a.referee_first + kKitShirtTim, kOfficialColour);
  const std::int32_t t = player.team;
  if (IsGoalkeeperRecord(player)) return CommonestTimColour(a.keeper_first[t] + kKeeperJerseyTim, kKeeperColour);
  return CommonestTimColour(a.kit_first[t] + kKitShirtTim, kSideColours[t]);
}

void DrawPlayers() {
  const std::int32_t count = std::clamp<std::int32_t>(Match.PlayerCount, 0, kBlendedFigures);
  // Flags are cleared up front, so inactive players and those out of view read as not drawn.
  std::fill_n(FigureDrawing.FigureVisible, kBlendedFigures, 0);
  for (std::int32_t i = 0; i < count; ++i) {
    const PlayerRecord& player = Match.MatchPlayers[i];
    if (!player.active) continue;
    const ViewPoint point = PointInView(player, kReferenceHeight);
    if (!PlayerInView(i, player, point)) continue;
    SetupFigureLights();
    DrawPlayerFigure(player, point.v);
    FigureDrawing.FigureVisible[i] = 1;
  }
  const std::int32_t mode = CameraMode();
  for (int team = 0; team < 2; ++team) {
    const PlayerRecord& substitute = Match.SubstituteRecords[team];
    if (Match.SubstitutionState[team] == SUB_NONE || !substitute.active) continue;
    const ViewPoint point = PointInView(substitute, kReferenceHeight);
    const bool close_up = (mode == kCloseUpCamera || mode == kTakerCamera) &&
                          team == MatchCamera.CloseUpPlayerIndex;
    if (!InsideView(point, false) && !close_up) continue;
    SetupFigureLights();
    DrawPlayerFigure(substitute, point.v);
  }
}

void DrawOfficials() {
  // Cleared before the early returns, so a replay or practice leaves no old flag standing.
  FigureDrawing.FigureVisible[kRefereeFigureEntry] = 0;
  if (FigureDrawing.ReplayViewMode >= 0) return;
  if (CurrentSettings().MatchFlags & MATCH_PRACTICE) return;
  // The officials' records follow the players': the referee at n and the assistants at n + 1 and n
  // + 2. DrawOfficial checks the range.
  const std::int32_t n = Match.PlayerCount;
  if (Officials.RefereeMoves && DrawOfficial(n)) {
    FigureDrawing.FigureVisible[kRefereeFigureEntry] = 1;
    if (Match.RestartCode != 0 && Match.IncidentState != 0) DrawHandProp(RefereeCard(), true);
  }
  if (!Officials.AssistantsMove) return;
  for (std::int32_t a = 1; a <= 2; ++a)
    if (DrawOfficial(n + a)) DrawHandProp(kFlagObject, false);
}
