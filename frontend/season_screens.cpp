/*
 * Draws and runs the screens of a league season, one Screen function per frame, which paints its
 * picture and then acts on the pointer by writing FrontEndState.CurrentScreen. The road runs from
 * season select to team select and the week's fixtures, then through a match preview or straight
 * to the results, and on to the table. The table leads back to the fixtures until the season's
 * weeks are used up, then to the champion and the promotion screen, which returns to the table.
 * The screens share the league picked in the selector, the table page and one sorted table, which
 * must be refilled by CopyAndSortLeague before a league's places are read from it.
 */
#include "frontend/season_screens.h"

#include <cstdio>

#include "database/database.h"
#include "frontend/competition_winners.h"
#include "frontend/friendly_select.h"
#include "frontend/front_end_drawing.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"
#include "frontend/match_preview.h"
#include "frontend/screen_ids.h"
#include "frontend/screens.h"
#include "frontend/sprite_map.h"
#include "management/season_management.h"
#include "render/blitters.h"
#include "render/text_font.h"
#include "scene/flags.h"

namespace {

// The season's screens play their sounds at the full rate.
constexpr std::int32_t kSeasonSoundRate = 44100;
constexpr std::int32_t kSoundSelect = 1, kSoundBigTeam = 2, kSoundButton = 4, kSoundBack = 6;
constexpr std::int32_t kLeagueSeasonText = 173, kCustomSeasonText = 174;

constexpr std::int32_t kLeft = 0, kCentred = 1, kRight = 2;
constexpr std::int32_t kPlainPage = 4, kLitPage = 8, kHumanPage = 12;

bool Clicked() { return FrontEndClicked(); }
// Needs both the arrow's own flag and a click in this frame; either one alone does nothing.
bool BackClicked() { return FrontEndState.BackClicked && Clicked(); }
bool ForwardClicked() { return FrontEndState.ForwardClicked && Clicked(); }

void Play(std::int32_t sound) { PlayFrontEndSound(sound, 0, kSeasonSoundRate); }

// A selection outside the table leagues falls back to league 0, so callers can index by the result
// without a check of their own.
std::int32_t Selected() {
  const std::int32_t league = FrontEndTeams.SelectedLeague;
  return league >= 0 && league < kTableLeagues ? league : 0;
}

// Null for a row outside the league, which lets callers pass -1 for "no team". The league itself
// is not checked and must be valid.
const LeagueTableRow* RowAt(std::int32_t league, std::int32_t row) {
  return row >= 0 && row < LeagueRowCount(league) ? &Leagues.LeagueTables[league][row] : nullptr;
}

// --- Season select ---------------------------------------------------------

constexpr std::int32_t kSeasonButtonX = 10, kSeasonButtonY = 16, kSeasonButtonStep = 40;
constexpr std::int32_t kSeasonLabelX = 324, kSeasonLabelDrop = 8;

// Puts the season back to its first year and week 0. The week, the points and the ready flag are
// written before PrepareWeekFixtures, so that call sees a fresh season and not what an earlier one
// left.
void StartLeagueSeasonChoice() {
  LeagueSeason.SeasonYear = kFirstSeasonYear;
  Play(kSoundButton);
  ResetPanelSlideIn();
  ClearLeagueControlWords();
  FrontEndTeams.TeamListScroll = 0;
  FrontEndState.CurrentGameType = GAME_LEAGUE_SEASON;
  Leagues.TablePage = 0;
  LeagueSeason.SeasonWeek = 0;
  // With 3, 1 and 0 a team of 10 wins, 5 draws and 4 losses has 35 points.
  LeagueSeason.PointsForWin = 3;
  LeagueSeason.PointsForDraw = 1;
  LeagueSeason.PointsForLoss = 0;
  Leagues.WeekFixturesReady = 0;
  PrepareWeekFixtures();
  FrontEndState.CurrentScreen = SCREEN_SEASON_TEAM_SELECT;
}

// The custom season's own set-up words come with the custom season.
void StartCustomSeasonChoice() {
  LeagueSeason.SeasonYear = kFirstSeasonYear;
  Play(kSoundButton);
  // Called ahead of the writes below, so where both touch the same field the values set here are
  // the ones that last.
  EnterCustomSeasonSetupScreen();
  ClearLeagueControlWords();
  FrontEndTeams.TeamListScroll = 0;
  Leagues.TablePage = 0;
  Leagues.WeekFixturesReady = 0;
  FrontEndState.CurrentGameType = GAME_CUSTOM_SEASON;
  LeagueSeason.SeasonWeek = 0;
  FrontEndState.CurrentScreen = SCREEN_CUSTOM_SEASON_SETUP;
}

// A button of the panel lit while the pointer is over it; true on a click.
bool SeasonButton(const PanelPoint& panel, std::int32_t slide, int k, std::int32_t text) {
  // Button 1 lies 16 + 40 = 56 below the panel's top.
  const std::int32_t x = panel.x + kSeasonButtonX, y = panel.y + kSeasonButtonY + kSeasonButtonStep * k;
  // The hit test uses the unlit sprite in both states, so lighting the button cannot change the
  // area that counts as over it.
  const bool over = IsMouseOverNamedSprite(sprite_map::kSeasonButton, x, y);
  DrawNamedSprite(over ? sprite_map::kSeasonButtonLit : sprite_map::kSeasonButton, x, y);
  // The label's x is a screen position for the panel at rest, so the slide is added to make it
  // travel with the panel; its y already follows through the button's y.
  DrawTextIdAligned(CurrentFrontEndFont(), kSeasonLabelX + slide, y + kSeasonLabelDrop, 1, text,
                    kCentred, over ? 5 : 1);
  return over && Clicked();
}

// --- The week's lists -------------------------------------------------------

constexpr std::int32_t kListFrameX = 68, kListFrameY = 168;
constexpr std::int32_t kFirstFixtureY = 175, kRowStep = 15;
constexpr std::int32_t kHomeNameEnd = 273, kVersusX = 317, kAwayNameX = 370, kScoreX = 320;
constexpr std::int32_t kHomeHighlightX = 72, kAwayHighlightX = 357;

// One team of a fixture, given by its row in the unsorted league table. A row outside the league
// draws nothing, and the highlight goes down first so that the name stays on top of it.
void DrawFixtureSide(std::int32_t league, std::int32_t row, std::int32_t y, bool home) {
  const LeagueTableRow* r = RowAt(league, row);
  if (!r) return;
  const bool human = r->Control == 1;
  if (human)
    DrawNamedSprite(sprite_map::kFixtureHumanHighlight, home ? kHomeHighlightX : kAwayHighlightX, y);
  // The home name is right-aligned to end at 273 and the away name starts at 370, which keeps the
  // middle free for the "V" or the score whatever the names' lengths.
  DrawTeamNameAligned(home ? kHomeNameEnd : kAwayNameX, y, 1, r->Team, home ? kRight : kLeft,
                      human ? kHumanPage : kPlainPage);
}

// The selected league's fixtures of the week, with the scores once played.
void DrawWeekFixtures(bool scores) {
  const std::int32_t league = Selected();
  DrawNamedSprite(sprite_map::kFixtureListFrame, kListFrameX, kListFrameY);
  TextFont* font = CurrentFrontEndFont();
  // Two teams share a fixture, so a league of 20 has 10 lines, the first at y 175 and the last at
  // 175 + 15 * 9 = 310.
  for (std::int32_t i = 0; i < LeagueRowCount(league) / 2; ++i) {
    const LeagueFixture& f = Fixtures.LeagueFixtures[league][i];
    const std::int32_t y = kFirstFixtureY + kRowStep * i;
    DrawFixtureSide(league, f.Home, y, true);
    DrawFixtureSide(league, f.Away, y, false);
    if (!scores) {
      DrawStringAligned(font, kVersusX, y, 1, "V", kLeft, kLitPage);
      continue;
    }
    // The results of the leagues lie in one flat array, kResultSlots to a league, and result i
    // belongs to fixture i; both must keep the same order.
    const SeasonResult& r = Fixtures.SeasonResults[kResultSlots * league + i];
    // Two 32-bit numbers of up to 11 characters, the dash with its spaces and the end mark need 26
    // at most.
    char score[32];
    std::snprintf(score, sizeof score, "%d - %d", r.HomeGoals, r.AwayGoals);
    DrawStringAligned(font, kScoreX, y, 1, score, kCentred, kLitPage);
  }
}

// --- The table --------------------------------------------------------------

constexpr std::int32_t kTableFrameX = 68, kTableFrameY = 157;
constexpr std::int32_t kHeadingY = 158, kFirstTableRowY = 174, kTableRows = 12;
// The eight headings are consecutive text ids, 113 to 120, in the order of kHeadingX.
constexpr std::int32_t kFirstHeading = 113;
// Column 0 is the team's name, columns 1 to 6 the six figures and column 7 the points.
constexpr std::int32_t kHeadingX[8] = {102, 300, 340, 380, 420, 460, 500, 540};
constexpr std::int32_t kPositionEnd = 94, kTeamX = 102, kPointsEnd = 568, kMarkX = 70;
constexpr std::int32_t kPageUpX = 462, kPageDownX = 526, kPageArrowY = 363;
constexpr PanelPoint kNewsButton{71, 362};
constexpr std::int32_t kNewsPageKind = 7;

void DrawNumber(std::int32_t value, std::int32_t x, std::int32_t y, std::int32_t align,
                std::int32_t page) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  DrawStringAligned(CurrentFrontEndFont(), x, y, 1, text, align, page);
}

// Reads the shared sorted table, so CopyAndSortLeague must have run for this same league first.
// The place counts from 0 and is shown from 1.
void DrawTableRow(std::int32_t league, std::int32_t place, std::int32_t y) {
  const LeagueTableRow& row = Leagues.SortedLeagueTable[place];
  const bool human = row.Control == 1;
  const SpriteRef* mark = TablePlaceMark(league, place);
  // The human team's band takes the place of a promotion or relegation mark; the two are not drawn
  // together.
  if (human)
    DrawNamedSprite(sprite_map::kTableHumanRow, kMarkX, y);
  else if (mark)
    DrawNamedSprite(*mark, kMarkX, y);
  // A marked place lights the row's figures, but the team's name below is lit for a human team
  // alone.
  const std::int32_t page = human || mark ? kLitPage : kPlainPage;
  DrawNumber(place + 1, kPositionEnd, y, kRight, kLitPage);
  DrawTeamNameAligned(kTeamX, y, 1, row.Team, kLeft, human ? kLitPage : kPlainPage);
  const std::int32_t figures[6] = {row.Played, row.Wins,     row.Losses,
                                   row.Draws,  row.GoalsFor, row.GoalsAgainst};
  // Shifted by one because column 0 holds the name: Played goes to x 300 and GoalsAgainst to x
  // 500.
  for (int k = 0; k < 6; ++k) DrawNumber(figures[k], kHeadingX[k + 1], y, kLeft, page);
  DrawNumber(row.Points, kPointsEnd, y, kRight, kLitPage);
}

void DrawLeagueTable() {
  const std::int32_t league = Selected();
  const std::int32_t teams = LeagueRowCount(league);
  // Sorted again on each frame, since the one sorted table serves every league and the selector
  // may have moved to another.
  CopyAndSortLeague(league);
  DrawNamedSprite(sprite_map::kTableFrame, kTableFrameX, kTableFrameY);
  TextFont* font = CurrentFrontEndFont();
  for (int k = 0; k < 8; ++k)
    DrawTextIdAligned(font, kHeadingX[k], kHeadingY, 1, kFirstHeading + k, kLeft, kHumanPage);
  const std::int32_t first = TablePageFirstRow(Leagues.TablePage, teams);
  // Stops at 12 rows or at the league's last team, whichever comes first.
  for (std::int32_t r = 0; r < kTableRows && first + r < teams; ++r)
    DrawTableRow(league, first + r, kFirstTableRowY + kRowStep * r);
}

// An arrow lit while the pointer is over it; true on a click.
bool PageArrow(const SpriteRef& plain, const SpriteRef& lit, std::int32_t x) {
  const bool over = IsMouseOverNamedSprite(plain, x, kPageArrowY);
  DrawNamedSprite(over ? lit : plain, x, kPageArrowY);
  return over && Clicked();
}

void HandleTablePages() {
  std::int32_t& page = Leagues.TablePage;
  // Whole division: 20 teams give 20 / 12 = 1, so pages 0 and 1, while 10 teams give 0 and the
  // page stays put.
  const std::int32_t last = LeagueRowCount(Selected()) / kTableRows;
  if (PageArrow(sprite_map::kScrollDown, sprite_map::kScrollDownLit, kPageDownX)) {
    // At the last page the click still sounds but the page does not move; the up arrow does the
    // same at page 0.
    if (page < last) ++page;
    Play(kSoundSelect);
  } else if (PageArrow(sprite_map::kScrollUp, sprite_map::kScrollUpLit, kPageUpX)) {
    if (page > 0) --page;
    Play(kSoundSelect);
  }
}

void NewsButton() {
  const bool over = IsMouseOverNamedSprite(sprite_map::kTeamButton, kNewsButton.x, kNewsButton.y);
  DrawNamedSprite(over ? sprite_map::kTeamButtonLit : sprite_map::kTeamButton, kNewsButton.x,
                  kNewsButton.y);
  const SpriteBank& bank = FrontEndGraphics.*sprite_map::kTeamButton.bank;
  std::int32_t w = 0, h = 0;
  // The label is centred by the sprite's own size. If the bank does not hold the sprite, the size
  // stays 0 and no record is read, so the label falls near the button's corner.
  if (sprite_map::kTeamButton.index < bank.count) {
    w = bank.records[sprite_map::kTeamButton.index].width;
    h = bank.records[sprite_map::kTeamButton.index].height;
  }
  DrawStringAligned(CurrentFrontEndFont(), kNewsButton.x + w / 2, kNewsButton.y + (h - 10) / 2, 1,
                    "NEWS", kCentred, over ? kLitPage : kPlainPage);
  if (!over || !Clicked()) return;
  Play(kSoundButton);
  // This changes the screen in the middle of ScreenSeasonTable's frame, which is why that function
  // checks CurrentScreen again before it obeys the forward arrow.
  EnterManagementPage(kNewsPageKind, 0);
  FrontEndState.CurrentScreen = SCREEN_TOP_SCORERS;
}

// --- The season's end -------------------------------------------------------

constexpr std::int32_t kPictureX = 284;
constexpr std::int32_t kChampionNameX = 142, kChampionNameY = 121;
constexpr std::int32_t kChampionTextX = 190, kChampionTextY = 40, kChampionText = 1659;
constexpr std::int32_t kChampionPage = 7, kChampionTextPage = 0;
constexpr float kChampionFlagX = -345.0f, kChampionFlagY = -56.0f;

// Besides drawing, this leaves the champion in FrontEndTeams.HomeTeam, replacing the team that was
// there. A team id out of range shows flag 0.
void ShowChampionFlag(std::int32_t team) {
  FrontEndTeams.HomeTeam = static_cast<std::uint16_t>(team);
  const std::int32_t flag = team >= 0 && team < kTeamIdCount
                                ? static_cast<std::int8_t>(Database.DatabaseTeams[team].flag)
                                : 0;
  // Called on each frame of the season's end, so the flags are loaded only when one of the pair
  // differs from the champion's.
  if (Flags.FlagA != flag || Flags.FlagB != flag) LoadFlagPair(flag, flag);
  SetFlagPosition(kChampionFlagX, kChampionFlagY);
  StopFlagWave();
  DrawFlagA();
  // Puts the shared flag position back to the origin, so that a later flag does not inherit the
  // champion's offset.
  SetFlagPosition(0, 0);
}

// --- Promotion and relegation -------------------------------------------------

constexpr PanelPoint kTopPanel{68, 164}, kBottomPanel{324, 164};
constexpr std::int32_t kPlacesTitleX = 20, kPlacesTitleY = 9, kPlacesTitlePage = 2;
constexpr std::int32_t kFirstPlaceY = 202, kPlaceStep = 38;
constexpr std::int32_t kPlaceFlagX = 8, kPlaceFlagY = 4;
constexpr PanelPoint kUpArrow{56, 10}, kDownArrow{55, 11};
constexpr std::int32_t kTopNameX = 155, kBottomNameX = 410, kPlaceNameDrop = 12;
constexpr std::int32_t kPlaceNameEnd = 236;
constexpr std::int32_t kPromotedText = 1597, kRelegatedText = 1596;

// One plate of the promotion screen, k counting down the panel from y 202 in steps of 38, so k = 2
// is at 278. A row of -1 gives the empty plate; a null arrow leaves the arrow out. name_x is a
// screen position, not an offset from the panel.
void DrawPlace(const PanelPoint& panel, std::int32_t league, int k, std::int32_t row,
               const SpriteRef* arrow, const PanelPoint& arrow_at, std::int32_t name_x) {
  const std::int32_t y = kFirstPlaceY + kPlaceStep * k;
  const LeagueTableRow* r = RowAt(league, row);
  if (!r) {
    DrawNamedSprite(sprite_map::kPlaceEmpty, panel.x, y);
    return;
  }
  DrawNamedSprite(sprite_map::kPlacePlates[k], panel.x, y);
  if (arrow) DrawNamedSprite(*arrow, panel.x + arrow_at.x, y + arrow_at.y);
  DrawSprite(static_cast<std::int16_t>(panel.x + kPlaceFlagX), static_cast<std::int16_t>(y + kPlaceFlagY),
             r->Flag, FrontEndGraphics.CFlagSprites, FrontEndState.SpriteFrameCounter);
  // A long name stops at the plate's end.
  const BlitTargetBlock whole = BlitTarget;
  // The clip ends at 68 + 236 = 304 in the top places' panel and at 560 in the other. Taking the
  // smaller of this and the old edge means the clip can narrow the target but not widen it.
  const std::int32_t end = panel.x + kPlaceNameEnd;
  SetBlitTarget(whole.surface, whole.pitch, whole.x0, whole.y0, end < whole.x1 ? end : whole.x1,
                whole.y1);
  DrawTeamNameAligned(name_x, y + kPlaceNameDrop, 1, r->Team, kLeft, kPlainPage);
  // Without this, whatever is drawn afterwards would be cut off at the plate's end as well.
  BlitTarget = whole;
}

void DrawPlaces(std::int32_t league) {
  TextFont* font = CurrentFrontEndFont();
  DrawNamedSprite(sprite_map::kPlacesPanel, kTopPanel.x, kTopPanel.y);
  DrawNamedSprite(sprite_map::kPlacesPanel, kBottomPanel.x, kBottomPanel.y);
  // The place counts are kept for the season's leagues; another league in the selector gets the
  // two bare panels.
  if (league >= kSeasonLeagues) return;
  // A league with exactly one promotion place is taken as a top division: its list is headed "TOP
  // 3" and has no arrows, as nobody moves up from it.
  const bool top_division = LeaguePromotionPlaces[league] == 1;
  const bool relegates = LeagueRelegationPlaces[league] > 0;
  const std::int32_t tx = kTopPanel.x + kPlacesTitleX, bx = kBottomPanel.x + kPlacesTitleX;
  const std::int32_t ty = kTopPanel.y + kPlacesTitleY;
  if (top_division)
    DrawStringAligned(font, tx, ty, 1, "TOP 3", kLeft, kPlacesTitlePage);
  else
    DrawTextIdAligned(font, tx, ty, 1, kPromotedText, kLeft, kPlacesTitlePage);
  if (relegates)
    DrawTextIdAligned(font, bx, ty, 1, kRelegatedText, kLeft, kPlacesTitlePage);
  else
    DrawStringAligned(font, bx, ty, 1, "BOTTOM 3", kLeft, kPlacesTitlePage);
  const LeagueSeasonBlock& s = LeagueSeason;
  for (int k = 0; k < kSeasonEndPlaces; ++k) {
    // The stored numbers are rows of the unsorted table, not places. Past the count shown for the
    // league, -1 makes DrawPlace paint an empty plate.
    const std::int32_t top = k < TopPlacesShown[league] ? s.TopPlaceRows[league][k] : -1;
    const std::int32_t bottom = k < BottomPlacesShown[league] ? s.BottomPlaceRows[league][k] : -1;
    DrawPlace(kTopPanel, league, k, top, top_division ? nullptr : &sprite_map::kPromotionArrow,
              kUpArrow, kTopNameX);
    DrawPlace(kBottomPanel, league, k, bottom, relegates ? &sprite_map::kRelegationArrow : nullptr,
              kDownArrow, kBottomNameX);
  }
}

// Handed to DrawTeamList as the look of a row, so a team switched by a click in
// ScreenSeasonTeamSelect shows its new state when the list is next drawn.
TeamListLook SeasonRowLook(const LeagueTableRow& row) {
  if (row.Control == 1) return {sprite_map::kTeamSlotChosen, kHumanPage, &sprite_map::kHumanMark};
  return {sprite_map::kTeamSlotFree, kPlainPage, nullptr};
}

}  // namespace

// Page 0 starts at the top. For a league of kLeagueRows teams the next page starts at row 12; for
// a smaller one of 20 it starts at 20 - 12 = 8, which fills the page by repeating places 9 to 12.
std::int32_t TablePageFirstRow(std::int32_t page, std::int32_t teams) {
  if (page <= 0) return 0;
  return teams == kLeagueRows ? kTableRows : teams - kTableRows;
}

// The mark for a place counted from 0, or null for none. Promotion is tested before relegation,
// and the second promotion place shares its sprite with the relegated places.
const SpriteRef* TablePlaceMark(std::int32_t league, std::int32_t place) {
  if (league < 0 || league >= kSeasonLeagues) return nullptr;
  static constexpr const SpriteRef* kUpMarks[kSeasonEndPlaces] = {
      &sprite_map::kTableChampionMark, &sprite_map::kTableRelegationMark,
      &sprite_map::kTableOtherMark, &sprite_map::kTableOtherMark};
  // The second test keeps the index inside kUpMarks should a league promote more teams than there
  // are marks.
  if (place < LeaguePromotionPlaces[league] && place < kSeasonEndPlaces) return kUpMarks[place];
  // With 20 teams and 3 relegated, places 17, 18 and 19 are marked.
  if (place >= LeagueRowCount(league) - LeagueRelegationPlaces[league])
    return &sprite_map::kTableRelegationMark;
  return nullptr;
}

void ScreenSeasonSelect() {
  const PanelPoint panel = FrontEndState.PanelPositions[0];
  // How far the panel still is from its resting place, 0 once it has stopped.
  const std::int32_t slide = panel.x - FrontEndState.PanelTargets[0].x;
  DrawNamedSprite(sprite_map::kSeasonSelectFrame, panel.x, panel.y);
  // Both buttons are drawn before either click is acted on, so neither is missing from the frame
  // in which the screen changes.
  const bool league_season = SeasonButton(panel, slide, 0, kLeagueSeasonText);
  const bool custom_season = SeasonButton(panel, slide, 1, kCustomSeasonText);
  if (league_season)
    StartLeagueSeasonChoice();
  else if (custom_season)
    StartCustomSeasonChoice();
  // A button handled above may already have chosen the next screen; the check keeps the back arrow
  // from overriding it.
  if (BackClicked() && FrontEndState.CurrentScreen == SCREEN_SEASON_SELECT) {
    EnterMainMenuScreen();
    Play(kSoundBack);
    FrontEndState.CurrentScreen = SCREEN_MAIN_MENU;
  }
}

void ScreenSeasonTeamSelect() {
  // A scroll offset belongs to the league it was made in, so a change of league starts the list at
  // its top.
  if (DrawLeagueSelector()) FrontEndTeams.TeamListScroll = 0;
  const std::int32_t hovered = HoveredFriendlySlot();
  DrawTeamList(hovered, SeasonRowLook);
  if (hovered >= 0 && Clicked()) {
    LeagueTableRow& row = TeamListRow(hovered);
    // A click switches the team between human and computer. Nothing limits the number, so several
    // teams can be human.
    row.Control = row.Control == 1 ? 0 : 1;
    Play(kSoundBigTeam);
  }
  HandleTeamListScroll(kSeasonSoundRate);
  if (BackClicked()) {
    Play(kSoundBack);
    EnterSeasonSelectScreen();
    FrontEndState.CurrentScreen = SCREEN_SEASON_SELECT;
    // Leaves before the forward arrow is looked at, so going back cannot also start the season.
    return;
  }
  if (!ForwardClicked()) return;
  // The season's length follows the human teams, 38 weeks for one in league 3 in the season driver
  // test. A length of 0 keeps this screen showing, though the fixtures are still prepared and
  // WeekResolved cleared below.
  if (const std::int32_t weeks = HumanSeasonWeeks()) {
    LeagueSeason.SeasonWeeks = weeks;
    Play(kSoundButton);
    FrontEndState.CurrentScreen = SCREEN_SEASON_FIXTURES;
  }
  PrepareWeekFixtures();
  Leagues.WeekResolved = 0;
}

void ScreenSeasonFixtures() {
  if (DrawLeagueSelector()) FrontEndTeams.TeamListScroll = 0;
  DrawYearAndWeek();
  DrawWeekFixtures(false);
  if (ForwardClicked()) {
    Play(kSoundButton);
    ResolveSeasonWeek();
  } else if (BackClicked()) {
    Play(kSoundBack);
    // Before the competition is under way, back returns to the choice of teams; after that it
    // shows the table instead, so the human teams cannot be changed from here.
    if (FrontEndState.CompetitionUnderway != 1) {
      ResetPanelSlideIn();
      FrontEndState.CurrentScreen = SCREEN_SEASON_TEAM_SELECT;
    } else {
      FrontEndState.CurrentScreen = SCREEN_SEASON_TABLE;
    }
  }
}

void ScreenSeasonResults() {
  DrawLeagueSelector();
  DrawYearAndWeek();
  DrawWeekFixtures(true);
  if (!ForwardClicked()) return;
  Play(kSoundButton);
  // Sets the next screen itself, the table, and counts the week as played.
  FinishSeasonWeek();
}

void ScreenSeasonTable() {
  if (DrawLeagueSelector()) Leagues.TablePage = 0;
  DrawYearAndWeek();
  DrawLeagueTable();
  HandleTablePages();
  NewsButton();
  if (!ForwardClicked() || FrontEndState.CurrentScreen != SCREEN_SEASON_TABLE) return;
  Play(kSoundButton);
  LeagueSeasonBlock& s = LeagueSeason;
  // SeasonWeek counts the weeks finished, so in a season of 38 it equals SeasonWeeks on the table
  // after the last one. After promotion and relegation it is 0 again, and the same arrow leads to
  // the new season's first fixtures.
  if (s.SeasonWeek == s.SeasonWeeks) {
    FrontEndState.CurrentScreen = SCREEN_SEASON_END;
    // The year moves on here, before the champion is shown, and not again when the next season
    // starts.
    ++s.SeasonYear;
    EnterCentredPanelScreen();
  } else {
    PrepareWeekFixtures();
    FrontEndState.CurrentScreen = SCREEN_SEASON_FIXTURES;
  }
}

void ScreenSeasonEnd() {
  DrawLeagueSelector();
  const std::int32_t league = Selected();
  // Needed before row 0 is read as the champion; name, picture and flag then follow the league in
  // the selector.
  CopyAndSortLeague(league);
  const PanelPoint panel = FrontEndState.PanelPositions[1];
  DrawNamedSprite(sprite_map::kChampionPanel, panel.x, panel.y);
  // Leagues from kLeaguePictureLeagues on have no picture, and the test also bounds the index into
  // LeaguePictureSprites.
  if (league < kLeaguePictureLeagues)
    DrawSprite(static_cast<std::int16_t>(panel.x + kPictureX), static_cast<std::int16_t>(panel.y),
               static_cast<std::int16_t>(LeaguePictureSprites[league]), FrontEndGraphics.TrophySprites,
               FrontEndState.SpriteFrameCounter);
  const std::int32_t champion = Leagues.SortedLeagueTable[0].Team;
  DrawTeamNameAligned(panel.x + kChampionNameX, panel.y + kChampionNameY, 1, champion, kCentred,
                      kChampionPage);
  DrawTextIdAt(CurrentFrontEndFont(), kChampionText, panel.x + kChampionTextX,
               panel.y + kChampionTextY, kChampionTextPage);
  ShowChampionFlag(champion);
  if (!ForwardClicked()) return;
  Play(kSoundButton);
  UpdateAchievements();
  FrontEndState.CurrentScreen = SCREEN_PROMOTION_RELEGATION;
}

void ScreenPromotionRelegation() {
  if (DrawLeagueSelector()) Leagues.TablePage = 0;
  // Called on each frame and ahead of DrawPlaces, yet the prizes must be paid once; the season
  // driver test checks the budgets after many frames here.
  SettleSeasonEnd();
  DrawPlaces(Selected());
  if (!ForwardClicked()) return;
  Play(kSoundButton);
  // Left until the forward click, because the places drawn above are rows of the old tables. By
  // the time the table shows, the teams have moved and the week is 0.
  PromoteAndRelegate();
  FrontEndState.CurrentScreen = SCREEN_SEASON_TABLE;
}

// Decides how the week goes on from its fixtures. With WeekResolved still 0 and no user fixture
// found, the open matches are simulated and the results follow at once; otherwise the match
// preview comes first.
void ResolveSeasonWeek() {
  // The order matters: once WeekResolved is set, FindUserFixture is not called and the preview is
  // entered directly.
  if (Leagues.WeekResolved == 0 && FindUserFixture() == 0) {
    SimulateOpenFixtures(kLeagueCount - 1, false);
    FrontEndState.CurrentScreen = SCREEN_SEASON_RESULTS;
    Leagues.WeekResolved = 1;
    return;
  }
  EnterMatchPreviewScreen();
  FrontEndState.CurrentScreen = SCREEN_MATCH_PREVIEW;
  Leagues.WeekResolved = 1;
}
