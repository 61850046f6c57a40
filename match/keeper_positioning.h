// Where the goalkeepers stand, and their step in the player stage; each
// team's deepest and farthest forward outfield players.
#pragma once

void UpdateGoalkeepers();
// Each team's OffsideLinePlayer and ForwardmostPlayer.
void FindTeamExtremes();
