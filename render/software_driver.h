// The software renderer's row of the driver table.
#pragma once

#include <cstdint>

#include "render/renderer_drivers.h"

struct SoftwareDriverBlock {
  std::int32_t SoftwareProbeFound = 0;
};
inline SoftwareDriverBlock SoftwareDriver;

void swReset();
std::int32_t swProbe(RendererDescriptor* descriptor, std::int32_t descriptors_left,
                     std::int32_t modes_left);
std::int32_t swSelect(std::int32_t device);
std::int32_t swDeselect();
