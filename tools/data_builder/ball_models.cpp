#include "tools/data_builder/ball_models.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "records/tim_files.h"
#include "tools/data_builder/model_shapes.h"
#include "tools/data_builder/model_writer.h"
#include "tools/data_builder/tim_writer.h"

namespace data_builder {
namespace {

// The game scales the ball by 1250 / 4096; this is 40 units after it.
constexpr double kFileRadius = 40.0 * 4096.0 / 1250.0;
constexpr int kTimSize = 32;
constexpr int kIcosahedronVertices = 12;

struct Direction {
  double x, up, z;
};

Direction Unit(const Direction& d) {
  const double n = std::sqrt(d.x * d.x + d.up * d.up + d.z * d.z);
  return {d.x / n, d.up / n, d.z / n};
}

using Triangle = std::array<int, 3>;

struct Sphere {
  std::vector<Direction> points;
  std::vector<Triangle> faces;
};

Sphere Icosahedron() {
  const double t = (1.0 + std::sqrt(5.0)) / 2.0;
  Sphere s;
  s.points = {{-1, t, 0}, {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (Direction& p : s.points) p = Unit(p);
  s.faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},   {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  return s;
}

// Each triangle into four, the new corners pushed out onto the sphere; the
// old corners keep their numbers.
Sphere Subdivide(const Sphere& s) {
  Sphere out{s.points, {}};
  std::map<std::pair<int, int>, int> middles;
  auto middle = [&](int a, int b) {
    const std::pair<int, int> key = a < b ? std::pair{a, b} : std::pair{b, a};
    const auto found = middles.find(key);
    if (found != middles.end()) return found->second;
    const Direction& p = out.points[a];
    const Direction& q = out.points[b];
    out.points.push_back(Unit({p.x + q.x, p.up + q.up, p.z + q.z}));
    const int index = static_cast<int>(out.points.size() - 1);
    middles.emplace(key, index);
    return index;
  };
  for (const Triangle& f : s.faces) {
    const int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
    out.faces.push_back({f[0], ab, ca});
    out.faces.push_back({f[1], bc, ab});
    out.faces.push_back({f[2], ca, bc});
    out.faces.push_back({ab, bc, ca});
  }
  return out;
}

// Winds a triangle so that it faces out of the sphere in the up frame.
Triangle Outward(const Sphere& s, Triangle f) {
  const Direction &a = s.points[f[0]], &b = s.points[f[1]], &c = s.points[f[2]];
  const Direction e1{b.x - a.x, b.up - a.up, b.z - a.z}, e2{c.x - a.x, c.up - a.up, c.z - a.z};
  const Direction n{e1.up * e2.z - e1.z * e2.up, e1.z * e2.x - e1.x * e2.z,
                    e1.x * e2.up - e1.up * e2.x};
  if (n.x * (a.x + b.x + c.x) + n.up * (a.up + b.up + c.up) + n.z * (a.z + b.z + c.z) < 0)
    std::swap(f[1], f[2]);
  return f;
}

struct BallColours {
  std::uint16_t base;   // the leather
  std::uint16_t panel;  // the twelve patches round the five-fold corners
};

constexpr BallColours kBallColours[kBallPairs] = {
    {TimColour(31, 31, 31), TimColour(3, 3, 4)},   {TimColour(31, 31, 31), TimColour(28, 3, 3)},
    {TimColour(31, 31, 31), TimColour(3, 8, 28)},  {TimColour(31, 31, 31), TimColour(3, 21, 6)},
    {TimColour(31, 31, 31), TimColour(30, 23, 3)},
    {TimColour(31, 15, 2), TimColour(3, 3, 4)},  // the snow ball: orange, seen on white
};

// The TIM: the left half the leather, the right half the patch colour.
Bytes BallTim(const BallColours& colours) {
  TimDescription tim;
  tim.bits = 8;
  tim.width = kTimSize;
  tim.height = kTimSize;
  tim.colours = {colours.base, colours.panel};
  tim.pixels.resize(kTimSize * kTimSize);
  for (int y = 0; y < kTimSize; ++y)
    for (int x = 0; x < kTimSize; ++x) tim.pixels[y * kTimSize + x] = x < kTimSize / 2 ? 0 : 1;
  return TimImage(tim);
}

// A lit, textured sphere of 162 vertices and 320 triangles; the triangles
// round the twelve corners of the first icosahedron are the patches.
ModelDescription BallModel() {
  const Sphere sphere = Subdivide(Subdivide(Icosahedron()));
  ModelDescription m;
  for (const Direction& d : sphere.points) {
    const Point3 unit{static_cast<float>(d.x), static_cast<float>(d.up), static_cast<float>(d.z)};
    const Point3 p{static_cast<float>(d.x * kFileRadius), static_cast<float>(d.up * kFileRadius),
                   static_cast<float>(d.z * kFileRadius)};
    AddLitVertex(m, p, unit);
  }
  constexpr std::uint8_t kLeather[6] = {2, 2, 13, 2, 2, 13};
  constexpr std::uint8_t kPatch[6] = {18, 2, 29, 2, 18, 13};
  for (const Triangle& face : sphere.faces) {
    const Triangle f = Outward(sphere, face);
    const bool patch = f[0] < kIcosahedronVertices || f[1] < kIcosahedronVertices ||
                       f[2] < kIcosahedronVertices;
    PrimFST3Image r{};
    const std::uint8_t* texels = patch ? kPatch : kLeather;
    for (int k = 0; k < 6; ++k) r.texels[k] = texels[k];
    for (int k = 0; k < 3; ++k) {
      r.vertices[k] = static_cast<std::uint16_t>(f[k]);
      r.lights[k] = static_cast<std::uint16_t>(f[k]);
    }
    r.texture = 0;  // the first TIM of the ball's own bank
    m.fst3.push_back(r);
  }
  return m;
}

}  // namespace

std::vector<Bytes> BallArchiveMembers() {
  const Bytes bank = ModelBankImage({BallModel()});
  std::vector<Bytes> members;
  for (const BallColours& colours : kBallColours) {
    members.push_back(bank);
    members.push_back(MadImage({BallTim(colours)}));
  }
  return members;
}

}  // namespace data_builder
