// What the commentary says about the match: the remarks the engine asks for
// as things happen, the watch kept each tick over possession, passes, the
// clock and the score, and the look back through the replay ring after a
// goal that picks the goal call and the remark over its replay.
//
// The triggers are match logic: they run at every tick on every peer,
// whether or not this machine has sound, so that the match's own random
// numbers they draw stay in step. Only what they say is gated, later.
#pragma once

#include <cstdint>

struct PlayerRecord;

// The match as the last tick left it, for spotting what changed.
struct CommentarySnapshot {
  std::int16_t KickFlag = 0;
  std::int16_t PossessionTeam = 0;
  const PlayerRecord* BallHolder = nullptr;
  const PlayerRecord* PassTarget = nullptr;  // the player the pass is aimed at
  const PlayerRecord* PassCaller = nullptr;  // who called for the next pass
  std::int16_t RestartCode = 0;
  std::int32_t BallVelocity[3] = {};
  std::int16_t KickTimer = 0;
};

// What the ring shows of the last shot: how its taker came by the ball, how
// far and how fast it went, and how the move began.
struct ShotAnalysis {
  std::int16_t ReceptionClip = 0;
  std::int16_t ReceptionRestart = 0;
  std::int16_t ReceptionAction = 0;
  std::int16_t HolderId = -1;
  std::int32_t RunDistance = 0;
  std::int32_t RunPerFrame = 0;
  std::int32_t HeldFrames = 0;
  std::int16_t PassInFlight = 0;
  std::int16_t CallerId = -1;
  std::int16_t PreviousAction = 0;
  std::int16_t PhaseRestart = 0;
};

// A pass under way, as the possession watch follows it.
inline constexpr std::int32_t kNoPass = 0;
inline constexpr std::int32_t kSetPiecePass = 1;
inline constexpr std::int32_t kMarkedPass = 2;
inline constexpr std::int32_t kClockRemarkTicks = 3000;

struct CommentaryTriggersBlock {
  CommentarySnapshot Previous;
  std::int32_t PassState = kNoPass;
  // Per team the passes completed in its current spell on the ball.
  std::int32_t PassCounters[2] = {};
  ShotAnalysis LastShot;
  // Ticks a restart has waited, taken and placed.
  std::int32_t PeriodicTimer = 0;
  // Side-steps of the thrower since the restart was set up; a remark puts
  // it far below zero so that it is not said again soon.
  std::int8_t RepeatCounter = 0;
  std::int32_t ClockRemarkTimer = kClockRemarkTicks;
  // Said once a match.
  std::uint8_t ScoreRemarkSaid = 0;
  std::uint8_t LongLeadRemarkSaid = 0;
  std::uint8_t RoughGameRemarkSaid = 0;
  // The goal went in off the scorer's own side.
  std::uint8_t OwnGoal = 0;
};
inline CommentaryTriggersBlock CommentaryTriggers;

// A new match: nothing said, nothing watched, the match as it stands now.
void ResetCommentaryTriggers();

// The remarks of each tick: a restart that waits, the clock and the score,
// possession and passes; then the snapshot for the next tick.
void PeriodicRestartRemark();
void ClockRemarks();
void PossessionRemarks();
void TakeCommentarySnapshot();

// After a goal: the last shot from the replay ring, the call, and the
// remark for its replay. None of them draws the match's random numbers.
void AnalyseLastShot();
void GoalCall();
std::int32_t ChooseGoalRemark();
std::int32_t ChooseReplayRemark();
void QueueReplayRemark();

// The remark on the match's figures as the statistics page opens, and the
// one on the close-up player's shooting as his panel shows.
void CommentOnMatchStatistics();
void CommentOnPlayerShooting();

// The player's team-mates standing in the penalty area his team attacks.
std::int32_t CountTeamMatesInAttackingBox(const PlayerRecord& player);
