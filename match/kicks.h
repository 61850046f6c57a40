// The kick executors: each releases the ball from its holder, chooses a
// target, turns power and elevation into the ball's velocity and records the
// kick. Also the receivers of crosses and long balls, and every figure's
// distance to the ball.
#pragma once

#include <cstdint>
#include <optional>

#include "match/match_state.h"

struct ControlInput;

struct KicksBlock {
  Point3 PassTarget;                        // where a pass or cross is aimed
  std::uint16_t PassToPoint = 0;            // a lead pass runs to PassTarget
  PlayerRecord* ReturnPassPlayer = nullptr;  // asked for the ball back
  std::int16_t OneTwoPending = 0;           // a one-two's return pass is under way
  std::int32_t LastKick[4] = {};            // the last kick velocity's four words
};
inline KicksBlock Kicks;

// A goal post on the pitch plane.
struct PostPoint {
  std::int16_t x = 0;
  std::int16_t z = 0;
};

void KickAlongFacing(PlayerRecord& player, std::int32_t angle);
void KickWithPowerMeter(PlayerRecord& player);
void PassToTarget(PlayerRecord& player, std::int32_t angle, std::int32_t sound);
void PlayLeadPass(PlayerRecord& player);
void PlayThroughBall(PlayerRecord& player, std::int32_t force);
void ShootAtGoal(PlayerRecord& player);
void ShootWithMeters(PlayerRecord& player, std::int32_t sound);
void ShootFromContact(PlayerRecord& player, std::int32_t ignored);
// The kick a player makes at the contact of a volley or a catch.
void MakeContactKick(PlayerRecord& player);
void KickToSpot(PlayerRecord& player, std::int32_t mode);
void ChooseLooseBallKick(PlayerRecord& player);
void KickAfterContact(PlayerRecord& player);
void PlayCross(PlayerRecord& player, std::int32_t mode, std::int32_t kind);
void PlayLongPassForward(PlayerRecord& player);
void PlayLoftedKick(PlayerRecord& player, std::int32_t curl_left, std::int32_t curl_right);
void KeeperKickFromHands(PlayerRecord& player);
void TapToRestartPartner(PlayerRecord& player);
void ClearBall(PlayerRecord& player, std::int32_t mode);

// The direction to the pass target (x 4096) and its distance.
std::int32_t AimAtPassTarget(PlayerRecord& player, std::int32_t* out_z, std::int32_t* out_x);
std::optional<PostPoint> GetAimedPost(const PlayerRecord& player, const ControlInput& input);
PostPoint GetFarPost(const PlayerRecord& player, std::int32_t mode);
PostPoint ChooseCrossReceiver(PlayerRecord& player, std::int32_t mode);
PlayerRecord* FindNearestTeamMateToBall(std::int32_t team);
void FindLandingReceiver(PlayerRecord& player);
// Every figure's octagonal distance to the ball.
void UpdateBallDistances();
