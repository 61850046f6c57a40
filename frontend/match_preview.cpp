// Least forms until the match preview comes in.
#include "frontend/match_preview.h"

void EnterMatchPreviewScreen() {}
void ScreenMatchPreview() {}
void SimulateFixture(std::int32_t, std::int32_t) {}
void DrawBarRight(std::int32_t, std::int32_t, std::int32_t) {}
void DrawBarLeft(std::int32_t, std::int32_t, std::int32_t) {}
