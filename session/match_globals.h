// The match globals of every match start: the sine table and the reset of
// the match's words, the figures' body scales from the squads, the identity
// and random-yaw matrices, the pitch decals' quad templates, the match's
// projection, the 8-bit palette and the software renderer's shading tables.
#pragma once

#include <cstdint>

#include "records/primitives.h"
#include "render/matrix.h"
#include "scene/models.h"

inline constexpr int kQuadTemplates = 4;  // slide mark, pitch spot, footprint, corner arc

struct QuadTemplate {
  SceneVertex corners[4];
  PrimFT4 records[3];  // the slide mark uses three texture windows, the rest one
};

struct MatchGlobalWordsBlock {
  Matrix34 RandomYawMatrix = kIdentityMatrix34;  // the ball's spin
  QuadTemplate QuadTemplates[kQuadTemplates] = {};
  // The projection's values beside the Projection block.
  std::int32_t CentreX = 320, CentreY = 240;
  float FocalLength = 614.4f, InverseFocalLength = 0, NearFactor = 1.0f / 15.0f,
        FocalNear = 0;
  float ScreenWidthF = 640, ScreenHeightF = 480;
  std::int32_t PlayAgainState = 0;
  std::int32_t MatchFrameCount = 0;
  float FrameRateDisplay = 20.0f;
  std::int32_t PitchSwitch = 1;  // the pitch is drawn
};
inline MatchGlobalWordsBlock MatchGlobalWords;

void InitialiseMatchGlobals();
void InitialiseMatchMatrices();
void StartMatchCamera();
void BuildSpriteQuadTemplates();
void SetRandomYawMatrix();
float Fixed12ToFloat(std::int16_t value);
void SetMatchProjection();
void BuildMatchPalette();
void BuildShadingLookup();
// After the back end opened or locked the back buffer: the row table of the
// surface when its address or pitch changed.
void UpdateFrameRowTable(std::uint8_t* address, std::int32_t pitch, std::int32_t rows);
