#include "tools/data_builder/stadium_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "records/model_files.h"
#include "records/tim_files.h"
#include "scene/stadium_table.h"
#include "tools/data_builder/model_writer.h"
#include "tools/data_builder/prelit_shapes.h"
#include "tools/data_builder/stadium_textures.h"
#include "tools/data_builder/tim_canvas.h"

namespace data_builder {
namespace {

// The world: the pitch from (0, 0) to (length, width), y up. The stadium's
// instance stands at the pitch centre turned half round, so a world point
// lies at (centre x - x, -y, centre z - z) in the bank.
constexpr double kLength = 28672, kWidth = 18432, kCentreX = 14336, kCentreZ = 9216;
constexpr double kPi = 3.14159265358979323846;
constexpr int kPartCount = 8;  // the stand parts; the additive part comes after them

struct World {
  double x, up, z;
};

World Add(const World& a, const World& b, double k = 1) {
  return {a.x + k * b.x, a.up + k * b.up, a.z + k * b.z};
}
World Unit(const World& d) {
  const double n = std::sqrt(d.x * d.x + d.up * d.up + d.z * d.z);
  return {d.x / n, d.up / n, d.z / n};
}
constexpr World kUp{0, 1, 0};

Point3 Local(const World& w) {
  return {static_cast<float>(kCentreX - w.x), static_cast<float>(w.up),
          static_cast<float>(kCentreZ - w.z)};
}
Point3 LocalDirection(const World& d) {
  return {static_cast<float>(-d.x), static_cast<float>(d.up), static_cast<float>(-d.z)};
}
std::uint16_t Vertex(ModelDescription& m, const World& w) { return AddPoint(m, Local(w)); }

// The right hand of someone looking at a face that shows its front along
// `facing` (horizontal). The world's axes are left-handed: looking along +z
// with y up, x runs to the right.
World RightOf(const World& facing) { return Unit({-facing.z, 0, facing.x}); }

// --- Designs -------------------------------------------------------------

// What lies between one profile point and the next.
enum class Surface : std::uint8_t { kNone, kWall, kCrowd, kSteps, kFascia, kWalk };
using S = Surface;

// A stand's cross-section from its front foot up and back: d from the
// stand's front, heights before the stadium's height factor.
struct ProfilePoint {
  float d, up;
  Surface next;
};

struct Profile {
  std::vector<ProfilePoint> points;
  bool roofed = false;
  float roof_d = 0, roof_up = 0;  // the roof's front edge; it runs back to the last point
  bool glass = false;             // glass side screens at both ends
  bool lamps = false;             // lamps under the roof's front edge
};

enum class ScreenMount : std::uint8_t { kNone, kOnTop, kUnderRoof };

struct Design {
  Profile far, near, end;
  Profile corner;       // no points: the corner is open
  bool closed_corners;  // the corners carry the sides' own profile
  bool pylons;          // floodlight pylons behind the corners
  float far_span;       // the share of the touchline the far stand runs along
  ScreenMount screen;   // on the right-hand end stand
};

const Profile kBowl{{{0, 0, S::kWall},
                     {0, 240, S::kCrowd},
                     {1400, 900, S::kCrowd},
                     {2800, 1560, S::kCrowd},
                     {4200, 2220, S::kCrowd},
                     {5600, 2880, S::kWalk},
                     {6000, 2880, S::kWall},
                     {6000, 3200, S::kNone}}};
const Profile kTwoTier{{{0, 0, S::kWall},
                        {0, 240, S::kCrowd},
                        {1400, 870, S::kCrowd},
                        {2800, 1500, S::kWall},
                        {2800, 1800, S::kFascia},
                        {2800, 2100, S::kWall},
                        {2800, 2250, S::kCrowd},
                        {4200, 3150, S::kCrowd},
                        {5600, 4050, S::kWall},
                        {5600, 4800, S::kNone}},
                       true,
                       1600,
                       5300,
                       true,
                       true};
const Profile kLowerTier{{{0, 0, S::kWall},
                          {0, 240, S::kCrowd},
                          {1400, 870, S::kCrowd},
                          {2800, 1500, S::kWall},
                          {2800, 1700, S::kNone}}};
const Profile kMainStand{{{0, 0, S::kWall},
                          {0, 220, S::kCrowd},
                          {1400, 900, S::kCrowd},
                          {2800, 1580, S::kWall},
                          {2800, 2500, S::kNone}},
                         true,
                         400,
                         2900,
                         true,
                         true};
const Profile kOpenTerrace{{{0, 0, S::kWall},
                            {0, 150, S::kSteps},
                            {1300, 650, S::kSteps},
                            {2600, 1150, S::kWall},
                            {2600, 1450, S::kNone}}};
const Profile kCoveredTerrace{{{0, 0, S::kWall},
                               {0, 150, S::kSteps},
                               {1300, 650, S::kSteps},
                               {2600, 1150, S::kWall},
                               {2600, 2000, S::kNone}},
                              true,
                              700,
                              2250};
const Profile kKop{{{0, 0, S::kWall},
                    {0, 150, S::kSteps},
                    {1400, 700, S::kSteps},
                    {2800, 1250, S::kSteps},
                    {4200, 1800, S::kWall},
                    {4200, 2700, S::kNone}},
                   true,
                   1400,
                   2900,
                   false,
                   true};
const Profile kDeepTerrace{{{0, 0, S::kWall},
                            {0, 150, S::kSteps},
                            {1400, 700, S::kSteps},
                            {2800, 1250, S::kWall},
                            {2800, 1500, S::kNone}}};
const Profile kArena{{{0, 0, S::kWall},
                      {0, 260, S::kCrowd},
                      {1500, 1000, S::kCrowd},
                      {3000, 1740, S::kCrowd},
                      {4500, 2480, S::kCrowd},
                      {6000, 3220, S::kWall},
                      {6000, 4300, S::kNone}},
                     true,
                     300,
                     4700,
                     false,
                     true};

const Design kDesigns[kStadiumDesigns] = {
    {kBowl, kBowl, kBowl, kBowl, true, true, 1.0f, ScreenMount::kOnTop},
    {kTwoTier, kTwoTier, kTwoTier, kLowerTier, false, false, 1.0f, ScreenMount::kUnderRoof},
    {kMainStand, kOpenTerrace, kCoveredTerrace, {}, false, true, 0.64f, ScreenMount::kNone},
    {kKop, kKop, kDeepTerrace, {}, false, true, 1.0f, ScreenMount::kNone},
    {kArena, kArena, kArena, kArena, true, false, 1.0f, ScreenMount::kUnderRoof},
};

// --- The stadiums --------------------------------------------------------

struct Look {
  int design;
  int height_percent;
  int extra_setback;  // beyond the design's distance from the lines
  std::uint16_t seat, roof, steel;
};

constexpr std::uint16_t C(int r, int g, int b) { return TimColour(r, g, b); }

const Look kLooks[kStadiumCount] = {
    {4, 100, 0, C(24, 3, 3), C(26, 26, 27), C(22, 22, 23)},
    {1, 95, 100, C(4, 8, 24), C(20, 21, 23), C(14, 15, 18)},
    {2, 90, 300, C(3, 16, 6), C(12, 13, 12), C(18, 18, 17)},
    {3, 105, 0, C(18, 3, 8), C(10, 10, 11), C(20, 20, 20)},
    {0, 110, 200, C(28, 24, 4), C(24, 24, 24), C(24, 24, 25)},
    {4, 115, 100, C(10, 20, 28), C(28, 28, 28), C(25, 25, 26)},
    {1, 100, 0, C(28, 14, 3), C(22, 22, 22), C(16, 16, 16)},
    {4, 120, 200, C(3, 5, 14), C(27, 27, 28), C(23, 23, 25)},
    {2, 85, 400, C(24, 24, 24), C(14, 7, 5), C(20, 19, 17)},
    {3, 100, 100, C(24, 3, 3), C(13, 13, 13), C(19, 19, 19)},
    {0, 95, 0, C(16, 6, 20), C(22, 22, 22), C(21, 21, 22)},
    {1, 105, 200, C(3, 18, 18), C(24, 24, 25), C(18, 18, 20)},
    {4, 105, 300, C(6, 6, 7), C(25, 25, 25), C(22, 22, 22)},
    {2, 95, 100, C(4, 8, 24), C(16, 16, 16), C(18, 18, 18)},
    {3, 90, 200, C(28, 24, 4), C(11, 11, 12), C(20, 20, 21)},
    {0, 120, 100, C(3, 16, 6), C(23, 23, 23), C(24, 24, 24)},
    {1, 110, 0, C(18, 3, 8), C(21, 21, 23), C(15, 15, 17)},
    {4, 95, 100, C(28, 14, 3), C(26, 26, 26), C(23, 23, 23)},
    {2, 100, 200, C(10, 20, 28), C(15, 9, 6), C(19, 18, 16)},
    {3, 110, 300, C(4, 8, 24), C(12, 12, 12), C(20, 20, 20)},
    {0, 100, 300, C(24, 3, 3), C(22, 22, 22), C(22, 22, 23)},
    {1, 90, 100, C(24, 24, 24), C(22, 23, 24), C(16, 17, 18)},
    {4, 125, 0, C(4, 8, 24), C(28, 28, 29), C(24, 24, 26)},
    {2, 90, 0, C(18, 3, 8), C(13, 13, 13), C(17, 17, 17)},
    {3, 95, 100, C(3, 16, 6), C(11, 11, 11), C(19, 19, 19)},
    {0, 105, 0, C(3, 5, 14), C(23, 23, 24), C(22, 22, 22)},
    {1, 115, 300, C(28, 24, 4), C(20, 20, 20), C(14, 14, 14)},
    {4, 110, 200, C(16, 6, 20), C(27, 27, 27), C(23, 23, 24)},
    {0, 95, 100, C(3, 18, 18), C(22, 22, 22), C(21, 21, 21)},
    {3, 100, 0, C(28, 14, 3), C(12, 12, 12), C(20, 20, 20)},
    {1, 100, 200, C(6, 6, 7), C(21, 21, 22), C(16, 16, 16)},
};

// The prelit grey levels and the flat colours' factor of a variant.
struct Tone {
  int crowd, fascia, board, roof_top, roof_under, glass, lamp, screen, wall_low, wall_high;
  float flat;
};
constexpr Tone kDay{26, 26, 27, 24, 19, 27, 18, 31, 18, 23, 1.0f};
constexpr Tone kNight{15, 18, 21, 8, 13, 16, 31, 31, 8, 11, 0.5f};

struct Build {
  int stadium;
  const Look& look;
  const Design& design;
  const Tone& tone;
  bool night;
  double Up(double up) const { return up * look.height_percent / 100.0; }
  std::uint16_t Flat(std::uint16_t colour) const { return ScaledColour(colour, tone.flat); }
};

Build BuildOf(int variant) {
  const int stadium = variant / 2;
  const bool night = variant % 2 == 1;
  const Look& look = kLooks[stadium];
  return {stadium, look, kDesigns[look.design], night ? kNight : kDay, night};
}

// How far beyond its line each side's stand begins; the far side leaves
// room for the touchline objects in front of its boards.
double Setback(const Build& b, int side) {
  return (side == kFarStand ? 2600 : 1500) + b.look.extra_setback;
}

const Profile& ProfileOf(const Design& d, int side) {
  return side == kFarStand ? d.far : side == kNearStand ? d.near : d.end;
}

// --- Paths a profile is swept along --------------------------------------

struct Station {
  double x, z;    // on the pitch's line (a corner's point for the corners)
  double ox, oz;  // outward, away from the pitch
  double setback;
};
using Path = std::vector<Station>;

World At(const Station& s, double d, double up) {
  return {s.x + (s.setback + d) * s.ox, up, s.z + (s.setback + d) * s.oz};
}
World Outward(const Station& s) { return {s.ox, 0, s.oz}; }

// Along a touchline (x from .. to) or a goal line (z from .. to).
Path SidePath(int side, double from, double to, int cells, double setback) {
  Path path;
  for (int i = 0; i <= cells; ++i) {
    const double t = from + (to - from) * i / cells;
    switch (side) {
      case kFarStand:
        path.push_back({t, kWidth, 0, 1, setback});
        break;
      case kNearStand:
        path.push_back({t, 0, 0, -1, setback});
        break;
      case kLeftStand:
        path.push_back({0, t, -1, 0, setback});
        break;
      default:
        path.push_back({kLength, t, 1, 0, setback});
        break;
    }
  }
  return path;
}

struct CornerFrame {
  double x, z;
  double from, to;  // degrees: from the touchline's stand round to the end's
  int side, end;
};
const CornerFrame kCorners[4] = {
    {0, kWidth, 90, 180, kFarStand, kLeftStand},
    {kLength, kWidth, 90, 0, kFarStand, kRightStand},
    {kLength, 0, 270, 360, kNearStand, kRightStand},
    {0, 0, 270, 180, kNearStand, kLeftStand},
};
constexpr int kCornerCells = 6;

Path CornerPath(const Build& b, const CornerFrame& c) {
  Path path;
  for (int i = 0; i <= kCornerCells; ++i) {
    const double f = static_cast<double>(i) / kCornerCells;
    const double a = (c.from + (c.to - c.from) * f) * kPi / 180;
    const double setback = Setback(b, c.side) * (1 - f) + Setback(b, c.end) * f;
    path.push_back({c.x, c.z, std::cos(a), std::sin(a), setback});
  }
  return path;
}

// The vertices of a swept profile: rows[j][i] is point j at station i.
using Grid = std::vector<std::vector<std::uint16_t>>;

Grid SweepVertices(ModelDescription& m, const Build& b, const Path& path,
                   const std::vector<ProfilePoint>& points) {
  Grid rows(points.size());
  for (std::size_t j = 0; j < points.size(); ++j)
    for (const Station& s : path)
      rows[j].push_back(Vertex(m, At(s, points[j].d, b.Up(points[j].up))));
  return rows;
}

// The direction a cell of a profile segment (dd, du) shows its front to:
// the segment's normal turned towards the pitch and up.
World CellFacing(const Station& s0, const Station& s1, double dd, double du) {
  const World out = Unit(Add(Outward(s0), Outward(s1)));
  return {-du * out.x, dd, -du * out.z};
}

World Along(const Station& s0, const Station& s1) {
  const World a = At(s0, 0, 0), c = At(s1, 0, 0);
  return Unit({c.x - a.x, 0, c.z - a.z});
}

// Texels of a picture on a cell whose first corners run along `along`:
// mirrored when that runs to the viewer's left, so that lettering reads.
QuadUv PictureUv(int width, int height, const World& along, const World& facing) {
  const World r = RightOf(facing);
  return along.x * r.x + along.z * r.z >= 0 ? RectangleUv(0, 0, width - 1, height - 1)
                                            : RectangleUv(width - 1, 0, 0, height - 1);
}

// `front`: the wall at the stand's foot, behind the advert boards. The
// software renderer sorts its prelit records behind the flat ones by the
// stand's depth bias (boards less so), so a flat wall there would be drawn
// over the boards in front of it; it is clad in the roof's sheets instead.
void AddCell(ModelDescription& m, const Build& b, Surface s, const Quad& q, const World& facing,
             const World& along, int cell, bool front) {
  const Point3 towards = LocalDirection(facing);
  switch (s) {
    case S::kWall: {
      if (front) {
        AddPrelitQuad(m, q, RectangleUv(0, 0, 63, 31), kRoofTim, GreyLight(b.tone.wall_high),
                      towards);
        break;
      }
      const std::uint16_t low = GreyLight(b.tone.wall_low), high = GreyLight(b.tone.wall_high);
      AddShadedQuad(m, q, {low, low, high, high}, towards);
      break;
    }
    case S::kCrowd:
    case S::kSteps:
      AddPrelitQuad(m, q, RectangleUv(0, 0, 127, 63), s == S::kCrowd ? kCrowdTim : kStepsTim,
                    GreyLight(b.tone.crowd), towards);
      break;
    case S::kFascia:
      AddPrelitQuad(m, q, PictureUv(kAdvertWidth, kAdvertHeight, along, facing),
                    kAdvertTim1 + static_cast<std::uint32_t>(cell % 3), GreyLight(b.tone.fascia),
                    towards);
      break;
    case S::kWalk:
      AddFlatQuad(m, q, b.Flat(b.look.steel), towards);
      break;
    case S::kNone:
      break;
  }
}

void AddProfileCells(ModelDescription& m, const Build& b, const Path& path,
                     const std::vector<ProfilePoint>& points, const Grid& rows) {
  for (std::size_t j = 0; j + 1 < points.size(); ++j) {
    const double dd = points[j + 1].d - points[j].d;
    const double du = b.Up(points[j + 1].up) - b.Up(points[j].up);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      const Quad q{rows[j][i], rows[j][i + 1], rows[j + 1][i + 1], rows[j + 1][i]};
      AddCell(m, b, points[j].next, q, CellFacing(path[i], path[i + 1], dd, du),
              Along(path[i], path[i + 1]), static_cast<int>(i), j == 0);
    }
  }
}

// The roof from its front edge back to the profile's last point, seen from
// below and from above, with a steel edge along its front.
void AddRoof(ModelDescription& m, const Build& b, const Path& path, const Profile& p,
             const Grid& rows) {
  std::vector<std::uint16_t> front, lip;
  for (const Station& s : path) {
    front.push_back(Vertex(m, At(s, p.roof_d, b.Up(p.roof_up))));
    lip.push_back(Vertex(m, At(s, p.roof_d, b.Up(p.roof_up) - 180)));
  }
  const std::vector<std::uint16_t>& back = rows.back();
  const double dd = p.points.back().d - p.roof_d;
  const double du = b.Up(p.points.back().up) - b.Up(p.roof_up);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const Quad q{front[i], front[i + 1], back[i + 1], back[i]};
    // Below: the roof's normal turned down and towards the pitch.
    const World out = Unit(Add(Outward(path[i]), Outward(path[i + 1])));
    const World under{du * out.x, -dd, du * out.z};
    const World top{-under.x, -under.up, -under.z};
    AddPrelitQuad(m, q, RectangleUv(0, 0, 63, 31), kRoofTim, GreyLight(b.tone.roof_under),
                  LocalDirection(under));
    AddPrelitQuad(m, q, RectangleUv(0, 0, 63, 31), kRoofTim, GreyLight(b.tone.roof_top),
                  LocalDirection(top));
    AddFlatQuad(m, {lip[i], lip[i + 1], front[i + 1], front[i]}, b.Flat(b.look.steel),
                LocalDirection({-out.x, 0, -out.z}));
  }
}

// A quad of half sizes (a, t) round `centre` in the plane of `along` and
// `tilt`, showing its front to `facing`.
Quad PlaneQuad(ModelDescription& m, const World& centre, const World& along, double a,
               const World& tilt, double t) {
  const World c0 = Add(Add(centre, along, -a), tilt, -t), c1 = Add(Add(centre, along, a), tilt, -t);
  const World c2 = Add(Add(centre, along, a), tilt, t), c3 = Add(Add(centre, along, -a), tilt, t);
  return {Vertex(m, c0), Vertex(m, c1), Vertex(m, c2), Vertex(m, c3)};
}

// A lamp frame (facing the pitch and down) and at night its glow in the
// additive part.
void AddLamp(ModelDescription& m, ModelDescription* glows, const Build& b, const World& centre,
             const World& along, const World& facing, const World& tilt, double a, double t) {
  AddPrelitQuad(m, PlaneQuad(m, centre, along, a, tilt, t), RectangleUv(0, 0, 31, 31), kLampTim,
                GreyLight(b.tone.lamp), LocalDirection(facing));
  if (glows == nullptr) return;
  const World in_front = Add(centre, facing, 120);
  // Little larger than the lamp frame: the software renderer draws the
  // glows opaque.
  AddPrelitQuad(*glows, PlaneQuad(*glows, in_front, along, 1.25 * a, tilt, 1.25 * t),
                RectangleUv(0, 0, 31, 31), kGlowTim, GreyLight(31), LocalDirection(facing));
}

// A row of lamps under the roof's front edge, one every other cell.
void AddRoofLamps(ModelDescription& m, ModelDescription* glows, const Build& b, const Path& path,
                  const Profile& p) {
  for (std::size_t i = 1; i + 1 < path.size(); i += 2) {
    const Station& s = path[i];
    const World out = Outward(s);
    const World facing = Unit({-0.8 * out.x, -0.6, -0.8 * out.z});
    const World tilt = Unit({-0.6 * out.x, 0.8, -0.6 * out.z});
    const World centre = At(s, p.roof_d + 60, b.Up(p.roof_up) - 320);
    AddLamp(m, glows, b, centre, Along(path[i - 1], path[i + 1]), facing, tilt, 220, 120);
  }
}

double RoofHeightAt(const Build& b, const Profile& p, double d) {
  const ProfilePoint& back = p.points.back();
  const double f = std::clamp((d - p.roof_d) / (back.d - p.roof_d), 0.0, 1.0);
  return b.Up(p.roof_up) + f * (b.Up(back.up) - b.Up(p.roof_up));
}

// The stand's ends: glass screens up to the roof and walls down to the
// ground under the profile, each seen from both sides.
void AddStandEnds(ModelDescription& m, const Build& b, const Path& path, const Profile& p,
                  const Grid& rows, bool walls) {
  for (std::size_t end : {std::size_t{0}, path.size() - 1}) {
    const Station& s = path[end];
    const World along = end == 0 ? Along(path[0], path[1]) : Along(path[end - 1], path[end]);
    for (std::size_t j = 0; j + 1 < p.points.size(); ++j) {
      const ProfilePoint &a = p.points[j], &c = p.points[j + 1];
      const std::uint16_t pa = rows[j][end], pc = rows[j + 1][end];
      // Glass from the tier up to the roof, where the roof covers the tier.
      if (p.glass && c.d > a.d && c.d > p.roof_d && RoofHeightAt(b, p, a.d) > b.Up(a.up) + 40 &&
          RoofHeightAt(b, p, c.d) > b.Up(c.up) + 40) {
        const Quad q{pa, pc, Vertex(m, At(s, c.d, RoofHeightAt(b, p, c.d))),
                     Vertex(m, At(s, a.d, RoofHeightAt(b, p, a.d)))};
        for (double side : {1.0, -1.0})
          AddPrelitQuad(m, q, RectangleUv(0, 0, 31, 31), kSideGlassTim, GreyLight(b.tone.glass),
                        LocalDirection({side * along.x, 0, side * along.z}), 2);
      }
      if (walls && c.d > a.d) {
        const Quad q{pa, pc, Vertex(m, At(s, c.d, 0)), Vertex(m, At(s, a.d, 0))};
        for (double side : {1.0, -1.0})
          AddFlatQuad(m, q, b.Flat(ScaledColour(b.look.steel, 0.8f)),
                      LocalDirection({side * along.x, 0, side * along.z}));
      }
    }
  }
}

// --- Parts ---------------------------------------------------------------

struct StandPart {
  ModelDescription model;
  std::vector<VertexImage> emitters[4];
};

// The point on the tier of segment `segment` at `fraction` along the path,
// where a supporter stands.
VertexImage TierPoint(const Build& b, const Path& path, const Profile& p, std::size_t segment,
                      double fraction) {
  const double at = fraction * static_cast<double>(path.size() - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(at), path.size() - 2);
  const double f = at - static_cast<double>(i);
  const ProfilePoint &a = p.points[segment], &c = p.points[segment + 1];
  const double d = (a.d + c.d) / 2, up = b.Up((a.up + c.up) / 2) + 80;
  const World w0 = At(path[i], d, up), w1 = At(path[i + 1], d, up);
  return ModelVertex(Local(Add(w0, {w1.x - w0.x, 0, w1.z - w0.z}, f)));
}

// Crowd emitters: lists 0 and 1 the two teams' flag wavers, 2 and 3 further
// places in the lowest and highest tiers.
void AddEmitters(StandPart& part, const Build& b, const Path& path, const Profile& p, bool corner) {
  std::vector<std::size_t> tiers;
  for (std::size_t j = 0; j + 1 < p.points.size(); ++j)
    if (p.points[j].next == S::kCrowd || p.points[j].next == S::kSteps) tiers.push_back(j);
  if (tiers.empty()) return;
  const std::size_t low = tiers.front(), high = tiers.back(), middle = tiers[tiers.size() / 2];
  const std::vector<double> places[4] = {
      corner ? std::vector<double>{0.3} : std::vector<double>{0.2, 0.35},
      corner ? std::vector<double>{0.7} : std::vector<double>{0.65, 0.8},
      corner ? std::vector<double>{0.5} : std::vector<double>{0.15, 0.5, 0.85},
      corner ? std::vector<double>{} : std::vector<double>{0.3, 0.7}};
  const std::size_t segment[4] = {middle, middle, low, high};
  for (int list = 0; list < 4; ++list)
    for (double f : places[list])
      part.emitters[list].push_back(TierPoint(b, path, p, segment[list], f));
}

void SweepStand(StandPart& part, ModelDescription* glows, const Build& b, const Path& path,
                const Profile& p, bool corner) {
  if (p.points.empty()) return;
  const Grid rows = SweepVertices(part.model, b, path, p.points);
  AddProfileCells(part.model, b, path, p.points, rows);
  if (p.roofed) AddRoof(part.model, b, path, p, rows);
  if (p.roofed && p.lamps && !corner) AddRoofLamps(part.model, glows, b, path, p);
  if (!corner) AddStandEnds(part.model, b, path, p, rows, !b.design.closed_corners);
  AddEmitters(part, b, path, p, corner);
}

// The boards round the pitch, 1024 long and 256 high, most of them
// ADVERT04's rolling boards; behind each goal the middle three show the
// first three adverts.
void AddBoards(ModelDescription& m, const Build& b, int side) {
  const bool touchline = side == kFarStand || side == kNearStand;
  const int count = touchline ? 29 : 19;
  const double d = Setback(b, side) - (side == kFarStand ? 300 : 700);
  for (int k = 0; k < count; ++k) {
    const Path one = SidePath(side, 1024.0 * k, 1024.0 * k + 1, 1, 0);
    const Station& s = one[0];
    const World facing{-s.ox, 0, -s.oz};
    const World right = RightOf(facing);
    const World foot = At(s, d, 0);
    const World bl = Add(foot, right, -512), br = Add(foot, right, 512);
    // Top left, top right, bottom right, bottom left: the top edge first,
    // and clockwise as the pitch sees it.
    const Quad q{Vertex(m, Add(bl, kUp, 256)), Vertex(m, Add(br, kUp, 256)), Vertex(m, br),
                 Vertex(m, bl)};
    const bool fixed = !touchline && k >= 8 && k <= 10;
    const std::uint32_t tim = fixed ? kAdvertTim1 + static_cast<std::uint32_t>(k - 8) : kAdvertTim4;
    const QuadUv uv{
        0, 0, kAdvertWidth - 1, 0, kAdvertWidth - 1, kAdvertHeight - 1, 0, kAdvertHeight - 1};
    AddPrelitQuad(m, q, uv, tim, GreyLight(b.tone.board), LocalDirection(facing));
  }
}

// A floodlight pylon behind the corner: a tapering steel mast and a lamp
// head turned to the pitch's centre.
void AddPylon(StandPart& part, ModelDescription* glows, const Build& b, const CornerFrame& c) {
  ModelDescription& m = part.model;
  const double a = (c.from + c.to) / 2 * kPi / 180;
  const World diagonal{std::cos(a), 0, std::sin(a)};
  const double behind = b.design.corner.points.empty() ? 1700 : b.design.corner.points.back().d;
  const World foot = Add({c.x, 0, c.z}, diagonal, Setback(b, c.end) + behind + 1000);
  const double height = b.Up(6500);
  const World corners[4] = {{1, 0, 1}, {-1, 0, 1}, {-1, 0, -1}, {1, 0, -1}};
  std::uint16_t low[4], high[4];
  for (int k = 0; k < 4; ++k) {
    low[k] = Vertex(m, Add(foot, corners[k], 160));
    high[k] = Vertex(m, Add(Add(foot, corners[k], 90), kUp, height));
  }
  for (int k = 0; k < 4; ++k) {
    const int n = (k + 1) % 4;
    const World out = Add(corners[k], corners[n]);
    AddFlatQuad(m, {low[k], low[n], high[n], high[k]}, b.Flat(b.look.steel), LocalDirection(out));
  }
  const World to_centre = Unit({kCentreX - foot.x, 0, kCentreZ - foot.z});
  const World facing = Add(Add({0, 0, 0}, to_centre, 0.9), kUp, -0.42);
  const World tilt = Add(Add({0, 0, 0}, to_centre, 0.42), kUp, 0.9);
  const World across = RightOf(to_centre);
  const World head = Add(foot, kUp, height + 350);
  AddLamp(m, glows, b, head, across, facing, tilt, 650, 420);
  const Quad back = PlaneQuad(m, Add(head, facing, -20), across, 650, tilt, 420);
  AddFlatQuad(m, back, b.Flat(b.look.steel), LocalDirection({-facing.x, -facing.up, -facing.z}));
}

// The big screen on the right-hand end stand: on top of it or hung from
// its roof, in a dark frame.
void AddBigScreen(ModelDescription& m, const Build& b) {
  const Profile& p = b.design.end;
  const Path path = SidePath(kRightStand, kCentreZ, kCentreZ + 1, 1, Setback(b, kRightStand));
  const Station& s = path[0];
  const bool on_top = b.design.screen == ScreenMount::kOnTop;
  const double width = on_top ? 2080 : 1920, height = on_top ? 1300 : 1200;
  const double d = on_top ? p.points.back().d + 250 : p.roof_d + 150;
  const double bottom = on_top ? b.Up(p.points.back().up) + 80 : b.Up(p.roof_up) - 150 - height;
  const World facing{-s.ox, 0, -s.oz};
  const World right = RightOf(facing);
  const World centre = At(s, d, bottom + height / 2);
  const Quad frame =
      PlaneQuad(m, Add(centre, facing, -40), right, width / 2 + 80, kUp, height / 2 + 80);
  AddFlatQuad(m, frame, OpaqueColour(2, 2, 3), LocalDirection(facing));
  AddFlatQuad(m, frame, b.Flat(b.look.steel), LocalDirection({-facing.x, 0, -facing.z}));
  // PlaneQuad's corners run bottom-left, bottom-right, top-right, top-left.
  AddPrelitQuad(m, PlaneQuad(m, centre, right, width / 2, kUp, height / 2),
                RectangleUv(0, 0, kScreenWidth - 1, kScreenHeight - 1), kScreenTim,
                GreyLight(b.tone.screen), LocalDirection(facing));
}

StandPart SideStand(const Build& b, int side, ModelDescription* glows) {
  StandPart part;
  const bool touchline = side == kFarStand || side == kNearStand;
  const double length = touchline ? kLength : kWidth;
  const double span = side == kFarStand ? b.design.far_span : 1.0;
  const double from = length * (1 - span) / 2, to = length - from;
  const int cells =
      std::max(4, static_cast<int>(std::lround((to - from) / (touchline ? 1200 : 1150))));
  SweepStand(part, glows, b, SidePath(side, from, to, cells, Setback(b, side)),
             ProfileOf(b.design, side), false);
  AddBoards(part.model, b, side);
  if (side == kRightStand && b.design.screen != ScreenMount::kNone) AddBigScreen(part.model, b);
  return part;
}

StandPart CornerStand(const Build& b, int corner, ModelDescription* glows) {
  StandPart part;
  const CornerFrame& c = kCorners[corner];
  SweepStand(part, glows, b, CornerPath(b, c), b.design.corner, true);
  if (b.design.pylons) AddPylon(part, glows, b, c);
  return part;
}

// --- The bank ------------------------------------------------------------

Bytes VertexSection(const ModelDescription& m) {
  Bytes out;
  for (const VertexImage& v : m.vertices) Append(out, v);
  return out;
}

// The flags word, then per stand part the four list counts and their
// points.
Bytes TrailingSection(std::uint32_t flags, const std::vector<StandPart>& parts) {
  Bytes out;
  Append(out, flags);
  for (int k = 0; k < kPartCount; ++k) {
    for (const auto& list : parts[k].emitters) Append(out, static_cast<std::uint32_t>(list.size()));
    for (const auto& list : parts[k].emitters)
      for (const VertexImage& point : list) Append(out, point);
  }
  return out;
}

}  // namespace

int StadiumDesignOf(int stadium) { return kLooks[stadium].design; }

StandOutline StadiumOutline(int stadium) {
  const Build b = BuildOf(2 * stadium);
  StandOutline out{};
  for (int side = 0; side < 4; ++side) {
    const Profile& p = ProfileOf(b.design, side);
    if (p.points.empty()) continue;
    double top = p.points.back().up;
    if (p.roofed) top = std::max<double>(top, p.roof_up);
    out.front[side] = static_cast<float>(Setback(b, side));
    out.top[side] = static_cast<float>(b.Up(top));
  }
  return out;
}

namespace {

constexpr double kRoofThickness = 180;  // the steel lip below its front edge
constexpr double kWallThickness = 24;
constexpr double kBoardHeight = 256, kBoardThickness = 40;
constexpr double kScreenThickness = 60;
constexpr double kLampReach = 200, kLampDrop = 450;  // round the roof's front edge

// The height of a profile's tiers and walls at d from the stand's front,
// or nothing outside it. A wall that rises straight up counts as thick.
std::optional<double> TierHeightAt(const Build& b, const Profile& p, double d) {
  std::optional<double> top;
  for (std::size_t j = 0; j + 1 < p.points.size(); ++j) {
    const ProfilePoint &a = p.points[j], &c = p.points[j + 1];
    double up;
    if (c.d == a.d) {
      if (std::abs(d - a.d) > kWallThickness) continue;
      up = std::max(a.up, c.up);
    } else {
      if (d < a.d || d > c.d) continue;
      up = a.up + (c.up - a.up) * (d - a.d) / (c.d - a.d);
    }
    top = std::max(top.value_or(0.0), b.Up(up));
  }
  return top;
}

// A stand's solid parts at d from its front: the tiers from the ground, the
// roof as a slab of its lip's depth, and the lamps hung under its front.
void AddStandSpans(const Build& b, const Profile& p, double d, bool corner,
                   std::vector<SolidSpan>& out) {
  if (const std::optional<double> tier = TierHeightAt(b, p, d)) out.push_back({0, *tier});
  if (!p.roofed) return;
  if (d >= p.roof_d && d <= p.points.back().d) {
    const double roof = RoofHeightAt(b, p, d);
    out.push_back({roof - kRoofThickness, roof});
  }
  if (p.lamps && !corner && d >= p.roof_d - kLampReach && d <= p.roof_d + kLampReach)
    out.push_back({b.Up(p.roof_up) - kLampDrop, b.Up(p.roof_up)});
}

// Where (x, z) lies from a side's line: along it and outwards beyond it.
struct SidePlace {
  double along, out;
};
SidePlace PlaceFromSide(int side, double x, double z) {
  switch (side) {
    case kFarStand: return {x, z - kWidth};
    case kNearStand: return {x, -z};
    case kLeftStand: return {z, -x};
    default: return {z, x - kLength};
  }
}

void AddSideSpans(const Build& b, int side, double x, double z, std::vector<SolidSpan>& out) {
  const SidePlace at = PlaceFromSide(side, x, z);
  const bool touchline = side == kFarStand || side == kNearStand;
  const double length = touchline ? kLength : kWidth;
  const double span = side == kFarStand ? b.design.far_span : 1.0;
  const double from = length * (1 - span) / 2, to = length - from;
  const Profile& p = ProfileOf(b.design, side);
  const double d = at.out - Setback(b, side);
  if (!p.points.empty() && at.along >= from && at.along <= to)
    AddStandSpans(b, p, d, false, out);
  // The glass screens at the stand's ends, from the tiers to the roof.
  const bool at_end = std::abs(at.along - from) <= kWallThickness ||
                      std::abs(at.along - to) <= kWallThickness;
  if (p.glass && at_end && d >= 0 && d <= p.points.back().d)
    out.push_back({0, RoofHeightAt(b, p, d)});
  // The boards run past the line's ends by half a board.
  const double boards = Setback(b, side) - (side == kFarStand ? 300 : 700);
  if (at.along >= -512 && at.along <= (touchline ? 29 : 19) * 1024.0 - 512 &&
      std::abs(at.out - boards) <= kBoardThickness)
    out.push_back({0, kBoardHeight});
}

void AddCornerSpans(const Build& b, const CornerFrame& c, double x, double z,
                    std::vector<SolidSpan>& out) {
  const double dx = x - c.x, dz = z - c.z;
  double angle = std::atan2(dz, dx) * 180 / kPi;
  if (angle < 0) angle += 360;
  const double f = (angle - c.from) / (c.to - c.from);
  if (f < 0 || f > 1) return;
  const double r = std::sqrt(dx * dx + dz * dz);
  const double setback = Setback(b, c.side) * (1 - f) + Setback(b, c.end) * f;
  if (!b.design.corner.points.empty()) AddStandSpans(b, b.design.corner, r - setback, true, out);
}

// A pylon's mast and lamp head, as a column as wide as the head.
void AddPylonSpans(const Build& b, const CornerFrame& c, double x, double z,
                   std::vector<SolidSpan>& out) {
  const double a = (c.from + c.to) / 2 * kPi / 180;
  const double behind = b.design.corner.points.empty() ? 1700 : b.design.corner.points.back().d;
  const double reach = Setback(b, c.end) + behind + 1000;
  const double fx = c.x + std::cos(a) * reach, fz = c.z + std::sin(a) * reach;
  if (std::hypot(x - fx, z - fz) <= 700) out.push_back({0, b.Up(6500) + 350 + 420});
}

void AddScreenSpans(const Build& b, double x, double z, std::vector<SolidSpan>& out) {
  const Profile& p = b.design.end;
  const bool on_top = b.design.screen == ScreenMount::kOnTop;
  const double width = on_top ? 2080 : 1920, height = on_top ? 1300 : 1200;
  const double d = on_top ? p.points.back().d + 250 : p.roof_d + 150;
  const double bottom = on_top ? b.Up(p.points.back().up) + 80 : b.Up(p.roof_up) - 150 - height;
  const double at = kLength + Setback(b, kRightStand) + d;
  if (std::abs(x - at) <= kScreenThickness && std::abs(z - kCentreZ) <= width / 2 + 80)
    out.push_back({bottom - 80, bottom + height + 80});
}

}  // namespace

std::vector<SolidSpan> StadiumSolidAt(int stadium, double x, double z) {
  const Build b = BuildOf(2 * stadium);
  std::vector<SolidSpan> out;
  for (int side = 0; side < 4; ++side) AddSideSpans(b, side, x, z, out);
  for (const CornerFrame& c : kCorners) {
    AddCornerSpans(b, c, x, z, out);
    if (b.design.pylons) AddPylonSpans(b, c, x, z, out);
  }
  if (b.design.screen != ScreenMount::kNone) AddScreenSpans(b, x, z, out);
  return out;
}

Bytes StadiumModelBank(int variant) {
  const Build b = BuildOf(variant);
  ModelDescription glows;
  ModelDescription* glow_part = b.night ? &glows : nullptr;
  std::vector<StandPart> parts;
  for (int side = 0; side < 4; ++side) parts.push_back(SideStand(b, side, glow_part));
  for (int corner = 0; corner < 4; ++corner) parts.push_back(CornerStand(b, corner, glow_part));
  std::vector<Bytes> sections;
  for (const StandPart& p : parts) {
    sections.push_back(VertexSection(p.model));
    sections.push_back(PrimitiveBlockImage(p.model));
  }
  if (!glows.fst4.empty()) {
    sections.push_back(VertexSection(glows));
    sections.push_back(PrimitiveBlockImage(glows));
  }
  const std::uint32_t flags = b.design.screen != ScreenMount::kNone ? 1u : 0u;
  sections.push_back(TrailingSection(flags, parts));
  return MadImage(sections);
}

Bytes StadiumTimBank(int variant) {
  const Build b = BuildOf(variant);
  const StadiumPaint paint{b.look.seat, b.look.roof, b.look.steel, b.stadium % kBrandCount,
                           0x57AD0000u + static_cast<std::uint32_t>(b.stadium)};
  return NamedMadImage(StadiumTextures(paint, b.night));
}

std::vector<Bytes> StadiumArchiveMembers() {
  std::vector<Bytes> members;
  for (int v = 0; v < kStadiumVariants; ++v) {
    members.push_back(StadiumModelBank(v));
    members.push_back(StadiumTimBank(v));
  }
  return members;
}

}  // namespace data_builder
