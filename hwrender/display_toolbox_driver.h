// The display toolbox's rows of the driver table: PowerVR and Direct3D.
#pragma once

#include <cstdint>

#include "render/renderer_drivers.h"

void dlResetPvr();
std::int32_t dlProbePvr(RendererDescriptor* descriptor, std::int32_t descriptors_left,
                        std::int32_t modes_left);
std::int32_t dlSelectPvr(std::int32_t device);
std::int32_t dlDeselectPvr();

void dlResetD3D();
std::int32_t dlProbeD3D(RendererDescriptor* descriptor, std::int32_t descriptors_left,
                        std::int32_t modes_left);
std::int32_t dlSelectD3D(std::int32_t device);
std::int32_t dlDeselectD3D();
