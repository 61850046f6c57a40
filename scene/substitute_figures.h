// The figures of a substitution: the player who comes on takes the leaving
// player's place in the squads, and the bench figure the leaving one's.
#pragma once

#include <cstdint>

// Exchanges the squad entry of MatchPlayers[leaving_index] with the bench
// entry `squad_index` (25..34), each keeping the other's index in its third
// match byte, exchanges the leaving player's statistics row with the bench
// entry's, and gives the slot the shirt of its new entry. A leaving index
// outside the 22 players or a squad index outside the bench is ignored.
void SwapSubstituteFigure(std::int32_t leaving_index, std::int32_t squad_index);
// Exchanges what the two figures are drawn with: their bodies of both sets,
// their head objects, and the words that belong with them (the slim-body
// flag the bodies hang from, the head each wears). A figure outside the 35
// is ignored.
void SwapFigureModels(std::int32_t a, std::int32_t b);
// Puts the normal kit texture back on the figure of the team's substitute.
void ResetTeamKitTexture(std::int32_t team);
