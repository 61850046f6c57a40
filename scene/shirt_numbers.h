// The shirt numbers: the number glyphs of a side's number style, drawn onto
// its shirt backs.
#pragma once

#include <cstdint>

#include "scene/match_assets.h"

// Loads GAMEDATA\TEAMS\NUMBERS.MAD into the side's 16 glyph TIMs and tints
// them for the style (21..29 as 0..8, 18 as 1, 50 + k kit colour k); the
// loaded file, kept by the caller, or none for style 20 (no numbers). The
// match's glyphs are lightened for the weather; the editor's are not.
LoadedFile LoadShirtNumbers(std::int32_t side, std::int32_t style);
