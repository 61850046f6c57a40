#include "scene/models.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <utility>

#include "platform/errors.h"
#include "scene/colour_conversion.h"
#include "scene/model_bank.h"
#include "scene/scene_maths.h"
#include "scene/tim_list.h"

namespace {

// A new record at the back of its store. Running out of memory here is a
// fatal report like any other failure of the game's data, not a silent
// exit: a windowed player would never see a line on the standard output.
template <class T>
T* NewInStore(std::list<T>& store, const char* failure) {
  try {
    return &store.emplace_back();
  } catch (const std::bad_alloc&) {
    ExFatalError(failure, "");
  }
}

}  // namespace

void FreeSceneStore() { SceneStore = SceneStoreBlock{}; }

SceneVertex* AddPoolVertices(const SceneVertex* vertices, std::uint32_t count, const char* what) {
  const std::int64_t first = VertexPool.VertexPoolCount;
  if (first + count > kVertexPoolSize) {
    const std::string code = std::string(what) + ": " + std::to_string(count) +
                             " vertices from " + std::to_string(first) + " of " +
                             std::to_string(kVertexPoolSize);
    ExFatalError("Vertex pool full", code.c_str());
  }
  SceneVertex* at = VertexPool.VertexPool + first;
  std::copy(vertices, vertices + count, at);
  VertexPool.VertexPoolCount = static_cast<std::int32_t>(first + count);
  return at;
}

PrimitiveBlock* StorePrimitiveBlock(PrimitiveBlock&& block) {
  SceneStore.blocks.push_back(std::move(block));
  return &SceneStore.blocks.back();
}

const NormalRecord* StoreNormals(std::vector<NormalRecord>&& normals) {
  SceneStore.normals.push_back(std::move(normals));
  return SceneStore.normals.back().data();
}

Model* CreateModel(SceneVertex* vertices, PrimitiveBlock* primitives, std::uint32_t first_tim,
                   std::uint32_t vertex_count) {
  // A second preparation would add the TIM base and the page places again.
  if (primitives->prepared) ExFatalError("CreateModel", "Primitive block prepared twice");
  Model* model = NewInStore(SceneStore.models, "Error Allocating model structure");
  model->vertices = vertices;
  model->primitives = primitives;
  model->vertex_count = vertex_count;
  RemapModelTims(*primitives, first_tim);
  ConvertModelColours(*primitives);
  primitives->prepared = true;
  ComputeModelBounds(*model);
  return model;
}

void ComputeModelBounds(Model& model) {
  std::fill(std::begin(model.bounds), std::end(model.bounds), SceneVertex{});
  if (model.vertex_count == 0) return;
  SceneVertex low = model.vertices[0];
  SceneVertex high = low;
  for (std::uint32_t i = 1; i < model.vertex_count; ++i) {
    const SceneVertex& v = model.vertices[i];
    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z), 0.0f};
    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z), 0.0f};
  }
  for (int i = 0; i < kBoxCorners; ++i) {
    model.bounds[i] = {(i & 4) ? high.x : low.x, (i & 2) ? high.y : low.y,
                       (i & 1) ? high.z : low.z, 0.0f};
  }
}

Instance* CreateInstance(Model* model, float x, float y, float z, float a, float b,
                         std::uint32_t flag) {
  Instance* instance = NewInStore(SceneStore.instances, "Error Allocating instance structure");
  // The C library's double sines of the float angles; each element is
  // formed in double and rounded to float once.
  const double sa = std::sin(static_cast<double>(a)), ca = std::cos(static_cast<double>(a));
  const double sb = std::sin(static_cast<double>(b)), cb = std::cos(static_cast<double>(b));
  Matrix34 m = SceneMaths.IdentityMatrix;
  const double rows[9] = {cb,       0.0, sb,         // r0
                          sa * sb,  -ca, -sa * cb,   // r1
                          -ca * sb, -sa, ca * cb};   // r2
  for (int i = 0; i < 9; ++i) m.m[i] = static_cast<float>(rows[i]);
  m.m[9] = x;
  m.m[10] = y;
  m.m[11] = z;
  instance->matrix = m;
  instance->vertex_count = model->vertex_count;
  instance->model = model;
  instance->flag = flag;
  return instance;
}

namespace {

// These models are drawn with their instance's one matrix: a normal naming
// another would be turned by whatever lies beyond it.
void RefuseMovingNormals(const ParsedModel& model, std::int32_t index, const char* name) {
  for (std::size_t i = 0; i < model.normals.size(); ++i) {
    if (model.normals[i].matrix == 0.0f) continue;
    const std::string code = std::string(name) + ": model " + std::to_string(index) + " normal " +
                             std::to_string(i) + " names matrix " +
                             std::to_string(model.normals[i].matrix) + ", where only 0 belongs";
    ExFatalError("Damaged model bank", code.c_str());
  }
}

}  // namespace

std::int32_t CreateMadInstances(std::uint32_t first_tim, const void* bank, std::size_t size,
                                const char* name, Instance** out, float x, float y, float z,
                                float a, float b) {
  std::vector<ParsedModel> parsed = ReadModelBank(bank, size, BankVertices::Float, name);
  std::int32_t made = 0;
  for (ParsedModel& p : parsed) {
    RefuseMovingNormals(p, made, name);
    // Only x, y and z come from the file; the fourth word means something
    // for figure bodies alone.
    for (SceneVertex& v : p.vertices) v.w = 0.0f;
    const auto count = static_cast<std::uint32_t>(p.vertices.size());
    SceneVertex* vertices = AddPoolVertices(p.vertices.data(), count, name);
    PrimitiveBlock* block = StorePrimitiveBlock(std::move(p.primitives));
    Model* model = CreateModel(vertices, block, first_tim, count);
    model->normal_count = static_cast<std::uint32_t>(p.normals.size());
    model->normals = StoreNormals(std::move(p.normals));
    out[made++] = CreateInstance(model, x, y, z, a, b, 0);
  }
  return made;
}
