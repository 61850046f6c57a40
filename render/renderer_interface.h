// The renderer interface: the 48 operation slots every back end binds, the
// render-path flags the binders set, and the null renderer that stands in
// while no real back end is selected.
#pragma once

#include <cstdint>

#include "records/glow_points.h"
#include "records/primitives.h"

struct RendererDescriptor;

// One slot per operation. Every slot always holds a function: the unbound
// ones report their own name, so no caller tests for null.
struct RendererInterface {
  std::int32_t (*hwfpInitialise)();
  std::int32_t (*hwfpShutdown)();
  std::int32_t (*hwfpOpen)(std::int32_t width, std::int32_t height, std::int32_t bpp);
  std::int32_t (*hwfpClose)();
  void (*hwfpEmergencyClose)();
  void (*hwfpTaskSwitch)(std::int32_t active);
  void (*hwfpSwapBuffers)();
  void (*hwfpStartFrame)();
  void (*hwfpEndFrame)();
  void (*hwfpBufferClear)();
  std::int32_t (*hwfpBufferLock)();
  std::int32_t (*hwfpBufferUnlock)();
  std::int32_t (*hwfpSetClipWindow)(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                    std::int32_t y1);
  std::int32_t (*hwfpLoadTextures)();
  std::int32_t (*hwfpReloadTexturePage)(std::int32_t page);
  void (*hwfpUpdateBigScreen)();
  void (*hwfpLoadingScreen)();
  void (*hwfpLoadingBarStart)(std::int32_t total);
  void (*hwfpLoadingBarStep)(std::int32_t position);
  void (*hwfpDrawF3)(const PrimF3* records, const ScreenVertex* points, std::int32_t mode,
                     std::int32_t count);
  void (*hwfpDrawF4)(const PrimF4* records, const ScreenVertex* points, std::int32_t mode,
                     std::int32_t count);
  void (*hwfpDrawFT3)(const PrimFT3* records, const ScreenVertex* points, std::int32_t mode,
                      std::int32_t count);
  void (*hwfpDrawFT4)(const PrimFT4* records, const ScreenVertex* points, std::int32_t mode,
                      std::int32_t count);
  void (*hwfpDrawFST3)(const PrimFST3* records, const ScreenVertex* points, std::int32_t mode,
                       std::int32_t count);
  void (*hwfpDrawFST4)(const PrimFST4* records, const ScreenVertex* points, std::int32_t mode,
                       std::int32_t count);
  void (*hwfpDrawG3)(const PrimG3* records, const ScreenVertex* points, std::int32_t mode,
                     std::int32_t count);
  void (*hwfpDrawG4)(const PrimG4* records, const ScreenVertex* points, std::int32_t mode,
                     std::int32_t count);
  void (*hwfpDrawGT3)(const PrimFST3* records, const ScreenVertex* points, std::int32_t mode,
                      std::int32_t count);
  void (*hwfpDrawGT4)(const PrimFST4* records, const ScreenVertex* points, std::int32_t mode,
                      std::int32_t count);
  void (*hwfpSDrawFST3)(const PrimFST3* records, const ScreenVertex* points, std::int32_t mode,
                        std::int32_t count);
  void (*hwfpSDrawFST4)(const PrimFST4* records, const ScreenVertex* points, std::int32_t mode,
                        std::int32_t count);
  void (*hwfpDraw2DFT4)(const ScreenVertex* points, const PrimFT4* record, std::int32_t spare,
                        float depth);
  void (*hwfpDrawShadowModel)(PrimitiveBlock* groups, std::int32_t colour);
  void (*hwfpDrawBoxShadow)(std::int32_t corner);
  void (*hwfpDrawGlows)(const GlowPoints* points);
  void (*hwfpDrawRain)(const void* particles, std::int32_t count, std::int32_t style, float length);
  void (*hwfpLPoly)(const void* vertices, void* scratch, std::int32_t count);
  void (*hwfpDrawPitch)(std::int32_t horizon_row);
  void (*hwfpDrawRect)(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                       std::uint32_t colour);
  void (*hwfpDrawRectAlpha)(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                            std::int32_t y1, std::int32_t a0, std::int32_t a1, std::int32_t a2,
                            std::int32_t a3, std::uint32_t colour);
  void (*hwfpDrawRectGouraud)(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                              std::int32_t y1, std::uint32_t c0, std::uint32_t c1, std::uint32_t c2,
                              std::uint32_t c3);
  void (*hwfpDrawRectTex)(float z, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                          std::int32_t y1, float u0, float v0, float u1, float v1, std::int32_t tim,
                          std::uint32_t colour);
  void (*hwfpDrawPoly2D)(float z, std::int32_t count, const float* points, std::uint32_t colour,
                         std::int32_t translucent, std::int32_t deferred);
  void (*hwfpDrawLine)(const float* p0, const float* p1, std::uint32_t colour, std::int32_t word);
  void (*hwfpSetAdditive)(std::int32_t on);
  void (*hwfpSetCulling)(std::int32_t on);
  void (*hwfpSetDepthAlways)(std::int32_t on);
  void (*hwfpSetTranslucencyMode)(std::int32_t on);
};

inline constexpr int kRendererSlotCount = 48;
static_assert(sizeof(RendererInterface) == kRendererSlotCount * sizeof(void (*)()));

// Every slot pointing at its reporting stub: the state at program start.
extern const RendererInterface kUnboundRendererSlots;

inline RendererInterface Renderer = kUnboundRendererSlots;

// Read by the scene and text code to choose their software or hardware paths.
struct RenderPathBlock {
  std::int32_t SoftwareRendererActive = 0;
  std::int32_t SoftwareTexturePath = 0;
  std::int32_t TextureByHandle = 0;
  std::int32_t SoftwareProjectionPath = 0;
};
inline RenderPathBlock RenderPath;

// The null renderer: 26 slots whose every call is fatal.
std::int32_t nulBind();
std::int32_t nulProbe(RendererDescriptor* descriptor);

// The name of a slot, for reports and tests; index in declaration order.
const char* RendererSlotName(int index);
// The slot at `index` as a plain address, for comparisons.
const void* RendererSlotAddress(const RendererInterface& slots, int index);
