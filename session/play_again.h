// A finished match played again from its kick-off.
#pragma once

// The match's state back to its kick-off, with the same teams and scene.
void ResetMatchForPlayAgain();
