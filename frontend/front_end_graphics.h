// The front end's graphics, loaded once at start: the "fetext" font with its
// 13 pages and the pictures they blit from, the sprite block cache, and the
// records of the 26 sprite banks whose pixels stay on disk until drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/front_end_fonts.h"
#include "render/sprites.h"

// A font picture's 16-bit pixels start after the TIM's two headers.
inline constexpr std::uint32_t kFontPicturePixelStart = 20;
// Page p: picture "newuni\graphics\<name>.tim", glyph table
// "gamedata\language\<name>.tab".
inline constexpr const char* kFontPageNames[kFontPictureCount] = {
    "mainfont", "20-bl-gr", "16-bl-gr", "13-bl-gr", "10-bl-gr", "20-wh-bu", "16-wh-bu",
    "13-wh-bu", "10-wh-bu", "20-wh-rd", "16-wh-rd", "13-wh-rd", "10-wh-rd"};
inline constexpr std::int32_t kFontPageSelectedAtStart = 1;
// The three 10-pixel pages set their glyphs one pixel further apart.
inline constexpr std::int32_t kTenPixelPages[3] = {4, 8, 12};

// One record of a sprite bank file, 16 bytes little-endian: the sprite's
// width and height, where its pixels lie in the file, and a word not read.
inline constexpr std::uint32_t kSpriteBankRecordBytes = 16;

inline constexpr int kSpriteBankCount = 26;

// The front end's 640x480 pictures: TGA files whose 16-bit 5:5:5 pixels
// start at byte 18, top row first.
inline constexpr std::uint32_t kPicturePixelStart = 18;
inline constexpr std::uint32_t kPictureBytes = 640 * 480 * 2;
inline constexpr const char* kLoadingPictureFile = "data\\cop_load.tga";

struct FrontEndGraphicsBlock {
  // The loading picture shown at start, and the picture a match's loading
  // screen is made from (null while there is none).
  std::vector<std::uint16_t> LoadingPicturePixels;
  const std::uint16_t* LoadingPicture = nullptr;
  // Every bank's records, bank after bank in the order of kSpriteBanks.
  std::vector<SpriteRecord> SpriteTable;
  // Each bank's first record in the table and its sprite count.
  SpriteBank NewFixtureSprites;  // fixture-list highlights and frames
  SpriteBank TrophySprites;      // title backdrop 34, trophy pieces 35 and 36
  SpriteBank RimSprites;         // icon bar, arrows, pointer, frame
  SpriteBank NewFriendSprites;   // friendly screen
  SpriteBank Ed1Sprites;         // team editor, first set
  SpriteBank Ed2Sprites;         // common backdrop, navigation, badges, editor
  SpriteBank DFlagSprites;       // league badges: small 0..26, large 27..45
  SpriteBank CFlagSprites;       // team flags by flag number
  SpriteBank Font1Sprites;       // sprite font: list headings and numbers
  SpriteBank Font2Sprites;       // sprite font: screen titles
  SpriteBank Font3Sprites;       // sprite font: list buttons
  SpriteBank Font4Sprites;
  SpriteBank Font5Sprites;
  SpriteBank Font1SecondSprites;  // the first sprite font's file once more
  SpriteBank MainMenuSprites;
  SpriteBank NewMatchSprites;
  SpriteBank Fixtures2Sprites;
  SpriteBank KnockoutSprites;    // knockout bracket pieces
  SpriteBank MiniLeagueSprites;  // small group labels 0..7
  SpriteBank CupTeamSprites;
  SpriteBank LoadSaveSprites;
  SpriteBank MultiSprites;       // network pages
  SpriteBank NewCustomSprites;   // custom set-up rows and buttons
  SpriteBank NewMenuSprites;
  SpriteBank BigNumberSprites;   // digits 0..9, dash
  SpriteBank NewLeagueSprites;   // table rows, highlights, position markers
};
inline FrontEndGraphicsBlock FrontEndGraphics;

// A bank's file (its name ends in "mad", which the loader replaces by the
// pixel layout), its sprite count and its variable.
struct SpriteBankEntry {
  const char* file;
  std::int32_t count;
  SpriteBank FrontEndGraphicsBlock::*bank;
};
inline constexpr SpriteBankEntry kSpriteBanks[kSpriteBankCount] = {
    {"data\\newfixt.mad", 12, &FrontEndGraphicsBlock::NewFixtureSprites},
    {"data\\trophy.mad", 38, &FrontEndGraphicsBlock::TrophySprites},
    {"data\\rim.mad", 25, &FrontEndGraphicsBlock::RimSprites},
    {"data\\newfrend.mad", 19, &FrontEndGraphicsBlock::NewFriendSprites},
    {"data\\Ed1.mad", 104, &FrontEndGraphicsBlock::Ed1Sprites},
    {"data\\Ed2.mad", 192, &FrontEndGraphicsBlock::Ed2Sprites},
    {"data\\dflags.mad", 46, &FrontEndGraphicsBlock::DFlagSprites},
    {"data\\cflags.mad", 97, &FrontEndGraphicsBlock::CFlagSprites},
    {"data\\font1.mad", 36, &FrontEndGraphicsBlock::Font1Sprites},
    {"data\\font2.mad", 26, &FrontEndGraphicsBlock::Font2Sprites},
    {"data\\font3.mad", 37, &FrontEndGraphicsBlock::Font3Sprites},
    {"data\\font4.mad", 37, &FrontEndGraphicsBlock::Font4Sprites},
    {"data\\font5.mad", 36, &FrontEndGraphicsBlock::Font5Sprites},
    {"data\\font1.mad", 36, &FrontEndGraphicsBlock::Font1SecondSprites},
    {"data\\mainmenu.mad", 19, &FrontEndGraphicsBlock::MainMenuSprites},
    {"data\\newmatch.mad", 27, &FrontEndGraphicsBlock::NewMatchSprites},
    {"data\\fixtures.mad", 12, &FrontEndGraphicsBlock::Fixtures2Sprites},
    {"data\\knockout.mad", 10, &FrontEndGraphicsBlock::KnockoutSprites},
    {"data\\minilge.mad", 11, &FrontEndGraphicsBlock::MiniLeagueSprites},
    {"data\\Teamscup.mad", 5, &FrontEndGraphicsBlock::CupTeamSprites},
    {"data\\LoadSave.mad", 33, &FrontEndGraphicsBlock::LoadSaveSprites},
    {"data\\multi.mad", 31, &FrontEndGraphicsBlock::MultiSprites},
    {"data\\newcust.mad", 10, &FrontEndGraphicsBlock::NewCustomSprites},
    {"data\\newmenu.mad", 8, &FrontEndGraphicsBlock::NewMenuSprites},
    {"data\\bignumb.mad", 11, &FrontEndGraphicsBlock::BigNumberSprites},
    {"data\\newlg.mad", 16, &FrontEndGraphicsBlock::NewLeagueSprites},
};

constexpr std::int32_t SpriteTableCount() {
  std::int32_t total = 0;
  for (const SpriteBankEntry& entry : kSpriteBanks) total += entry.count;
  return total;
}
inline constexpr std::int32_t kSpriteTableCount = SpriteTableCount();

// A 5:5:5 pixel in 5:6:5: red and green move up a bit, the new lowest green
// bit 0.
constexpr std::uint16_t Pixel555To565(std::uint16_t pixel) {
  return static_cast<std::uint16_t>(((pixel & 0xFFE0u) << 1) | (pixel & 0x001Fu));
}

// The front end's font, its pictures (in 5:6:5 when FrontEndPixel565 is 1),
// its pages with page 1 selected and the wider 10-pixel pages; the loading
// picture shown (when there is one); the block cache; the sprite table with
// every bank loaded. A missing text, font picture or glyph table file is
// fatal.
void LoadFrontEndGraphics();
// Why a front-end picture file cannot be shown, or null: it must be a
// 640x480 TGA of 16-bit pixels, uncompressed, with no id or colour map, and
// hold every pixel.
const char* FrontEndPictureFault(const std::uint8_t* bytes, std::uint32_t size);
// The 640x480 pixels of a front-end picture, in 5:6:5 when FrontEndPixel565
// is 1; none when the file is missing, or damaged (then a line on the error
// stream names it), as the start-up pictures may be left out.
std::vector<std::uint16_t> LoadFrontEndPicture(const char* name);
// Why a font picture file is not sound, or empty: a TIM of 16-bit pixels
// without colours, 256 pixels a row, whose headers and length agree.
std::string FontPictureFault(const std::uint8_t* bytes, std::size_t size);
// The pixels of a font picture file from byte 20 on, turned 5:6:5 when
// asked. A file that cannot be read or is not sound is fatal, naming it.
std::vector<std::uint16_t> LoadFontPicture(const char* name, bool to_565);
// The file a bank's sprites are read from: the name's last three
// characters ("mad") replaced by "565" or "555".
std::string SpriteBankFile(const char* name, bool pixel_565);
// Builds `count` records from the bank file's first `count` 16-byte
// records. A missing file, or one that is damaged (short of its records, or
// a sprite's pixels past its end; a line on the error stream names it),
// leaves every record empty (zero), so the bank's sprites draw nothing.
void LoadSpriteBank(const char* name, std::int32_t count, SpriteRecord* first);

// The title of the current screen, language text 177 + screen (screen 38
// shows screen 28's), centred on x 320 at y 53 in font page 0.
void DrawScreenTitle();
