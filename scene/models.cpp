#include "scene/models.h"

// Least forms.
void FreeSceneStore() {}
SceneVertex* AddPoolVertices(const SceneVertex*, std::uint32_t, const char*) { return nullptr; }
PrimitiveBlock* StorePrimitiveBlock(PrimitiveBlock&& block) {
  SceneStore.blocks.push_back(std::move(block));
  return &SceneStore.blocks.back();
}
const NormalRecord* StoreNormals(std::vector<NormalRecord>&& normals) {
  SceneStore.normals.push_back(std::move(normals));
  return SceneStore.normals.back().data();
}
Model* CreateModel(SceneVertex*, PrimitiveBlock*, std::uint32_t, std::uint32_t) { return nullptr; }
void ComputeModelBounds(Model&) {}
Instance* CreateInstance(Model*, float, float, float, float, float, std::uint32_t) {
  return nullptr;
}
std::int32_t CreateMadInstances(std::uint32_t, const void*, std::size_t, const char*, Instance**,
                                float, float, float, float, float) {
  return 0;
}
