// What the scene data's tests share: the instance matrix the game makes for
// a placement, points through it, and the installed files.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "records/mad_files.h"
#include "render/matrix.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "scene/models.h"
#include "scene/scene_maths.h"
#include "scene/tim_list.h"

namespace data_builder {

inline constexpr double kTestPi = 3.14159265358979323846;
inline constexpr float kTestPitchLength = 28672, kTestPitchCentreZ = 9216;

struct WorldPoint {
  double x, y, z;
};

// The instance matrix of a placement at (x, y, z) turned by a and b: at
// a = b = 0 it turns the model data's y over.
inline Matrix34 PlacementMatrix(double x, double y, double z, double a, double b) {
  const double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
  const double m[12] = {cb,       0,   sb,        sa * sb, -ca, -sa * cb,
                        -ca * sb, -sa, ca * cb,   x,       y,   z};
  Matrix34 out{};
  for (int i = 0; i < 12; ++i) out.m[i] = static_cast<float>(m[i]);
  return out;
}

inline WorldPoint ToWorld(const Matrix34& t, const SceneVertex& v) {
  const float* m = t.m;
  return {double(v.x) * m[0] + double(v.y) * m[3] + double(v.z) * m[6] + m[9],
          double(v.x) * m[1] + double(v.y) * m[4] + double(v.z) * m[7] + m[10],
          double(v.x) * m[2] + double(v.y) * m[5] + double(v.z) * m[8] + m[11]};
}

// The scene's blocks as before any match, lighting off (the fixed grey: no
// lights needed) and every TIM counting as listed, for drawing the
// builder's models through the recording renderer.
inline void ResetSceneForDrawing() {
  FreeSceneStore();
  VertexPool.VertexPoolCount = 0;
  SceneMaths = {};
  ViewSetup = {};
  Projection = {};
  RenderGlobals = {};
  RenderGlobals.LightingMode = 0;
  TimLists = TimListBlock{};
  TimLists.TimCount = kTimLimit;
}

inline std::vector<std::uint8_t> ReadInstalled(const std::string& relative) {
  std::string bytes;
  testkit::ReadFile(testkit::GameDir() + "/" + relative, bytes);
  return {bytes.begin(), bytes.end()};
}

// Member k of an installed archive ("GAMEDATA/MODELS/BALLS"), empty when
// it is not there.
inline std::vector<std::uint8_t> InstalledMember(const std::string& base, std::size_t k) {
  const std::vector<std::uint8_t> off = ReadInstalled(base + ".OFF");
  const std::vector<std::uint8_t> mad = ReadInstalled(base + ".MAD");
  if ((k + 1) * sizeof(MadEntry) > off.size()) return {};
  MadEntry e;
  std::memcpy(&e, off.data() + k * sizeof e, sizeof e);
  if (std::uint64_t{e.offset} + e.size > mad.size()) return {};
  return {mad.begin() + e.offset, mad.begin() + e.offset + e.size};
}

}  // namespace data_builder
