/*
 * Draws one frame of the friendly's team choice and acts on the pointer in the same pass.
 * RunFriendlyTeamSelect lets the league selector act first, turns the pointer into a list slot,
 * draws the ten slots, then hands a press to the row, the arrows, Back, the chosen names or
 * Forward. A choice is held twice: FriendlySide in the league row decides how the row looks, and
 * the teams in FrontEndTeams decide whether Forward opens. ClickFriendlyRow changes both together.
 * The list drawing takes a look function, so another screen can show the same rows its own way.
 */
#include "frontend/friendly_select.h"

#include "database/database.h"
#include "frontend/front_end_drawing.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/league_tables.h"
#include "frontend/match_preview.h"
#include "frontend/screen_ids.h"
#include "frontend/screens.h"
#include "frontend/sprite_map.h"
#include "render/sprite_text.h"
#include "render/text_font.h"

namespace {

constexpr std::int32_t kSoundSelect = 1, kSoundBigTeam = 2, kSoundBack = 6, kSoundOk = 8;
constexpr std::int32_t kSoundRate = 22050;

// The list: two columns of five slots.
constexpr int kColumnSlots = 5, kListSlots = 10;
constexpr std::int32_t kColumnStep = 256, kSlotStep = 38;
// The pointer's places of the two columns and the height of a slot there.
constexpr std::int32_t kHoverTop = 151, kHoverBottom = 351, kHoverRow = 40;
// These edges are fixed on the screen and do not move with the sliding panel the boxes are drawn
// on. The gap between 320 and 330 belongs to neither column.
constexpr std::int32_t kHoverLeft[2] = {81, 330}, kHoverRight[2] = {320, 569};
// Within a slot.
constexpr std::int32_t kFlagX = 8, kFlagY = 5, kMarkX = 34, kMarkY = 17;
constexpr std::int32_t kNameX = 55, kNameY = 5, kStarStep = 11, kStarY = 20;
constexpr std::int32_t kFreePage = 4, kChosenPage = 12, kHoverPage = 8;
constexpr std::int32_t kLockedTeamText = 1692;
// Under the list.
constexpr std::int32_t kScrollUpX = 462, kScrollDownX = 525, kScrollY = 363;
constexpr std::int32_t kHomeNameX = 319, kAwayNameX = 327, kChosenNameY = 368;
constexpr std::int32_t kJumpLeft = 185, kJumpTop = 360, kJumpRight = 460, kJumpBottom = 400;
constexpr std::int32_t kJumpSplitX = 323;
constexpr std::int32_t kTitleX = 248, kTitleY = 88;

// One press is seen by each handler that asks within the frame, so their areas must stay apart:
// the list ends at y 351, the names lie between 360 and 400 up to x 460, and the arrows start at x
// 462.
bool LeftPressed() { return (FrontEndState.FrontEndMouse.left & 0x80) != 0; }

// 0xFFFF marks a free row as well (the custom teams' rows are set up so).
bool IsFree(const LeagueTableRow& row) {
  return row.FriendlySide == kFriendlySideFree || row.FriendlySide == 0xFFFF;
}

// None for a league or a scroll that no list has.
std::int32_t VisibleSlots() {
  const std::int32_t league = FrontEndTeams.SelectedLeague, scroll = FrontEndTeams.TeamListScroll;
  if (league < 0 || league >= kTableLeagues || scroll < 0) return 0;
  // Zero or less when the scroll lies past the last row: 10 rows at scroll 12 give -2. Callers
  // test the slot against it, so the whole list then counts as empty.
  const std::int32_t n = LeagueRowCount(league) - scroll;
  return n < kListSlots ? n : kListSlots;
}

PanelPoint SlotPlace(std::int32_t slot) {
  const PanelPoint& panel = FrontEndState.PanelPositions[1];
  // Slot 7 is column 1, row 2: 256 right of the panel and 76 below it.
  return {panel.x + (slot / kColumnSlots) * kColumnStep, panel.y + kSlotStep * (slot % kColumnSlots)};
}

void DrawTeamInPage(std::int32_t x, std::int32_t y, std::int32_t team, std::int32_t page) {
  TextFont* font = CurrentFrontEndFont();
  if (!font) return;
  font->SelectPage(page);
  DrawTeamName(x, y, 1, team, 1);
}

// The friendly's rows by their side: a free row in the free box, a chosen
// one in the chosen box with its side's mark.
TeamListLook FriendlyRowLook(const LeagueTableRow& row) {
  if (IsFree(row)) return {sprite_map::kTeamSlotFree, kFreePage, nullptr};
  // A side other than 0 or 1 still gets the chosen box, but no mark.
  const SpriteRef* mark = row.FriendlySide == 1   ? &sprite_map::kHumanMark
                          : row.FriendlySide == 0 ? &sprite_map::kComputerMark
                                                  : nullptr;
  return {sprite_map::kTeamSlotChosen, kChosenPage, mark};
}

void DrawSlot(std::int32_t slot, bool hovered, TeamListLook (*look)(const LeagueTableRow&)) {
  const LeagueTableRow& row = TeamListRow(slot);
  const PanelPoint at = SlotPlace(slot);
  const TeamListLook shown = look(row);
  // Hovering swaps the box and the page alone; the side's mark is still drawn below, so a chosen
  // team can be told under the pointer.
  DrawNamedSprite(hovered ? sprite_map::kTeamSlotHover : shown.box, at.x, at.y);
  const std::int32_t page = hovered ? kHoverPage : shown.page;
  DrawSprite(static_cast<std::int16_t>(at.x + kFlagX), static_cast<std::int16_t>(at.y + kFlagY),
             row.Flag, FrontEndGraphics.CFlagSprites, FrontEndState.SpriteFrameCounter);
  if (shown.mark) DrawNamedSprite(*shown.mark, at.x + kMarkX, at.y + kMarkY);
  if (row.Selectable)
    DrawTeamInPage(at.x + kNameX, at.y + kNameY, row.Team, page);
  else
    DrawTextIdAligned(CurrentFrontEndFont(), at.x + kNameX, at.y + kNameY, 1, kLockedTeamText, 0,
                      kFreePage);
  // The team indexes DatabaseTeams below, so a row out of range gets no stars. A rating of 3 puts
  // them 55, 66 and 77 right of the slot.
  if (row.Team < 0 || row.Team >= kTeamIdCount) return;
  const int stars = Database.DatabaseTeams[row.Team].rating;
  for (int star = 0; star < stars; ++star)
    DrawNamedSprite(sprite_map::kStar, at.x + kNameX + kStarStep * star, at.y + kStarY);
}

// An arrow lit while the pointer is over it; true on a click.
bool ScrollArrow(const SpriteRef& plain, const SpriteRef& lit, std::int32_t x) {
  // The plain sprite is the one tested even while the lit one shows, so the area that answers
  // stays the same.
  const bool over = IsMouseOverNamedSprite(plain, x, kScrollY);
  DrawNamedSprite(over ? lit : plain, x, kScrollY);
  return over && LeftPressed();
}

void DrawChosenNames() {
  if (FrontEndTeams.HomeTeam != kNoTeam) {
    TextFont* font = CurrentFrontEndFont();
    if (font) font->SelectPage(kHoverPage);
    DrawTeamName(kHomeNameX, kChosenNameY, 1, FrontEndTeams.HomeTeam, 2);
  }
  if (FrontEndTeams.AwayTeam != kNoTeam)
    DrawTeamInPage(kAwayNameX, kChosenNameY, FrontEndTeams.AwayTeam, kChosenPage);
}

void HandleNameJump() {
  if (!LeftPressed() ||
      !IsMouseInRect(kJumpLeft, kJumpTop, kJumpRight, kJumpBottom, FrontEndState.FrontEndMouse))
    return;
  // From x 323 on a press means the away name. A side without a team leaves the list where it is.
  const bool home = FrontEndState.FrontEndMouse.x < kJumpSplitX;
  const std::uint16_t team = home ? FrontEndTeams.HomeTeam : FrontEndTeams.AwayTeam;
  if (team != kNoTeam) ShowTeamInList(team);
}

}  // namespace

LeagueTableRow& TeamListRow(std::int32_t slot) {
  // Nothing is checked here: the league must be a valid one and the slot below VisibleSlots(). The
  // row is the live one, so writes to it last.
  return Leagues.LeagueTables[FrontEndTeams.SelectedLeague][FrontEndTeams.TeamListScroll + slot];
}

void DrawTeamList(std::int32_t hovered, TeamListLook (*look)(const LeagueTableRow&)) {
  const std::int32_t n = VisibleSlots();
  for (std::int32_t slot = 0; slot < kListSlots; ++slot) {
    if (slot < n) {
      DrawSlot(slot, slot == hovered, look);
    } else {
      const PanelPoint at = SlotPlace(slot);
      DrawNamedSprite(sprite_map::kTeamSlotEmpty, at.x, at.y);
    }
  }
}

void HandleTeamListScroll(std::int32_t rate) {
  std::int32_t& scroll = FrontEndTeams.TeamListScroll;
  // Both arrows are drawn by these calls, so both must run before either result is acted on.
  const bool up = ScrollArrow(sprite_map::kScrollUp, sprite_map::kScrollUpLit, kScrollUpX);
  const bool down =
      ScrollArrow(sprite_map::kScrollDown, sprite_map::kScrollDownLit, kScrollDownX);
  if (up) {
    // At the top the list stays put, though the sound is still played.
    if (scroll - kColumnSlots >= 0) scroll -= kColumnSlots;
    PlayFrontEndSound(kSoundSelect, 0, rate);
  } else if (down) {
    // A step is taken only while rows lie beyond the ten shown: 20 rows go 0, 5, 10 and stop, 23
    // rows go on to 15.
    if (scroll + kListSlots < LeagueRowCount(FrontEndTeams.SelectedLeague))
      scroll += kColumnSlots;
    PlayFrontEndSound(kSoundSelect, 0, rate);
  }
}

std::int32_t HoveredFriendlySlot() {
  const std::int32_t y = FrontEndState.FrontEndMouse.y;
  std::int32_t slot = -1;
  for (int column = 0; column < 2; ++column)
    if (IsMouseInRect(kHoverLeft[column], kHoverTop, kHoverRight[column], kHoverBottom,
                      FrontEndState.FrontEndMouse))
      slot = (y - kHoverTop) / kHoverRow + kColumnSlots * column;
  // The bounds come before TeamListRow, which would otherwise read past the league. At y 340 the
  // row is 189 / 40 = 4, so slot 4 or 9.
  if (slot < 0 || slot >= VisibleSlots() || !TeamListRow(slot).Selectable) return -1;
  return slot;
}

void ClickFriendlyRow(std::int32_t slot) {
  LeagueTableRow& row = TeamListRow(slot);
  FrontEndTeamsBlock& teams = FrontEndTeams;
  // Narrowed to the width of HomeTeam and AwayTeam, so that the comparisons below match.
  const auto team = static_cast<std::uint16_t>(row.Team);
  if (row.FriendlySide == 0) {
    row.FriendlySide = kFriendlySideFree;
    if (teams.HomeTeam == team)
      teams.HomeTeam = kNoTeam;
    else if (teams.AwayTeam == team)
      teams.AwayTeam = kNoTeam;
  } else if (row.FriendlySide == 1) {
    row.FriendlySide = 0;
    if (teams.HomeTeam == team)
      teams.HomeControl = 0;
    else if (teams.AwayTeam == team)
      teams.AwayControl = 0;
  } else if (teams.HomeTeam == kNoTeam) {
    // Home is filled first whenever it is free, even if it was given up while the away team
    // stayed.
    teams.HomeTeam = team;
    teams.HomeControl = 1;
    row.FriendlySide = 1;
  } else if (teams.AwayTeam == kNoTeam) {
    teams.AwayTeam = team;
    teams.AwayControl = 1;
    row.FriendlySide = 1;
  } else {
    return;  // both sides are taken
  }
  // Reached only when something changed; a refused click returns above without a sound.
  PlayFrontEndSound(kSoundBigTeam, 0, kSoundRate);
}

void ShowTeamInList(std::int32_t team) {
  for (int league = 0; league < kTableLeagues; ++league)
    for (int row = 0; row < LeagueRowCount(league); ++row) {
      // The first league holding the team wins, and a team found nowhere leaves the list as it
      // was.
      if (Leagues.LeagueTables[league][row].Team != team) continue;
      std::int32_t scroll = row / kColumnSlots * kColumnSlots;
      // One column back, so that the team lands in the second column with the five before it in
      // the first: row 12 gives 10, then 5, and shows in slot 7.
      if (scroll >= kColumnSlots) scroll -= kColumnSlots;
      FrontEndTeams.SelectedLeague = league;
      FrontEndTeams.TeamListScroll = scroll;
      return;
    }
}

void RunFriendlyTeamSelect() {
  DrawSpriteText("FRIENDLY", kTitleX, kTitleY, FrontEndGraphics.Font2Sprites,
                 FrontEndState.SpriteFrameCounter);
  // Comes before the hover is worked out, since a scroll kept from a longer league could lie past
  // the end of the new one.
  if (DrawLeagueSelector()) FrontEndTeams.TeamListScroll = 0;
  const std::int32_t hovered = HoveredFriendlySlot();
  DrawTeamList(hovered, FriendlyRowLook);
  // The click must come before the arrows: a scroll in between would put another row in the
  // hovered slot.
  if (hovered >= 0 && LeftPressed()) ClickFriendlyRow(hovered);
  HandleTeamListScroll(kSoundRate);
  const bool click = LeftPressed();
  if (FrontEndState.BackClicked && click) {
    PlayFrontEndSound(kSoundBack, 0, kSoundRate);
    FrontEndState.CurrentScreen = SCREEN_MAIN_MENU;
    EnterMainMenuScreen();
  }
  DrawChosenNames();
  HandleNameJump();
  if (FrontEndState.ForwardClicked && click && FrontEndTeams.HomeTeam != kNoTeam &&
      FrontEndTeams.AwayTeam != kNoTeam) {
    EnterMatchPreviewScreen();
    PlayFrontEndSound(kSoundOk, 0, kSoundRate);
    FrontEndState.CurrentScreen = SCREEN_MATCH_PREVIEW;
  }
}
