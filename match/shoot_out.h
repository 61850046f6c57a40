// The penalty shoot-out, and the award of a penalty.
//
// The shoot-out's goals (Match.ShootOutScore), each side's last taker
// (Match.ShootOutTaker) and the wait after a kick's run
// (Match.ShootOutWaiting) live with the match's globals; the words below
// are the shoot-out's own.
#pragma once

#include <cstdint>

// What a kick's mark on the shoot-out panel shows.
inline constexpr std::int16_t SHOOT_OUT_MARK_NOT_TAKEN = 0;
inline constexpr std::int16_t SHOOT_OUT_MARK_SCORED = 1;
inline constexpr std::int16_t SHOOT_OUT_MARK_MISSED = 2;
// Rows 0..4 hold kicks 1..5; the last row the sudden-death kick being taken.
inline constexpr int kShootOutMarkRows = 6;
inline constexpr int kSuddenDeathRow = 5;
// The kicks each side has before sudden death.
inline constexpr std::int32_t kShootOutRegularKicks = 5;

struct ShootOutBlock {
  // Kicks awarded per side; a kick counts from the moment it is set up.
  std::int32_t ShootOutKicks[2] = {};
  std::uint16_t ShootOutBallInNet[2] = {};  // per side: the ball of its kick went in
  // Per row the marks of side 0 and side 1 (SHOOT_OUT_MARK_*).
  std::int16_t ShootOutMarks[kShootOutMarkRows][2] = {};
  // 1 from the start of the shoot-out until side 0's first hand-over of a
  // taker has used it.
  std::uint16_t ShootOutFirstKick = 0;
};
inline ShootOutBlock ShootOut;

void StartShootOut();
// Judges the kick just taken, then sets up the next one or ends the
// shoot-out.
void UpdateShootOut();
// Sets up a penalty for side 0 or 1.
void AwardPenalty(std::int32_t side);
// A goal of `team`'s kick in the shoot-out.
void RecordShootOutGoal(std::int32_t team);
// Ball, taker and everybody else in place for the next kick.
void PlaceShootOutKick();
// The record index of the side's next taker; also hands him to a controller.
std::int32_t ChooseNextShootOutTaker(std::int32_t side);
// Hand the shoot-out's taker, and the keeper facing him, to the sides'
// controllers.
void GiveShootOutTakerToController(std::int32_t side, std::int32_t record_index);
void GiveShootOutKeeperToController(std::int32_t side);
