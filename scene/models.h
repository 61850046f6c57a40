// Models, their instances and the match's one vertex store. A model is a
// vertex list in the VertexPool, its normals and a primitive block; an
// instance places it in the world. Everything a match builds lives in the
// scene store and is freed at the match teardown; nothing points into a
// loaded file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

#include "records/primitives.h"
#include "render/matrix.h"

struct SceneVertex {
  float x, y, z;
  float w;  // a figure body's part number; not written for other models
};
static_assert(sizeof(SceneVertex) == 16);

struct NormalRecord {
  float nx, ny, nz;
  float matrix;  // 0 for a rigid model, the body part for a figure
};

inline constexpr int kVertexPoolSize = 62500;
inline constexpr int kModelVertexLimit = 4096;

struct VertexPoolBlock {
  SceneVertex VertexPool[kVertexPoolSize];
  std::int32_t VertexPoolCount = 0;  // the next free record
};
inline VertexPoolBlock VertexPool;

// Box corner i takes the maximum x when bit 2 of i is set, the maximum y
// with bit 1, the maximum z with bit 0, otherwise the minimum.
inline constexpr int kBoxCorners = 8;

struct Model {
  SceneVertex* vertices = nullptr;
  PrimitiveBlock* primitives = nullptr;
  const NormalRecord* normals = nullptr;
  std::uint32_t normal_count = 0;
  std::uint32_t vertex_count = 0;
  SceneVertex bounds[kBoxCorners] = {};
};

struct Instance {
  Matrix34 matrix = kIdentityMatrix34;  // model to world
  std::uint32_t vertex_count = 0;
  Model* model = nullptr;
  std::uint32_t flag = 0;  // 0 from every creator
};

// One model of a parsed bank: its vertices widened to floats, its normals
// and its primitive block, none of them pointing into the image.
struct ParsedModel {
  std::vector<SceneVertex> vertices;
  std::vector<NormalRecord> normals;
  PrimitiveBlock primitives;
};

// The match's models and what they own, at stable addresses. Lists take no
// memory until their first record: the store is made before the program
// starts, where a failed allocation could not even be reported.
struct SceneStoreBlock {
  std::list<Model> models;
  std::list<Instance> instances;
  std::list<PrimitiveBlock> blocks;
  std::list<std::vector<NormalRecord>> normals;
};
inline SceneStoreBlock SceneStore;

// The match teardown: every model, instance and block of the store.
void FreeSceneStore();
// Copies the vertices into the pool at VertexPoolCount and advances it;
// fatal, naming `what`, when the pool cannot hold them.
SceneVertex* AddPoolVertices(const SceneVertex* vertices, std::uint32_t count, const char* what);
// Keeps the block and the normals in the store; the addresses stay valid
// until FreeSceneStore.
PrimitiveBlock* StorePrimitiveBlock(PrimitiveBlock&& block);
const NormalRecord* StoreNormals(std::vector<NormalRecord>&& normals);

// Rebases the TIM numbers, converts the colours, computes the bounds; the
// normals are the caller's. Fatal for a block already prepared.
Model* CreateModel(SceneVertex* vertices, PrimitiveBlock* primitives, std::uint32_t first_tim,
                   std::uint32_t vertex_count);
void ComputeModelBounds(Model& model);
// A copy of IdentityMatrix turned by exact sines and cosines of a and b and
// moved to (x, y, z): at a = b = 0 it negates y, turning the model data's
// y over.
Instance* CreateInstance(Model* model, float x, float y, float z, float a, float b,
                         std::uint32_t flag);
// A model and an instance for every entry of a float model bank; the
// number made (0 for a bank whose first offset is below 24). A bank that
// is not sound is fatal, naming `name`.
std::int32_t CreateMadInstances(std::uint32_t first_tim, const void* bank, std::size_t size,
                                const char* name, Instance** out, float x, float y, float z,
                                float a, float b);
