/*
 * Builds the teams' rows at start-up, orders the tables the screens draw from, and runs the league
 * carousel. SetUpCompetitionTables fills the database leagues in the shared Leagues block and then
 * copies the cup's list out of them, so the leagues must come first. Standings are sorted in
 * SortedLeagueTable, a working copy: CopyAndSortLeague fills and orders it, while SortLeagueTable
 * and SortGroupTable expect its rows to be there already. DrawLeagueSelector both draws the
 * carousel and changes SelectedLeague, which decides how many rows SortLeagueTable orders.
 */
#include "frontend/league_tables.h"

#include <utility>

#include "database/database.h"
#include "database/team_names.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/league_fixtures.h"
#include "frontend/screen_ids.h"
#include "frontend/sprite_map.h"
#include "management/custom_teams.h"
#include "management/line_up_selection.h"
#include "management/season_management.h"
#include "render/text_font.h"

// Entries may share a name and be told apart by their division label: entries 3 to 6 all use text
// 1511, with the labels 1, 2, 3 and 4.
const std::int32_t LeagueNameTextIds[kCarouselEntries] = {
    1507, 1508, 1509, 1511, 1511, 1511, 1511, 1515, 1516, 1517, 1518, 1518, 1521, 1522, 1523,
    1524, 1525, 1525, 1528, 1529, 1529, 1532, 1532, 1532, 1532, 1537, 1538, 1539, 1540};

const char* const DivisionLabels[8] = {"1", "2", "3", "4", "P", "A", "B", "?"};

namespace {

// The leagues of the database itself (the custom teams' and the custom
// season's are filled by their own code).
constexpr int kDatabaseLeagues = kLeagueCount;
// Leagues 25 and 26 hold the hidden teams a typed code unlocks.
constexpr int kFirstHiddenLeague = 25;
// The cup's list: the 16 teams of each of the four national leagues 19..22.
constexpr int kFirstCupLeague = 19;
constexpr int kCupLeagues = 4;
constexpr int kCupLeagueTeams = 16;

// Entries 0..24 of the carousel have their own label and badges; the rest
// alternate between two.
constexpr int kNamedEntries = 25;
constexpr std::int32_t kLabelIndex[kNamedEntries] = {0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 5, 6, 0,
                                                     0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 2, 3};
constexpr std::int32_t kUnknownLabel = 7;
constexpr std::int32_t kLargeBadgeBase = 27;
constexpr std::int32_t kLargeBadge[kNamedEntries] = {0,  1,  2,  3,  3,  3,  3,  4,  5,
                                                     6,  7,  7,  8,  9,  10, 11, 12, 12,
                                                     13, 14, 15, 16, 16, 16, 16};

// Where the carousel's parts stand on panel 0.
constexpr std::int32_t kStripX = 71, kStripY = 106;
constexpr std::int32_t kSmallBadgeX[5] = {71, 117, 0, 351, 397};
constexpr std::int32_t kSmallBadgeY = 107;
constexpr std::int32_t kLargeBadgeX = 263;
constexpr std::int32_t kNameX = 268, kNameY = 128, kLabelX = 318, kLabelY = 130;
constexpr std::int32_t kNamePage = 3;
constexpr std::int32_t kRightArrowX = 512;
constexpr std::int32_t kDivisionSound = 9;
constexpr std::int32_t kSoundRate = 22050;

char FirstLetter(std::int32_t team) {
  // An id out of range, or a team without a name, gives 0, which sorts before the plain letters.
  if (team < 0 || team >= kTeamIdCount) return 0;
  const char* name = TeamNames.TeamLongNames[team];
  return name ? name[0] : 0;
}

// The names compare as signed characters, as the lists always have.
bool NameAfter(std::int32_t upper, std::int32_t lower) {
  // Strictly greater, so teams sharing a letter are never swapped. A byte of 0xC4 counts as -60
  // and goes before 'A' at 65.
  return static_cast<signed char>(FirstLetter(upper)) > static_cast<signed char>(FirstLetter(lower));
}

void SetUpDatabaseLeague(int league) {
  for (int row = 0; row < LeagueRowCount(league); ++row) {
    LeagueTableRow& r = Leagues.LeagueTables[league][row];
    // The id comes from the row's place, not from its old Team, so a repeated set-up starts again
    // from database order: league 3, row 2 is 24 * 3 + 2 = 74.
    const int team = kLeagueRows * league + row;
    r.Team = static_cast<std::int16_t>(team);
    r.Control = 0;
    r.PickMark = 0;
    r.FriendlySide = kFriendlySideFree;
    r.Flag = static_cast<std::int8_t>(Database.DatabaseTeams[team].flag);
    r.PoolMark = 0;
    r.SpareByte = 0;
    r.Selectable = league < kFirstHiddenLeague ? 1 : 0;
    SelectTeamLineUp(team);
  }
  // The sort moves team and flag alone; the other words set above can stay put because they are
  // equal in each of the league's rows.
  SortLeagueByName(league);
}

void FillCupEntries() {
  for (int j = 0; j < kCupLeagues; ++j)
    for (int k = 0; k < kCupLeagueTeams; ++k) {
      const LeagueTableRow& row = Leagues.LeagueTables[kFirstCupLeague + j][k];
      // Sixteen places for each league in turn: row 3 of league 21 goes to 16 * 2 + 3 = 35. The
      // entry's Control is left alone here.
      CupEntry& entry = Leagues.CupEntries[kCupLeagueTeams * j + k];
      entry.Team = static_cast<std::uint16_t>(row.Team);
      entry.Flag = static_cast<std::uint16_t>(row.Flag);
    }
}

bool LeftPressed() { return (FrontEndState.FrontEndMouse.left & 0x80) != 0; }

std::int32_t Wrapped(std::int32_t entry, std::int32_t count) {
  // The remainder of a negative number is negative, so count is added before the second remainder:
  // -1 of 28 gives -1 + 28 = 27. The count must not be 0.
  return ((entry % count) + count) % count;
}

std::int32_t EntryNameText(std::int32_t entry) {
  if (FrontEndState.CurrentScreen == SCREEN_BONUS && entry >= kNamedEntries)
    return kBonusEntryNameText;
  // Entries run to 47 on the bonus screen but the table ends at 28, hence the bound. A negative
  // entry is not caught; DrawLeagueSelector passes wrapped ones.
  return entry < kCarouselEntries ? LeagueNameTextIds[entry] : kBonusEntryNameText;
}

// One carousel arrow: lit while the pointer is over it, a click steps the
// selection by `step`.
void CarouselArrow(const SpriteRef& arrow, std::int32_t x, std::int32_t y, std::int32_t step,
                   std::int32_t count) {
  if (!IsMouseOverNamedSprite(arrow, x, y)) return;
  DrawNamedSprite(arrow, x, y);
  if (!LeftPressed()) return;
  PlayFrontEndSound(kDivisionSound, 0, kSoundRate);
  Leagues.TablePage = 0;
  FrontEndTeams.SelectedLeague = Wrapped(FrontEndTeams.SelectedLeague + step, count);
}

}  // namespace

void SortLeagueByName(std::int32_t league) {
  if (league < 0 || league >= kTableLeagues) return;
  const int n = LeagueRowCount(league);
  LeagueTableRow* rows = Leagues.LeagueTables[league];
  // Each sweep carries the latest remaining name to the bottom, so n - 1 sweeps are enough. With 0
  // or 1 rows nothing runs.
  for (int sweep = 0; sweep < n - 1; ++sweep)
    for (int i = 0; i + 1 < n; ++i)
      if (NameAfter(rows[i].Team, rows[i + 1].Team)) {
        std::swap(rows[i].Team, rows[i + 1].Team);
        std::swap(rows[i].Flag, rows[i + 1].Flag);
      }
}

void SortDrawByName() {
  CupEntry* entries = Leagues.CupEntries;
  for (int sweep = 0; sweep < kCupEntryCount - 1; ++sweep)
    for (int i = 0; i + 1 < kCupEntryCount; ++i)
      if (NameAfter(entries[i].Team, entries[i + 1].Team)) {
        std::swap(entries[i].Team, entries[i + 1].Team);
        std::swap(entries[i].Flag, entries[i + 1].Flag);
      }
}

void SetUpCompetitionTables() {
  for (CupEntry& entry : Leagues.CupEntries) entry.Control = 0;
  for (int league = 0; league < kDatabaseLeagues; ++league) SetUpDatabaseLeague(league);
  LoadCustomTeams();
  ResetSeasonPlayerStates();
  RateAllPlayers();
  // Reads the rows of leagues 19 to 22, so it must follow their set-up. They arrive in league
  // order, and the sort after it keeps that order among teams with the same first letter.
  FillCupEntries();
  SortDrawByName();
}

std::int32_t DivisionLabelIndex(std::int32_t entry) {
  return entry >= 0 && entry < kNamedEntries ? kLabelIndex[entry] : kUnknownLabel;
}

std::int32_t SmallBadgeSprite(std::int32_t entry) {
  if (entry >= 0 && entry < kNamedEntries) return entry;
  // The later entries alternate by parity: 25 and 27 use sprite 25, 26 uses sprite 26.
  return entry % 2 ? kNamedEntries : kNamedEntries + 1;
}

std::int32_t LargeBadgeSprite(std::int32_t entry) {
  // Entry 10 gives 27 + 7 = 34. The table's highest value is 16, so the later entries take the
  // next two, 17 and 18, as sprites 44 and 45.
  if (entry >= 0 && entry < kNamedEntries) return kLargeBadgeBase + kLargeBadge[entry];
  return kLargeBadgeBase + (entry % 2 ? 17 : 18);
}

std::int32_t CarouselEntryCount() {
  // The screen is tested before the game type, so the bonus screen offers its 48 entries whatever
  // game is set. That is more than the 29 leagues, and LeagueRowCount answers 0 for the excess.
  if (FrontEndState.CurrentScreen == SCREEN_BONUS) return kBonusCarouselEntries;
  switch (FrontEndState.CurrentGameType) {
    case GAME_FRIENDLY:
    case GAME_PRACTICE:
    case GAME_CUSTOM_KNOCKOUT_STAGE:
    case GAME_CUSTOM_SEASON:
    case GAME_CUSTOM_LEAGUE_STAGE:
      return 28;
    default:
      return 25;
  }
}

std::int32_t DrawLeagueSelector() {
  std::int32_t& selected = FrontEndTeams.SelectedLeague;
  // Taken before the clamp, so pulling a stray selection back also counts as a change: 40 with 28
  // entries becomes 27 and the call returns 1.
  const std::int32_t before = selected;
  const std::int32_t count = CarouselEntryCount();
  if (selected >= count) selected = count - 1;
  if (selected < 0) selected = 0;
  const PanelPoint& at = FrontEndState.PanelPositions[0];
  const PanelPoint& target = FrontEndState.PanelTargets[0];
  // ox and oy are how far the panel still is from its target, 0 once it has arrived; px is its
  // actual place. The badges' x values are added to px, the other x values to ox, so the two kinds
  // cannot be exchanged.
  const std::int32_t ox = at.x - target.x, oy = at.y - target.y, px = at.x;
  DrawNamedSprite(sprite_map::kLeagueCarousel, ox + kStripX, oy + kStripY);
  for (int k = 0; k < 5; ++k) {
    // Two entries either side of the selected one, wrapped at the ends: with entry 0 of 28
    // selected the places show 26, 27, 0, 1 and 2.
    const std::int32_t entry = Wrapped(selected - 2 + k, count);
    if (k != 2) {
      DrawSprite(static_cast<std::int16_t>(px + kSmallBadgeX[k]),
                 static_cast<std::int16_t>(oy + kSmallBadgeY),
                 static_cast<std::int16_t>(SmallBadgeSprite(entry)), FrontEndGraphics.DFlagSprites,
                 FrontEndState.SpriteFrameCounter);
      continue;
    }
    DrawSprite(static_cast<std::int16_t>(px + kLargeBadgeX), static_cast<std::int16_t>(oy + kStripY),
               static_cast<std::int16_t>(LargeBadgeSprite(entry)), FrontEndGraphics.DFlagSprites,
               FrontEndState.SpriteFrameCounter);
    TextFont* font = CurrentFrontEndFont();
    DrawTextIdAt(font, EntryNameText(entry), ox + kNameX, oy + kNameY, kNamePage);
    DrawStringAt(font, DivisionLabels[DivisionLabelIndex(entry)], ox + kLabelX, oy + kLabelY,
                 kNamePage);
  }
  // The arrows come after the badges and the name, so a click's new league is first drawn by the
  // next call.
  CarouselArrow(sprite_map::kCarouselLeft, ox + kStripX, oy + kStripY, -1, count);
  CarouselArrow(sprite_map::kCarouselRight, ox + kRightArrowX, oy + kStripY, 1, count);
  return selected != before ? 1 : 0;
}

namespace {

std::int32_t GoalDifference(const LeagueTableRow& row) {
  // The goals are unsigned words; the signed result lets 1 for and 3 against count as -2, below a
  // level difference.
  return static_cast<std::int32_t>(row.GoalsFor) - static_cast<std::int32_t>(row.GoalsAgainst);
}

// n - 1 sweeps over neighbours, swapping where `after` says the upper row
// belongs below the lower one; rows it does not part keep their order.
template <typename After>
void BubblePass(std::int32_t n, After after) {
  LeagueTableRow* rows = Leagues.SortedLeagueTable;
  for (std::int32_t sweep = 0; sweep < n - 1; ++sweep)
    for (std::int32_t i = 0; i + 1 < n; ++i)
      if (after(rows[i], rows[i + 1])) SwapTableRows(i, i + 1);
}

bool SamePointsAndDifference(const LeagueTableRow& a, const LeagueTableRow& b) {
  return a.Points == b.Points && GoalDifference(a) == GoalDifference(b);
}

void SortByStandings(std::int32_t n) {
  // Each later pass parts only rows still tied on the earlier keys, so it cannot undo them. Two
  // rows with 5 points and a difference of 1 are left alone until the third pass puts 4 goals
  // above 2.
  BubblePass(n, [](const LeagueTableRow& a, const LeagueTableRow& b) { return a.Points < b.Points; });
  BubblePass(n, [](const LeagueTableRow& a, const LeagueTableRow& b) {
    return a.Points == b.Points && GoalDifference(a) < GoalDifference(b);
  });
  BubblePass(n, [](const LeagueTableRow& a, const LeagueTableRow& b) {
    return SamePointsAndDifference(a, b) && a.GoalsFor < b.GoalsFor;
  });
}

std::int32_t SortedRows(std::int32_t count) {
  return count < 0 ? 0 : count > kLeagueRows ? kLeagueRows : count;
}

}  // namespace

void SortLeagueTable() { SortByStandings(LeagueRowCount(FrontEndTeams.SelectedLeague)); }

void SortGroupTable() {
  const std::int32_t n = SortedRows(Groups.GroupSize);
  SortByStandings(n);
  // Runs after the standings passes, since it needs rows with equal points, difference and goals
  // to be neighbours already.
  BubblePass(n, [](const LeagueTableRow& a, const LeagueTableRow& b) {
    return SamePointsAndDifference(a, b) && a.GoalsFor == b.GoalsFor && NameAfter(a.Team, b.Team);
  });
}

void SwapTableRows(std::int32_t a, std::int32_t b) {
  if (a < 0 || b < 0 || a >= kLeagueRows || b >= kLeagueRows) return;
  std::swap(Leagues.SortedLeagueTable[a], Leagues.SortedLeagueTable[b]);
}

void CopyAndSortLeague(std::int32_t league) {
  // A league outside the table leaves the previous copy in place.
  if (league < 0 || league >= kTableLeagues) return;
  for (int row = 0; row < kLeagueRows; ++row)
    Leagues.SortedLeagueTable[row] = Leagues.LeagueTables[league][row];
  SortByStandings(LeagueRowCount(league));
}
