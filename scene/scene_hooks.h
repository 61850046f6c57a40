// What the match scene asks of the session above it: the in-match menu
// pictures, loaded in their place in the asset loader's order (which fixes
// their TIM numbers and the loading bar's steps). The program points it at
// the session at start; until then a match loads no menu pictures.
#pragma once

#include "scene/match_assets.h"

inline LoadedFile NoMatchMenuGraphics() { return {}; }

struct SceneHooksBlock {
  LoadedFile (*LoadMatchMenuGraphics)() = NoMatchMenuGraphics;
};
inline SceneHooksBlock SceneHooks;
