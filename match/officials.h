// The referee and his assistants, offside and cards.
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct CardSceneBlock {
  PlayerRecord* Offender = nullptr;  // the player the card scene is about
  PlayerRecord* Other = nullptr;     // the player he fouled
};
inline CardSceneBlock CardScene;

// Sets up the three officials' records behind the players.
void InitialiseOfficials();
void UpdateOfficials();
// 1 when the referee shows the offender a card for a foul of this severity.
std::int32_t RefereeDecidesCard(PlayerRecord& offender, std::int32_t severity);
void BookPlayer(PlayerRecord& player);
// A kick hands its taker to the offside watch.
void CheckOffside(PlayerRecord& kicker);
void StageCardScene(PlayerRecord& offender);
