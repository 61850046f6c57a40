#include "scene/model_walkers.h"

// Least forms.
void DrawModel(const Model&, const Matrix34&) {}
void DrawBackgroundModel(const Model&, const Matrix34&, std::int32_t) {}
void DrawLitModel(const Model&, const Matrix34&) {}
void DrawLitModelTextured(const Model&, const Matrix34&) {}
void DrawSkinnedModel(const Model&, const Matrix34*) {}
void DrawModelTranslucentShadow(const Model&, const Matrix34&, std::int32_t) {}
