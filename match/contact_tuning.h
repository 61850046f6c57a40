// The tuning words of contact and control that the match set-up gives their
// values: how far a challenge reaches, how hard a tackle knocks the ball on,
// and the words of human control and the kick direction.
#pragma once

#include <cstdint>

inline constexpr int kHumanControlTuningWords = 8;
// Indexes into HumanControl of the two words the kick direction reads.
inline constexpr int kKickRecoveryWord = 2;   // ticks before a kicker acts again
inline constexpr int kKickSpeedBaseWord = 5;  // the speed every kick starts from

struct ContactTuningBlock {
  std::int32_t ChallengeReach = 0;
  std::int32_t TackleKickSpeed = 0;
  std::int32_t HumanControl[kHumanControlTuningWords] = {};
};
inline ContactTuningBlock ContactTuning;

inline void SetContactTuning() {
  ContactTuning = ContactTuningBlock{
      .ChallengeReach = 320,
      .TackleKickSpeed = 96,
      .HumanControl = {384, 128, 10, 48, 192, 224, 38, 32},
  };
}
