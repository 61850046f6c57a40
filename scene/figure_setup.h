// The player figures' set-up: the skeleton corrections of the program's run
// and the figure models of each match.
#pragma once

// Adds the skeleton corrections row by row to both skeleton tables; the
// session calls it once per program run, before the first match.
void ApplySkeletonOffsets();
// The figures' body models, heads and instances of the match, after the
// shirt numbers are drawn.
void LoadPlayerModels();
