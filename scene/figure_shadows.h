// The figures' shadows on the pitch, one per shadow-casting light: the
// detailed shadow of the figure's projected body and head, or the cheap one
// of twelve boxes, one per body part.
#pragma once

#include <cstdint>

#include "match/match_state.h"
#include "records/primitives.h"
#include "scene/models.h"
#include "scene/transform.h"

// A box's corner k takes the maximum x when bit 0 of k is set, the maximum
// y with bit 1 and the maximum z with bit 2 (the figures' own order, not
// that of the models' bounds).
struct FigureShadowCorner {
  float x, y, z, spare;
};
using FigureShadowBox = FigureShadowCorner[kBoxCorners];

inline constexpr int kShadowBoxesWhole = 6;  // boxes 0..5 drawn whole, 6..11 as outlines
inline constexpr int kShadowTriangles = kShadowBoxesWhole * 6 * 2;
inline constexpr int kShadowQuads = (kBodyParts - kShadowBoxesWhole) * 2;

struct FigureShadowBoxesBlock {
  // Box p in the frame of body part p (box 11, under the hips, in part 0's).
  FigureShadowBox FigureShadowBoxes[kBodyParts] = {};
  // Set at start; cleared once the boxes are built: they are built once a
  // program run.
  bool BoxesPending = true;
  // One cheap shadow's records; only their vertex indices are written.
  PrimFST3 Triangles[kShadowTriangles] = {};
  PrimFST4 Quads[kShadowQuads] = {};
};
inline FigureShadowBoxesBlock FigureShadows;

// The twelve part boxes from a figure's nearest body, the first time in a
// program run; later calls do nothing.
void BuildFigureShadowBoxes(const Model& body);
// The shadows of the figure just drawn at body level `level`, its part
// matrices (camera space) still in FigureDrawing.PartMatrices: the cheap
// shadow, or the detailed one, by the player-shadows option.
void DrawFigureShadows(const PlayerRecord& player, std::int32_t level);
// The cheap shadow: the twelve boxes through each light.
void DrawFigureBoxShadow(const PlayerRecord& player);
// The detailed shadow: the body through the part matrices and the head
// through part 1's, each turned onto the ground along each light. A null
// model is left out.
void DrawDetailedFigureShadow(const Model* body, const Model* head);
// A model's FST3 and FST4 groups through the shadow slots, mode 0, with the
// current ScreenVertices; other groups are not drawn.
void DrawShadowGroups(const PrimitiveBlock& block);
// What the detailed shadow projects for a figure: its level-2 body of the
// set in use and its level-1 head object's model; null when it has none.
const Model* FigureShadowBody(std::int32_t figure);
const Model* FigureShadowHead(std::int32_t figure);
// The face code of a box whose corners are ScreenVertices first .. first+7:
// bit f set when face f turns towards the screen.
std::uint32_t BoxFaceCode(std::int32_t first);
// The outline shape a face code draws, or -1 for none.
std::int32_t OutlineShapeOf(std::uint32_t code);
