#include "render/view_setup.h"

// Least forms.
void SetViewFromEyeTarget(const std::int32_t*, const std::int32_t*) {}
void CopyShadowMatricesToView() {}
