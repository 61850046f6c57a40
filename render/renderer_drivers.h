// Renderer drivers and selection: what renderers the machine has, which one
// is bound, the modes it opens, and the small renderer-level state above the
// slots (clip window, loading bar, render switches).
#pragma once

#include <cstdint>

inline constexpr int kRendererDescriptorCount = 10;
inline constexpr int kRendererModePoolSize = 128;
inline constexpr int kRendererNameLength = 24;

struct RendererMode {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bpp = 0;
};

struct RendererDescriptor {
  std::int32_t driver = 0;
  std::int32_t device = 0;
  char name[kRendererNameLength] = "None";
  std::int32_t flag = 0;
  std::int32_t mode_count = 0;
  RendererMode* modes = nullptr;
};

// A probe fills at most `descriptors_left` consecutive descriptors and at
// most `modes_left` modes in all, starting at descriptor->modes; it returns
// the number of descriptors it filled.
struct RendererDriver {
  std::int32_t present = 0;
  std::int32_t (*Probe)(RendererDescriptor* descriptor, std::int32_t descriptors_left,
                        std::int32_t modes_left) = nullptr;
  std::int32_t (*Select)(std::int32_t device) = nullptr;
  std::int32_t (*Deselect)() = nullptr;
  void (*Reset)() = nullptr;
};

inline constexpr int kRendererDriverRows = 4;
inline constexpr int kSoftwareDriverRow = 0;
inline constexpr int kGlideDriverRow = 1;
inline constexpr int kPowerVrDriverRow = 2;
inline constexpr int kDirect3DDriverRow = 3;
// Four rows (Software, Glide, PowerVR, Direct3D) and the terminating row of
// zeros; the row index is a descriptor's driver index, and the walk ends at
// the first row that is not present.
extern RendererDriver RendererDriverTable[kRendererDriverRows + 1];

struct ClipWindowRect {
  std::int32_t x0 = 0;
  std::int32_t x1 = 0;
  std::int32_t y0 = 0;
  std::int32_t y1 = 0;
};

struct LoadingBarBlock {
  std::int32_t total = 0;
  std::int32_t position = 0;
};

inline constexpr int kRenderSwitchWords = 12;
inline constexpr int kRenderSwitchBytes = 3;

struct RenderSwitchSet {
  std::int32_t words[kRenderSwitchWords] = {};
  std::uint8_t bytes[kRenderSwitchBytes] = {};
};

// No match settings yet: the ambient light of a clear day.
inline constexpr std::int32_t kNoMatchWeather = -1;

struct RenderSwitchesBlock {
  RenderSwitchSet settings;  // derived from the detail settings
  RenderSwitchSet frame;     // read by the scene and session code
  // The weather byte of the current match settings, or kNoMatchWeather while
  // there are none: the session writes it as a match starts and as it ends,
  // and the reset's ambient light follows it.
  std::int32_t MatchWeather = kNoMatchWeather;
};
inline RenderSwitchesBlock RenderSwitches;

struct RendererSelectionBlock {
  RendererDescriptor descriptors[kRendererDescriptorCount];
  RendererMode mode_pool[kRendererModePoolSize];
  RendererDescriptor* ActiveRendererDescriptor = nullptr;
  std::int32_t ActiveModeIndex = 0;
  // The mode the bound back end reports as opened by its last hwfpOpen.
  RendererMode OpenedMode;
  ClipWindowRect ClipWindow;
  ClipWindowRect saved_clip_window;
  std::int32_t clip_window_saved = 0;
  LoadingBarBlock LoadingBarState;
  // Set by the Glide probe when the board cannot show 512x384.
  std::int32_t GlideNoMidMode = 0;
  // The stadium screen's banner scrolls; a renderer chosen afresh shows none.
  std::int32_t BannerActive = 0;
  // The match's words for the hardware back ends' presenting: a screenshot
  // asked for (F11), and whether Alt+Return may switch between a window and
  // full screen (a back end that owns the display forbids it).
  std::int32_t ScreenshotRequest = 0;
  std::int32_t FullScreenToggleAllowed = 1;
};
inline RendererSelectionBlock RendererSelection;

std::int32_t EnumerateRenderers(RendererDescriptor** descriptors, std::int32_t* count);
std::int32_t SelectRenderer(RendererDescriptor* descriptor);
std::int32_t DeselectRenderer();
std::int32_t OpenRendererMode(std::int32_t n);
void RendererTaskSwitch(std::int32_t active);
void RendererEmergencyClose();
void SaveClipWindow();
std::int32_t RestoreClipWindow();
void StartLoadingBar(std::int32_t total);
void StepLoadingBar(std::int32_t n);
void RendererProbeHook(std::int32_t value);
void RemoveDescriptorMode(RendererDescriptor* descriptor, std::int32_t n);
void RemoveDescriptorModeBySize(RendererDescriptor* descriptor, std::int32_t width,
                                std::int32_t height, std::int32_t bpp);
void ApplyDetailSettings();
void ResetRenderSettings();

// The descriptor a caller's renderer number names, or descriptor 0 when the
// number is outside the list just enumerated (a stale or hand-edited number).
RendererDescriptor* ChooseRendererDescriptor(RendererDescriptor* descriptors, std::int32_t count,
                                             std::int32_t number);
