// The goal nets: four deformable 9 x 9 panels (the back net, the roof and
// the two side nets), shared by both goals. A ball hitting a net pushes two
// control points of a cubic Bezier curve laid across the panel; once per
// tick they swing back towards rest and the mesh rows near the hit are
// pulled towards the curve. Integer arithmetic throughout, fractions in
// 1/4096, except where the mesh's float vertices are read and written.
#pragma once

#include <cstdint>

#include "scene/models.h"

inline constexpr int kNetPanelCount = 4;
inline constexpr int kNetMeshSide = 9;
inline constexpr int kNetMeshVertices = kNetMeshSide * kNetMeshSide;
inline constexpr int kNetBands = 7;  // the mesh's interior rows
inline constexpr int kNetMotionFlagCount = 8;  // goal A's panels 0..3, then goal B's

// Panel numbers.
inline constexpr std::int32_t kNetBack = 0;
inline constexpr std::int32_t kNetRoof = 1;
inline constexpr std::int32_t kNetSideMinus = 2;  // at the panel's minimum x
inline constexpr std::int32_t kNetSidePlus = 3;

// The axis a push moves: the side nets along x, the roof along y, the back
// net along z (the panels' model space).
inline constexpr std::int32_t kNetPushX = 1;
inline constexpr std::int32_t kNetPushY = 2;
inline constexpr std::int32_t kNetPushZ = 3;

// A control point's oscillation ends in this state.
inline constexpr std::uint32_t kNetAtRest = 6;

struct NetPoint {
  std::int16_t x = 0, y = 0, z = 0, pad = 0;
};

// The velocities and rest positions, per axis P1 then P2.
inline constexpr int kNetZ = 0, kNetY = 2, kNetX = 4;

struct NetPanel {
  NetPoint control[4];  // P0 to P3
  std::uint32_t state[2] = {kNetAtRest, kNetAtRest};  // of P1 and P2
  std::int32_t spread = 0;  // P1 and P2 start this far either side of the contact
  std::int32_t velocity[6] = {};  // P1 z, P2 z, P1 y, P2 y, P1 x, P2 x
  std::int32_t rest[6] = {};      // the same coordinates at the push
  std::int32_t contact[3] = {};   // x, y, z
  std::int32_t band = 0;          // the mesh row pulled hardest, 0..6
  std::int32_t force = 0;
  std::int32_t kind = 0;   // kNetPushX, Y or Z
  std::int32_t panel = 0;  // selects the deformable model
  SceneVertex rest_mesh[kNetMeshVertices] = {};
  std::uint32_t rest_saved = 0;
  std::uint32_t replay_word = 0;  // cleared when the panel settles
};

// What the action replay keeps of a deformation: the two moving control
// points and the packed band and kind.
struct NetImpact {
  std::int16_t p1[3] = {};
  std::int16_t p2[3] = {};
  std::int16_t band = 0;
  std::int16_t kind = 0;
};
static_assert(sizeof(NetImpact) == 16);

struct GoalNetsBlock {
  NetPanel records[kNetPanelCount];
  // Set for the goal a panel was pushed at, both cleared when it settles;
  // the goal drawing shows the deformed panel where one is set.
  std::int32_t NetMotionFlags[kNetMotionFlagCount] = {};
};
inline GoalNetsBlock GoalNets;

// The match's nets start still: flags clear, every record at rest. The rest
// meshes, saved once in the program's run, are kept.
void ResetGoalNetMotion();

NetPoint BezierWeights(std::int32_t t, const NetPoint control[4]);
// Starts a deformation of `panel` at `position` (0..256 along the panel),
// pulling row `band` hardest, with strength 3 x `speed` along `kind`'s axis.
void PushNet(std::int32_t position, std::int32_t band, std::int32_t speed, std::int32_t panel,
             std::int32_t kind, NetPanel& record);
// One tick of the swing back; 1 once the panel has settled (its model is
// then at rest again).
std::int32_t RelaxNet(NetPanel& record);
// Pulls the panel model's interior rows towards the record's curve.
void DeformNet(std::int32_t band, NetPanel& record);
void CopyNetMeshToModel(const NetPanel& record);
void SaveNetRestShape(NetPanel& record);
void SetNetImpact(const NetImpact& impact, NetPanel& record);
NetImpact ReadNetImpact(const NetPanel& record);

// Per tick: relaxes every moving panel.
void UpdateGoalNets();
// The match engine's ball-net contacts, the ball already on the net.
void PushNetPanelsZMinus();
void PushNetPanelsZPlus();
void PushNetPanel0();
void PushNetPanel1();
