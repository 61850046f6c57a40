// The figures of every frame: each figure's world matrix, which figures were
// drawn, and the players, substitutes and officials drawn through the slots.
#pragma once

#include <cstdint>

#include "match/match_state.h"
#include "render/matrix.h"
#include "scene/figures.h"
#include "scene/transform.h"

inline constexpr int kDrawnFigureEntries = 25;  // players, the referee at 22
inline constexpr int kRefereeFigureEntry = 22;

struct FigureDrawingBlock {
  // Each figure's world matrix of the current frame.
  Matrix34 FigureMatrices[kFigureCount] = {};
  // 1 when the figure was drawn this frame.
  std::int32_t FigureVisible[kDrawnFigureEntries] = {};
  // The body parts of the figure being drawn, in camera space; after a
  // figure, its hand's matrix turned for the officials' props.
  Matrix34 PartMatrices[kBodyParts] = {};
};
inline FigureDrawingBlock FigureDrawing;

// The figure's world matrix from its heading and position, both turned half
// round in odd periods. Least form: the position of the tick as it stands,
// without the blend with the tick before.
void BuildFigureMatrix(const PlayerRecord& player);
// The players and the substitutes waiting at the touchline, and the
// officials. Least form until the figures are built: each figure an upright
// flat quad facing the view, as tall as its height scale makes it, in its
// kit's shirt colour (the keepers' and the referee's kits their own); and
// the ball a small white quad.
void DrawPlayers();
void DrawOfficials();
// The colour a figure's quad is drawn in: the commonest colour of its
// kit's shirt texture, in the display's layout.
std::uint16_t FigureShirtColour(const PlayerRecord& player);
