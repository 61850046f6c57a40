// data\settings.dat: the player's choices between runs, one 3,288-byte
// image read at start and written when the player leaves to Windows.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kSettingsFileBytes = 3288;

void ReadSettings();
void WriteSettings();
