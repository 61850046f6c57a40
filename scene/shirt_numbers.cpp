// Least form until the kits' shirt numbers come in: no glyph bank is
// loaded, and the shirt backs stay as their TIMs are.
#include "scene/shirt_numbers.h"

LoadedFile LoadShirtNumbers(std::int32_t, std::int32_t) { return {}; }
