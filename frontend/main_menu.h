// The main menu: six buttons that choose the kind of game, and the forward
// arrow's quick match.
#pragma once

void ScreenMainMenu();
void UpdateMainMenu();
