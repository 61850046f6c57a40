// The figures' shadows on the pitch, one per shadow-casting light: the
// detailed shadow of the figure's projected body and head, or the cheap one
// of twelve boxes, one per body part.
#pragma once

#include <cstdint>

#include "match/match_state.h"
#include "scene/models.h"

// The twelve part boxes from a figure's nearest body, once a program run.
void BuildFigureShadowBoxes(const Model& body);
// The shadows of the figure just drawn, its part matrices still in
// FigureDrawing.PartMatrices.
void DrawFigureShadows(const PlayerRecord& player, std::int32_t level);
