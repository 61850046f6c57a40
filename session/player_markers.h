// The player markers: a coloured shape on the pitch under every player a
// human controls (an arrow at the screen's edge for one out of view), the
// markers of the switch candidate, the pass's target and the set piece's
// receiver, and the aim arrows.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// A marker kind: the marker model is kind & 3 (0 plain, 1 and 2 holding the
// ball for a kick wide of the goal or in front of it, 3 a target), the
// colour number kind >> 2.
inline constexpr std::int32_t kMarkerModels = 4;
inline constexpr std::int32_t kTargetMarkerModel = 3;
inline constexpr std::int32_t kSwitchCandidateKind = 35;  // white, target model

struct MarkerRgb {
  std::uint8_t red, green, blue;
};
inline constexpr int kPlayerMarkerColourCount = 9;
// Yellow, blue, green, red, cyan, orange, light green, magenta, white.
inline constexpr MarkerRgb kPlayerMarkerColours[kPlayerMarkerColourCount] = {
    {255, 255, 0}, {0, 0, 255},     {0, 255, 0},   {255, 0, 0},     {0, 255, 255},
    {255, 128, 0}, {128, 255, 128}, {255, 0, 255}, {255, 255, 255}};
// The 2D pointers' colours are half transparent.
inline constexpr std::uint32_t kPointerAlpha = 0x80;

// The two aim arrows, flat triangles in the player's frame (x forward).
inline constexpr int kMarkerArrowCount = 2;
inline constexpr float kMarkerArrows[kMarkerArrowCount][3][3] = {
    {{150, -5, -37.5f}, {150, -5, 37.5f}, {247.5f, -5, 0}},
    {{150, 5, -22.5f}, {150, 5, 22.5f}, {225, 5, 0}},
};

// The pointer colour (ARGB) of a colour number; white for one past the table.
std::uint32_t MarkerPointerColour(std::int32_t colour);
// How far through its blink a blinking marker is, 0 to below 1.
float MarkerBlinkPhase();

// Every marker of the frame; none at the end scene or once the match is
// decided.
void DrawPlayerMarkers();
// One marker of `kind` under the player for controller slot `slot` (the
// bound count for a marker of nobody's slot: no aim arrows then).
void DrawPlayerMarker(const PlayerRecord& player, std::int32_t kind, std::int32_t slot);
// A flat arrow under the player turned by `yaw` in his frame.
void DrawMarkerArrow(const PlayerRecord& player, std::int32_t colour, float yaw, std::int32_t arrow);
// Where the line from the screen's centre towards `point` (a draw-space
// point) leaves the screen; a point behind the eye is mirrored through the
// view axis first.
void FindScreenEdgePoint(const float point[3], float* x, float* y);
// A half-transparent triangle with its tip at the edge point.
void DrawEdgePointer(std::int32_t colour, std::int32_t kind, float x, float y);
// A half-transparent triangle pointing down at the player's head.
void DrawReceiverPointer(const PlayerRecord& player, std::int32_t colour);
// Whether the ground point, projected to `screen` (x, and y up from the
// bottom) at `depth`, lies on the screen.
bool IsPointOnScreen(const float screen[2], float depth, const PlayerRecord& player);
