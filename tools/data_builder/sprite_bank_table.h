// The one table of the front end's 26 sprite banks as the builder makes
// them: each bank's file, its sprite count, what its sprites are drawn as
// and how big each one is. The screens fill in their real sizes and art
// here as they arrive; until then most sprites are numbered panels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data_builder {

struct SpriteSize {
  int width = 0, height = 0;
};

struct SpritePicture;
// Draws sprite n of a run at the run's size; false with the reason when it
// cannot.
using SpritePainter = bool (*)(int n, SpriteSize size, SpritePicture& out, std::string& error);

// Sprites first..last (both included) of a bank take `size`, and are
// drawn by `paint` (a numbered panel without one).
struct SpriteSizeRun {
  int first = 0, last = 0;
  SpriteSize size;
  SpritePainter paint = nullptr;
};

// What the first sprites of a bank are; every other sprite is a panel.
enum class BankGlyphs {
  None,
  Letters,           // A-Z as sprites 0..25
  LettersAndDigits,  // A-Z, then 0-9 as sprites 26..35 (the sprite text's numbering)
  DigitsAndDash,     // 0-9, then the dash as sprite 10
};

// How a bank's glyphs look: a vertical ink gradient inside an outline.
struct GlyphStyle {
  std::uint32_t ink_top = 0xFFFFFF, ink_bottom = 0xFFFFFF;  // 0xRRGGBB
  std::uint32_t outline = 0x000000;
  int outline_width = 1;
};

struct SpriteBankSpec {
  const char* game_path = "";  // the front end's name, "data\\newfixt.mad"
  int count = 0;
  BankGlyphs glyphs = BankGlyphs::None;
  // Every glyph sprite is this tall, its outline included (the dash of the
  // big digits excepted); glyphs are as wide as their ink.
  int glyph_height = 0;
  GlyphStyle style;
  std::uint32_t panel_colour = 0x506070;
  SpriteSize default_size{64, 32};
  std::vector<SpriteSizeRun> sizes;  // the panels that differ from the default
};

// The 26 banks in the order the front end loads them (font1 is listed
// twice, one file for both).
const std::vector<SpriteBankSpec>& SpriteBankTable();
// Each file once, in table order.
std::vector<const SpriteBankSpec*> SpriteBankFiles();

// How many of the bank's first sprites are glyphs, and the character of
// glyph sprite n.
int GlyphSpriteCount(const SpriteBankSpec& bank);
char GlyphCharacter(const SpriteBankSpec& bank, int n);
// The size of panel sprite n.
SpriteSize PanelSize(const SpriteBankSpec& bank, int n);
// The run sprite n belongs to; null for a default panel.
const SpriteSizeRun* SpriteRun(const SpriteBankSpec& bank, int n);

// The bank's file in one pixel layout, below the program folder:
// "data\\newfixt.mad" gives "data/newfixt.555" or "data/newfixt.565".
std::string BankFilePath(const SpriteBankSpec& bank, bool is_565);
// Its name without folder and ending ("newfixt").
std::string BankName(const SpriteBankSpec& bank);

}  // namespace data_builder
