#include "scene/figure_shadows.h"

// Least forms until the figure shadows are built: no boxes, no shadow.
void BuildFigureShadowBoxes(const Model&) {}
void DrawFigureShadows(const PlayerRecord&, std::int32_t) {}
