// The match's loaded data: loaded by the set-up, kept after the match, and
// freed just before the next match is set up.
#pragma once

// A match start with the scene's data: what the previous set-up loaded is
// freed first; then, with the loading bar up and MatchLoading set, the
// weather and the pitch, the engine's period and the globals, the assets,
// the engine's match and controllers, the camera, the textures and their
// pages, the scene, the colour tables, the decals' quads, the projection
// (not in a set-up pass) and the palette.
void LoadMatchData();
// Frees everything the previous set-up loaded.
void FreeMatchResources();
