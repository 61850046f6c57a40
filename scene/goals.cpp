#include "scene/goals.h"

// Least form until the goals are built.
void CreateGoalsAndNets(const void*, std::size_t) {}
