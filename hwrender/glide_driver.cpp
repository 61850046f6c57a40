#include "hwrender/glide_driver.h"

void fxReset() {}

// No Glide board is reachable on this machine: the probe finds nothing.
std::int32_t fxProbe(RendererDescriptor*, std::int32_t, std::int32_t) { return 0; }

std::int32_t fxSelect(std::int32_t) { return 0; }

std::int32_t fxDeselect() { return 0; }
