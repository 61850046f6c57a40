#include "scene/goal_nets.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "match/ball.h"
#include "match/goals.h"
#include "match/pitch_dimensions.h"
#include "scene/goals.h"

namespace {

// The interior rows of the mesh, row r = (70 - 9r, 69 - 9r, ..., 64 - 9r):
// mesh row 7 - r, columns 7 down to 1.
struct NetRowTable {
  std::int32_t index[kNetBands][kNetBands];
};
constexpr NetRowTable MakeNetRows() {
  NetRowTable t{};
  for (int r = 0; r < kNetBands; ++r)
    for (int k = 0; k < kNetBands; ++k) t.index[r][k] = 70 - kNetMeshSide * r - k;
  return t;
}
constexpr NetRowTable kNetRows = MakeNetRows();
static_assert(kNetRows.index[0][0] == 70 && kNetRows.index[0][6] == 64);
static_assert(kNetRows.index[6][0] == 16 && kNetRows.index[6][6] == 10);

constexpr std::int32_t kFullWeight = 512;
constexpr std::int32_t kMinimumForce = 32;
constexpr std::int32_t kSpread = 30;
constexpr std::int32_t kStartingDrift = 10;  // the velocities off the push axis

// The panel's deformable model, or null when the scene holds none fit to
// deform (no goals built, or a panel that is not a 9 x 9 mesh).
Model* NetModel(std::int32_t panel) {
  if (panel < 0 || panel >= kNetPanelCount) return nullptr;
  Model* model = GoalObjects.models[panel];
  if (model == nullptr || model->vertices == nullptr ||
      model->vertex_count < static_cast<std::uint32_t>(kNetMeshVertices))
    return nullptr;
  return model;
}

// The first of P1's and P2's slots in velocity and rest for a push kind;
// -1 for a kind that moves nothing.
int AxisSlot(std::int32_t kind) {
  switch (kind) {
    case kNetPushX:
      return kNetX;
    case kNetPushY:
      return kNetY;
    case kNetPushZ:
      return kNetZ;
    default:
      return -1;
  }
}

std::int16_t& AxisOf(NetPoint& p, std::int32_t kind) {
  return kind == kNetPushX ? p.x : kind == kNetPushY ? p.y : p.z;
}

std::int16_t AxisOf(const NetPoint& p, std::int32_t kind) {
  return kind == kNetPushX ? p.x : kind == kNetPushY ? p.y : p.z;
}

float& AxisOf(SceneVertex& v, std::int32_t kind) {
  return kind == kNetPushX ? v.x : kind == kNetPushY ? v.y : v.z;
}

std::int16_t Word(std::int32_t v) { return static_cast<std::int16_t>(v); }

std::int32_t Clamp(std::int32_t v, std::int32_t low, std::int32_t high) {
  return std::min(std::max(v, low), high);
}

// The panel's bounds at rest, each truncated to an integer.
struct NetBounds {
  std::int32_t min[3], max[3];
};

NetBounds MeasureMesh(const Model& model) {
  NetBounds b{{INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MIN}};
  for (int i = 0; i < kNetMeshVertices; ++i) {
    const SceneVertex& v = model.vertices[i];
    const std::int32_t c[3] = {static_cast<std::int32_t>(v.x), static_cast<std::int32_t>(v.y),
                               static_cast<std::int32_t>(v.z)};
    for (int a = 0; a < 3; ++a) {
      b.min[a] = std::min(b.min[a], c[a]);
      b.max[a] = std::max(b.max[a], c[a]);
    }
  }
  return b;
}

// P0 to P3 laid across the panel at rest, through mesh row 7 - band.
void LayCurve(NetPanel& r, const NetBounds& b, std::int32_t band) {
  const std::int32_t cell_x = (b.max[0] - b.min[0]) / 8, cell_z = (b.max[2] - b.min[2]) / 8;
  const std::int32_t y1 = b.min[1] + (b.max[1] - b.min[1]) / 3;
  const std::int32_t y2 = b.min[1] + 2 * (b.max[1] - b.min[1]) / 3;
  const std::int32_t zb = b.max[2] - (band + 1) * cell_z;
  const std::int32_t xb = b.max[0] - (band + 1) * cell_x;
  const std::int32_t down_y[4] = {b.max[1], y2, y1, b.min[1]};
  for (int k = 0; k < 4; ++k) {
    NetPoint& p = r.control[k];
    if (r.kind == kNetPushX) {
      p = {Word(b.min[0]), Word(down_y[k]), Word(zb), 0};
    } else if (r.kind == kNetPushY) {
      const std::int32_t across[4] = {b.max[0], b.min[0] + 2 * (b.max[0] - b.min[0]) / 3,
                                      b.min[0] + (b.max[0] - b.min[0]) / 3, b.min[0]};
      p = {Word(across[k]), Word(b.min[1]), Word(zb), 0};
    } else {
      p = {Word(xb), Word(down_y[k]), Word(b.min[2]), 0};
    }
  }
}

// P1 and P2 spread about the contact point off the push axis, and their
// starting velocities: P2 swings out faster than P1.
void StartSwing(NetPanel& r) {
  const NetPoint &p1 = r.control[1], &p2 = r.control[2];
  const std::int32_t rest[6] = {p1.z, p2.z, p1.y, p2.y, p1.x, p2.x};
  std::copy(rest, rest + 6, r.rest);
  const std::int32_t fast = r.force * 10240 >> 12;
  int pushed = kNetX, drifting = kNetY;
  if (r.kind == kNetPushX) {
    r.control[1].y = Word(r.contact[1] + r.spread);
    r.control[2].y = Word(r.contact[1] - r.spread);
  } else if (r.kind == kNetPushY) {
    r.control[1].z = Word(r.contact[2] + r.spread);
    r.control[2].z = Word(r.contact[2] - r.spread);
    pushed = kNetY;
    drifting = kNetZ;
  } else {
    r.control[1].y = Word(r.contact[1] + r.spread);
    r.control[2].y = Word(r.contact[1] - r.spread);
    pushed = kNetZ;
  }
  std::fill(r.velocity, r.velocity + 6, 0);
  r.velocity[pushed] = 2 * r.force;
  r.velocity[pushed + 1] = fast;
  r.velocity[drifting] = r.velocity[drifting + 1] = kStartingDrift;
  for (std::int32_t& v : r.velocity)
    if (v == 0) v = 1;
}

// One control point's swing for a positive force: out past 4F, back past
// -2F, out past F, back past -F/2, out past F/4, then a unit step a tick
// home. A negative force mirrors every comparison with the same thresholds.
void SwingPoint(std::uint32_t& state, std::int32_t c, std::int32_t r, std::int32_t f,
                std::int32_t& v) {
  const auto past = [f](std::int32_t a, std::int32_t b) { return f > 0 ? a > b : a < b; };
  if (state == 0 && past(c, r + 4 * f)) {
    state = 1;
    v = (-v * 273 * 3) >> 12;
  }
  if (state == 1 && past(r - 2 * f, c)) {
    state = 2;
    v = (-v * 2048) >> 12;
  }
  if (state == 2 && past(c, r + f)) {
    state = 3;
    v = (-v * 2048) >> 12;
  }
  if (state == 3 && past(r - (f >> 1), c)) {
    state = 4;
    v = (-v * 2048) >> 12;
  }
  if (state == 4 && past(c, r + (f >> 2))) {
    state = 5;
    v = -v;
  }
  if (state == 5) {
    if (c > r) v = -1;
    if (c < r) v = 1;
    if (c == r) state = kNetAtRest;
  }
}

bool Settled(const NetPanel& r) { return r.state[0] == kNetAtRest && r.state[1] == kNetAtRest; }

void Settle(NetPanel& r) {
  CopyNetMeshToModel(r);
  r.replay_word = 0;
}

// A vertex moved towards the curve point on the push axis only; y, the
// roof's axis, is pulled twice as hard.
void PullVertex(SceneVertex& v, const NetPoint& target, std::int32_t weight, std::int32_t kind) {
  float& c = AxisOf(v, kind);
  const std::int16_t goal = AxisOf(target, kind);
  const std::int32_t shift = kind == kNetPushY ? 10 : 11;
  const auto step = static_cast<std::int32_t>(std::trunc(static_cast<float>(goal) - c));
  c = c + static_cast<float>((step * weight) >> shift);
}

// The ball and the goal geometry the contact handlers read.
const Point3& BallAt() { return Ball.BallState.position; }

std::int32_t HeightPosition() {
  return Clamp(BallAt().y * 256 / kCrossbarHeight, 0, 256);
}

std::int32_t AcrossBand() {
  const std::int32_t mouth_start = Pitch.PitchCentreZ - kGoalHalfWidth;
  return Clamp((BallAt().z - mouth_start) / kNetAcrossCell, 0, kNetBands - 1);
}

// The side nets' band grows with the ball's depth in the net at both goals.
std::int32_t DepthBand(bool goal_a) {
  const std::int32_t x = BallAt().x;
  const std::int32_t cells = goal_a ? x / -kNetDepthCell : (x - Pitch.PitchLength) / kNetDepthCell;
  return Clamp(cells, 0, kNetBands - 1);
}

int Flag(bool goal_a, std::int32_t panel) { return (goal_a ? 0 : 4) + panel; }

// The records are shared by both goals: a panel moving at either refuses
// a new push.
bool Moving(std::int32_t panel) {
  return GoalNets.NetMotionFlags[panel] != 0 || GoalNets.NetMotionFlags[4 + panel] != 0;
}

void Push(bool goal_a, std::int32_t position, std::int32_t band, std::int32_t speed,
          std::int32_t panel, std::int32_t kind) {
  if (Moving(panel) || NetModel(panel) == nullptr) return;
  PushNet(position, band, speed, panel, kind, GoalNets.records[panel]);
  GoalNets.NetMotionFlags[Flag(goal_a, panel)] = 1;
}

enum class NetGoal { A, B, None };

NetGoal GoalOfBall() {
  if (BallAt().x < 0) return NetGoal::A;
  if (BallAt().x > Pitch.PitchLength) return NetGoal::B;
  return NetGoal::None;
}

// A side net: goal A's `panel_a` or goal B's `panel_b`.
void PushSideNet(std::int32_t speed, std::int32_t panel_a, std::int32_t panel_b) {
  const NetGoal goal = GoalOfBall();
  if (goal == NetGoal::None) return;
  const bool a = goal == NetGoal::A;
  Push(a, HeightPosition(), DepthBand(a), speed, a ? panel_a : panel_b, kNetPushX);
}

}  // namespace

void ResetGoalNetMotion() {
  std::fill(GoalNets.NetMotionFlags, GoalNets.NetMotionFlags + kNetMotionFlagCount, 0);
  for (std::int32_t p = 0; p < kNetPanelCount; ++p) {
    NetPanel& r = GoalNets.records[p];
    r.state[0] = r.state[1] = kNetAtRest;
    r.force = 0;
    r.panel = p;
    r.replay_word = 0;
  }
}

NetPoint BezierWeights(std::int32_t t, const NetPoint control[4]) {
  const std::int32_t u = 4096 - t;
  const std::int32_t t2 = t * t >> 12, u2 = u * u >> 12;
  const std::int32_t b3 = t2 * t >> 12, b0 = u2 * u >> 12;
  const std::int32_t b1 = 3 * u2 * t >> 12, b2 = 3 * t2 * u >> 12;
  const auto blend = [&](std::int16_t NetPoint::* axis) {
    return Word((control[0].*axis * b0 + control[1].*axis * b1 + control[2].*axis * b2 +
                 control[3].*axis * b3) >>
                12);
  };
  return {blend(&NetPoint::x), blend(&NetPoint::y), blend(&NetPoint::z), 0};
}

void PushNet(std::int32_t position, std::int32_t band, std::int32_t speed, std::int32_t panel,
             std::int32_t kind, NetPanel& record) {
  Model* model = NetModel(panel);
  if (model == nullptr || AxisSlot(kind) < 0) return;
  band = Clamp(band, 0, kNetBands - 1);
  std::int32_t force = 3 * speed;
  if (force != 0 && std::abs(force) < kMinimumForce) force = force < 0 ? -kMinimumForce : kMinimumForce;
  record.panel = panel;
  if (record.rest_saved == 0) {
    SaveNetRestShape(record);
    record.rest_saved = 1;
  }
  CopyNetMeshToModel(record);
  record.state[0] = record.state[1] = 0;
  record.kind = kind;
  record.force = (kind == kNetPushY || panel == kNetSideMinus) ? -force : force;
  const NetBounds b = MeasureMesh(*model);
  record.spread = kSpread;
  record.band = band;
  for (int a = 0; a < 3; ++a)
    record.contact[a] = b.min[a] + (b.max[a] - b.min[a]) / 256 * position;
  LayCurve(record, b, band);
  StartSwing(record);
  if (force == 0) record.state[0] = record.state[1] = kNetAtRest;
}

std::int32_t RelaxNet(NetPanel& record) {
  if (Settled(record)) {
    Settle(record);
    return 1;
  }
  const int slot = AxisSlot(record.kind);
  if (slot < 0) {
    record.state[0] = record.state[1] = kNetAtRest;
    Settle(record);
    return 1;
  }
  for (int p = 0; p < 2; ++p) {
    std::int16_t& c = AxisOf(record.control[1 + p], record.kind);
    SwingPoint(record.state[p], c, record.rest[slot + p], record.force, record.velocity[slot + p]);
  }
  for (int p = 0; p < 2; ++p) {
    if (record.state[p] == kNetAtRest) continue;
    std::int16_t& c = AxisOf(record.control[1 + p], record.kind);
    c = Word(c + record.velocity[slot + p]);
  }
  DeformNet(record.band, record);
  if (!Settled(record)) return 0;
  Settle(record);
  return 1;
}

void DeformNet(std::int32_t band, NetPanel& record) {
  Model* model = NetModel(record.panel);
  if (model == nullptr || AxisSlot(record.kind) < 0) return;
  band = Clamp(band, 0, kNetBands - 1);
  NetPoint curve[kNetBands];
  for (int k = 0; k < kNetBands; ++k) curve[k] = BezierWeights(512 * (k + 1), record.control);
  const std::int32_t before = kFullWeight / (band + 1), after = kFullWeight / (7 - band);
  for (int r = 0; r < kNetBands; ++r) {
    const std::int32_t weight = r == band ? kFullWeight : r < band ? (r + 1) * before
                                                                   : (7 - r) * after;
    for (int k = 0; k < kNetBands; ++k)
      PullVertex(model->vertices[kNetRows.index[r][k]], curve[k], weight, record.kind);
  }
}

void CopyNetMeshToModel(const NetPanel& record) {
  Model* model = NetModel(record.panel);
  if (model == nullptr || record.rest_saved == 0) return;
  std::copy(record.rest_mesh, record.rest_mesh + kNetMeshVertices, model->vertices);
}

void SaveNetRestShape(NetPanel& record) {
  const Model* model = NetModel(record.panel);
  if (model == nullptr) return;
  std::copy(model->vertices, model->vertices + kNetMeshVertices, record.rest_mesh);
}

void SetNetImpact(const NetImpact& impact, NetPanel& record) {
  record.control[1] = {impact.p1[0], impact.p1[1], impact.p1[2], 0};
  record.control[2] = {impact.p2[0], impact.p2[1], impact.p2[2], 0};
  record.band = impact.band;
  record.kind = impact.kind;
}

NetImpact ReadNetImpact(const NetPanel& record) {
  const NetPoint &p1 = record.control[1], &p2 = record.control[2];
  return {{p1.x, p1.y, p1.z}, {p2.x, p2.y, p2.z}, Word(record.band), Word(record.kind)};
}

void UpdateGoalNets() {
  for (std::int32_t p = 0; p < kNetPanelCount; ++p) {
    if (!Moving(p)) continue;
    if (RelaxNet(GoalNets.records[p]) == 1)
      GoalNets.NetMotionFlags[p] = GoalNets.NetMotionFlags[4 + p] = 0;
  }
}

void PushNetPanelsZPlus() {
  PushSideNet(Ball.BallState.velocity_z >> 10, kNetSidePlus, kNetSideMinus);
}

void PushNetPanelsZMinus() {
  PushSideNet(-(Ball.BallState.velocity_z >> 10), kNetSideMinus, kNetSidePlus);
}

// The roof: the ball's depth behind the goal line as 0..256 of the net's
// depth.
void PushNetPanel1() {
  const NetGoal goal = GoalOfBall();
  if (goal == NetGoal::None) return;
  const bool a = goal == NetGoal::A;
  const std::int32_t depth = a ? Clamp(BallAt().x, -kNetDepth, 0)
                               : Clamp(BallAt().x - Pitch.PitchLength, 0, kNetDepth);
  Push(a, std::abs(depth) * 256 / kNetDepth, AcrossBand(), Ball.BallState.velocity_y >> 10,
       kNetRoof, kNetPushY);
}

// The back net: goal A's panel faces the other way across the mouth.
void PushNetPanel0() {
  const NetGoal goal = GoalOfBall();
  if (goal == NetGoal::None) return;
  const std::int32_t speed = Ball.BallState.velocity_x >> 10;
  if (goal == NetGoal::B)
    Push(false, HeightPosition(), AcrossBand(), speed, kNetBack, kNetPushZ);
  else
    Push(true, HeightPosition(), kNetBands - 1 - AcrossBand(), -speed, kNetBack, kNetPushZ);
}
