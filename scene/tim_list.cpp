#include "scene/tim_list.h"

void RemapModelTims(PrimitiveBlock&, std::uint32_t) {}
