#include "tools/data_builder/object_models.h"

#include <algorithm>
#include <cmath>

#include "records/tim_files.h"
#include "tools/data_builder/model_shapes.h"
#include "tools/data_builder/model_writer.h"
#include "tools/data_builder/prelit_shapes.h"
#include "tools/data_builder/tim_canvas.h"

namespace data_builder {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Four new vertices and a prelit quad over them; corners in order round the
// quad, bottom-left first as the picture goes.
void PrelitPanel(ModelDescription& m, const Point3 (&c)[4], const QuadUv& uv, std::uint32_t tim,
                 int light, const Point3& towards, std::uint16_t flags = 0) {
  const Quad q{AddPoint(m, c[0]), AddPoint(m, c[1]), AddPoint(m, c[2]), AddPoint(m, c[3])};
  AddPrelitQuad(m, q, uv, tim, GreyLight(light), towards, flags);
}

// A box's six faces as flat quads of one colour, each seen from outside.
void FlatBox(ModelDescription& m, const Point3& lo, const Point3& hi, std::uint16_t colour) {
  std::uint16_t v[8];
  for (int k = 0; k < 8; ++k)
    v[k] = AddPoint(m, {k & 1 ? hi.x : lo.x, k & 2 ? hi.up : lo.up, k & 4 ? hi.z : lo.z});
  const struct {
    int corners[4];
    Point3 out;
  } faces[6] = {{{0, 2, 6, 4}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}},  {{0, 1, 5, 4}, {0, -1, 0}},
                {{2, 3, 7, 6}, {0, 1, 0}},  {{0, 1, 3, 2}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}}};
  for (const auto& f : faces)
    AddFlatQuad(m, {v[f.corners[0]], v[f.corners[1]], v[f.corners[2]], v[f.corners[3]]}, colour,
                f.out);
}

// --- The swinging target -------------------------------------------------

// Rings of red and white round a gold middle, on a pale wooden board.
Bytes TargetTim() {
  Canvas c(32, 32, 1);
  for (int ring = 0; ring < 4; ++ring)
    c.FillDisc(16, 16, 14.0f - 3.5f * ring, static_cast<std::uint8_t>(ring % 2 == 0 ? 2 : 3));
  c.FillDisc(16, 16, 2.5f, 4);
  return CanvasTim(
      c,
      {0, TimColour(22, 16, 9), TimColour(27, 4, 4), TimColour(30, 30, 30), TimColour(31, 25, 4)},
      4);
}

// The board hangs from a bar at the hinge (the origin) on two straps; the
// target shows on both faces.
ModelDescription TargetModel() {
  constexpr float w = kTargetHalfWidth, top = -12, bottom = -kTargetDrop, t = 6;
  ModelDescription m;
  const QuadUv face = RectangleUv(0, 0, 31, 31);
  PrelitPanel(m, {{-w, bottom, t}, {w, bottom, t}, {w, top, t}, {-w, top, t}}, face, 0, 26,
              {0, 0, 1});
  PrelitPanel(m, {{w, bottom, -t}, {-w, bottom, -t}, {-w, top, -t}, {w, top, -t}}, face, 0, 26,
              {0, 0, -1});
  FlatBox(m, {-w - 10, -6, -6}, {w + 10, 6, 6}, TimColour(12, 12, 13));
  for (float x : {-w + 20, w - 28}) FlatBox(m, {x, top, -2}, {x + 8, -6, 2}, TimColour(9, 7, 5));
  return m;
}

// --- The dugouts ---------------------------------------------------------

Bytes BenchTim() {
  Canvas c(32, 16, 1);
  for (int x = 0; x < 32; x += 8) c.FillRect(x, 0, x + 1, 16, 2);
  return CanvasTim(c, {0, TimColour(4, 8, 22), TimColour(2, 4, 12)}, 4);
}

Bytes ShelterTim() {
  Canvas c(32, 32, 1);
  c.FillRect(0, 0, 32, 3, 2);
  for (int k = 0; k < 2; ++k) c.DrawLine(6.0f + 14 * k, 31, 14.0f + 14 * k, 4, 1.5f, 3);
  return CanvasTim(c, {0, TimColour(18, 22, 25), TimColour(12, 12, 14), TimColour(26, 28, 30)}, 4);
}

// A covered bench for the substitutes, open to +z (the game turns it to
// face the pitch from beyond the far touchline): a shelter of clear
// panels on a steel back, each panel seen from inside and out.
ModelDescription DugoutModel() {
  constexpr float l = 700, back = -160, front = 160, h = 560;
  ModelDescription m;
  const Quad rear{AddPoint(m, {-l, 0, back}), AddPoint(m, {l, 0, back}), AddPoint(m, {l, h, back}),
                  AddPoint(m, {-l, h, back})};
  AddFlatQuad(m, rear, TimColour(14, 15, 17), {0, 0, 1});
  AddFlatQuad(m, rear, TimColour(10, 11, 12), {0, 0, -1});
  const Quad roof{AddPoint(m, {-l, h, back}), AddPoint(m, {l, h, back}),
                  AddPoint(m, {l, h - 40, front}), AddPoint(m, {-l, h - 40, front})};
  const QuadUv glass = RectangleUv(0, 0, 31, 31);
  AddPrelitQuad(m, roof, glass, 1, GreyLight(24), {0, 1, 0});
  AddPrelitQuad(m, roof, glass, 1, GreyLight(20), {0, -1, 0});
  for (float x : {-l, l}) {
    const Quad side{AddPoint(m, {x, 0, back}), AddPoint(m, {x, 0, front}),
                    AddPoint(m, {x, h - 40, front}), AddPoint(m, {x, h, back})};
    AddPrelitQuad(m, side, glass, 1, GreyLight(24), {x, 0, 0});
    AddPrelitQuad(m, side, glass, 1, GreyLight(20), {-x, 0, 0});
  }
  const QuadUv seat = RectangleUv(0, 0, 31, 15);
  PrelitPanel(m,
              {{-l + 40, 180, -20}, {l - 40, 180, -20}, {l - 40, 180, -130}, {-l + 40, 180, -130}},
              seat, 0, 25, {0, 1, 0});
  PrelitPanel(m, {{-l + 40, 0, -20}, {l - 40, 0, -20}, {l - 40, 180, -20}, {-l + 40, 180, -20}},
              seat, 0, 21, {0, 0, 1});
  PrelitPanel(
      m, {{-l + 40, 180, -130}, {l - 40, 180, -130}, {l - 40, 420, -150}, {-l + 40, 420, -150}},
      seat, 0, 23, {0, 0.2f, 1});
  return m;
}

// --- Cards ---------------------------------------------------------------

Bytes PlainTim(int width, int height, std::uint16_t colour, std::uint16_t edge) {
  Canvas c(width, height, 1);
  c.FillRect(1, 1, width - 1, height - 1, 0);
  return CanvasTim(c, {colour, edge}, 4);
}

Bytes LinesmanFlagTim() {
  Canvas c(16, 16, 0);
  c.FillRect(0, 0, 8, 8, 1);
  c.FillRect(8, 8, 16, 16, 1);
  return CanvasTim(c, {TimColour(30, 26, 3), TimColour(28, 3, 4)}, 4);
}

// A lit quad: four vertices with the quad's normal, wound to show its front
// along it.
void LitPanel(ModelDescription& m, const Point3 (&c)[4], const Point3& normal, const QuadUv& uv,
              std::uint32_t tim) {
  std::uint16_t v[4];
  for (int k = 0; k < 4; ++k) v[k] = AddLitVertex(m, c[k], normal);
  const Point3 n = FaceNormal(m, v, 4);
  const bool flip = n.x * normal.x + n.up * normal.up + n.z * normal.z < 0;
  const int order[4] = {0, flip ? 3 : 1, 2, flip ? 1 : 3};
  PrimFST4Image r{};
  for (int k = 0; k < 4; ++k) {
    r.vertices[k] = v[order[k]];
    r.lights[k] = v[order[k]];
    r.texels[2 * k] = uv[2 * order[k]];
    r.texels[2 * k + 1] = uv[2 * order[k] + 1];
  }
  r.texture = tim;
  m.fst4.push_back(r);
}

// A card of kCardWidth x kCardHeight round the origin in the x-up plane,
// its colour on both faces.
ModelDescription CardModel(std::uint32_t tim) {
  constexpr float w = kCardWidth / 2, h = kCardHeight / 2;
  ModelDescription m;
  const QuadUv uv = RectangleUv(0, 0, 15, 23);
  const Point3 corners[4] = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
  LitPanel(m, corners, {0, 0, 1}, uv, tim);
  LitPanel(m, corners, {0, 0, -1}, uv, tim);
  return m;
}

// The assistant's flag: a stick held near its foot, the flag at its top
// flying along +x.
ModelDescription LinesmanFlagModel() {
  constexpr float s = 4, foot = -40, top = 260, cloth = 90, length = 100;
  ModelDescription m;
  const QuadUv stick = RectangleUv(0, 0, 7, 7);
  const Point3 sides[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
  for (const Point3& n : sides) {
    const Point3 across{n.z, 0, -n.x};
    const Point3 c[4] = {{n.x * s - across.x * s, foot, n.z * s - across.z * s},
                         {n.x * s + across.x * s, foot, n.z * s + across.z * s},
                         {n.x * s + across.x * s, top, n.z * s + across.z * s},
                         {n.x * s - across.x * s, top, n.z * s - across.z * s}};
    LitPanel(m, c, n, stick, kFlagStickTim);
  }
  const Point3 c[4] = {
      {s, top - cloth, 0}, {s + length, top - cloth, 0}, {s + length, top, 0}, {s, top, 0}};
  LitPanel(m, c, {0, 0, 1}, RectangleUv(0, 0, 15, 15), kLinesmanFlagTim);
  LitPanel(m, c, {0, 0, -1}, RectangleUv(0, 0, 15, 15), kLinesmanFlagTim);
  return m;
}

// --- Markers -------------------------------------------------------------

constexpr float kMarkerLift = 1;  // just over the grass

// A flat ring between two radii, seen from above.
void Ring(ModelDescription& m, float inner, float outer, int segments) {
  const std::uint16_t first = static_cast<std::uint16_t>(m.vertices.size());
  for (int k = 0; k < segments; ++k) {
    const double a = 2 * kPi * k / segments;
    const auto x = static_cast<float>(std::cos(a)), z = static_cast<float>(std::sin(a));
    AddPoint(m, {inner * x, kMarkerLift, inner * z});
    AddPoint(m, {outer * x, kMarkerLift, outer * z});
  }
  for (int k = 0; k < segments; ++k) {
    const auto at = [&](int i, int outside) {
      return static_cast<std::uint16_t>(first + 2 * (i % segments) + outside);
    };
    AddFlatQuad(m, {at(k, 0), at(k, 1), at(k + 1, 1), at(k + 1, 0)}, TimColour(31, 31, 31),
                {0, 1, 0});
  }
}

// A flat arrow head pointing along +x from `from` to `to`, `half` wide.
void Arrow(ModelDescription& m, float from, float to, float half) {
  const Triangle3 t{AddPoint(m, {from, kMarkerLift, -half}), AddPoint(m, {from, kMarkerLift, half}),
                    AddPoint(m, {to, kMarkerLift, 0})};
  AddFlatTriangle(m, t, TimColour(31, 31, 31), {0, 1, 0});
}

// 0 the controlled player's ring, 1 the ring with an arrow (the ball held
// for a kick wide of the goal), 2 with a double arrow (in front of it), 3
// the small ring of a pass or set-piece target, 4 a spare triangle.
ModelDescription MarkerModel(int kind) {
  ModelDescription m;
  switch (kind) {
    case 0:
      Ring(m, 160, 200, 16);
      break;
    case 1:
      Ring(m, 160, 200, 16);
      Arrow(m, 210, 320, 60);
      break;
    case 2:
      Ring(m, 160, 200, 16);
      Arrow(m, 210, 300, 55);
      Arrow(m, 290, 380, 55);
      break;
    case 3:
      Ring(m, 100, 130, 12);
      break;
    default:
      Arrow(m, -60, 120, 80);
      break;
  }
  return m;
}

// --- Miscellaneous TIMs --------------------------------------------------

// A scattered texel pattern: the same on every build.
std::uint32_t Scatter(int x, int y, int w) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u;
  h ^= static_cast<std::uint32_t>(y) * 19349663u ^ static_cast<std::uint32_t>(w) * 83492791u;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  return h ^ (h >> 15);
}

// Turf a slide has scuffed, one strip a window: wavering, narrow where the
// slider came to rest (the top rows) and widest where he went down, of
// flattened pale grass and dry stalks with churned earth along its middle.
// Its texels thin out towards the edges, so that the grass shows through
// and the strip fades into it; the window's edge columns stay clear.
Bytes SlideMarkTim() {
  enum : std::uint8_t { kPaleGrass = 1, kDryGrass = 2, kEarth = 3 };
  Canvas c(kSlideMarkWindows * kSlideMarkWindowWidth, 64, 0);
  for (int w = 0; w < kSlideMarkWindows; ++w) {
    const int left = w * kSlideMarkWindowWidth + 1, right = left + kSlideMarkWindowWidth - 3;
    for (int y = 0; y < 64; ++y) {
      const float middle =
          (w + 0.5f) * kSlideMarkWindowWidth + 1.5f * std::sin(0.35f * y + 2.0f * w);
      const float half = 6.0f + 7.0f * y / 63 + 1.5f * std::sin(0.5f * y + w);
      const int from = std::max(left, static_cast<int>(middle - half));
      const int to = std::min(right, static_cast<int>(middle + half) - 1);
      for (int x = from; x <= to; ++x) {
        const float off_middle = std::fabs(x + 0.5f - middle) / half;
        const std::uint32_t n = Scatter(x, y, w) % 64;
        if (n >= 60 - 36 * off_middle) continue;
        const std::uint8_t colour = off_middle < 0.3f && n % 3 == 0 ? kEarth
                                    : off_middle < 0.6f               ? kDryGrass
                                                                      : kPaleGrass;
        c.Set(x, y, colour);
      }
    }
  }
  return CanvasTim(c, {0, TimColour(12, 17, 6), TimColour(13, 14, 6), TimColour(11, 9, 5)}, 4);
}

Bytes DiscTim(int size, float radius, std::uint16_t colour) {
  Canvas c(size, size, 0);
  c.FillDisc(size / 2.0f, size / 2.0f, radius, 1);
  return CanvasTim(c, {0, colour}, 4);
}

Bytes SnowflakeTim() {
  Canvas c(8, 8, 0);
  c.DrawLine(0.5f, 4, 7.5f, 4, 1, 1);
  c.DrawLine(4, 0.5f, 4, 7.5f, 1, 1);
  c.DrawLine(1.5f, 1.5f, 6.5f, 6.5f, 1, 1);
  c.DrawLine(6.5f, 1.5f, 1.5f, 6.5f, 1, 1);
  return CanvasTim(c, {0, TimColour(31, 31, 31)}, 4);
}

// A boot's print: sole and heel.
Bytes FootprintTim() {
  Canvas c(16, 8, 0);
  c.FillDisc(5, 4, 3.2f, 1);
  c.FillDisc(12, 4, 2.4f, 1);
  c.FillRect(5, 2, 12, 6, 1);
  return CanvasTim(c, {0, TimColour(10, 11, 9)}, 4);
}

Bytes RaindropTim() {
  Canvas c(4, 16, 0);
  c.FillRect(1, 0, 3, 16, 1);
  c.FillRect(1, 12, 3, 16, 2);
  return CanvasTim(c, {0, TimColour(22, 25, 28), TimColour(29, 30, 31)}, 4);
}

Bytes CornerArcTim() {
  Canvas c(64, 64, 0);
  c.FillRing(0, 0, 54, 60, 1);
  return CanvasTim(c, {0, TimColour(31, 31, 31)}, 4);
}

}  // namespace

std::vector<Bytes> ObjectArchiveMembers() {
  return {MadImage({TargetTim()}), ModelBankImage({TargetModel()}),
          MadImage({BenchTim(), ShelterTim()}), ModelBankImage({DugoutModel()})};
}

Bytes CardTextureBank() {
  return MadImage({PlainTim(16, 24, TimColour(31, 28, 2), TimColour(26, 22, 1)),
                   PlainTim(16, 24, TimColour(28, 2, 3), TimColour(22, 1, 2)), LinesmanFlagTim(),
                   PlainTim(8, 8, TimColour(28, 28, 28), TimColour(24, 24, 24))});
}

Bytes CardModelBank() {
  return ModelBankImage({CardModel(kYellowCardTim), CardModel(kRedCardTim), LinesmanFlagModel()});
}

Bytes IconModelBank() {
  std::vector<ModelDescription> models;
  for (int k = 0; k < kIconModelCount; ++k) models.push_back(MarkerModel(k));
  return ModelBankImage(models);
}

Bytes MiscTextureBank() {
  return MadImage({SlideMarkTim(), DiscTim(16, 7.5f, OpaqueColour(1, 2, 1)),
                   PlainTim(8, 8, TimColour(31, 31, 31), TimColour(31, 31, 31)), SnowflakeTim(),
                   DiscTim(16, 7.0f, TimColour(31, 31, 31)), FootprintTim(), RaindropTim(),
                   CornerArcTim()});
}

}  // namespace data_builder
