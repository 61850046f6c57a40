// The stadium screen's banner files: the one-bit font picture
// (hardware.mad), its glyph index for codes 32..127 (hardware.off) and the
// scrambled messages (going.mad); and their check, which reads them back
// with the game's own loader.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

inline constexpr char kBannerFontPath[] = "GAMEDATA/STADIA/hardware.mad";
inline constexpr char kBannerIndexPath[] = "GAMEDATA/STADIA/hardware.off";
inline constexpr char kBannerMessagesPath[] = "GAMEDATA/STADIA/going.mad";
// Glyphs stand in cells of this many picture rows; the screen shows 20.
inline constexpr int kBannerCellRows = 20;

// The messages as they read, in section order (actions 1, 2 and 4 show
// sections 0, 1 and 2).
extern const std::vector<std::string> kBannerMessages;

Bytes BannerFontPicture();
Bytes BannerGlyphIndex();
Bytes BannerMessageFile(const std::vector<std::string>& messages);

// Every broken rule of the three files below `folder`, one line each:
// the picture is 22,528 texels of 0 and 1 with column 0 blank; the index
// and the messages pass the game's checks and load; every code 32..127 has
// a glyph whose ink stays in its 20-row cell and whose column after it is
// blank; every message is non-empty and has a glyph for each character.
std::vector<std::string> CheckBannerFiles(const std::filesystem::path& folder);

}  // namespace data_builder
