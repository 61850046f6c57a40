// What every front-end screen shares for drawing: memory, the back buffer
// and the screen buffers, the sliding panels, team names and captions, and
// the display and renderer mode lists. The backdrop's stadium, pitch and
// sky are in front_end_backdrop.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frontend/front_end_backdrop.h"
#include "host/ddraw/ddraw.h"
#include "render/renderer_drivers.h"

struct DisplayMode;

inline constexpr int kFrontEndDisplayModeLimit = 256;
// One entry a mode of every renderer descriptor at most.
inline constexpr int kRendererModeListLimit = kRendererModePoolSize;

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
  // The back buffer as its last lock described it; its pixels are valid
  // while it stays locked.
  ddraw::DDSURFACEDESC BackBufferDesc;
  std::uint16_t* BackBufferPixels = nullptr;
  // The platform's display modes a front end could use, in list order.
  DisplayMode* FrontEndDisplayModes[kFrontEndDisplayModeLimit] = {};
  std::int32_t FrontEndDisplayModeCount = 0;
  RendererModeEntry RendererModeList[kRendererModeListLimit] = {};
  std::int32_t RendererModeCount = 0;
};
inline FrontEndDrawingBlock FrontEndDrawing;

// The progress words of the cups and custom competitions that the captions
// read; the competitions write them (a season's year and week are the
// league season's, frontend/league_season.h).
struct CompetitionProgressBlock {
  std::int32_t TeamsRemaining = 0;   // in a knockout
  std::int32_t CurrentStage = 0;     // of a custom competition, from 0
};
inline CompetitionProgressBlock CompetitionProgress;

// A block of fixed memory, or null; freeing null does nothing.
void* GameAlloc(std::size_t size);
void GameFree(void* block);

// Locks the back buffer into BackBufferDesc and BackBufferPixels; 1 when
// locked.
std::int32_t LockFrontEndBackBuffer();
// Points the software rasteriser and its row table at FrontEndDrawBuffer
// (1280 bytes a row, the whole screen as its clip window).
void SelectFrontEndDrawBuffer();
// 480 rows of 640 pixels from `buffer` into the locked back buffer (at most
// what the back buffer holds); nothing without either.
void CopyFrontEndBuffer(const std::uint16_t* buffer);
// Every panel coordinate moves half-way to its target, the step shifted
// with its sign: one coming from the left stops a pixel short.
void MoveFrontEndPanels();

// A team's name in the current font page at (x, y), the scale as the
// glyph z: a database team's language text, a custom team's name string.
void PrintTeamName(std::int32_t x, std::int32_t y, std::int32_t scale, std::int32_t team);
// The same from x when `align` is 1, else ending at x; nothing for a team
// id outside the teams.
void DrawTeamName(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t team,
                  std::int32_t align);
// The same in `font_page`, from x (alignment 0), centred on it (1) or
// ending at it (2).
void DrawTeamNameAligned(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t team,
                         std::int32_t alignment, std::int32_t font_page);
// Centred at (320, 370) in page 4: "YEAR y, WEEK w" of the season; the
// knockout round or custom stage of the game in progress (nothing for
// another number of teams remaining).
void DrawYearAndWeek();
void DrawStageCaption();

// The display modes of the selected device a front end could use: at most
// 16 bits, narrower than 1024 and lower than 768 and than wide, more than
// 200 rows high, neither 400 wide nor 300 high.
void CollectDisplayModes();
// Every mode of more than 8 bits of every renderer found ("NO RENDERERS"
// said in a box when there is none).
void ListRendererModes();
