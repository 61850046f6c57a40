#include "render/software_driver.h"

#include <cstring>

#include "platform/display.h"
#include "render/renderer_interface.h"

void swReset() {}

std::int32_t swProbe(RendererDescriptor* descriptor, std::int32_t descriptors_left,
                     std::int32_t modes_left) {
  if (descriptors_left < 1) return 0;
  std::memset(descriptor->name, 0, sizeof descriptor->name);
  std::strncpy(descriptor->name, "Software", sizeof descriptor->name - 1);
  descriptor->device = 0;
  descriptor->flag = 0;
  descriptor->mode_count = 0;
  // The device lists its modes by depth, then size: from the first 16-bit
  // mode of at least 512x384 every following mode is a larger 16-bit one
  // until the depth changes.
  DisplayMode* mode = ExFindModeAtLeast(512, 384, 16);
  for (; mode && mode->bits_per_pixel == 16 && descriptor->mode_count < modes_left;
       mode = mode->next) {
    descriptor->modes[descriptor->mode_count++] =
        RendererMode{mode->width, mode->height, mode->bits_per_pixel};
  }
  SoftwareDriver.SoftwareProbeFound = descriptor->mode_count > 0 ? 1 : 0;
  // One descriptor, whatever the number of its modes: the enumeration counts
  // descriptors by this result.
  return SoftwareDriver.SoftwareProbeFound;
}

std::int32_t swSelect(std::int32_t) {
  // The software back end's own slot functions bind here as they are built;
  // until then the slots keep their reporting stubs.
  RenderPath.SoftwareTexturePath = 1;
  RenderPath.TextureByHandle = 0;
  RenderPath.SoftwareProjectionPath = 1;
  RenderPath.SoftwareRendererActive = 1;
  return 1;
}

std::int32_t swDeselect() { return SoftwareDriver.SoftwareProbeFound ? 1 : 0; }
