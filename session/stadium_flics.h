// The stadium screen's animations (GAMEDATA\FLCS.MAD), loaded once the
// scene is built and freed with the match.
#pragma once

void LoadStadiumFlics();
void FreeStadiumFlics();
