#include "scene/texture_pages.h"

// Least forms until the packing is built.
void BuildTexturePages() {}
void PackTexturePages(const TimInfo*, std::int32_t) {}
std::int32_t FindTexturePageSpace(TimPlacementRecord&, std::int32_t, std::int32_t) { return 0; }
