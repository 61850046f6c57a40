// The penalty shoot-out, and the award of a penalty.
#pragma once

#include <cstdint>

struct ShootOutBlock {
  std::int16_t ShootOutKicks[2] = {};     // kicks taken per side
  std::uint16_t ShootOutBallInNet[2] = {};  // per side: the ball of its kick went in
};
inline ShootOutBlock ShootOut;

void StartShootOut();
void UpdateShootOut();
// Sets up a penalty for side 0 or 1.
void AwardPenalty(std::int32_t side);
void RecordShootOutGoal(std::int32_t team);
// The record index of the side's next taker; also hands him to a controller.
std::int32_t ChooseNextShootOutTaker(std::int32_t side);
// Hand the shoot-out's taker, and the keeper facing him, to the sides'
// controllers.
void GiveShootOutTakerToController(std::int32_t side, std::int32_t record_index);
void GiveShootOutKeeperToController(std::int32_t side);
