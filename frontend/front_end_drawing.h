// What every front-end screen shares for drawing: memory, the screen
// buffers, the sliding panels, the backdrop's stadium and sky, team names
// and captions, and the display and renderer mode lists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ddraw/ddraw.h"
#include "render/renderer_drivers.h"

// A mode the audio-visual screen offers and a match opens.
struct RendererModeEntry {
  char RendererName[kRendererNameLength] = {};
  std::int32_t DescriptorIndex = 0;
  std::int32_t ModeIndex = 0;  // within the descriptor
  std::int32_t Height = 0;
  std::int32_t Width = 0;
  std::int32_t BitsPerPixel = 0;
};

struct FrontEndDrawingBlock {
  RendererModeEntry RendererModeList[kRendererModePoolSize] = {};
  std::int32_t RendererModeCount = 0;
  // The back buffer as its last lock described it; its pixels are valid
  // while it stays locked.
  ddraw::DDSURFACEDESC BackBufferDesc;
  std::uint16_t* BackBufferPixels = nullptr;
};
inline FrontEndDrawingBlock FrontEndDrawing;

void* GameAlloc(std::size_t size);
void GameFree(void* block);
// Locks the back buffer into BackBufferDesc and BackBufferPixels; 1 when
// locked.
std::int32_t LockFrontEndBackBuffer();
void SelectFrontEndDrawBuffer();
void CopyFrontEndBuffer(const std::uint16_t* buffer);
// Every panel coordinate moves half-way to its target (rounding towards
// minus infinity).
void MoveFrontEndPanels();
void DrawFrontEndStadium();
void DrawSkyGradient();
std::uint32_t SkyRowColour(std::int32_t row);
void PrintTeamName(std::int32_t x, std::int32_t y, std::int32_t scale, std::int32_t team);
// Alignment 0 left, 1 centred, 2 right.
void DrawTeamNameAligned(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t team,
                         std::int32_t alignment, std::int32_t font_page);
void DrawYearAndWeek();
void DrawStageCaption();
void CollectDisplayModes();
void ListRendererModes();
