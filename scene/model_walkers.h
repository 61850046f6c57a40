// The model walkers: each transforms a model, lights it where it is lit and
// hands every non-empty group of the kinds it draws to one renderer slot,
// always in the groups' order F3, F4, FT3, FT4, FST3, FST4, G3, G4.
#pragma once

#include <cstdint>

#include "render/matrix.h"
#include "scene/models.h"

// Prelit models: the FST light words are colours and go to the GT slots.
void DrawModel(const Model& model, const Matrix34& matrix);
// DrawModel in mode 1 for a background layer (0 the sky, 1 its second layer).
void DrawBackgroundModel(const Model& model, const Matrix34& matrix, std::int32_t layer);
void DrawLitModel(const Model& model, const Matrix34& matrix);
void DrawLitModelTextured(const Model& model, const Matrix34& matrix);
// A figure's body through its part matrices, lit by the figures' lights.
void DrawSkinnedModel(const Model& model, const Matrix34* part_matrices);
void DrawModelTranslucentShadow(const Model& model, const Matrix34& matrix, std::int32_t colour);
