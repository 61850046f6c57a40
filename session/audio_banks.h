// The match's sound banks: the effects, the crowd, the spoken names and
// the commentary phrases.
#pragma once

#include <cstdint>

// The loading-bar steps that the match's audio load adds.
std::int32_t CountAudioLoadSteps();
// Undoes the match's audio load.
void FreeAudioBanks();
