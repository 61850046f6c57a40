// The game's font pages: the glyph tables (gamedata\language\<page>.tab) of
// all 19 pages, the front end's 13 pictures (newuni\graphics\<page>.tim) and
// the match's six textures, every glyph rendered from the build's typeface.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

// Writes the tables and the front end's pictures below `root`, then checks
// them; false with the reason (or the broken rules) when they fail.
bool WriteFontPages(const std::filesystem::path& root, std::string& error);
// Every broken rule of the installed pages, one line each.
std::vector<std::string> CheckFontPages(const std::filesystem::path& root);
// One TGA sheet a page into `out`.
bool WriteFontPageProofs(const std::filesystem::path& root, const std::filesystem::path& out,
                         std::string& error);

}  // namespace data_builder
