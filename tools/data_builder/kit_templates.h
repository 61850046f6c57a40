// The team editor's kit templates: the 37 TIMs a kit is composed from, in
// the five files the editor loads them from (bases, a shirt pattern, shirt
// trims, a shorts trim, a socks trim), each TIM the shape of the kit TIM it
// composes, untinted greys the editor's colours multiply.
#pragma once

#include <vector>

#include "tools/data_builder/kit_banks.h"
#include "tools/data_builder/scene_archives.h"

namespace data_builder {

inline constexpr int kShirtPatternStyles = 26;
inline constexpr int kShortsTrimStyles = 3;
inline constexpr int kSocksTrimStyles = 4;
inline constexpr int kCustomTeamFolders = 24;

// The 16 bases (templates 0..15): base k composes kit TIM k (base 0 the
// shirt backs).
Bytes KitBaseTemplates();
// Shirt pattern `style` 0..25: templates 16..24.
Bytes ShirtPatternTemplates(int style);
// The six shirt trims: templates 25..30.
Bytes ShirtTrimTemplates();
// Shorts trim 0..2 (templates 31..33) and socks trim 0..3 (34..36).
Bytes ShortsTrimTemplates(int style);
Bytes SocksTrimTemplates(int style);

// Every template file at its install path below the program folder.
std::vector<SceneFile> KitTemplateFiles();
// The custom teams' kit folders, GAMEDATA/TEAMS/CUSTOM/CTEAMnnn/HOME and
// AWAY for nnn 001..024, below the program folder.
std::vector<std::string> CustomKitFolders();

}  // namespace data_builder
