#include "hwrender/display_toolbox_driver.h"

namespace {
std::int32_t ToolboxDeviceCount = 0;
}

// The toolbox lists no PowerVR or Direct3D devices yet: both probes find
// nothing, so nothing can select these rows.
void dlResetPvr() { ToolboxDeviceCount = 0; }
std::int32_t dlProbePvr(RendererDescriptor*, std::int32_t, std::int32_t) { return 0; }
std::int32_t dlSelectPvr(std::int32_t) { return 0; }
std::int32_t dlDeselectPvr() { return 1; }

void dlResetD3D() { ToolboxDeviceCount = 0; }
std::int32_t dlProbeD3D(RendererDescriptor*, std::int32_t, std::int32_t) { return 0; }
std::int32_t dlSelectD3D(std::int32_t) { return 0; }
std::int32_t dlDeselectD3D() { return 1; }
