// The figures of every frame: each figure's animation frame blended between
// the last two ticks, its world matrix, its detail level, and its body,
// head and shadows drawn through the skinned walker; the officials with the
// referee's card and the assistants' flags.
#pragma once

#include <cstdint>

#include "match/motion_frame.h"
#include "match/match_state.h"
#include "match/presentation_hooks.h"
#include "render/matrix.h"
#include "scene/figures.h"
#include "scene/models.h"
#include "scene/transform.h"

inline constexpr int kDrawnFigureEntries = 25;  // players, the referee at 22
inline constexpr int kRefereeFigureEntry = 22;
inline constexpr int kBlendedFigures = 22;      // players the blend applies to

struct FigureDrawingBlock {
  // Each figure's world matrix of the current frame.
  Matrix34 FigureMatrices[kFigureCount] = {};
  // 1 when the figure was drawn this frame.
  std::int32_t FigureVisible[kDrawnFigureEntries] = {};
  // The body parts of the figure being drawn, in camera space; after a
  // figure, its hand's matrix turned for the officials' props.
  Matrix34 PartMatrices[kBodyParts] = {};
  // The detail level each figure was last drawn at.
  std::int32_t FigureLevels[kFigureCount] = {};
  // What the session hands over before the figures are drawn: the kept tick
  // they blend the current one with (null for none), how far the frame lies
  // between the two (0..1), and the replay's mode while one plays (1 paused
  // with steps), else -1.
  const ReplayFrameWords* BlendFrame = nullptr;
  float TickFraction = 1.0f;
  std::int32_t ReplayViewMode = -1;
};
inline FigureDrawingBlock FigureDrawing;

// The clip and phase a figure is drawn at, and whether the previous tick's
// clip (with its place) stands in for the current one.
struct FigurePose {
  std::int32_t clip = 0;
  std::int32_t phase = 0;
  bool previous_clip = false;
};
// The blend of the record's clip and phase with the previous tick's entry
// at fraction f.
FigurePose BlendFigurePose(std::int32_t clip, std::int32_t phase, const ReplayObjectEntry& p,
                           float f);
// The detail level for a figure at camera depth z.
std::int32_t FigureDetailLevel(float depth);
// The figure a record draws: its index, or for a substitute record the
// bench figure its squad entry names.
std::int32_t FigureOfRecord(const PlayerRecord& record);

// The figure's world matrix from its heading and position, blended with the
// previous tick, both turned half round in odd periods.
void BuildFigureMatrix(const PlayerRecord& player);
// The same for a record standing in for `figure`.
void BuildFigureMatrixOf(const PlayerRecord& player, std::int32_t figure);
// The players and the substitutes waiting at the touchline, and the
// officials.
void DrawPlayers();
void DrawOfficials();
// One figure, its reference point in camera space.
void DrawPlayerFigure(const PlayerRecord& player, const float point[3]);
void DrawFigure(const MotionFrame& frame, const PlayerRecord& player, const Instance& body,
                const Instance* head, std::int32_t level);
// The same mirrored across the body's side-to-side axis.
void DrawFigureVariant(const MotionFrame& frame, const PlayerRecord& player,
                       const Instance& body, const Instance* head, std::int32_t level);
// A head on its matrix (camera space); its first four vertices take the
// body's first four screen points, so the neck joins.
void DrawFigureHead(const Model& head, const Matrix34& matrix);
void ScaleMatrixRowY(Matrix34& matrix, float factor);
void ScaleMatrixRowsXZ(Matrix34& matrix, float factor);
// The colour of a figure's shirt: the commonest colour of its kit's shirt
// texture, in the display's layout.
std::uint16_t FigureShirtColour(const PlayerRecord& player);
