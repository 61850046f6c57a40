// The match's loaded data: loaded by the set-up, kept after the match, and
// freed just before the next match is set up.
#pragma once

// The load chain of a match, from the weather and the pitch to the palette,
// with the loading bar up.
void LoadMatchData();
// Frees everything the previous set-up loaded.
void FreeMatchResources();
