// The head bank's check: HEADS.MAD as the game's head loader and the figure
// drawing read it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace data_builder {

// GAMEDATA/HEADS/HEADS.MAD below `folder`: its 90 heads inside the file,
// each a model bank the game parses of three levels that draw only through
// the lit textured groups (a head's FT3 and FT4 records go to hooks that
// draw nothing), naming only TIMs of its own bank. Each fault adds a line.
void CheckHeadBank(const std::filesystem::path& folder, std::vector<std::string>& faults);

}  // namespace data_builder
