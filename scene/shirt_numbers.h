// The shirt numbers: the number glyphs of a side's number style, drawn onto
// its shirt backs.
#pragma once

#include <cstdint>

#include "scene/match_assets.h"

// The loaded GAMEDATA\TEAMS\NUMBERS.MAD for the side's style (none for style
// 20); the session keeps it with the match's files.
LoadedFile LoadShirtNumbers(std::int32_t side, std::int32_t style);
