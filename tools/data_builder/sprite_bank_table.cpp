#include "tools/data_builder/sprite_bank_table.h"

#include <set>
#include <string_view>

#include "frontend/front_end_graphics.h"
#include "frontend/sprite_map.h"
#include "tools/data_builder/front_end_art.h"

namespace data_builder {
namespace {

// The sprite fonts' looks: light ink in a dark outline, the titles gold.
const GlyphStyle kHeadingStyle{0xFFFFFF, 0xC8D8E8, 0x0C1830, 1};
const GlyphStyle kTitleStyle{0xFFF4B0, 0xF0A020, 0x201030, 2};
const GlyphStyle kButtonStyle{0xFFFFFF, 0xA8E0FF, 0x082048, 1};
const GlyphStyle kWarmStyle{0xFFE870, 0xFF9020, 0x301000, 1};
const GlyphStyle kPlainStyle{0xFFFFFF, 0xD8D8D8, 0x000000, 1};
const GlyphStyle kScoreStyle{0xFFFFFF, 0xB0C8FF, 0x000010, 2};

SpriteBankSpec Panels(std::uint32_t colour, std::vector<SpriteSizeRun> sizes = {}) {
  SpriteBankSpec bank;
  bank.panel_colour = colour;
  bank.sizes = std::move(sizes);
  return bank;
}

SpriteBankSpec Glyphs(BankGlyphs glyphs, int height, const GlyphStyle& style) {
  SpriteBankSpec bank;
  bank.glyphs = glyphs;
  bank.glyph_height = height;
  bank.style = style;
  bank.panel_colour = 0x405068;
  // A sprite past the glyphs (the sprite text never reaches it) is a panel
  // as tall as the glyphs.
  bank.default_size = {height, height};
  return bank;
}

std::vector<SpriteBankSpec> BuildTable() {
  using G = BankGlyphs;
  namespace S = sprite_map;
  // Titles: 26 rows, so the screens' fixed starts centre them. Headings and
  // list numbers: 12, for rows 15 apart. Buttons: 15, a word filling its
  // click area. font4 and font5: 14 and 11, the smaller fitting the 12-row
  // steps of the question panels. Score digits: 60, so the dash placed 26
  // rows under their tops stands at their middle.
  const SpriteBankSpec font1 =
      Glyphs(G::LettersAndDigits, 12, kHeadingStyle);
  std::vector<SpriteBankSpec> table = {
      // newfixt: 0: the highlight behind a human team's name on a fixture
      // row, 1 the fixtures' list frame.
      Panels(0x2C5A8C, {{0, 0, {212, 15}, PaintFixtureSprite}, {1, 1, {504, 192}, PaintFixtureSprite}}),
      // trophy: 5-32 the league pictures of the season end, beside the
      // champion's panel 35; 34: the title bar; 35 and 36: the two halves of
      // the winner's panel.
      Panels(0x8C6A1E,
             {{5, 32, {216, 140}, PaintTrophySprite},
              {34, 34, {500, 30}},
              {35, 35, {284, 140}, PaintTrophySprite},
              {36, 36, {216, 140}}}),
      // rim: the icon bar's lit icons 0-6 (at 49-50 pixel steps) and dimmed
      // ones 17-22, the frame round the menu panel (7 the title bar, 8 its
      // foot, 9 and 10 its sides), the bar's tray 12 with the plain icons and
      // arrows painted in and its end 13, the lit forward and back arrows 14
      // and 15, the pointer 16.
      Panels(0x3C6E46,
             {{0, 6, {48, 44}, PaintRimSprite},
              {7, 7, {554, 89}, PaintRimSprite},
              {8, 8, {550, 8}, PaintRimSprite},
              {9, 10, {8, 294}, PaintRimSprite},
              {12, 12, {600, 76}, PaintRimSprite},
              {13, 13, {40, 76}, PaintRimSprite},
              {14, 14, {44, 42}, PaintRimSprite},
              {15, 15, {46, 42}, PaintRimSprite},
              {16, 16, {14, 24}, PaintRimSprite},
              {17, 22, {48, 44}, PaintRimSprite}}),
      // newfrend: the named pieces of the friendly screen (sprite_map.h): the
      // carousel strip, the list slots in their 38-pixel rows, the arrows,
      // the stars 11 pixels apart, the side marks and the preview's computer
      // side.
      Panels(0x6A3C8C,
             {{S::kLeagueCarousel.index, S::kLeagueCarousel.index, {498, 50}, PaintFriendSprite},
              {S::kTeamSlotHover.index, S::kTeamSlotChosen.index, {250, 36}, PaintFriendSprite},
              {S::kCarouselLeft.index, S::kCarouselLeft.index, {46, 50}, PaintFriendSprite},
              {S::kCarouselRight.index, S::kCarouselRight.index, {57, 50}, PaintFriendSprite},
              {S::kScrollUp.index, S::kScrollDownLit.index, {50, 32}, PaintFriendSprite},
              {S::kSideComputer.index, S::kSideComputer.index, {24, 24}, PaintFriendSprite},
              {S::kStar.index, S::kStar.index, {10, 10}, PaintFriendSprite},
              {S::kHumanMark.index, S::kComputerMark.index, {16, 16}, PaintFriendSprite},
              {S::kTeamSlotEmpty.index, S::kTeamSlotEmpty.index, {250, 36}, PaintFriendSprite}}),
      // Ed1
      Panels(0x5A5A28),
      // Ed2: the players' badges from 25 (by role, then plain), the console
      // 103 under the menu panel (only its part above the icon bar shows),
      // the navigation pieces 104 and 107, the page buttons 108-111 (140-143
      // lit).
      Panels(0x285A5A,
             {{25, 40, {14, 14}, PaintEd2Sprite},
              {103, 103, {520, 36}, PaintEd2Sprite},
              {104, 104, {98, 32}, PaintEd2Sprite},
              {107, 107, {113, 32}, PaintEd2Sprite},
              {108, 109, {48, 36}},
              {110, 110, {60, 36}},
              {111, 111, {44, 36}},
              {140, 141, {48, 36}},
              {142, 142, {60, 36}},
              {143, 143, {44, 36}}}),
      // dflags: small league badges 0-26 (46 pixels apart in the carousel), large 27-45.
      Panels(0x8C2C2C, {{0, 26, {44, 40}, PaintLeagueBadge}, {27, 45, {84, 48}, PaintLeagueBadge}}),
      // cflags: team flags, left of the names in the list's slots.
      Panels(0x2C2C8C, {{0, 96, {40, 26}, PaintTeamFlag}}),
      // font1
      font1,
      // font2
      Glyphs(G::Letters, 26, kTitleStyle),
      // font3
      Glyphs(G::LettersAndDigits, 15, kButtonStyle),
      // font4
      Glyphs(G::LettersAndDigits, 14, kWarmStyle),
      // font5
      Glyphs(G::LettersAndDigits, 11, kPlainStyle),
      // font1
      font1,
      // mainmenu
      Panels(0x46468C),
      // newmatch: the preview's named pieces (sprite_map.h) at the places its
      // panel gives them, the weather icons, the banners 19 at the top and 20
      // at the foot of the pre-match and result screens.
      Panels(0x2C6E6E,
             {{S::kPreviewPanel[0].index, S::kPreviewPanel[0].index, {214, 104}, PaintMatchSprite},
              {S::kPreviewPanel[1].index, S::kPreviewPanel[2].index, {248, 28}, PaintMatchSprite},
              {S::kPreviewPanel[3].index, S::kPreviewPanel[4].index, {180, 94}, PaintMatchSprite},
              {S::kBarStep.index, S::kBarStep.index, {1, 10}, PaintMatchSprite},
              {S::kBarCap.index, S::kBarCap.index, {12, 10}, PaintMatchSprite},
              {S::kTeamButton.index, S::kTeamButton.index, {105, 32}, PaintMatchSprite},
              {S::kWeatherIconFirst.index, S::kWeatherIconFirst.index + S::kWeatherIconCount - 1,
               {206, 70}, PaintMatchSprite},
              {19, 19, {544, 40}, PaintMatchSprite},
              {20, 20, {526, 24}, PaintMatchSprite},
              {S::kTeamButtonLit.index, S::kTeamButtonLit.index, {105, 32}, PaintMatchSprite},
              {S::kArrowLeft.index, S::kArrowRightLit.index, {22, 24}, PaintMatchSprite},
              {S::kSideHuman.index, S::kSideHuman.index, {24, 24}, PaintMatchSprite}}),
      // fixtures
      Panels(0x5A3C28),
      // knockout
      Panels(0x3C5A28),
      // minilge: the small group labels, like the small badges.
      Panels(0x6E2C5A, {{0, 7, {44, 40}}}),
      // Teamscup
      Panels(0x5A6E2C),
      // LoadSave: 0 the list's panel, 1 and 2 the slot rows, 3 and 4 the
      // buttons, 5 the question's panel, 6 and 7 its answers.
      Panels(0x28465A,
             {{0, 0, {280, 196}, PaintLoadSaveSprite},
              {1, 2, {272, 15}, PaintLoadSaveSprite},
              {3, 4, {200, 36}, PaintLoadSaveSprite},
              {5, 5, {300, 140}, PaintLoadSaveSprite},
              {6, 7, {90, 30}, PaintLoadSaveSprite}}),
      // multi: 0-2 the lobby's buttons, 22 and 30 its frames, 27 and 28 pool rows.
      Panels(0x46285A,
             {{0, 2, {236, 36}}, {22, 22, {500, 250}}, {27, 28, {240, 15}}, {30, 30, {500, 245}}}),
      // newcust: 0-1 option rows, 2 a column backdrop, 3 and 9 the stage type
      // buttons, 7-8 set-up rows.
      Panels(0x6E5A2C,
             {{0, 1, {246, 20}},
              {2, 2, {246, 245}},
              {3, 3, {150, 28}},
              {7, 8, {246, 32}},
              {9, 9, {150, 28}}}),
      // newmenu: 0 the menu frame, 1 and 2 the lit and plain buttons (40
      // pixels apart), 3 a title bar, and the exit screens' question panel
      // and answer buttons.
      Panels(0x2C4678,
             {{0, 0, {266, 250}, PaintMenuSprite},
              {1, 2, {248, 36}, PaintMenuSprite},
              {3, 3, {248, 36}},
              {S::kSeasonSelectFrame.index, S::kSeasonSelectFrame.index, {268, 104}, PaintMenuSprite},
              {S::kQuestionPanel.index, S::kQuestionPanel.index, {300, 160}, PaintMenuSprite},
              {S::kAnswerButton.index, S::kAnswerButtonLit.index, {100, 60}, PaintMenuSprite}}),
      // bignumb
      Glyphs(G::DigitsAndDash, 60, kScoreStyle),
      // newlg: 0 the table's frame, 1 a places panel, 2 and 3 the arrows
      // up and down, 4 an empty place; table rows: 5 the human team's
      // highlight, 7, 8 and 11 position marks; 12-15 the place plates.
      Panels(0x3C3C3C,
             {{0, 0, {504, 201}, PaintLeagueSprite},
              {1, 1, {248, 194}, PaintLeagueSprite},
              {2, 3, {24, 20}, PaintLeagueSprite},
              {4, 4, {240, 36}, PaintLeagueSprite},
              {5, 5, {500, 15}, PaintLeagueSprite},
              {7, 8, {500, 15}, PaintLeagueSprite},
              {11, 11, {500, 15}, PaintLeagueSprite},
              {12, 15, {240, 36}, PaintLeagueSprite}}),
  };
  // Each bank's file and count are the front end's own.
  for (std::size_t k = 0; k < table.size() && k < std::size(kSpriteBanks); ++k) {
    table[k].game_path = kSpriteBanks[k].file;
    table[k].count = kSpriteBanks[k].count;
  }
  return table;
}

}  // namespace

const std::vector<SpriteBankSpec>& SpriteBankTable() {
  static const std::vector<SpriteBankSpec> table = BuildTable();
  return table;
}

std::vector<const SpriteBankSpec*> SpriteBankFiles() {
  std::vector<const SpriteBankSpec*> files;
  std::set<std::string_view> seen;
  for (const SpriteBankSpec& bank : SpriteBankTable())
    if (seen.insert(bank.game_path).second) files.push_back(&bank);
  return files;
}

int GlyphSpriteCount(const SpriteBankSpec& bank) {
  switch (bank.glyphs) {
    case BankGlyphs::None: return 0;
    case BankGlyphs::Letters: return 26;
    case BankGlyphs::LettersAndDigits: return 36;
    case BankGlyphs::DigitsAndDash: return 11;
  }
  return 0;
}

char GlyphCharacter(const SpriteBankSpec& bank, int n) {
  if (bank.glyphs == BankGlyphs::DigitsAndDash) return n < 10 ? static_cast<char>('0' + n) : '-';
  return n < 26 ? static_cast<char>('A' + n) : static_cast<char>('0' + n - 26);
}

const SpriteSizeRun* SpriteRun(const SpriteBankSpec& bank, int n) {
  for (const SpriteSizeRun& run : bank.sizes)
    if (run.first <= n && n <= run.last) return &run;
  return nullptr;
}

SpriteSize PanelSize(const SpriteBankSpec& bank, int n) {
  const SpriteSizeRun* run = SpriteRun(bank, n);
  return run ? run->size : bank.default_size;
}

std::string BankFilePath(const SpriteBankSpec& bank, bool is_565) {
  std::string path = bank.game_path;
  path.replace(path.size() - 3, 3, is_565 ? "565" : "555");
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string BankName(const SpriteBankSpec& bank) {
  const std::string path = bank.game_path;
  const std::size_t start = path.rfind('\\') + 1;
  return path.substr(start, path.size() - 4 - start);
}

}  // namespace data_builder
