// The Glide renderer's row of the driver table.
#pragma once

#include <cstdint>

#include "render/renderer_drivers.h"

void fxReset();
std::int32_t fxProbe(RendererDescriptor* descriptor, std::int32_t descriptors_left,
                     std::int32_t modes_left);
std::int32_t fxSelect(std::int32_t device);
std::int32_t fxDeselect();
