// The game's main routine and the set-up before the first video mode.
#pragma once

void GamePreInitialise();
void GameMain();
// Frees the sprite table of the front end's banks.
void FreeSpriteTable();
