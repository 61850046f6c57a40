// The software renderer: row 0 of the driver table. It draws a match with
// the processor into the back buffer of a 16-bit display mode; its group
// slots sort packets into the ordering table, which the end of the frame
// draws far to near through the rasteriser.
#pragma once

#include <cstdint>

#include "host/ddraw/ddraw.h"
#include "records/glow_points.h"
#include "records/primitives.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"

inline constexpr int kTextColourCount = 4;  // red, yellow, blue, black
inline constexpr int kMarkerColourCount = 10;
// The text colours hwfpDrawRectTex draws in one colour of its table.
inline constexpr std::uint32_t kTextRed = 0xFF4040;
inline constexpr std::uint32_t kTextYellow = 0xFFFF00;
inline constexpr std::uint32_t kTextBlue = 0x4040FF;
inline constexpr std::uint32_t kTextBlack = 0x000000;

// The marker colours, 0xRRGGBB: yellow, blue, green, red, cyan, orange,
// light green, magenta, white, black.
inline constexpr std::uint32_t kMarkerColours[kMarkerColourCount] = {
    0xFFFF00, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
    0xFF8000, 0x80FF80, 0xFF00FF, 0xFFFFFF, 0x000000};

// For each box corner c, the six other corners outlining the box seen along
// the diagonal through c (c and 7 - c left out), read from the last entry to
// the first.
inline constexpr std::uint8_t kBoxSilhouettes[8][6] = {
    {1, 3, 2, 6, 4, 5}, {0, 4, 5, 7, 3, 2}, {3, 7, 6, 4, 0, 1}, {7, 6, 2, 0, 1, 5},
    {5, 1, 0, 2, 6, 7}, {1, 0, 4, 6, 7, 3}, {2, 3, 7, 5, 4, 0}, {5, 4, 6, 2, 3, 1}};

// Non-zero skips the back-face test of the groups that honour it.
inline constexpr std::int32_t kBackFaceTestOff = 100;

struct SoftwareDriverBlock {
  std::int32_t SoftwareProbeFound = 0;
  std::int32_t opened = 0;
  std::int32_t initialised = 0;
  std::int32_t locked = 0;
  // swInitialise re-created the display objects another renderer released.
  std::int32_t recreated_objects = 0;
  std::int32_t BackFaceTestOff = 0;
  std::int32_t additive = 0;  // kept; nothing reads it
  std::int32_t loading_bar_total = 0;
  float loading_bar_scale = 0;
  // What the match session hands over before it shows the loading screen
  // and starts the bar: the screen-sized loading picture (rows packed; null
  // while none is loaded), and 1 in the set-up pass that loads a match
  // without a renderer, which draws no bar.
  const std::uint16_t* LoadingPicture = nullptr;
  std::int32_t NoLoadingBar = 0;
  // The back buffer as its last lock described it.
  ddraw::DDSURFACEDESC surface;
  // One colour a table, in the frame buffer's format.
  std::uint16_t TextColourTables[kTextColourCount][256] = {};
};
inline SoftwareDriverBlock SoftwareDriver;

// The driver row.
void swReset();
std::int32_t swProbe(RendererDescriptor* descriptor, std::int32_t descriptors_left,
                     std::int32_t modes_left);
std::int32_t swSelect(std::int32_t device);
std::int32_t swDeselect();

// Lifecycle and frame slots.
std::int32_t swInitialise();
std::int32_t swShutdown();
std::int32_t swOpen(std::int32_t width, std::int32_t height, std::int32_t bpp);
std::int32_t swClose();
void swEmergencyClose();
void swTaskSwitch(std::int32_t active);
void swSwapBuffers();
void swStartFrame();
void swEndFrame();
void swBufferClear();
std::int32_t swBufferLock();
std::int32_t swBufferUnlock();
std::int32_t swSetClipWindow(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
std::int32_t swLoadTextures();
std::int32_t swReloadTexturePage(std::int32_t page);
void swUpdateBigScreen();
void swSetAdditive(std::int32_t on);
void swSetCulling(std::int32_t on);
void swSetDepthAlways(std::int32_t on);

// Loading screen and bar.
void swLoadingScreen();
void swLoadingBarStart(std::int32_t total);
void swLoadingBarStep(std::int32_t position);

// The group slots.
void swDrawF3(const PrimF3* records, const ScreenVertex* points, std::int32_t mode,
              std::int32_t count);
void swDrawF4(const PrimF4* records, const ScreenVertex* points, std::int32_t mode,
              std::int32_t count);
void swDrawFT3(const PrimFT3* records, const ScreenVertex* points, std::int32_t mode,
               std::int32_t count);
void swDrawFT4(const PrimFT4* records, const ScreenVertex* points, std::int32_t mode,
               std::int32_t count);
void swDrawFST3(const PrimFST3* records, const ScreenVertex* points, std::int32_t mode,
                std::int32_t count);
void swDrawFST4(const PrimFST4* records, const ScreenVertex* points, std::int32_t mode,
                std::int32_t count);
void swDrawG3(const PrimG3* records, const ScreenVertex* points, std::int32_t mode,
              std::int32_t count);
void swDrawG4(const PrimG4* records, const ScreenVertex* points, std::int32_t mode,
              std::int32_t count);
void swDrawGT3(const PrimFST3* records, const ScreenVertex* points, std::int32_t mode,
               std::int32_t count);
void swDrawGT4(const PrimFST4* records, const ScreenVertex* points, std::int32_t mode,
               std::int32_t count);
void swDrawGlows(const GlowPoints* points);

// Shadows and rain, straight into the frame buffer (the shadow model through
// the table, drawn first).
void swDrawShadowModel(PrimitiveBlock* groups, std::int32_t colour);
void swSDrawFST3(const PrimFST3* records, const ScreenVertex* points, std::int32_t mode,
                 std::int32_t count);
void swSDrawFST4(const PrimFST4* records, const ScreenVertex* points, std::int32_t mode,
                 std::int32_t count);
void swDrawBoxShadow(std::int32_t corner);
void swDrawRain(const void* particles, std::int32_t count, std::int32_t style, float length);

// The pitch and its marking quads.
void swLPoly(const void* vertices, void* scratch, std::int32_t count);
void swDrawPitch(std::int32_t horizon_row);

// The 2D slots, drawn at once (deferred 2D polygons through the table).
void swDrawRect(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                std::uint32_t colour);
void swDrawRectAlpha(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                     std::int32_t a0, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::uint32_t colour);
void swDrawRectGouraud(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                       std::int32_t y1, std::uint32_t c0, std::uint32_t c1, std::uint32_t c2,
                       std::uint32_t c3);
void swDrawRectTex(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   float u0, float v0, float u1, float v1, std::int32_t tim, std::uint32_t colour);
void swDrawPoly2D(float z, std::int32_t count, const float* points, std::uint32_t colour,
                  std::int32_t translucent, std::int32_t deferred);
void swDrawLine(const float* p0, const float* p1, std::uint32_t colour, std::int32_t word);
void swDraw2DFT4(const ScreenVertex* points, const PrimFT4* record, std::int32_t spare,
                 float depth);

// 0xRRGGBB in the frame buffer's 5:6:5 or 5:5:5 layout.
std::uint16_t ConvertColour(std::uint32_t rgb);
// A screen row of the 2D slots (counted down from the top) as the
// rasteriser's y (counted up from the bottom).
inline std::int32_t RowToY(std::int32_t row) { return RenderGlobals.ScreenHeight - row; }
