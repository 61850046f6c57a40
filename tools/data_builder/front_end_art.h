// The front end's own sprite art, one painter for each run of sprites the
// bank table gives it: the icon bar and its frame, the menus, the friendly
// screen's list, the league badges and team flags, and the match preview.
#pragma once

#include <cstdint>
#include <string>

#include "tools/data_builder/art_canvas.h"
#include "tools/data_builder/sprite_bank_table.h"

namespace data_builder {

// The colours every piece shares.
namespace art_colours {
inline constexpr std::uint32_t kEdge = 0x080C14;
inline constexpr std::uint32_t kSteelTop = 0x34496A, kSteelBottom = 0x162234;
inline constexpr std::uint32_t kSteelLight = 0x6C8CB4;
inline constexpr std::uint32_t kAccent = 0x3CC8F0;  // the cyan line of the frame
inline constexpr std::uint32_t kGold = 0xF2C440;
// The faces the font pages are drawn for: black on grey, white on blue or red.
inline constexpr std::uint32_t kGreyTop = 0xEEF1F4, kGreyBottom = 0xB8C1CB;
inline constexpr std::uint32_t kBlueTop = 0x5C92EC, kBlueBottom = 0x1C3C92;
inline constexpr std::uint32_t kRedTop = 0xE86464, kRedBottom = 0x901C20;
}  // namespace art_colours

// Each painter draws sprite n of its run at `size`; false with the reason
// when the typeface fails.

// rim: the icon bar's lit (0..6) and dimmed (17..22) icons, the frame
// pieces 7..10, the tray 12 and its end 13, the forward and back arrows
// 14 and 15, the pointer 16.
bool PaintRimSprite(int n, SpriteSize size, SpritePicture& out, std::string& error);
// Icon i's place on the tray, the icon bar's own.
inline constexpr int kIconPlacesX[7] = {240, 289, 339, 388, 438, 487, 537};

// Ed2: the players' badges from 25, the console 103 under the lists and the
// navigation pieces 104 and 107.
bool PaintEd2Sprite(int n, SpriteSize size, SpritePicture& out, std::string& error);
// newmenu: the menu frame 0, the lit and plain buttons 1 and 2, the
// question panel 4 and its answer buttons 5 and 6.
bool PaintMenuSprite(int n, SpriteSize size, SpritePicture& out, std::string& error);
// newfrend: the league carousel, its arrows, the list slots, the scroll
// arrows, the stars and the side marks.
bool PaintFriendSprite(int n, SpriteSize size, SpritePicture& out, std::string& error);
// dflags: the small (0..26) and large (27..45) league badges.
bool PaintLeagueBadge(int n, SpriteSize size, SpritePicture& out, std::string& error);
// cflags: the team flags by flag number.
bool PaintTeamFlag(int n, SpriteSize size, SpritePicture& out, std::string& error);
// newfixt, newlg, trophy and LoadSave: the season's and the saved games'
// pieces (sprite_map.h): the lists' frames and rows, the table's marks, the
// places of the season's end, the league pictures and the champion's panel,
// the load/save screen's panels, rows and buttons.
bool PaintFixtureSprite(int n, SpriteSize size, SpritePicture& out, std::string& error);
bool PaintLeagueSprite(int n, SpriteSize size, SpritePicture& out, std::string& error);
bool PaintTrophySprite(int n, SpriteSize size, SpritePicture& out, std::string& error);
bool PaintLoadSaveSprite(int n, SpriteSize size, SpritePicture& out, std::string& error);
// newmatch: the preview's panel pieces, bars, buttons, arrows, weather
// icons and side icon, and the match screens' two banners.
bool PaintMatchSprite(int n, SpriteSize size, SpritePicture& out, std::string& error);

// The shared drawing of several painters.
namespace art {
// A sprite's width and height as the painters measure in.
inline float W(SpriteSize s) { return static_cast<float>(s.width); }
inline float H(SpriteSize s) { return static_cast<float>(s.height); }
enum class Look { Plain, Lit, Dimmed };
// An arrow plate of the given box pointing left, right, up or down.
enum class Direction { Left, Right, Up, Down };
void ArrowButton(ArtCanvas& c, float x0, float y0, float x1, float y1, Direction d, Look look);
// The symbol of icon-bar icon i (0 bonus, 1 skill, 2 match options,
// 3 controls, 4 sound and display, 5 load and save, 6 exit) on its plate.
void IconButton(ArtCanvas& c, float x, float y, int icon, Look look);
// A side mark: a human side's figure on green, a computer side's screen on
// orange.
SpritePicture SideMarkPicture(SpriteSize size, bool human);
// A dark panel with a bevelled rim and the frame's cyan line inside it.
void DarkPanel(ArtCanvas& c, float x0, float y0, float x1, float y1, float radius);
// A football of radius r.
void Ball(ArtCanvas& c, float cx, float cy, float r, std::uint32_t white, std::uint32_t black);
}  // namespace art

}  // namespace data_builder
