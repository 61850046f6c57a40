// The in-match overlays' data: the menu pictures.
#pragma once

#include "scene/match_assets.h"

// The in-match menu pictures: GAMEDATA\512_ing.MAD with the software
// renderer below 640 pixels wide, else GAMEDATA\INGFREND.MAD.
LoadedFile LoadMatchMenuGraphics();
