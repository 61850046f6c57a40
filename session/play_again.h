// A finished match played again from its kick-off.
#pragma once

// The match's state back to its kick-off, with the same teams, line-ups and
// scene: the shoot-out panel closes, the shoot-out, the kick-off sound and
// the highlights are forgotten, the engine sets the match up again, and
// every player and official starts fresh (skills, stamina and body scales
// from his squad entry). The controllers steer their sides again as a fresh
// binding does. The caller keeps the user's camera views and the match's
// flags.
void ResetMatchForPlayAgain();
