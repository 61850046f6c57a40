// The referee and his assistants, offside and cards.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct CardSceneBlock {
  PlayerRecord* Offender = nullptr;  // the player the pending card is for
  PlayerRecord* Other = nullptr;     // the other player of the scene: the one fouled
  std::int16_t IncidentStage = 0;    // 0 before the card is shown, 1 after
  std::int32_t FirstRedCardTime[2] = {};  // the match clock at each team's first red
  std::int16_t ScoreAtLastSendingOff[2] = {};
};
inline CardSceneBlock CardScene;

struct OfficialsBlock {
  std::int16_t RefereeSlope = 0;  // of the diagonal the referee runs, x 4096
  // The referee and the assistants are moved each tick (the session sets
  // both with the officials' presence).
  std::uint16_t RefereeMoves = 1;
  std::uint16_t AssistantsMove = 1;
};
inline OfficialsBlock Officials;

// Sets up the three officials' records behind the players.
void InitialiseOfficials();
void UpdateOfficials();
void UpdateAssistants();
void RefereeAtRestart(PlayerRecord& referee);
void AssistantSignal(PlayerRecord& assistant);
// 1 when the referee shows the offender a card for a foul of this severity.
std::int32_t RefereeDecidesCard(PlayerRecord& offender, std::int32_t severity);
void BookPlayer(PlayerRecord& player);
void SendOffPlayer(PlayerRecord& player);
// A kick hands its taker to the offside watch.
void CheckOffside(PlayerRecord& kicker);
void StageCardScene(PlayerRecord& offender);
// One tick of the incident scene.
void RunIncidentScene();
