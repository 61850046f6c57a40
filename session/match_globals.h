// The match globals of every match start: the sine table and the reset of
// the match's words, the figures' body scales from the squads, the identity
// and random-yaw matrices, the pitch decals' quad templates, the match's
// projection, the 8-bit palette and the software renderer's shading tables.
#pragma once

#include <cstdint>

#include "records/primitives.h"
#include "render/matrix.h"
#include "scene/figures.h"
#include "scene/models.h"

inline constexpr int kQuadTemplates = 4;  // slide mark, pitch spot, footprint, corner arc
inline constexpr int kSlideMarkQuad = 0;
inline constexpr int kPitchSpotQuad = 1;
inline constexpr int kFootprintQuad = 2;
inline constexpr int kCornerArcQuad = 3;
inline constexpr int kSlideMarkTextures = 3;  // the marks take them in turn

struct QuadTemplate {
  SceneVertex corners[4];
  PrimFT4 records[kSlideMarkTextures];  // the slide mark uses three, the rest one
};

inline constexpr std::int16_t kHeadScaleFactor = 3686;  // 0.9 in 4.12
inline constexpr std::int32_t kPlayAgainStart = 8;
// The lens of a goal's celebration and of the half-time and end menus.
inline constexpr float kWideLens = 0.7f;
inline constexpr float kNearFactor = 1.0f / 15.0f;
// The focal length per screen row of the normal lens.
inline constexpr double kFocalPerScreenRow = 1.28;

struct MatchGlobalWordsBlock {
  Matrix34 RandomYawMatrix = kIdentityMatrix34;  // the ball's spin
  float RandomYawAngle = 0;  // its turn (radians), which the replay keeps
  QuadTemplate QuadTemplates[kQuadTemplates] = {};
  // The projection's values beside the Projection block.
  std::int32_t CentreX = 320, CentreY = 240;
  float FocalLength = 614.4f, InverseFocalLength = 1.0f / 614.4f;
  float XClipFactor = 1.92f, YClipFactor = 2.56f;
  float NearFactor = kNearFactor, FocalNear = 614.4f * kNearFactor;
  float CentreXF = 320, CentreYF = 240;
  float ScreenWidthF = 640, ScreenHeightF = 480;
  // The frame rate shown, and the frames and time it is counted over.
  float FrameRateDisplay = 20.0f;
  std::int32_t FrameRateDisplayOn = 0;  // the rate is drawn at the top right
  std::int32_t FrameRateFrames = 0;
  std::int32_t FrameRateTime = 0;
  std::int32_t PitchSwitch = 1;  // the pitch is drawn
  // Whether the replay's information is shown, and the highlights kept.
  std::int32_t ReplayInfoShown = 0;
  std::int32_t HighlightCount = 0;
  // Each figure's second name: the 25 of the match records, then the ten
  // substitutes.
  const char* FigureNameTable[kFigureCount] = {};
  // The debug text: a transparent background, or its colour, and the text's.
  std::int32_t DebugTextTransparent = 1;
  std::uint32_t DebugTextBackground = 0;
  std::uint32_t DebugTextForeground = 0x7FFF;
};
inline MatchGlobalWordsBlock MatchGlobalWords;

// The reset of every match start, once the pitch is sized: the sine table,
// the match's words, lights and head scales, the figures' scales, the
// controllers' options and the match records from the squads.
void InitialiseMatchGlobals();
// The identity matrix, the end code and the 8-bit palette's fixed entries.
void InitialiseMatchMatrices();
// The close-up's player, the pitch's lines and an empty replay ring.
void StartMatchCamera();
// The decals' quads on the TIMs of the miscellaneous bank.
void BuildSpriteQuadTemplates();
// A new random turn of the ball's spin, 0 to 5 radians, from the
// presentation's generator.
void SetRandomYawMatrix();
float Fixed12ToFloat(std::int16_t value);
// The projection of the opened screen; then the crowd's sound starts again,
// the keys are flushed and the weather's fall is fitted to the screen.
void SetMatchProjection();
// The projection's centre, focal length and screen-size floats for a
// width x height screen, whatever mode is open.
void SetScreenProjection(std::int32_t width, std::int32_t height);
// From a new focal length: its inverse, the clip factors, the near
// distance's share and the Projection block, around the centre in use.
void StoreFocalLength(float focal_length);
// The 8-bit mode's palette for the weather, then the shading tables.
void BuildMatchPalette();
// The lighting, gouraud and glow tables of the 15- and 16-bit modes.
void BuildShadingLookup();
