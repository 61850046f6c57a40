#include "tools/data_builder/front_end_art.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frontend/front_end_graphics.h"
#include "frontend/sprite_map.h"
#include "tools/data_builder/sprite_bank_art.h"
#include "tools/data_builder/sprite_bank_table.h"

namespace data_builder {
namespace {

const SpriteBankSpec& BankOf(SpriteBank FrontEndGraphicsBlock::*member) {
  for (std::size_t k = 0; k < std::size(kSpriteBanks); ++k)
    if (kSpriteBanks[k].bank == member) return SpriteBankTable()[k];
  ADD_FAILURE() << "a named sprite's bank is not in the table";
  return SpriteBankTable().front();
}

// Each bank drawn once.
SpritePicture Drawn(const SpriteBankSpec& bank, int n) {
  static std::map<const SpriteBankSpec*, std::vector<SpritePicture>> drawn;
  auto [at, added] = drawn.try_emplace(&bank);
  if (added) {
    std::string error;
    EXPECT_TRUE(DrawBankSprites(bank, at->second, error)) << error;
  }
  const std::vector<SpritePicture>& sprites = at->second;
  return n < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(n)] : SpritePicture{};
}

SpriteSize SizeOf(const SpriteRef& ref) { return PanelSize(BankOf(ref.bank), ref.index); }

// Own art: a painter of its own, and a picture that is not the numbered
// panel of a sprite without one.
void ExpectOwnArt(const SpriteBankSpec& bank, int n) {
  SCOPED_TRACE(BankName(bank) + " sprite " + std::to_string(n));
  const SpriteSizeRun* run = SpriteRun(bank, n);
  ASSERT_TRUE(run && run->paint);
  const SpritePicture picture = Drawn(bank, n);
  EXPECT_EQ(picture.width, run->size.width);
  EXPECT_EQ(picture.height, run->size.height);
  EXPECT_NE(picture.pixels, DrawPanelSprite(run->size, bank.panel_colour, n).pixels);
  int opaque = 0;
  for (std::uint16_t p : picture.pixels) opaque += p != 0;
  EXPECT_GT(opaque, picture.width * picture.height / 3);
}

TEST(FrontEndArt, EveryNamedPieceAndEveryNumberedOneTheScreensShowHasItsOwnArt) {
  for (const SpriteRef& ref : sprite_map::kNamedSprites) ExpectOwnArt(BankOf(ref.bank), ref.index);
  for (int w = 0; w < sprite_map::kWeatherIconCount; ++w)
    ExpectOwnArt(BankOf(sprite_map::kWeatherIconFirst.bank), sprite_map::kWeatherIconFirst.index + w);
  const struct {
    SpriteBank FrontEndGraphicsBlock::*bank;
    int first, last;
  } numbered[] = {
      {&FrontEndGraphicsBlock::RimSprites, 0, 10},     {&FrontEndGraphicsBlock::RimSprites, 12, 22},
      {&FrontEndGraphicsBlock::Ed2Sprites, 25, 28},    {&FrontEndGraphicsBlock::Ed2Sprites, 103, 104},
      {&FrontEndGraphicsBlock::Ed2Sprites, 107, 107},  {&FrontEndGraphicsBlock::NewMenuSprites, 0, 2},
      {&FrontEndGraphicsBlock::NewMatchSprites, 19, 20}, {&FrontEndGraphicsBlock::DFlagSprites, 0, 45},
      {&FrontEndGraphicsBlock::CFlagSprites, 0, 96},
      {&FrontEndGraphicsBlock::TrophySprites, sprite_map::kFirstLeaguePicture.index,
       sprite_map::kFirstLeaguePicture.index + sprite_map::kLeaguePictureCount - 1},
  };
  for (const auto& run : numbered)
    for (int n = run.first; n <= run.last; ++n)
      ExpectOwnArt(BankOf(run.bank), n);
}

// What the screens' places leave each piece: the sizes are the art's, the
// places the screens'.
TEST(FrontEndArt, EachPieceFitsWhereTheScreensPlaceIt) {
  using namespace sprite_map;
  const SpriteSize slot = SizeOf(kTeamSlotFree);
  for (const SpriteRef& s : {kTeamSlotHover, kTeamSlotChosen, kTeamSlotEmpty}) {
    EXPECT_EQ(SizeOf(s).width, slot.width);
    EXPECT_EQ(SizeOf(s).height, slot.height);
  }
  EXPECT_LE(slot.height, 38) << "the list's rows are 38 apart";
  EXPECT_LE(slot.width, 256) << "its columns 256";
  EXPECT_LE(17 + SizeOf(kHumanMark).height, slot.height) << "the side mark at +34, +17";
  EXPECT_LE(SizeOf(kStar).width, 11) << "the stars 11 apart";
  // The carousel: the strip from 71 to the right arrow's end at 512 + its
  // width; the left arrow before the first small badge at 71 + 69.
  EXPECT_EQ(SizeOf(kLeagueCarousel).width, 512 + SizeOf(kCarouselRight).width - 71);
  EXPECT_LE(SizeOf(kCarouselLeft).width, 69);
  // Under the list: the scroll arrows at 462 and 525 above the bar at 396.
  EXPECT_LE(462 + SizeOf(kScrollUp).width, 525);
  EXPECT_LE(525 + SizeOf(kScrollDown).width, 592);
  EXPECT_LE(363 + SizeOf(kScrollUpLit).height, 396);
  // The preview: the weather icon from +151 under both arrows (+153, +331)
  // and above the stadium row (+75); the bars in one-pixel steps with the
  // left bar's cap 12 before its end; the team buttons beside the names'
  // area (185..460) above the bar; the away side's icon inside the panel.
  const SpriteSize weather = SizeOf(kWeatherIconFirst);
  EXPECT_GE(151 + weather.width, 331 + SizeOf(kArrowRight).width);
  EXPECT_LE(weather.height, 75);
  for (int w = 1; w < kWeatherIconCount; ++w) {
    const SpriteSize other = PanelSize(BankOf(kWeatherIconFirst.bank), kWeatherIconFirst.index + w);
    EXPECT_EQ(other.width, weather.width);
    EXPECT_EQ(other.height, weather.height);
  }
  EXPECT_EQ(SizeOf(kBarStep).width, 1);
  EXPECT_EQ(SizeOf(kBarCap).width, 12);
  EXPECT_LE(71 + SizeOf(kTeamButton).width, 185);
  EXPECT_LE(362 + SizeOf(kTeamButtonLit).height, 396);
  EXPECT_LE(546 + SizeOf(kSideComputer).width, 590);
  EXPECT_EQ(SizeOf(kSideComputer).width, SizeOf(kSideHuman).width);
  for (const SpriteRef& piece : kPreviewPanel) EXPECT_LE(SizeOf(piece).width, 498);
  // The exit screens: YES at 203 and NO at 329 inside the panel at 170, 155.
  const SpriteSize panel = SizeOf(kQuestionPanel), answer = SizeOf(kAnswerButton);
  EXPECT_LE(203 + answer.width, 329);
  EXPECT_LE(329 + answer.width, 170 + panel.width);
  EXPECT_LE(245 + answer.height, 155 + panel.height);
  // The week's list: 12 rows 15 apart from 175 inside its frame at 168,
  // the home side's highlight from 72 before the "V" at 317, the away
  // side's from 357 inside the frame.
  const SpriteSize list = SizeOf(kFixtureListFrame), highlight = SizeOf(kFixtureHumanHighlight);
  EXPECT_GE(168 + list.height, 175 + 12 * 15);
  EXPECT_LE(168 + list.height, 363) << "above the console";
  EXPECT_LE(72 + highlight.width, 317);
  EXPECT_LE(357 + highlight.width, 68 + list.width);
  EXPECT_EQ(highlight.height, 15);
  // The table: its frame under the carousel (to 156), the headings at 158,
  // 12 rows from 174 above the console; the rows' marks 15 high across it.
  const SpriteSize table = SizeOf(kTableFrame);
  EXPECT_GE(157 + table.height, 174 + 12 * 15);
  EXPECT_LE(157 + table.height, 362);
  for (const SpriteRef& mark : {kTableHumanRow, kTableChampionMark, kTableOtherMark, kTableRelegationMark}) {
    EXPECT_EQ(SizeOf(mark).height, 15);
    EXPECT_LE(70 + SizeOf(mark).width, 68 + table.width);
  }
  // Promotion and relegation: the two panels side by side at 68 and 324,
  // four places 38 apart from 202 inside them, each with its flag at +8,
  // its arrow at +56 and the name at +87.
  const SpriteSize places = SizeOf(kPlacesPanel), plate = SizeOf(kPlacePlates[0]);
  EXPECT_LE(68 + places.width, 324);
  EXPECT_LE(324 + places.width, 592);
  EXPECT_LE(202 + 3 * 38 + plate.height, 164 + places.height);
  EXPECT_LE(plate.height, 38);
  EXPECT_LE(56 + SizeOf(kPromotionArrow).width, 87);
  EXPECT_LE(8 + 40, 56) << "the flag before the arrow";
  for (const SpriteRef& p : kPlacePlates) EXPECT_EQ(SizeOf(p).width, SizeOf(kPlaceEmpty).width);
  // The season end: the league's picture beside the champion's panel at
  // +284, both inside the frame (panel 1 rests at 70).
  EXPECT_EQ(SizeOf(kChampionPanel).width, 284);
  EXPECT_LE(70 + 284 + SizeOf(kFirstLeaguePicture).width, 590);
  // The load/save screen: twelve rows 15 apart from 168 and their hover
  // area (+28 .. +269); the buttons 39 apart from 148 right of the rows;
  // YES at +133 and NO at +259 inside the question's panel at +100, 155.
  const SpriteSize row = SizeOf(kSaveSlotRow), button = SizeOf(kSaveButton);
  EXPECT_EQ(row.height, 15);
  EXPECT_GE(row.width, 269);
  EXPECT_LE(row.width, 283);
  EXPECT_LE(button.height, 39);
  EXPECT_LE(70 + 283 + button.width, 592);
  const SpriteSize question = SizeOf(kSaveQuestionPanel), yes = SizeOf(kSaveAnswer);
  EXPECT_LE(133 + yes.width, 259);
  EXPECT_LE(259 + yes.width, 100 + question.width);
  EXPECT_LE(245 + yes.height, 155 + question.height);
}

TEST(FrontEndArt, TheTrayShowsEachIconPlainWhereItsLitSpriteCovers) {
  const SpriteBankSpec& rim = BankOf(&FrontEndGraphicsBlock::RimSprites);
  const SpritePicture tray = Drawn(rim, 12);
  for (int icon = 0; icon < 7; ++icon) {
    SCOPED_TRACE(icon);
    ArtCanvas plain(48, 44);
    art::IconButton(plain, 0, 0, icon, art::Look::Plain);
    const SpritePicture alone = plain.Picture();
    int same = 0, opaque = 0;
    for (int y = 0; y < 44; ++y)
      for (int x = 0; x < 48; ++x) {
        const std::uint16_t p = alone.pixels[static_cast<std::size_t>(y * 48 + x)];
        if (!p) continue;
        ++opaque;
        same += tray.pixels[static_cast<std::size_t>(y * tray.width + kIconPlacesX[icon] + x)] == p;
      }
    EXPECT_GT(same, opaque * 9 / 10);
    // The lit and dimmed icons (the exit icon is never dimmed) are other
    // pictures.
    EXPECT_NE(Drawn(rim, icon).pixels, alone.pixels);
    if (icon < 6) {
      EXPECT_NE(Drawn(rim, 17 + icon).pixels, alone.pixels);
    }
  }
  const SpritePicture pointer = Drawn(rim, 16);
  EXPECT_NE(pointer.pixels[0], 0) << "the pointer's tip is its top-left pixel";
}

}  // namespace
}  // namespace data_builder
