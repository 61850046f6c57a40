#include "scene/stadium.h"

// Least forms until the stadium is built.
void addnewstadium(std::uint32_t, const void*, std::size_t, float, float, float, float, float) {}
void InitialiseStadiumMatrix() {}
