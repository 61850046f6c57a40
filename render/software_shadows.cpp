// Shadows and rain of the software renderer, written straight into the
// frame buffer (the shadow model through the ordering table).
#include "render/software_driver.h"

// Least forms until the shadows are built.
void swDrawShadowModel(PrimitiveBlock*, std::int32_t) {}
void swSDrawFST3(const PrimFST3*, const ScreenVertex*, std::int32_t, std::int32_t) {}
void swSDrawFST4(const PrimFST4*, const ScreenVertex*, std::int32_t, std::int32_t) {}
void swDrawBoxShadow(std::int32_t) {}
void swDrawRain(const void*, std::int32_t, std::int32_t, float) {}
