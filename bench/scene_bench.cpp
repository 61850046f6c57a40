// The scene's inner loop: every vertex of a full vertex pool transformed,
// projected and lit, and every group handed to the renderer slots (a silent
// recording renderer, so only the scene's own work is measured).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/model_walkers.h"
#include "scene/models.h"
#include "scene/scene_lighting.h"

namespace {

constexpr int kRings = 20;
constexpr int kSegments = 25;
constexpr int kSphereVertices = kRings * kSegments;  // 500
constexpr int kInstances = kVertexPoolSize / kSphereVertices;

// A lit sphere of radius 10: rings of vertices from pole to pole, a quad
// between each pair of neighbouring rings, one normal per vertex.
struct Sphere {
  std::vector<SceneVertex> vertices;
  std::vector<NormalRecord> normals;
  PrimitiveBlock block;

  Sphere() {
    const float pi = 3.14159265f;
    for (int r = 0; r < kRings; ++r) {
      const float lat = pi * (static_cast<float>(r) + 0.5f) / kRings - pi / 2;
      for (int s = 0; s < kSegments; ++s) {
        const float lon = 2 * pi * static_cast<float>(s) / kSegments;
        const float nx = std::cos(lat) * std::cos(lon);
        const float ny = std::sin(lat);
        const float nz = std::cos(lat) * std::sin(lon);
        vertices.push_back({10 * nx, 10 * ny, 10 * nz, 0});
        normals.push_back({nx, ny, nz, 0});
      }
    }
    for (int r = 0; r + 1 < kRings; ++r)
      for (int s = 0; s < kSegments; ++s) block.fst4.push_back(Quad(r, s));
  }

  static PrimFST4 Quad(int r, int s) {
    const int next = (s + 1) % kSegments;
    const int corners[4] = {r * kSegments + s, r * kSegments + next, (r + 1) * kSegments + s,
                            (r + 1) * kSegments + next};
    PrimFST4 q{};
    for (int k = 0; k < 4; ++k) {
      q.vertices[k] = static_cast<std::uint16_t>(corners[k]);
      q.lights[k] = static_cast<std::uint16_t>(corners[k]);
      q.texels[2 * k] = static_cast<std::uint8_t>((k & 1) * 31);
      q.texels[2 * k + 1] = static_cast<std::uint8_t>((k >> 1) * 31);
    }
    return q;
  }
};

// The pool filled with spheres, each drawn by an instance in a grid in
// front of the eye.
struct FullPool {
  Sphere sphere;
  std::vector<Model> models = std::vector<Model>(kInstances);
  std::vector<Matrix34> matrices = std::vector<Matrix34>(kInstances, kIdentityMatrix34);

  FullPool() {
    VertexPool.VertexPoolCount = 0;
    for (int i = 0; i < kInstances; ++i) {
      SceneVertex* vertices = &VertexPool.VertexPool[VertexPool.VertexPoolCount];
      for (int v = 0; v < kSphereVertices; ++v) vertices[v] = sphere.vertices[v];
      VertexPool.VertexPoolCount += kSphereVertices;
      Model& m = models[i];
      m.vertices = vertices;
      m.primitives = &sphere.block;
      m.normals = sphere.normals.data();
      m.normal_count = kSphereVertices;
      m.vertex_count = kSphereVertices;
      matrices[i].m[9] = static_cast<float>(i % 25 - 12) * 25.0f;
      matrices[i].m[10] = static_cast<float>(i / 25 - 2) * 25.0f;
      matrices[i].m[11] = 400.0f;
    }
  }
};

void BM_TransformAndDrawFullPool(benchmark::State& state) {
  static FullPool pool;
  ViewSetup = ViewSetupBlock{};
  Projection = ProjectionBlock{};
  RenderGlobals = RenderGlobalsBlock{};
  SceneLights = SceneLightsBlock{};
  SceneLights.records[0].triple[0] = SceneLights.records[0].triple[1] =
      SceneLights.records[0].triple[2] = 20 * 65536.0f;
  RecordingRenderer = RecordingRendererBlock{};
  RecordingRenderer.silent = true;
  BindRecordingRenderer();
  for (auto _ : state) {
    for (int i = 0; i < kInstances; ++i) DrawLitModel(pool.models[i], pool.matrices[i]);
    benchmark::DoNotOptimize(VertexBuffers.ScreenVertices[0]);
    benchmark::ClobberMemory();
  }
  state.counters["vertices"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kInstances * kSphereVertices,
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TransformAndDrawFullPool);

}  // namespace
