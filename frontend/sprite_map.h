// The front end's sprites that the screens draw by name: which bank and
// which sprite of it. The data builder draws each one's art from the same
// table, so a screen and its pictures always agree.
#pragma once

#include <cstdint>

#include "frontend/front_end_graphics.h"
#include "frontend/front_end_state.h"

struct SpriteRef {
  SpriteBank FrontEndGraphicsBlock::*bank;
  std::int32_t index;
};

inline void DrawNamedSprite(const SpriteRef& sprite, std::int32_t x, std::int32_t y) {
  DrawSprite(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
             static_cast<std::int16_t>(sprite.index), FrontEndGraphics.*sprite.bank,
             FrontEndState.SpriteFrameCounter);
}
inline bool IsMouseOverNamedSprite(const SpriteRef& sprite, std::int32_t x, std::int32_t y) {
  return IsMouseOverSprite(x, y, sprite.index, FrontEndGraphics.*sprite.bank,
                           FrontEndState.FrontEndMouse);
}

namespace sprite_map {
using G = FrontEndGraphicsBlock;
// The friendly screen: the league carousel (its strip shows both arrows
// plain, the lit ones are drawn over them), the team list's slots (hovered,
// free, chosen, past the league's last team), the scroll arrows under the
// list, the rating stars and the marks of a human and a computer side.
inline constexpr SpriteRef kLeagueCarousel{&G::NewFriendSprites, 0};
inline constexpr SpriteRef kTeamSlotHover{&G::NewFriendSprites, 1};
inline constexpr SpriteRef kTeamSlotFree{&G::NewFriendSprites, 2};
inline constexpr SpriteRef kTeamSlotChosen{&G::NewFriendSprites, 3};
inline constexpr SpriteRef kCarouselLeft{&G::NewFriendSprites, 4};
inline constexpr SpriteRef kCarouselRight{&G::NewFriendSprites, 5};
inline constexpr SpriteRef kScrollUp{&G::NewFriendSprites, 6};
inline constexpr SpriteRef kScrollDown{&G::NewFriendSprites, 7};
inline constexpr SpriteRef kScrollUpLit{&G::NewFriendSprites, 8};
inline constexpr SpriteRef kScrollDownLit{&G::NewFriendSprites, 9};
inline constexpr SpriteRef kStar{&G::NewFriendSprites, 12};
inline constexpr SpriteRef kHumanMark{&G::NewFriendSprites, 16};
inline constexpr SpriteRef kComputerMark{&G::NewFriendSprites, 17};
inline constexpr SpriteRef kTeamSlotEmpty{&G::NewFriendSprites, 18};
// The match preview: its panel's five pieces (the weather and stadium box,
// the two teams' name plates, the two halves of the strength table), the
// weather icons (the first + the weather choice), the arrows, the strength
// bars, the control sides and the team buttons.
inline constexpr SpriteRef kPreviewPanel[5] = {{&G::NewMatchSprites, 0},
                                               {&G::NewMatchSprites, 1},
                                               {&G::NewMatchSprites, 2},
                                               {&G::NewMatchSprites, 3},
                                               {&G::NewMatchSprites, 4}};
inline constexpr SpriteRef kWeatherIconFirst{&G::NewMatchSprites, 8};
inline constexpr int kWeatherIconCount = 11;
inline constexpr SpriteRef kBarStep{&G::NewMatchSprites, 5};
inline constexpr SpriteRef kBarCap{&G::NewMatchSprites, 6};
inline constexpr SpriteRef kTeamButton{&G::NewMatchSprites, 7};
inline constexpr SpriteRef kTeamButtonLit{&G::NewMatchSprites, 21};
inline constexpr SpriteRef kArrowLeft{&G::NewMatchSprites, 22};
inline constexpr SpriteRef kArrowRight{&G::NewMatchSprites, 23};
inline constexpr SpriteRef kArrowLeftLit{&G::NewMatchSprites, 24};
inline constexpr SpriteRef kArrowRightLit{&G::NewMatchSprites, 25};
inline constexpr SpriteRef kSideHuman{&G::NewMatchSprites, 26};
inline constexpr SpriteRef kSideComputer{&G::NewFriendSprites, 10};
// The exit screens' question panel and their YES and NO buttons.
inline constexpr SpriteRef kQuestionPanel{&G::NewMenuSprites, 4};
inline constexpr SpriteRef kAnswerButton{&G::NewMenuSprites, 5};
inline constexpr SpriteRef kAnswerButtonLit{&G::NewMenuSprites, 6};
// The season select's frame and its two buttons (the main menu's).
inline constexpr SpriteRef kSeasonSelectFrame{&G::NewMenuSprites, 7};
inline constexpr SpriteRef kSeasonButton{&G::NewMenuSprites, 2};
inline constexpr SpriteRef kSeasonButtonLit{&G::NewMenuSprites, 1};
// The fixtures and results screens: the list's frame and the highlight
// behind a human team's name on its side of a row.
inline constexpr SpriteRef kFixtureListFrame{&G::NewFixtureSprites, 1};
inline constexpr SpriteRef kFixtureHumanHighlight{&G::NewFixtureSprites, 0};
// The league table: its frame, the human team's row and the marks behind
// the rows of the places that go up (the champion's, then the next ones')
// and down.
inline constexpr SpriteRef kTableFrame{&G::NewLeagueSprites, 0};
inline constexpr SpriteRef kTableHumanRow{&G::NewLeagueSprites, 5};
inline constexpr SpriteRef kTableChampionMark{&G::NewLeagueSprites, 8};
inline constexpr SpriteRef kTableOtherMark{&G::NewLeagueSprites, 7};
inline constexpr SpriteRef kTableRelegationMark{&G::NewLeagueSprites, 11};
// Promotion and relegation: the two panels' frame, the place plates of
// the first four (a team's flag at +8, +4 and its arrow at +56, +10), an
// empty place, the arrows up and down.
inline constexpr SpriteRef kPlacesPanel{&G::NewLeagueSprites, 1};
inline constexpr SpriteRef kPlacePlates[4] = {{&G::NewLeagueSprites, 12},
                                              {&G::NewLeagueSprites, 13},
                                              {&G::NewLeagueSprites, 14},
                                              {&G::NewLeagueSprites, 15}};
inline constexpr SpriteRef kPlaceEmpty{&G::NewLeagueSprites, 4};
inline constexpr SpriteRef kPromotionArrow{&G::NewLeagueSprites, 2};
inline constexpr SpriteRef kRelegationArrow{&G::NewLeagueSprites, 3};
// The season end: the champion's panel (the custom season winner's), and
// the league pictures beside it (TrophySprites 5..32 by league).
inline constexpr SpriteRef kChampionPanel{&G::TrophySprites, 35};
inline constexpr SpriteRef kFirstLeaguePicture{&G::TrophySprites, 5};
inline constexpr int kLeaguePictureCount = 28;
// The load/save screen: the list's panel behind the twelve slot rows, a
// slot row plain and lit (272 x 15, 15 apart), the DELETE, LOAD and SAVE
// buttons plain and lit (39 apart), the question's panel and its YES and
// NO buttons plain and lit.
inline constexpr SpriteRef kSaveListPanel{&G::LoadSaveSprites, 0};
inline constexpr SpriteRef kSaveSlotRow{&G::LoadSaveSprites, 1};
inline constexpr SpriteRef kSaveSlotRowLit{&G::LoadSaveSprites, 2};
inline constexpr SpriteRef kSaveButton{&G::LoadSaveSprites, 3};
inline constexpr SpriteRef kSaveButtonLit{&G::LoadSaveSprites, 4};
inline constexpr SpriteRef kSaveQuestionPanel{&G::LoadSaveSprites, 5};
inline constexpr SpriteRef kSaveAnswer{&G::LoadSaveSprites, 6};
inline constexpr SpriteRef kSaveAnswerLit{&G::LoadSaveSprites, 7};

// Every piece above once (the weather icons by their first), for the
// builder's check that each has its own art.
inline constexpr SpriteRef kNamedSprites[] = {
    kLeagueCarousel, kTeamSlotHover,  kTeamSlotFree,    kTeamSlotChosen, kCarouselLeft,
    kCarouselRight,  kScrollUp,       kScrollDown,      kScrollUpLit,    kScrollDownLit,
    kStar,           kHumanMark,      kComputerMark,    kTeamSlotEmpty,  kPreviewPanel[0],
    kPreviewPanel[1], kPreviewPanel[2], kPreviewPanel[3], kPreviewPanel[4], kWeatherIconFirst,
    kBarStep,        kBarCap,         kTeamButton,      kTeamButtonLit,  kArrowLeft,
    kArrowRight,     kArrowLeftLit,   kArrowRightLit,   kSideHuman,      kSideComputer,
    kQuestionPanel,  kAnswerButton,   kAnswerButtonLit, kSeasonSelectFrame, kFixtureListFrame,
    kFixtureHumanHighlight, kTableFrame, kTableHumanRow, kTableChampionMark, kTableOtherMark,
    kTableRelegationMark, kPlacesPanel, kPlacePlates[0], kPlacePlates[1], kPlacePlates[2],
    kPlacePlates[3], kPlaceEmpty, kPromotionArrow, kRelegationArrow, kChampionPanel,
    kFirstLeaguePicture, kSaveListPanel, kSaveSlotRow, kSaveSlotRowLit, kSaveButton,
    kSaveButtonLit, kSaveQuestionPanel, kSaveAnswer, kSaveAnswerLit};
}  // namespace sprite_map
