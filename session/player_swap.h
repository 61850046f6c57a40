// Two players of one team exchange their places in the line-up during a
// match (the team-management page, and a replay undoing and redoing it).
#pragma once

#include <cstdint>

// Players `a` and `b` (record and figure numbers) of the same team swap
// places: each takes the other's name, squad number and squad entry's
// player, statistics row, skills, stamina, body scales, models, head and
// shirt back (drawn afresh in the kit of the place he takes: a player who
// goes in goal wears the keeper's). Logged for the replays; a second swap
// of the same two undoes the first. Two records of different teams, the
// same record twice, or one outside the players are refused.
void SwapTeamPlayers(std::int32_t a, std::int32_t b);
