#include "tools/data_builder/figure_models.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "scene/figure_tims.h"
#include "tools/data_builder/kit_banks.h"

namespace data_builder {
namespace {

constexpr double kTurn = 6.28318530717958647692;
constexpr double kHalfTurn = kTurn / 2;

// ---- The surface builder ----

struct Ring {
  std::vector<std::uint16_t> index;
  std::vector<double> angle;  // ascending from the first, within one turn
  double y = 0;
};

Ring MakeRing(Mesh& mesh, const Surface& s, const Station& st, int sides, double first_angle) {
  Ring ring;
  ring.y = st.y;
  const double side = s.mirrored ? -1 : 1;
  const double cx = st.cx + s.lean_x * st.y, cz = side * (st.cz + s.lean_z * st.y);
  const int word = s.head ? 0 : kWordOfPart[s.part];
  const int matrix = s.head ? 0 : s.part;
  for (int k = 0; k < sides; ++k) {
    const double a = first_angle + k * kTurn / sides;
    // An ellipse centred on the axis looks the same turned over in z, so a
    // mirrored ring keeps its angles and its winding.
    const double x = sides == 1 ? cx : cx + st.rx * std::cos(a);
    const double z = sides == 1 ? cz : cz + st.rz * std::sin(a);
    mesh.vertices.push_back({x, st.y, z, word, matrix});
    ring.index.push_back(static_cast<std::uint16_t>(mesh.vertices.size() - 1));
    ring.angle.push_back(a);
  }
  return ring;
}

// Wraps into -pi .. pi.
double Wrapped(double a) { return a - kTurn * std::floor((a + kHalfTurn) / kTurn); }

struct Corner {
  std::uint16_t vertex;
  double angle;
  double y;
};

void AddFace(Mesh& mesh, std::array<Corner, 4> c, int count, bool reverse, int material,
             const FaceBand& band, const Painter& paint) {
  if (reverse) std::reverse(c.begin(), c.begin() + count);
  FaceCorner corners[4];
  for (int k = 0; k < count; ++k) corners[k] = {c[k].angle, c[k].y};
  Mesh::Face face{count, {}, paint(material, band, std::span(corners, count))};
  for (int k = 0; k < count; ++k) face.vertex[k] = c[k].vertex;
  mesh.faces.push_back(face);
}

// Quads between two rings that line up, corners a_k, a_k+1, b_k+1, b_k:
// facing outwards for a tube running down y.
void AddQuadBand(Mesh& mesh, const Ring& a, const Ring& b, bool reverse, int material,
                 const FaceBand& band, const Painter& paint) {
  const int n = static_cast<int>(a.index.size());
  for (int k = 0; k < n; ++k) {
    const int next = (k + 1) % n;
    const double a0 = a.angle[k], a1 = a.angle[0] + (k + 1) * kTurn / n;
    AddFace(mesh,
            {Corner{a.index[k], a0, a.y},
             {a.index[next], a1, a.y},
             {b.index[next], a1, b.y},
             {b.index[k], a0, b.y}},
            4, reverse, material, band, paint);
  }
}

// Triangles zipped round two rings by angle, wound as the quads are; a
// ring of one vertex is a cap's centre.
void AddZippedBand(Mesh& mesh, const Ring& a, const Ring& b, bool reverse, int material,
                   const FaceBand& band, const Painter& paint) {
  const int n = static_cast<int>(a.index.size()), m = static_cast<int>(b.index.size());
  const double start = band.start;
  // b's vertices unwrapped from the one nearest a's first.
  int first_b = 0;
  for (int j = 1; j < m; ++j)
    if (std::fabs(Wrapped(b.angle[j] - start)) < std::fabs(Wrapped(b.angle[first_b] - start)))
      first_b = j;
  const double b0 = start + (m > 1 ? Wrapped(b.angle[first_b] - start) : 0);
  auto b_angle = [&](int j) {
    if (m == 1) return 0.0;
    return b0 + (j == m ? kTurn
                        : std::fmod(b.angle[(first_b + j) % m] - b.angle[first_b] + kTurn, kTurn));
  };
  auto a_angle = [&](int i) { return n == 1 ? 0.0 : i == n ? start + kTurn : a.angle[i]; };
  auto a_corner = [&](int i) { return Corner{a.index[i % n], a_angle(i), a.y}; };
  auto b_corner = [&](int j) { return Corner{b.index[(first_b + j) % m], b_angle(j), b.y}; };
  int i = n > 1 ? 0 : n, j = m > 1 ? 0 : m;  // a lone centre has nothing to walk
  while (i < n || j < m) {
    const bool walk_a = j >= m || (i < n && a_angle(i + 1) <= b_angle(j + 1));
    std::array<Corner, 4> c{};
    if (walk_a) {
      c = {a_corner(i), a_corner(i + 1), b_corner(j)};
      ++i;
    } else {
      c = {a_corner(i), b_corner(j + 1), b_corner(j)};
      ++j;
    }
    // A cap's centre takes the angle of the edge it faces.
    if (n == 1) c[0].angle = (c[1].angle + c[2].angle) / 2;
    if (m == 1) c[2].angle = (c[0].angle + c[1].angle) / 2;
    AddFace(mesh, c, 3, reverse, material, band, paint);
  }
}

// The band between two rings, `a` before `b` along the tube.
void AddBand(Mesh& mesh, const Ring& a, const Ring& b, bool reverse, int material,
             const Painter& paint) {
  const std::size_t n = a.index.size();
  const FaceBand band{a.y, b.y, n > 1 ? a.angle[0] : b.angle[0]};
  if (n == b.index.size() && n > 1 && a.angle[0] == b.angle[0])
    AddQuadBand(mesh, a, b, reverse, material, band, paint);
  else
    AddZippedBand(mesh, a, b, reverse, material, band, paint);
}

struct Vector {
  double x = 0, y = 0, z = 0;
};

Vector Minus(const Mesh::Vertex& p, const Mesh::Vertex& q) {
  return {p.x - q.x, p.y - q.y, p.z - q.z};
}

Vector Cross(const Vector& a, const Vector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Outward (area-weighted): in the file's y-down frame a front face's
// corners turn the other way round its normal.
Vector OutwardOf(const Mesh& mesh, const Mesh::Face& f) {
  const auto& v = mesh.vertices;
  const Vector c =
      f.corners == 4
          ? Cross(Minus(v[f.vertex[2]], v[f.vertex[0]]), Minus(v[f.vertex[3]], v[f.vertex[1]]))
          : Cross(Minus(v[f.vertex[1]], v[f.vertex[0]]), Minus(v[f.vertex[2]], v[f.vertex[0]]));
  return {-c.x, -c.y, -c.z};
}

// ---- The bodies ----

enum BodyMaterial : int {
  kShirt,     // the front and back of the shirt
  kShirtTop,  // the shoulders' top, round the neck
  kSleeve,
  kLowerArm,  // bare for outfield players, sleeved for keepers
  kHand,      // gloved for keepers
  kShorts,
  kBareLeg,
  kSockTop,
  kSock,
  kBoot,
  kSole,
  kBodyMaterials
};

constexpr std::uint8_t kL0 = 1, kL01 = 3, kL012 = 7;

// Local TIM numbers of each material, by body file.
struct BodyTims {
  std::uint32_t front, back;
  std::uint32_t of[kBodyMaterials];
};

constexpr std::uint32_t kSkinArm = 0, kSkinHand = 1, kSkinLeg = 2;
constexpr std::uint32_t kBootTim = kFigureCommonFirst + 0, kSoleTim = kFigureCommonFirst + 2;
constexpr std::uint32_t Kit(int kit_tim) { return kFigureKitFirst + kit_tim - 1; }
// keeper0.mad's 29..31 are the team kit's shorts, socks and sock tops;
// keeper1.mad takes the same numbers from its own bank.
constexpr std::uint32_t kKeeperShorts = 29, kKeeperSocks = 30, kKeeperSockTops = 31;

constexpr BodyTims kOutfieldTims{
    Kit(kKitShirtTim),
    kFigureShirtBackTim,
    {0, Kit(kKitShirtTim), Kit(kKitSleeveTim), kSkinArm, kSkinHand, Kit(kKitShortsTim), kSkinLeg,
     Kit(kKitSockTopTim), Kit(kKitSocksTim), kBootTim, kSoleTim}};
constexpr BodyTims kKeeperTims{
    kKeeperJerseyTim,
    kKeeperBackTim,
    {0, kKeeperJerseyTim, kKeeperSleeveTim, kKeeperSleeveTim, kKeeperGloveTim, kKeeperShorts,
     kSkinLeg, kKeeperSockTops, kKeeperSocks, kBootTim, kSoleTim}};

// The parts painted plain read a 16 x 16 corner of their TIMs, but for the
// sock tops, whose TIM is smaller: texels past a TIM's edge are another
// texture's wherever the packing puts it, and past a page's edge they wrap.
TimShape PlainShape(int material) {
  return material == kSockTop ? kKitLayout[kKitSockTopTim]
                              : TimShape{4, kSmallTimSize, kSmallTimSize};
}

// The shirt's texture runs from the shoulders (row 0, where the number
// starts) to the waist; front and back each cover half the body, the
// texture's left on the viewer's left.
FacePaint PaintShirt(const BodyTims& tims, double top, double bottom,
                     std::span<const FaceCorner> c) {
  double middle = 0;
  for (const FaceCorner& k : c) middle += k.angle / static_cast<double>(c.size());
  const bool back = std::cos(middle) < -0.2;
  FacePaint p{back ? tims.back : tims.front, {}};
  for (std::size_t k = 0; k < c.size(); ++k) {
    const double a = AngleNear(c[k].angle, middle, back ? kHalfTurn : 0);
    const double from = back ? kHalfTurn / 2 : -kHalfTurn / 2;
    p.texels[2 * k] = Texel((a - from) / kHalfTurn, kLargeTimWidth);
    p.texels[2 * k + 1] = Texel((c[k].y - top) / (bottom - top), kLargeTimHeight);
  }
  return p;
}

FacePaint PaintBody(const BodyTims& tims, double shirt_top, double shirt_bottom, int material,
                    const FaceBand& band, std::span<const FaceCorner> c) {
  if (material == kShirt) return PaintShirt(tims, shirt_top, shirt_bottom, c);
  const bool top = material == kShirtTop;
  FacePaint p{top ? tims.front : tims.of[material], {}};
  const TimShape plain = PlainShape(material);
  for (std::size_t k = 0; k < c.size(); ++k) {
    const double around = (c[k].angle - band.start) / kTurn;
    const double along = (c[k].y - band.y_first) / (band.y_last - band.y_first);
    p.texels[2 * k] = Texel(around, top ? kLargeTimWidth : plain.width);
    p.texels[2 * k + 1] = Texel(along, top ? 3 : plain.height);
  }
  return p;
}

constexpr Station kNoCap{0, 0, 0, 0, 0, 0, 0};

// The torsos, in part 0's frame: the hips' joints at y 42, z +-33, the
// shoulders' at y -116, z -78 and +80 (the slim body's at -120, -40 and
// +48), the head's at -156 (-118). The neck ring meets the head's.
constexpr Station kTorso[] = {
    {-135, 0, 0, 12, 13, kShirtTop, kAllLevels},  // the neck ring
    {-124, 0, 0, 23, 63, kShirt, kAllLevels},     // the shoulders
    {-100, 0, 0, 28, 62, kShirt, kL012},
    {-62, 0, 0, 27, 52, kShirt, kL0},
    {-24, 0, 0, 24, 44, kShorts, kAllLevels},  // the waist
    {12, 0, 0, 26, 47, kShorts, kL01},
    {52, 0, 0, 24, 43, kShorts, kAllLevels},
};
constexpr Station kSlimTorso[] = {
    {-122, 0, 0, 11, 12, kShirtTop, kAllLevels},
    {-113, 0, 0, 20, 28, kShirt, kAllLevels},
    {-90, 0, 0, 25, 29, kShirt, kL012},
    {-58, 0, 0, 22, 28, kShirt, kL0},
    {-24, 0, 0, 21, 31, kShorts, kAllLevels},
    {12, 0, 0, 26, 47, kShorts, kL01},
    {52, 0, 0, 24, 43, kShorts, kAllLevels},
};
constexpr Station kTorsoBottom{58, 0, 0, 0, 0, kShorts, kL01};
constexpr int kShirtTopStation = 1, kShirtBottomStation = 4;

// The upper arm of the +z side from its shoulder joint to the elbow at
// (0, 71, 19); the sleeve ends above the elbow.
constexpr Station kUpperArm[] = {
    {-8, 0, 0, 14, 14, kSleeve, kAllLevels},
    {36, 0, 0, 14, 14, kLowerArm, kL012},
    {38, 0, 0, 11, 11, kLowerArm, kL0},
    {71, 0, 0, 10, 10, kLowerArm, kAllLevels},
};
constexpr Station kSlimUpperArm[] = {
    {-4, 0, 0, 10.5f, 10.5f, kSleeve, kAllLevels},
    {36, 0, 0, 11, 11, kLowerArm, kL012},
    {38, 0, 0, 9, 9, kLowerArm, kL0},
    {71, 0, 0, 8.5f, 8.5f, kLowerArm, kAllLevels},
};
constexpr Station kUpperArmTop{-16, 0, 0, 0, 0, kSleeve, kL01};
constexpr Station kSlimUpperArmTop{-11, 0, 0, 0, 0, kSleeve, kL01};
constexpr double kElbowLean = 19.0 / 71;

// The forearm from the elbow to the end of the hand, 88 below; the hand is
// flat across the body.
constexpr Station kForearm[] = {
    {-4, 0, 0, 10, 10, kLowerArm, kAllLevels},
    {30, 0, 0, 9, 9, kLowerArm, kL0},
    {58, 0, 0, 7, 7, kHand, kL012},
    {72, 0, 0, 8.5f, 5, kHand, kL01},
    {86, 0, 0, 6.5f, 4, kHand, kAllLevels},
};
constexpr Station kSlimForearm[] = {
    {-4, 0, 0, 8.5f, 8.5f, kLowerArm, kAllLevels},
    {30, 0, 0, 8, 8, kLowerArm, kL0},
    {58, 0, 0, 6, 6, kHand, kL012},
    {72, 0, 0, 7.5f, 4.5f, kHand, kL01},
    {86, 0, 0, 6, 3.5f, kHand, kAllLevels},
};
constexpr Station kForearmTop{-12, 0, 0, 0, 0, kLowerArm, kL0};
constexpr Station kHandEnd{89, 0, 0, 0, 0, kHand, kL012};

// The thigh of the +z side from the hip to the knee at (6, 122, 8); the
// shorts' legs end half way.
constexpr Station kThigh[] = {
    {-10, 0, 0, 24, 24, kShorts, kAllLevels},
    {24, 0, 0, 24, 24, kShorts, kL0},
    {52, 0, 0, 23, 23, kBareLeg, kAllLevels},
    {55, 0, 0, 18.5f, 18.5f, kBareLeg, kL0},
    {90, 0, 0, 16, 16, kBareLeg, kL0},
    {122, 0, 0, 14, 14, kBareLeg, kAllLevels},
};
constexpr Station kThighTop{-22, 0, 0, 0, 0, kShorts, kL01};

// The shin of the +z side from the knee to the ankle at (-16, 121, -1):
// the bare knee, the sock's top, the sock.
constexpr Station kShin[] = {
    {-6, 0, 0, 14.5f, 14.5f, kBareLeg, kAllLevels},
    {12, 0, 0, 14.5f, 14.5f, kSockTop, kL012},
    {28, 0, 0, 15, 15, kSock, kAllLevels},
    {60, 0, 0, 15, 15, kSock, kL0},
    {95, 0, 0, 10.5f, 10.5f, kSock, kL0},
    {121, 0, 0, 9, 9, kSock, kAllLevels},
};
constexpr Station kShinTop{-16, 0, 0, 0, 0, kBareLeg, kL01};

// The boot round the ankle: its sole 23 below, from the heel at x -14 to
// the toe at 32, where the clips stand the figure.
constexpr Station kBootShape[] = {
    {-6, 0, 0, 11, 11, kBoot, kAllLevels},
    {8, 5, 0, 17, 12, kBoot, kL01},
    {17, 9, 0, 23, 12.5f, kSole, kL012},
    {23, 9, 0, 23.5f, 12.5f, kSole, kAllLevels},
};
constexpr Station kBootSole{24, 9, 0, 0, 0, kSole, kL012};

constexpr int kTorsoSides[kFigureLevels] = {8, 6, 6, 4};
constexpr int kLimbSides[kFigureLevels] = {5, 4, 3, 3};

struct BodyShape {
  std::span<const Station> torso, upper_arm, forearm;
  Station upper_arm_top;
};

constexpr BodyShape kRegularShape{kTorso, kUpperArm, kForearm, kUpperArmTop};
constexpr BodyShape kSlimShape{kSlimTorso, kSlimUpperArm, kSlimForearm, kSlimUpperArmTop};

std::vector<Surface> BodySurfaces(const BodyShape& shape) {
  std::vector<Surface> s;
  Surface torso{0, false, shape.torso, kNoCap, kTorsoBottom, {}, 0, 0, 4};
  std::copy(std::begin(kTorsoSides), std::end(kTorsoSides), torso.sides);
  s.push_back(torso);  // first: its neck ring is vertices 0..3
  auto limb = [&](int part, std::span<const Station> stations, const Station& top,
                  const Station& bottom, double lean_x, double lean_z, bool mirrored) {
    Surface l{part, false, stations, top, bottom, {}, lean_x, lean_z, 0, false, mirrored};
    std::copy(std::begin(kLimbSides), std::end(kLimbSides), l.sides);
    s.push_back(l);
  };
  // Skeleton parts 2, 3 and 9..11 are the -z side, 4, 5 and 6..8 the +z.
  limb(4, shape.upper_arm, shape.upper_arm_top, kNoCap, 0, kElbowLean, false);
  limb(2, shape.upper_arm, shape.upper_arm_top, kNoCap, 0, kElbowLean, true);
  limb(5, shape.forearm, kForearmTop, kHandEnd, 0, 0, false);
  limb(3, shape.forearm, kForearmTop, kHandEnd, 0, 0, true);
  limb(6, kThigh, kThighTop, kNoCap, 6.0 / 122, 8.0 / 122, false);
  limb(9, kThigh, kThighTop, kNoCap, 6.0 / 122, 8.0 / 122, true);
  limb(7, kShin, kShinTop, kNoCap, -16.0 / 121, -1.0 / 121, false);
  limb(10, kShin, kShinTop, kNoCap, -16.0 / 121, -1.0 / 121, true);
  limb(8, kBootShape, kNoCap, kBootSole, 0, 0, false);
  limb(11, kBootShape, kNoCap, kBootSole, 0, 0, true);
  return s;
}

}  // namespace

std::uint8_t Texel(double t, int size) {
  const double clamped = std::clamp(t, 0.0, 1.0);
  return static_cast<std::uint8_t>(std::lround(clamped * (size - 1)));
}

double AngleNear(double corner, double middle, double centre) {
  const double shift = kTurn * std::floor((middle - centre + kHalfTurn) / kTurn);
  return corner - shift;
}

void AddSurface(Mesh& mesh, const Surface& s, int level, const Painter& paint) {
  const std::uint8_t bit = static_cast<std::uint8_t>(1 << level);
  struct Step {
    Ring ring;
    int material;
  };
  std::vector<Step> steps;
  if (s.top.levels & bit) steps.push_back({MakeRing(mesh, s, s.top, 1, 0), s.top.material});
  bool first = true;
  for (const Station& st : s.stations) {
    if (!(st.levels & bit)) continue;
    const bool fixed = first && s.first_ring_sides > 0;
    const int sides = fixed ? s.first_ring_sides : s.sides[level];
    steps.push_back({MakeRing(mesh, s, st, sides, fixed ? 0 : kHalfTurn / sides), st.material});
    first = false;
  }
  if (s.bottom.levels & bit)
    steps.push_back({MakeRing(mesh, s, s.bottom, 1, 0), s.bottom.material});
  // The band into the bottom cap takes the cap's material.
  for (std::size_t k = 0; k + 1 < steps.size(); ++k) {
    const bool into_cap = k + 2 == steps.size() && (s.bottom.levels & bit);
    const int material = into_cap ? steps[k + 1].material : steps[k].material;
    AddBand(mesh, steps[k].ring, steps[k + 1].ring, s.upward, material, paint);
  }
}

ModelDescription MeshModel(const Mesh& mesh, double scale, double origin_y) {
  std::vector<Vector> normals(mesh.vertices.size());
  for (const Mesh::Face& f : mesh.faces) {
    const Vector n = OutwardOf(mesh, f);
    for (int k = 0; k < f.corners; ++k) {
      Vector& sum = normals[f.vertex[k]];
      sum = {sum.x + n.x, sum.y + n.y, sum.z + n.z};
    }
  }
  ModelDescription m;
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Mesh::Vertex& v = mesh.vertices[i];
    m.vertices.push_back({static_cast<float>(v.x / scale),
                          static_cast<float>((v.y - origin_y) / scale),
                          static_cast<float>(v.z / scale), static_cast<float>(v.word)});
    const Vector& n = normals[i];
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    const Vector unit =
        length > 0 ? Vector{n.x / length, n.y / length, n.z / length} : Vector{0, -1, 0};
    m.normals.push_back({static_cast<float>(unit.x), static_cast<float>(unit.y),
                         static_cast<float>(unit.z), static_cast<float>(v.matrix)});
  }
  for (const Mesh::Face& f : mesh.faces) {
    if (f.corners == 4) {
      PrimFST4Image r{};
      std::copy(std::begin(f.paint.texels), std::end(f.paint.texels), r.texels);
      for (int k = 0; k < 4; ++k) r.vertices[k] = r.lights[k] = f.vertex[k];
      r.texture = f.paint.tim;
      m.fst4.push_back(r);
    } else {
      PrimFST3Image r{};
      std::copy(f.paint.texels, f.paint.texels + 6, r.texels);
      for (int k = 0; k < 3; ++k) r.vertices[k] = r.lights[k] = f.vertex[k];
      r.texture = f.paint.tim;
      m.fst3.push_back(r);
    }
  }
  return m;
}

std::vector<ModelDescription> FigureBodyLevels(FigureBody body) {
  const bool slim = body == FigureBody::Slim;
  const bool keeper = body == FigureBody::Keeper0 || body == FigureBody::Keeper1;
  const BodyShape& shape = slim ? kSlimShape : kRegularShape;
  const BodyTims& tims = keeper ? kKeeperTims : kOutfieldTims;
  const double top = shape.torso[kShirtTopStation].y, bottom = shape.torso[kShirtBottomStation].y;
  const Painter paint = [&](int material, const FaceBand& band, std::span<const FaceCorner> c) {
    return PaintBody(tims, top, bottom, material, band, c);
  };
  std::vector<ModelDescription> levels;
  for (int level = 0; level < kFigureLevels; ++level) {
    Mesh mesh;
    for (const Surface& s : BodySurfaces(shape)) AddSurface(mesh, s, level, paint);
    levels.push_back(MeshModel(mesh, kBodyFileScale));
  }
  return levels;
}

Bytes FigureBodyFileImage(FigureBody body) { return ModelBankImage(FigureBodyLevels(body), true); }

}  // namespace data_builder
