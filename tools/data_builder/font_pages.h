// The game's font pages: the glyph tables (gamedata\language\<page>.tab) of
// all 19 pages, the front end's 13 pictures (newuni\graphics\<page>.tim) and
// the match's six textures, every glyph rendered from the build's typeface.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/data_builder/font_page_layout.h"
#include "tools/data_builder/mad_writer.h"

namespace data_builder {

inline constexpr int kMatchFontPages = 6;
inline constexpr int kFrontEndFontPages = 13;
inline constexpr int kFontPages = kMatchFontPages + kFrontEndFontPages;
// The match's pages first (21white, 21black, 16white, 16black, score,
// score5), then the front end's in its page order (mainfont, then the 20,
// 16, 13 and 10 pixel pages of -bl-gr, -wh-bu and -wh-rd).
extern const std::array<FontPageStyle, kFontPages> kFontPageStyles;
inline constexpr int kScorePage = 4, kSmallScorePage = 5;
// The menu archives' members 0..4 are the match text's five pages: the 512
// archive holds score5 where the other holds score.
inline constexpr char kMenuArchivePath[] = "GAMEDATA\\INGFREND.MAD";
inline constexpr char kSmallMenuArchivePath[] = "GAMEDATA\\512_ing.MAD";
int MenuFontPageStyle(int member, bool small);

// The game paths of a page's files.
std::string FontTablePath(const FontPageStyle& style);
std::string FontPicturePath(const FontPageStyle& style);

// The match text's page `member` (0..4) of a menu archive, as its TIM.
Bytes MenuFontPageTim(int member, bool small);

// Writes the tables and the front end's pictures below `root`, then checks
// them with the match's pages already in the menu archives; false with the
// reason (or the broken rules) when they fail.
bool WriteFontPages(const std::filesystem::path& root, std::string& error);
// Every broken rule of the installed pages, read back through the game's
// font pages and TIM checks, one line each: every glyph 1..kGlyphCount - 1
// there, inside its picture, inked (the space only wide), of the page's one
// height, apart from the others; the ground outside the glyphs empty; no
// pixel the game would turn into its transparent key.
std::vector<std::string> CheckFontPages(const std::filesystem::path& root);
// One TGA sheet a page into `out`: its picture enlarged, each glyph framed.
bool WriteFontPageProofs(const std::filesystem::path& root, const std::filesystem::path& out,
                         std::string& error);

}  // namespace data_builder
