#include "scene/model_walkers.h"

#include <algorithm>

#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/vertex_buffers.h"
#include "scene/scene_lighting.h"
#include "scene/transform.h"

namespace {

// A renderer slot that takes one group of `Record`s; null: the walker steps
// over the group.
template <class Record>
using GroupSlot = void (*RendererInterface::*)(const Record*, const ScreenVertex*, std::int32_t,
                                               std::int32_t);

// Which slot each walker hands each of the eight groups to, and its mode.
struct WalkerSlots {
  GroupSlot<PrimF3> f3;
  GroupSlot<PrimF4> f4;
  GroupSlot<PrimFT3> ft3;
  GroupSlot<PrimFT4> ft4;
  GroupSlot<PrimFST3> fst3;
  GroupSlot<PrimFST4> fst4;
  GroupSlot<PrimG3> g3;
  GroupSlot<PrimG4> g4;
  std::int32_t mode;
};

enum Walker { kPrelit, kBackground, kLit, kLitTextured, kSkinned, kWalkerCount };

using R = RendererInterface;
// Prelit models carry colours in their FST light words, so those groups go
// to the GT slots; their FT groups are not drawn.
constexpr WalkerSlots kWalkerSlots[kWalkerCount] = {
    /* kPrelit */ {&R::hwfpDrawF3, &R::hwfpDrawF4, nullptr, nullptr, &R::hwfpDrawGT3,
                   &R::hwfpDrawGT4, &R::hwfpDrawG3, &R::hwfpDrawG4, 0},
    /* kBackground */ {&R::hwfpDrawF3, &R::hwfpDrawF4, nullptr, nullptr, &R::hwfpDrawGT3,
                       &R::hwfpDrawGT4, &R::hwfpDrawG3, &R::hwfpDrawG4, 1},
    /* kLit */ {&R::hwfpDrawF3, &R::hwfpDrawF4, &R::hwfpDrawFT3, &R::hwfpDrawFT4,
                &R::hwfpDrawFST3, &R::hwfpDrawFST4, nullptr, nullptr, 0},
    /* kLitTextured */ {nullptr, nullptr, &R::hwfpDrawFT3, &R::hwfpDrawFT4, &R::hwfpDrawFST3,
                        &R::hwfpDrawFST4, nullptr, nullptr, 0},
    /* kSkinned */ {&R::hwfpDrawF3, &R::hwfpDrawF4, &R::hwfpDrawFT3, &R::hwfpDrawFT4,
                    &R::hwfpDrawFST3, &R::hwfpDrawFST4, nullptr, nullptr, 0},
};

template <class Record>
void DrawGroup(GroupSlot<Record> slot, const std::vector<Record>& records, std::int32_t mode) {
  if (slot == nullptr || records.empty()) return;
  (Renderer.*slot)(records.data(), VertexBuffers.ScreenVertices, mode,
                   static_cast<std::int32_t>(records.size()));
}

void WalkGroups(const PrimitiveBlock& block, Walker walker) {
  const WalkerSlots& s = kWalkerSlots[walker];
  DrawGroup(s.f3, block.f3, s.mode);
  DrawGroup(s.f4, block.f4, s.mode);
  DrawGroup(s.ft3, block.ft3, s.mode);
  DrawGroup(s.ft4, block.ft4, s.mode);
  DrawGroup(s.fst3, block.fst3, s.mode);
  DrawGroup(s.fst4, block.fst4, s.mode);
  DrawGroup(s.g3, block.g3, s.mode);
  DrawGroup(s.g4, block.g4, s.mode);
}

void TransformAndWalk(const Model& model, const Matrix34& matrix, Walker walker) {
  TransformModel(matrix, static_cast<std::int32_t>(model.vertex_count), model.vertices);
  WalkGroups(*model.primitives, walker);
}

// Lighting off: a fixed grey ramp, one entry per vertex, never past the
// table.
void FillGreyLights(std::uint32_t vertex_count) {
  const std::uint32_t n = std::min<std::uint32_t>(vertex_count, kVertexLightEntries);
  for (std::uint32_t i = 0; i < n; ++i) {
    const float grey = static_cast<float>((28 + i % 4) * 65536);
    VertexBuffers.VertexLights[i] = {grey, grey, grey};
  }
}

void LightModel(const Model& model, const Matrix34& matrix) {
  if (RenderGlobals.LightingMode != 0)
    LightVertices(&matrix, model.normal_count, model.normals, SceneLights);
  else
    FillGreyLights(model.vertex_count);
}

// The figures' lights as a light block: their copy holds the ambient and
// the one light only.
SceneLightsBlock FigureLights() {
  SceneLightsBlock figure;
  figure.record_count = std::min<std::uint32_t>(SceneLights.record_count, 2);
  figure.records[0] = SceneLights.figure_copy[0];
  figure.records[1] = SceneLights.figure_copy[1];
  return figure;
}

}  // namespace

void DrawModel(const Model& model, const Matrix34& matrix) {
  TransformAndWalk(model, matrix, kPrelit);
}

void DrawBackgroundModel(const Model& model, const Matrix34& matrix, std::int32_t layer) {
  RenderGlobals.BackgroundLayer = layer;
  TransformAndWalk(model, matrix, kBackground);
}

void DrawLitModel(const Model& model, const Matrix34& matrix) {
  LightModel(model, matrix);
  TransformAndWalk(model, matrix, kLit);
}

void DrawLitModelTextured(const Model& model, const Matrix34& matrix) {
  LightModel(model, matrix);
  TransformAndWalk(model, matrix, kLitTextured);
}

void DrawSkinnedModel(const Model& model, const Matrix34* part_matrices) {
  LightVertices(part_matrices, model.normal_count, model.normals, FigureLights());
  TransformSkinnedModel(part_matrices, static_cast<std::int32_t>(model.vertex_count),
                        model.vertices);
  WalkGroups(*model.primitives, kSkinned);
}

void DrawModelTranslucentShadow(const Model& model, const Matrix34& matrix, std::int32_t colour) {
  TransformModel(matrix, static_cast<std::int32_t>(model.vertex_count), model.vertices);
  Renderer.hwfpDrawShadowModel(model.primitives, colour);
}
