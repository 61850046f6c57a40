// Least forms until the front end's drawing helpers come in.
#include "frontend/front_end_drawing.h"

#include <cstdlib>

#include "platform/surfaces.h"

void* GameAlloc(std::size_t size) { return std::calloc(1, size); }
void GameFree(void* block) { std::free(block); }
std::int32_t LockFrontEndBackBuffer() {
  FrontEndDrawingBlock& d = FrontEndDrawing;
  if (!ExLockBackBuffer(&d.BackBufferDesc)) {
    d.BackBufferPixels = nullptr;
    return 0;
  }
  d.BackBufferPixels = static_cast<std::uint16_t*>(d.BackBufferDesc.lpSurface);
  return 1;
}
void SelectFrontEndDrawBuffer() {}
void CopyFrontEndBuffer(const std::uint16_t*) {}
void MoveFrontEndPanels() {}
void DrawFrontEndStadium() {}
void DrawSkyGradient() {}
std::uint32_t SkyRowColour(std::int32_t) { return 0; }
void PrintTeamName(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void DrawTeamNameAligned(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t) {}
void DrawYearAndWeek() {}
void DrawStageCaption() {}
void CollectDisplayModes() {}
void ListRendererModes() {}
