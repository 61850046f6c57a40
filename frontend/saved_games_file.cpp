// The least form until the saved games come in: no file is read or made.
#include "frontend/saved_games_file.h"

void LoadSaveData() {}
