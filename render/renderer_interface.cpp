#include "render/renderer_interface.h"

#include <cstdio>
#include <cstring>

#include "platform/errors.h"
#include "render/renderer_drivers.h"

namespace {

// Entry i names the i-th member of RendererInterface. A slot inserted there needs its name at the
// same place here, and the Unbound numbers after it move up by one. Too many names fail to
// compile, but too few do not: the missing entries would be null.
constexpr const char* kSlotNames[kRendererSlotCount] = {
    "hwfpInitialise",      "hwfpShutdown",        "hwfpOpen",
    "hwfpClose",           "hwfpEmergencyClose",  "hwfpTaskSwitch",
    "hwfpSwapBuffers",     "hwfpStartFrame",      "hwfpEndFrame",
    "hwfpBufferClear",     "hwfpBufferLock",      "hwfpBufferUnlock",
    "hwfpSetClipWindow",   "hwfpLoadTextures",    "hwfpReloadTexturePage",
    "hwfpUpdateBigScreen", "hwfpLoadingScreen",   "hwfpLoadingBarStart",
    "hwfpLoadingBarStep",  "hwfpDrawF3",          "hwfpDrawF4",
    "hwfpDrawFT3",         "hwfpDrawFT4",         "hwfpDrawFST3",
    "hwfpDrawFST4",        "hwfpDrawG3",          "hwfpDrawG4",
    "hwfpDrawGT3",         "hwfpDrawGT4",         "hwfpSDrawFST3",
    "hwfpSDrawFST4",       "hwfpDraw2DFT4",       "hwfpDrawShadowModel",
    "hwfpDrawBoxShadow",   "hwfpDrawGlows",       "hwfpDrawRain",
    "hwfpLPoly",           "hwfpDrawPitch",       "hwfpDrawRect",
    "hwfpDrawRectAlpha",   "hwfpDrawRectGouraud", "hwfpDrawRectTex",
    "hwfpDrawPoly2D",      "hwfpDrawLine",        "hwfpSetAdditive",
    "hwfpSetCulling",      "hwfpSetDepthAlways",  "hwfpSetTranslucencyMode",
};

// The longest message, "Call to unbound hwfpSetTranslucencyMode", has 39 characters, so 64 bytes
// leave room; snprintf would cut a longer one. Callers that promise a result have no return
// statement and rely on this never coming back.
[[noreturn]] void ReportCall(const char* prefix, const char* name) {
  char code[64];
  std::snprintf(code, sizeof code, "%s%s", prefix, name);
  ExFatalError("Error", code);
}

// A slot no back end has filled yet: the call is a fault of the caller.
template <int Slot, class R, class... A>
R Unbound(A...) {
  // The slot number is a template argument because the slot's own signature has no place to carry
  // it; each number gives a separate function that knows its name.
  ReportCall("Call to unbound ", kSlotNames[Slot]);
}

// The nul functions pass their own names, while Unbound reports the hwfp name, so the report shows
// whether the slot was bound to the null renderer or not bound at all.
[[noreturn]] void CallToNul(const char* name) { ReportCall("Call to ", name); }

// Each signature from here on has to match its slot exactly, since nulBind assigns the functions
// without a cast.
std::int32_t nulInitialise() { CallToNul("nulInitialise"); }
std::int32_t nulShutdown() { CallToNul("nulShutdown"); }
std::int32_t nulOpen(std::int32_t, std::int32_t, std::int32_t) { CallToNul("nulOpen"); }
std::int32_t nulClose() { CallToNul("nulClose"); }
void nulSwapBuffers() { CallToNul("nulSwapBuffers"); }
void nulStartFrame() { CallToNul("nulStartFrame"); }
void nulEndFrame() { CallToNul("nulEndFrame"); }
void nulBufferClear() { CallToNul("nulBufferClear"); }
void nulLoadingScreen() { CallToNul("nulLoadingScreen"); }
std::int32_t nulLoadTextures() { CallToNul("nulLoadTextures"); }
void nulTaskSwitch(std::int32_t) { CallToNul("nulTaskSwitch"); }
std::int32_t nulSetClipWindow(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  CallToNul("nulSetClipWindow");
}
void nulDrawF3(const PrimF3*, const ScreenVertex*, std::int32_t, std::int32_t) {
  CallToNul("nulDrawF3");
}
void nulDrawF4(const PrimF4*, const ScreenVertex*, std::int32_t, std::int32_t) {
  CallToNul("nulDrawF4");
}
void nulDrawFT4(const PrimFT4*, const ScreenVertex*, std::int32_t, std::int32_t) {
  CallToNul("nulDrawFT4");
}
void nulDrawFST4(const PrimFST4*, const ScreenVertex*, std::int32_t, std::int32_t) {
  CallToNul("nulDrawFST4");
}
void nulDrawFST3(const PrimFST3*, const ScreenVertex*, std::int32_t, std::int32_t) {
  CallToNul("nulDrawFST3");
}
void nulLPoly(const void*, void*, std::int32_t) { CallToNul("nulLPoly"); }
void nulDrawPitch(std::int32_t) { CallToNul("nulDrawPitch"); }
std::int32_t nulBufferLock() { CallToNul("nulBufferLock"); }
std::int32_t nulBufferUnlock() { CallToNul("nulBufferUnlock"); }
void nulDrawRect(float, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint32_t) {
  CallToNul("nulDrawRect");
}
void nulDrawRectTex(float, std::int32_t, std::int32_t, std::int32_t, std::int32_t, float, float,
                    float, float, std::int32_t, std::uint32_t) {
  CallToNul("nulDrawRectTex");
}
void nulSDrawFST3(const PrimFST3*, const ScreenVertex*, std::int32_t, std::int32_t) {
  CallToNul("nulSDrawFST3");
}
void nulSDrawFST4(const PrimFST4*, const ScreenVertex*, std::int32_t, std::int32_t) {
  CallToNul("nulSDrawFST4");
}
void nulDraw2DFT4(const ScreenVertex*, const PrimFT4*, std::int32_t, float) {
  CallToNul("nulDraw2DFT4");
}

}  // namespace

// R and A of Unbound are deduced from the member each address is assigned to, so one template
// serves all the signatures. The compiler checks the order of the members but not the numbers:
// hwfpSwapBuffers is the seventh, so it takes 6, and kSlotNames[6] is its name. Function addresses
// are constants, so the table is filled before any run-time initialisation copies it into
// Renderer.
const RendererInterface kUnboundRendererSlots = {
    .hwfpInitialise = &Unbound<0>,
    .hwfpShutdown = &Unbound<1>,
    .hwfpOpen = &Unbound<2>,
    .hwfpClose = &Unbound<3>,
    .hwfpEmergencyClose = &Unbound<4>,
    .hwfpTaskSwitch = &Unbound<5>,
    .hwfpSwapBuffers = &Unbound<6>,
    .hwfpStartFrame = &Unbound<7>,
    .hwfpEndFrame = &Unbound<8>,
    .hwfpBufferClear = &Unbound<9>,
    .hwfpBufferLock = &Unbound<10>,
    .hwfpBufferUnlock = &Unbound<11>,
    .hwfpSetClipWindow = &Unbound<12>,
    .hwfpLoadTextures = &Unbound<13>,
    .hwfpReloadTexturePage = &Unbound<14>,
    .hwfpUpdateBigScreen = &Unbound<15>,
    .hwfpLoadingScreen = &Unbound<16>,
    .hwfpLoadingBarStart = &Unbound<17>,
    .hwfpLoadingBarStep = &Unbound<18>,
    .hwfpDrawF3 = &Unbound<19>,
    .hwfpDrawF4 = &Unbound<20>,
    .hwfpDrawFT3 = &Unbound<21>,
    .hwfpDrawFT4 = &Unbound<22>,
    .hwfpDrawFST3 = &Unbound<23>,
    .hwfpDrawFST4 = &Unbound<24>,
    .hwfpDrawG3 = &Unbound<25>,
    .hwfpDrawG4 = &Unbound<26>,
    .hwfpDrawGT3 = &Unbound<27>,
    .hwfpDrawGT4 = &Unbound<28>,
    .hwfpSDrawFST3 = &Unbound<29>,
    .hwfpSDrawFST4 = &Unbound<30>,
    .hwfpDraw2DFT4 = &Unbound<31>,
    .hwfpDrawShadowModel = &Unbound<32>,
    .hwfpDrawBoxShadow = &Unbound<33>,
    .hwfpDrawGlows = &Unbound<34>,
    .hwfpDrawRain = &Unbound<35>,
    .hwfpLPoly = &Unbound<36>,
    .hwfpDrawPitch = &Unbound<37>,
    .hwfpDrawRect = &Unbound<38>,
    .hwfpDrawRectAlpha = &Unbound<39>,
    .hwfpDrawRectGouraud = &Unbound<40>,
    .hwfpDrawRectTex = &Unbound<41>,
    .hwfpDrawPoly2D = &Unbound<42>,
    .hwfpDrawLine = &Unbound<43>,
    .hwfpSetAdditive = &Unbound<44>,
    .hwfpSetCulling = &Unbound<45>,
    .hwfpSetDepthAlways = &Unbound<46>,
    .hwfpSetTranslucencyMode = &Unbound<47>,
};

// The 22 slots not assigned here keep what they held, be it an unbound stub or a function from a
// back end bound earlier. A caller that wants stubs there must first assign kUnboundRendererSlots
// to Renderer.
std::int32_t nulBind() {
  Renderer.hwfpInitialise = nulInitialise;
  Renderer.hwfpShutdown = nulShutdown;
  Renderer.hwfpOpen = nulOpen;
  Renderer.hwfpClose = nulClose;
  Renderer.hwfpSwapBuffers = nulSwapBuffers;
  Renderer.hwfpStartFrame = nulStartFrame;
  Renderer.hwfpEndFrame = nulEndFrame;
  Renderer.hwfpBufferClear = nulBufferClear;
  Renderer.hwfpLoadingScreen = nulLoadingScreen;
  Renderer.hwfpLoadTextures = nulLoadTextures;
  Renderer.hwfpTaskSwitch = nulTaskSwitch;
  Renderer.hwfpSetClipWindow = nulSetClipWindow;
  Renderer.hwfpDrawF3 = nulDrawF3;
  Renderer.hwfpDrawF4 = nulDrawF4;
  Renderer.hwfpDrawFT4 = nulDrawFT4;
  Renderer.hwfpDrawFST4 = nulDrawFST4;
  Renderer.hwfpDrawFST3 = nulDrawFST3;
  Renderer.hwfpLPoly = nulLPoly;
  Renderer.hwfpDrawPitch = nulDrawPitch;
  Renderer.hwfpBufferLock = nulBufferLock;
  Renderer.hwfpBufferUnlock = nulBufferUnlock;
  Renderer.hwfpDrawRect = nulDrawRect;
  Renderer.hwfpDrawRectTex = nulDrawRectTex;
  Renderer.hwfpSDrawFST3 = nulSDrawFST3;
  Renderer.hwfpSDrawFST4 = nulSDrawFST4;
  Renderer.hwfpDraw2DFT4 = nulDraw2DFT4;
  // The other three RenderPath flags keep their earlier values.
  RenderPath.SoftwareRendererActive = 0;
  return 1;
}

// The caller provides the storage: modes must already point to room for at least one entry.
std::int32_t nulProbe(RendererDescriptor* descriptor) {
  // The last byte of name is not written. The text has 13 characters, so its closing zero is
  // copied only if name holds at least 15 bytes.
  std::strncpy(descriptor->name, "Null renderer", sizeof descriptor->name - 1);
  descriptor->device = 0;
  descriptor->flag = 0;
  descriptor->mode_count = 1;
  descriptor->modes[0] = RendererMode{640, 480, 16};
  return 1;
}

const char* RendererSlotName(int index) {
  return index >= 0 && index < kRendererSlotCount ? kSlotNames[index] : "";
}

// Reads the struct as an array by copying its bytes. This works because every member is a function
// pointer and the header asserts that the size is exactly 48 of them; a member of another kind
// would break it.
const void* RendererSlotAddress(const RendererInterface& slots, int index) {
  void (*table[kRendererSlotCount])();
  std::memcpy(table, &slots, sizeof table);
  // The index is checked before the array is read, and one outside 0 to 47 gives null. The address
  // serves for comparing, not for calling.
  return index >= 0 && index < kRendererSlotCount ? reinterpret_cast<const void*>(table[index])
                                                  : nullptr;
}
