// data\savedata.dat: the thirteen saved-game slots, read whole at start.
#pragma once

// Reads the file, or makes it with empty slots when it is missing.
void LoadSaveData();
