// Where the goalkeepers stand, and their step in the player stage.
#pragma once

void UpdateGoalkeepers();
