// Where a goalkeeper's save line or hand meets the ball's path, and where a
// path meets a line.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct KeeperContactRecord {
  std::int16_t x = 0;
  std::int16_t offset_x = 0;
  std::int16_t z = 0;
  std::int16_t offset_z = 0;
};
inline KeeperContactRecord KeeperContactPoint;

// Inside either goal's keeper area: 3152 deep and 3940 to each side of the
// centre line (both strictly).
bool IsInKeeperArea(const Point3& point);

// What a contact test finds.
inline constexpr std::int32_t KEEPER_NO_CONTACT = 0;
inline constexpr std::int32_t KEEPER_CATCH = 1;
inline constexpr std::int32_t KEEPER_PARRY = 2;

// 0 no contact, 1 a catch, 2 a parry; the storing form keeps the ball's
// position in KeeperSavePoint on contact.
std::int32_t KeeperContactTest(PlayerRecord& keeper);
std::int32_t KeeperContactTestAndStore(PlayerRecord& keeper);
// The keeper's hand to the ball now: -1 with the hand off the pitch, 32000
// when the clip has no hand position.
std::int32_t HandToBallDistance(PlayerRecord& keeper);
// He gathers and holds the ball; he parries or deflects it.
void KeeperTakesBall(PlayerRecord& keeper);
void KeeperTouchesBall(PlayerRecord& keeper);
// The clip that picks the ball up, or -1 in the shoot-out.
std::int16_t PickUpClip(PlayerRecord& keeper, const Point3& ball);
std::int16_t ChooseCatchClip(PlayerRecord& keeper, const Point3& point, std::int32_t ticks_left);
// The clip an intercept plan started, or 0.
std::int16_t TryKeeperInterception(PlayerRecord& keeper, std::int32_t ticks_ahead,
                                   std::int32_t prediction_index);
// The current clip when nothing applies.
std::int16_t KeeperClaimBall(PlayerRecord& keeper, std::int32_t* delay_out);
std::int16_t StartSmother(PlayerRecord& keeper, std::int32_t* delay_out);

// True when the segment from `from` to `to` crosses the keeper's save line;
// the crossing goes to KeeperContactPoint.
bool BallPathCrosses(PlayerRecord& keeper, const Point3& from, const Point3& to, bool use_hand);
// BallPathCrosses without the hand from `from` to each predicted ball in
// turn: the first prediction tick whose segment crosses, or kPredictionTicks
// when none does. The side of `from` is taken once for them all.
std::int32_t FirstPredictedCrossing(const PlayerRecord& keeper, const Point3& from);

// A direction or normal on the pitch plane, x 4096.
struct PlaneVector {
  std::int32_t x = 0;
  std::int32_t z = 0;
};
// Where the path from `point` along `direction` meets the line through
// `line_point` with `normal`, at the height of `point`; `point` itself when
// the two run parallel. A crossing far off the pitch is held to +-32000.
Point3 IntersectPath(const Point3& point, const Point3& line_point, PlaneVector direction,
                     PlaneVector normal);
