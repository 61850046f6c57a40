/*
 * Finds the renderers through a table of driver rows, binds the one chosen and opens its modes,
 * and keeps the small state above the slots. The usual path is EnumerateRenderers, which fills the
 * shared descriptors and mode pool, then SelectRenderer on one of those descriptors,
 * OpenRendererMode by index into its modes, and finally DeselectRenderer. ActiveRendererDescriptor
 * links these steps: it is set when a selection succeeds and cleared when a deselection does. The
 * clip window, loading bar and render switches live in global blocks that the functions here
 * update before they pass anything on.
 */
#include "render/renderer_drivers.h"

#include <cstring>

#include "records/detail_settings.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"

namespace {

constexpr std::int32_t kDefaultSwitchWords[kRenderSwitchWords] = {1, 1, 1, 0, 1, 1,
                                                                  0, 1, 0, 1, 1, 0};

// Snow and the dark weathers light the scene more brightly.
std::uint8_t AmbientLevelForWeather() {
  // Without a match the weather is -1, which meets neither condition and gives 16.
  const std::int32_t weather = RenderSwitches.MatchWeather;
  return (weather == 3 || (weather >= 5 && weather <= 9)) ? 31 : 16;
}

}  // namespace

// The software row is always there; the hardware renderers' rows are put in
// by their own layer (InstallHardwareRendererRows) when the program starts.
RendererDriver RendererDriverTable[kRendererDriverRows + 1] = {
    {1, swProbe, swSelect, swDeselect, swReset}, {}, {}, {}, {},
};

std::int32_t EnumerateRenderers(RendererDescriptor** descriptors, std::int32_t* count) {
  RendererSelectionBlock& s = RendererSelection;
  ResetRenderSettings();
  if (!s.ActiveRendererDescriptor) nulBind();
  // The array is reused by each enumeration, so a descriptor pointer kept from an earlier call now
  // sees the new contents. Entries that no probe fills stay named "None" with no modes.
  for (RendererDescriptor& d : s.descriptors) {
    d.driver = 0;
    d.device = 0;
    std::memset(d.name, 0, sizeof d.name);
    std::strncpy(d.name, "None", sizeof d.name - 1);
    d.mode_count = 0;
  }
  // All rows are reset before the first probe runs.
  for (RendererDriver* row = RendererDriverTable; row->present; ++row) {
    if (row->Reset) row->Reset();
  }
  std::int32_t total = 0;
  std::int32_t pool_used = 0;
  for (std::int32_t driver = 0; RendererDriverTable[driver].present; ++driver) {
    if (total >= kRendererDescriptorCount) break;
    RendererDescriptor* first = &s.descriptors[total];
    // The row's modes start where the previous rows' ended: after a row that used 3 modes, the
    // next starts at mode_pool + 3. This holds only if a probe packs its modes without gaps, since
    // pool_used advances by the sum of the mode counts.
    first->modes = &s.mode_pool[pool_used];
    // Each probe gets only the room that is left, so no row can write past
    // the ten descriptors or the shared pool.
    std::int32_t n = RendererDriverTable[driver].Probe(first, kRendererDescriptorCount - total,
                                                       kRendererModePoolSize - pool_used);
    if (n <= 0) continue;
    // The counts a probe returns are clamped again here, because total and pool_used index the
    // arrays on the next round.
    if (n > kRendererDescriptorCount - total) n = kRendererDescriptorCount - total;
    for (std::int32_t i = 0; i < n; ++i) {
      RendererDescriptor& d = s.descriptors[total + i];
      d.driver = driver;
      if (d.mode_count < 0) d.mode_count = 0;
      if (d.mode_count > kRendererModePoolSize - pool_used)
        d.mode_count = kRendererModePoolSize - pool_used;
      pool_used += d.mode_count;
    }
    total += n;
  }
  if (s.GlideNoMidMode) RemoveDescriptorModeBySize(&s.descriptors[0], 512, 384, 16);
  *count = total;
  if (total >= 1) {
    *descriptors = s.descriptors;
    return 1;
  }
  *descriptors = nullptr;
  return 0;
}

RendererDescriptor* ChooseRendererDescriptor(RendererDescriptor* descriptors, std::int32_t count,
                                             std::int32_t number) {
  if (!descriptors || count < 1) return nullptr;
  if (number < 0 || number >= count) return &descriptors[0];
  return &descriptors[number];
}

std::int32_t SelectRenderer(RendererDescriptor* descriptor) {
  // Cleared before the checks, so a refused selection stops the banner too.
  RendererSelection.BannerActive = 0;
  if (!descriptor || descriptor->driver < 0 || descriptor->driver >= kRendererDriverRows) return 0;
  const RendererDriver& row = RendererDriverTable[descriptor->driver];
  if (!row.present) return 0;
  std::int32_t result = row.Select(descriptor->device);
  // On failure the previously active descriptor stays in place.
  if (result) RendererSelection.ActiveRendererDescriptor = descriptor;
  return result;
}

std::int32_t DeselectRenderer() {
  RendererDescriptor* active = RendererSelection.ActiveRendererDescriptor;
  if (!active) return 0;
  std::int32_t result = RendererDriverTable[active->driver].Deselect();
  // A renderer that refuses to go stays active with its slots bound; the null renderer is bound
  // only after the driver has let go.
  if (result) {
    RendererSelection.ActiveRendererDescriptor = nullptr;
    nulBind();
  }
  return result;
}

std::int32_t OpenRendererMode(std::int32_t n) {
  RendererSelectionBlock& s = RendererSelection;
  RendererDescriptor* d = s.ActiveRendererDescriptor;
  if (!d || n < 0 || n >= d->mode_count) {
    s.ActiveModeIndex = 0;
    return 0;
  }
  const RendererMode wanted = d->modes[n];
  std::int32_t result = Renderer.hwfpOpen(wanted.width, wanted.height, wanted.bpp);
  if (!result) {
    s.ActiveModeIndex = 0;
    return 0;
  }
  // The back end may open another mode than the one asked for, so the index is looked up from
  // OpenedMode. Asked for 700x480 and opening 640x480, it yields the index of the 640x480 entry.
  for (std::int32_t i = 0; i < d->mode_count; ++i) {
    const RendererMode& m = d->modes[i];
    if (m.width == s.OpenedMode.width && m.height == s.OpenedMode.height &&
        m.bpp == s.OpenedMode.bpp) {
      s.ActiveModeIndex = i;
      break;
    }
  }
  return result;
}

void RendererTaskSwitch(std::int32_t active) {
  if (RendererSelection.ActiveRendererDescriptor) Renderer.hwfpTaskSwitch(active);
}

// The error paths call it before their box, whatever is bound; with no
// renderer selected there is nothing to release.
void RendererEmergencyClose() {
  if (RendererSelection.ActiveRendererDescriptor) Renderer.hwfpEmergencyClose();
}

void SaveClipWindow() {
  // There is one saved window, not a stack: a second save replaces the first.
  RendererSelection.saved_clip_window = RendererSelection.ClipWindow;
  RendererSelection.clip_window_saved = 1;
}

std::int32_t RestoreClipWindow() {
  RendererSelection.ClipWindow = RendererSelection.saved_clip_window;
  RendererSelection.clip_window_saved = 0;
  // The four -1 arguments carry no rectangle, so ClipWindow has to be put back before this call.
  return Renderer.hwfpSetClipWindow(-1, -1, -1, -1);
}

void StartLoadingBar(std::int32_t total) {
  RendererSelection.LoadingBarState.position = 0;
  RendererSelection.LoadingBarState.total = total;
  Renderer.hwfpLoadingBarStart(total);
}

void StepLoadingBar(std::int32_t n) {
  LoadingBarBlock& bar = RendererSelection.LoadingBarState;
  // A negative step fills the bar. The slot receives the new position, not the step: with a total
  // of 5, steps of 2, 1 and 9 send 2, 3 and 5.
  if (n < 0) {
    bar.position = bar.total;
  } else {
    bar.position += n;
    if (bar.position > bar.total) bar.position = bar.total;
  }
  Renderer.hwfpLoadingBarStep(bar.position);
}

void RendererProbeHook(std::int32_t) {}

void RemoveDescriptorMode(RendererDescriptor* descriptor, std::int32_t n) {
  if (!descriptor || n < 0 || n >= descriptor->mode_count) return;
  // Later modes move down one place, which keeps their order but shifts their indices.
  for (std::int32_t i = n; i + 1 < descriptor->mode_count; ++i)
    descriptor->modes[i] = descriptor->modes[i + 1];
  --descriptor->mode_count;
}

void RemoveDescriptorModeBySize(RendererDescriptor* descriptor, std::int32_t width,
                                std::int32_t height, std::int32_t bpp) {
  if (!descriptor || descriptor->mode_count <= 0) return;
  for (std::int32_t i = 0; i < descriptor->mode_count; ++i) {
    const RendererMode& m = descriptor->modes[i];
    if (m.width == width && m.height == height && m.bpp == bpp) {
      RemoveDescriptorMode(descriptor, i);
      // Stops at the first match, so a duplicate of the same size stays. The removal has also
      // shifted the array under m and i.
      return;
    }
  }
}

void ApplyDetailSettings() {
  RenderSwitchSet& settings = RenderSwitches.settings;
  // Any nonzero option becomes 1. Words not assigned here keep their value in settings and still
  // reach frame through the copy below.
  settings.words[0] = DetailSettings.LightStadiumOption ? 1 : 0;
  settings.words[4] = DetailSettings.LightStadiumOption ? 1 : 0;
  settings.words[2] = DetailSettings.LightPlayersOption ? 1 : 0;
  settings.words[5] = DetailSettings.VideoScreensOption ? 1 : 0;
  RenderSwitches.frame = settings;
}

// Writes frame first and copies it to settings, the opposite way to ApplyDetailSettings. Run after
// that function, it puts words 0, 2, 4 and 5 back to 1, so the detail options must be applied
// again.
void ResetRenderSettings() {
  RenderSwitchSet& frame = RenderSwitches.frame;
  for (int i = 0; i < kRenderSwitchWords; ++i) frame.words[i] = kDefaultSwitchWords[i];
  std::uint8_t ambient = AmbientLevelForWeather();
  for (std::uint8_t& b : frame.bytes) b = ambient;
  RenderSwitches.settings = frame;
}
