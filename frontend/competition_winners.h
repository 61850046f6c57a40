// The winners of the competitions and the achievements they earn.
#pragma once

// Brings the achievement record up to date with the game just finished.
// Least form until the cups and competitions come in: nothing is recorded.
void UpdateAchievements();
