// The match's list of loaded TIMs: models name their textures by index in
// it.
#pragma once

#include <cstdint>

#include "records/primitives.h"

// Adds the model's first TIM number to every texture field that names one
// (the textured groups), leaving kNoTexture as it is.
void RemapModelTims(PrimitiveBlock& block, std::uint32_t first_tim);
