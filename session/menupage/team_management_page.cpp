// The team management page: the managed team's eleven, its tactics and its
// bench, steered by that team's own devices. Players swap places, the
// tactics change, and a requested substitution brings a substitute on.
// Each of these changes the match, so only a local match takes them.
#include <cstdio>

#include "database/match_teams.h"
#include "database/team_names.h"
#include "match/controls/controllers.h"
#include "match/match_clock.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/substitutions.h"
#include "match/tactics.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/layout_scaling.h"
#include "session/match_globals.h"
#include "session/match_menus.h"
#include "session/menupage/match_formations.h"
#include "session/menupage/menu_input.h"
#include "session/menupage/pause_look.h"
#include "session/menupage/pause_menu.h"
#include "session/menupage/pause_pages.h"
#include "session/player_swap.h"
#include "session/replay_frames.h"

namespace {

// Buttons.
constexpr std::int32_t kHeadingButton = TEAM_HEADING;
// The button numbers must agree with the order in which the constructor adds the buttons, since
// each is used as an index into Buttons. The row, number and bench ranges are walked by adding a
// row or slot to their first button.
constexpr std::int32_t kFirstPlayerButton = TEAM_FIRST_PLAYER;
constexpr std::int32_t kLastPlayerButton = kFirstPlayerButton + kTeamPageRows - 1;
constexpr std::int32_t kFirstNumberButton = TEAM_FIRST_NUMBER;
constexpr std::int32_t kSubstitutionsButton = TEAM_SUBSTITUTIONS;
constexpr std::int32_t kDiagramButton = TEAM_DIAGRAM;
constexpr std::int32_t kFormationButton = TEAM_FORMATION;
constexpr std::int32_t kTacticButton = TEAM_TACTIC;
constexpr std::int32_t kMarkingButton = TEAM_MARKING;
constexpr std::int32_t kPassingButton = TEAM_PASSING;
constexpr std::int32_t kMainViewButton = TEAM_MAIN_VIEW;
constexpr std::int32_t kFirstBenchButton = TEAM_FIRST_BENCH;
constexpr std::int32_t kLastBenchButton = kFirstBenchButton + kTeamPageBench - 1;

// Icons.
constexpr std::int32_t kFirstCardIcon = 0;
// Icons are numbered in the order the constructor adds them: cards, position pictures, skill bars,
// bar markers, then the diagram's dots. A new icon in between shifts every range after it.
constexpr std::int32_t kFirstGroupIcon = kFirstCardIcon + kTeamPageRows;
constexpr std::int32_t kSkillBars = 6;
constexpr std::int32_t kFirstBarIcon = kFirstGroupIcon + kTeamPageRows;
constexpr std::int32_t kFirstMarkerIcon = kFirstBarIcon + kSkillBars;
// The most dots one line of the diagram can show; a larger group would still draw six.
constexpr std::int32_t kDotsPerGroup = 6;
constexpr std::int32_t kFirstDotIcon = kFirstMarkerIcon + kSkillBars;

// Texts.
constexpr std::uint32_t kSubstitutionHeading = 17, kTacticsHeading = 23, kUsedText = 18;
constexpr std::uint32_t kSubstitutionsText = 122;
// Indexed by the sign of TacticChoice plus one, so -1, 0 and 1 give the first, second and third
// text.
constexpr std::uint32_t kTacticTexts[3] = {101, 102, 103};  // defensive, balanced, attacking
constexpr std::uint32_t kZonalText = 104, kManMarkingText = 105;
constexpr std::uint32_t kShortPassingText = 106, kLongBallText = 107;

// Layout.
constexpr std::int32_t kColumnX = 163, kRowWidth250 = 250;
constexpr std::int32_t kFirstRowY = 106, kRowStep = 21, kRowHeight = 20;
constexpr std::int32_t kOptionX = 430, kOptionWidth = 201;
constexpr std::int32_t kGroupPictureX = 394, kCardX = 378;
constexpr std::int32_t kBarX = 440, kFirstBarY = 342, kBarStep = 12, kBarHeight = 8;
constexpr std::int32_t kDiagramRightX = 594, kDiagramTopY = 154, kDiagramStep = 25;
constexpr std::int32_t kDiagramSpread = 128;
constexpr std::uint32_t kSentOffColour = 0xE6005A, kBookedColour = 0xFFFF00;
// A player waiting to be replaced is picked in advance only when his energy is below this.
constexpr std::int32_t kFitToPlay = 5000;

constexpr std::uint32_t kGroupPictures[kPositionGroups] = {kPictureGoalkeeper, kPictureDefender,
                                                          kPictureMidfielder, kPictureForward};

// Any value other than 1 counts as team 0, so the result can index the two-team arrays.
std::int32_t Team() { return PauseMenuPages.ManagedTeam == 1 ? 1 : 0; }
// Both teams share one run of records: team 0 from 0 up to TeamBStart, team 1 from there up to
// PlayerCount. With TeamBStart at 11, the third row of team 1 is record 13.
std::int32_t FirstRecord(std::int32_t team) { return team == 0 ? 0 : Match.TeamBStart; }
std::int32_t TeamSize(std::int32_t team) {
  return team == 0 ? Match.TeamBStart : Match.PlayerCount - Match.TeamBStart;
}
std::int32_t BenchFigure(std::int32_t team, std::int32_t slot) {
  return BenchSquadEntry(team, slot);
}

// The team's formation in the match settings; a value beyond the table
// plays the first.
std::int32_t FormationOf(std::int32_t team) {
  const std::int32_t f = TeamFormation(CurrentSettings(), team);
  return f >= 0 && f < kMatchFormationCount ? f : 0;
}

// Falls back to the front end's settings when the match has none of its own, so the options have
// something to write to.
MatchSettings& WritableSettings() {
  return Match.CurrentMatchSettings ? *Match.CurrentMatchSettings : CurrentFrontEndSettings();
}

// An index out of range or a missing name gives an empty text, so callers can pass the result
// straight to a label.
const char* FigureName(std::int32_t figure) {
  if (figure < 0 || figure >= kFigureCount) return "";
  const char* name = MatchGlobalWords.FigureNameTable[figure];
  return name ? name : "";
}

bool IsPlayerButton(std::int32_t b) { return b >= kFirstPlayerButton && b <= kLastPlayerButton; }
bool IsBenchButton(std::int32_t b) { return b >= kFirstBenchButton && b <= kLastBenchButton; }
bool InPlayerColumn(std::int32_t b) { return IsPlayerButton(b); }

// The restart's taker, and at a kick-off the partner who takes it with him.
bool TakesTheRestart(const PlayerRecord* player) {
  if (player == Match.RestartTaker) return true;
  return IsRestartOfEitherTeam(Match.RestartCode, RESTART_KICK_OFF) &&
         player == Match.RestartPlayers[0];
}

// The six skills of a record, or of a bench player's squad entry, 0..255.
void SkillsOf(std::int32_t button, std::int32_t record, std::int32_t (&out)[kSkillBars]) {
  // A bench player is read from his squad entry and record is ignored, because RowRecord gives no
  // meaningful record for a bench button. The entry's skills are copied as they stand, so they
  // must be in the order used for records below.
  if (IsBenchButton(button)) {
    const MatchSquadEntry& entry =
        MatchTeams.MatchSquads[BenchFigure(Team(), button - kFirstBenchButton)];
    for (std::int32_t i = 0; i < kSkillBars; ++i) out[i] = entry.skills[i];
    return;
  }
  const PlayerRecord& p = Match.MatchPlayers[record];
  const std::int32_t skills[kSkillBars] = {p.control, p.heading, p.tackling,
                                           p.shooting, p.passing, p.pace};
  for (std::int32_t i = 0; i < kSkillBars; ++i) out[i] = skills[i];
}

}  // namespace

TeamManagementPage::TeamManagementPage() {
  AddButton(MenuRow(kColumnX, 80, kRowWidth, kRowHeight, kTacticsHeading, BUTTON_STATIC));
  for (std::int32_t k = 0; k < kTeamPageRows; ++k) {
    ButtonDescription d = MenuRow(kColumnX, kFirstRowY + kRowStep * k, kRowWidth250, kRowHeight, 0,
                                  BUTTON_SELECTABLE);
    d.LabelStyle = 0;
    d.Alignment = kLabelAddOffsetX;
    // Moves the name to the right of the shirt number, whose label lies over the start of the same
    // row.
    d.LabelOffsetX = 22;
    AddButton(d);
  }
  for (std::int32_t k = 0; k < kTeamPageRows; ++k) {
    ButtonDescription d = RowLabel(kColumnX, kFirstRowY + kRowStep * k, 30, kRowHeight, 0);
    d.Depth = kPictureDepth;
    d.LabelStyle = 0;
    AddButton(d);
  }
  // A hidden button that takes up one index between the numbers and the options. Removing it would
  // move every later button down by one.
  ButtonDescription spare = MenuLabel(kColumnX, 80, 10, 10, 0);
  spare.State = BUTTON_HIDDEN;
  AddButton(spare);
  const std::int32_t option_y[6] = {106, 130, 240, 262, 284, 306};
  // The second of the six is the diagram's background. It is 104 high, filling the space from 130
  // to 234 before the next option at 240, and static, so the selection passes over it.
  for (std::int32_t i = 0; i < 6; ++i) {
    ButtonDescription d = MenuRow(kOptionX, option_y[i], kOptionWidth, i == 1 ? 104 : kRowHeight, 0,
                                  BUTTON_SELECTABLE);
    d.LabelStyle = 0;
    if (i == 1) {
      d.NormalSprite = 0;
      d.Flags = kButtonTranslucent;
      d.NormalColour = d.SelectedColour = 0x102040;
      for (std::uint8_t& a : d.CornerAlphas) a = 160;
      d.State = BUTTON_STATIC;
    }
    AddButton(d);
  }
  // This button and the bench rows lie over the options on the right. ShowView shows one set and
  // hides the other, so they start hidden.
  AddButton(MenuRow(kOptionX, 106, kOptionWidth, kRowHeight, kTacticsHeading, BUTTON_HIDDEN));
  for (std::int32_t i = 0; i < kTeamPageBench; ++i) {
    ButtonDescription d =
        MenuRow(kOptionX, 130 + 22 * i, kOptionWidth, kRowHeight, 0, BUTTON_HIDDEN);
    d.LabelStyle = 0;
    AddButton(d);
  }
  ButtonDescription bench_spare = MenuLabel(kOptionX, 240, 10, 10, 0);
  bench_spare.State = BUTTON_HIDDEN;
  AddButton(bench_spare);
  Buttons[kSubstitutionsButton]->SetLabelTextId(kSubstitutionsText);

  for (std::int32_t k = 0; k < kTeamPageRows; ++k)
    AddIcon(kCardX, kFirstRowY + kRowStep * k + 5, 6, 10, 10, 0, kBookedColour);
  for (std::int32_t k = 0; k < kTeamPageRows; ++k)
    AddIcon(kGroupPictureX, kFirstRowY + kRowStep * k + 2, 6, 16, 16,
            MenuPicture(kPictureDefender), 0);
  // The bars start with no width and RefreshBars sets it. The markers are 3 wide and stand out by
  // one above and below their bar.
  for (std::int32_t i = 0; i < kSkillBars; ++i)
    AddIcon(kBarX, kFirstBarY + kBarStep * i, 6, 0, kBarHeight, 0, 0x40C040);
  for (std::int32_t i = 0; i < kSkillBars; ++i)
    AddIcon(kBarX, kFirstBarY + kBarStep * i - 1, 5, 3, kBarHeight + 2, 0, 0xFFFFFF);
  // All dots of a group start on the same point; RefreshDiagram spreads them for the formation in
  // use.
  for (std::int32_t g = 0; g < kPositionGroups; ++g)
    for (std::int32_t i = 0; i < kDotsPerGroup; ++i)
      AddIcon(kDiagramRightX, kDiagramTopY + kDiagramStep * g, 5, 6, 6, 0, 0xFFFFFF);
}

// Only meaningful for a player row; other buttons give a number outside the team's rows.
std::int32_t TeamManagementPage::RowRecord(std::int32_t button) const {
  return FirstRecord(Team()) + (button - kFirstPlayerButton);
}

// The restart's takers stay put in both views. Beyond that the main view refuses a player whose
// human is 1, while the substitutions view accepts him but refuses one with a red card. A record
// past the statistics rows counts as having no card.
bool TeamManagementPage::CanMove(std::int32_t record) const {
  if (record < 0 || record >= kMatchRecordCount) return false;
  const PlayerRecord& player = Match.MatchPlayers[record];
  if (TakesTheRestart(&player)) return false;
  if (!SubstitutionsView) return player.human != 1;
  return record >= kPlayerStatsRows || Match.PlayerMatchStats[record].red_card == 0;
}

// A button that cannot be selected leaves the selection as it was, without a sound. Callers
// therefore set the button states first and, where it matters, look at Selected afterwards.
void TeamManagementPage::Select(std::int32_t button) {
  if (!IsSelectable(button)) return;
  if (Selected >= 0 && Selected < ButtonCount) Buttons[Selected]->ShowNormal();
  Selected = button;
  Buttons[button]->ShowSelected();
}

// Sets the states for the view in SubstitutionsView but does not move the selection, which may be
// left on a hidden button. Callers select a button of the new view after it.
void TeamManagementPage::ShowView() {
  const bool main = SubstitutionsView == 0;
  for (std::int32_t b = kSubstitutionsButton; b <= kPassingButton; ++b)
    Buttons[b]->State = !main ? BUTTON_HIDDEN : b == kDiagramButton ? BUTTON_STATIC : BUTTON_SELECTABLE;
  Buttons[kMainViewButton]->State = main ? BUTTON_HIDDEN : BUTTON_SELECTABLE;
  const std::int32_t team = Team();
  for (std::int32_t slot = 0; slot < kTeamPageBench; ++slot) {
    MenuButton& b = *Buttons[kFirstBenchButton + slot];
    // A substitute already used keeps his row but shows the used text in place of his name, and
    // cannot be selected.
    const bool used = Match.BenchUsed[team][slot] != 0;
    b.ShowNormal();
    b.State = main ? BUTTON_HIDDEN : used ? BUTTON_STATIC : BUTTON_SELECTABLE;
    if (used)
      b.SetLabelTextId(kUsedText);
    else
      b.SetLabelText(FigureName(BenchFigure(team, slot)));
  }
  // Every dot is hidden first, because only the main view has the diagram and RefreshDiagram turns
  // on just those it needs.
  for (std::int32_t i = 0; i < kPositionGroups * kDotsPerGroup; ++i)
    IconVisible[kFirstDotIcon + i] = 0;
  if (main) RefreshDiagram();
}

void TeamManagementPage::RefreshRows() {
  const std::int32_t team = Team();
  const std::int32_t size = TeamSize(team);
  const Formation& formation = MatchFormations[FormationOf(team)];
  // Rows are dealt to the position groups in order. With groups of 1, 4, 4 and 2, row 0 is the
  // goalkeeper, rows 1 to 4 are defenders, 5 to 8 midfielders and 9 and 10 forwards. Empty groups
  // are skipped, and rows beyond the total stay in the last group.
  std::int32_t group = 0, left_in_group = formation.groups[0];
  for (std::int32_t k = 0; k < kTeamPageRows; ++k) {
    while (left_in_group == 0 && group + 1 < kPositionGroups) left_in_group = formation.groups[++group];
    --left_in_group;
    const std::int32_t record = FirstRecord(team) + k;
    MenuButton& row = *Buttons[kFirstPlayerButton + k];
    MenuButton& number = *Buttons[kFirstNumberButton + k];
    // A team with fewer players than rows hides the rest, together with their numbers and icons.
    const bool there = k < size && record < kMatchRecordCount;
    row.State = there ? BUTTON_SELECTABLE : BUTTON_HIDDEN;
    number.State = there ? BUTTON_STATIC : BUTTON_HIDDEN;
    IconVisible[kFirstGroupIcon + k] = there;
    IconVisible[kFirstCardIcon + k] = 0;
    if (!there) continue;
    row.SetLabelText(FigureName(record));
    char text[12];
    // Shirts are stored from 0 and shown from 1. Twelve characters hold any 32-bit number with its
    // sign and the closing zero.
    std::snprintf(text, sizeof text, "%d", MatchTeams.MatchSquads[record].shirt + 1);
    number.SetLabelText(text);
    // The picked row keeps the selected picture until it is dropped.
    const std::uint32_t normal = MenuPicture(Picked == kFirstPlayerButton + k ? kPictureRowSelected
                                                                              : kPictureRow);
    row.NormalSprite = normal;
    // The selected row keeps its current picture, or the highlight would vanish on a refresh; the
    // new normal picture waits in NormalSprite.
    if (Selected != kFirstPlayerButton + k) row.SetSprite(normal);
    Icons[kFirstGroupIcon + k]->SetSprite(MenuPicture(kGroupPictures[group]));
    if (record < kPlayerStatsRows) {
      const PlayerMatchStatsRow& stats = Match.PlayerMatchStats[record];
      if (stats.red_card != 0 || stats.yellow_cards != 0) {
        // A red card hides any yellow ones, as there is one card icon a row.
        Icons[kFirstCardIcon + k]->SetColour(stats.red_card != 0 ? kSentOffColour : kBookedColour);
        IconVisible[kFirstCardIcon + k] = 1;
      }
    }
  }
  // The escape is blocked as long as a player is picked. Any change to Picked must therefore come
  // through here or set the block itself.
  MatchMenus.MenuEscapeBlock = Picked >= 0;
}

void TeamManagementPage::RefreshOptions() {
  const std::int32_t team = Team();
  const MatchSettings& s = CurrentSettings();
  Buttons[kFormationButton]->SetLabelTextId(MatchFormations[FormationOf(team)].text);
  const std::int32_t tactic = s.TacticChoice[team];
  // Any negative value reads as defensive and any positive one as attacking, so the index stays
  // within the three texts.
  Buttons[kTacticButton]->SetLabelTextId(kTacticTexts[tactic < 0 ? 0 : tactic > 0 ? 2 : 1]);
  // Zero means man marking and anything else zonal, the reverse of what the name suggests.
  Buttons[kMarkingButton]->SetLabelTextId(TeamManMarking(s, team) == 0 ? kManMarkingText
                                                                       : kZonalText);
  Buttons[kPassingButton]->SetLabelTextId(s.TacticSwitch[team] != 0 ? kLongBallText
                                                                    : kShortPassingText);
}

void TeamManagementPage::RefreshBars() {
  // Skills show only for a player or a substitute; on an option or the main view button the bars
  // and markers are hidden.
  const bool shown = (IsPlayerButton(Selected) && Buttons[Selected]->State != BUTTON_HIDDEN) ||
                     IsBenchButton(Selected);
  std::int32_t skills[kSkillBars] = {};
  if (shown) SkillsOf(Selected, RowRecord(Selected), skills);
  for (std::int32_t i = 0; i < kSkillBars; ++i) {
    MenuWidget& bar = *Icons[kFirstBarIcon + i];
    MenuWidget& marker = *Icons[kFirstMarkerIcon + i];
    // Multiplying before dividing keeps the fraction: 128 gives 50, and the full 255 gives 99.
    bar.Width = static_cast<float>(skills[i] * 100 / 256);
    // The marker sits at the bar's right end. Its start, target and animated positions are all
    // set, so it jumps there and does not slide.
    marker.X = marker.AnimatedX = marker.StartX = marker.TargetX = bar.X + bar.Width;
    IconVisible[kFirstBarIcon + i] = shown;
    IconVisible[kFirstMarkerIcon + i] = shown;
  }
}

// One line of dots a position group, each group's dots spread to the left
// of the diagram's right edge.
void TeamManagementPage::RefreshDiagram() {
  const Formation& formation = MatchFormations[FormationOf(Team())];
  for (std::int32_t g = 0; g < kPositionGroups; ++g) {
    const std::int32_t n = formation.groups[g];
    for (std::int32_t i = 0; i < kDotsPerGroup; ++i) {
      const std::int32_t icon = kFirstDotIcon + g * kDotsPerGroup + i;
      IconVisible[icon] = i < n;
      if (i >= n) continue;
      // The spread is divided into n + 1 gaps, so the line is centred. Four dots get gaps of 128 /
      // 5 = 25 and stand at 569, 544, 519 and 494; a single dot stands at 530.
      std::int32_t x = kDiagramRightX - (kDiagramSpread / (n + 1)) * (i + 1);
      std::int32_t y = kDiagramTopY + kDiagramStep * g;
      // These positions go straight into the widget, so the layout scaling has to be applied here.
      ScaleLayoutPoint(&x, &y);
      MenuWidget& dot = *Icons[icon];
      dot.StartX = dot.TargetX = static_cast<float>(x);
      dot.StartY = dot.TargetY = static_cast<float>(y);
      // Start and target are equal, so the dot appears in its new place without sliding there.
      dot.PutAtStart();
    }
  }
}

void TeamManagementPage::OnShow() {
  QueueMenuSound(kMenuSoundIn);
  const std::int32_t team = Team();
  const std::uint32_t name = TeamNameOf(CurrentSettings(), team);
  // The unsigned comparison also turns away a negative id, which would become a very large number;
  // such a team gets an empty heading.
  SetMenuHeadingText(name < static_cast<std::uint32_t>(kTeamIdCount) ? TeamNames.TeamLongNames[name]
                                                                   : "");
  const bool requested = PauseMenuPages.SubstitutionRequested != 0;
  Buttons[kHeadingButton]->SetLabelTextId(requested ? kSubstitutionHeading : kTacticsHeading);
  // A requested substitution opens on the bench, otherwise the page opens on the tactics. This and
  // Picked must be set before the refreshes below, which draw from them.
  SubstitutionsView = requested;
  Picked = -1;
  pre_picked_ = 0;
  substitution_made_ = 0;
  const PlayerRecord* injured = Match.PlayerToReplace;
  if (injured && injured->team == team && injured->energy < kFitToPlay) {
    // The player's index counts through both teams' records, so the team's first record is taken
    // off to get his row. He is picked only if that row is on the page.
    const std::int32_t k = injured->index - FirstRecord(team);
    if (k >= 0 && k < TeamSize(team) && k < kTeamPageRows) {
      Picked = kFirstPlayerButton + k;
      pre_picked_ = 1;
    }
  }
  RefreshRows();
  RefreshOptions();
  ShowView();
  // With the player going off already picked, the selection starts on the first unused substitute,
  // or is offered to the main view button when there is none. This comes after ShowView because
  // Select needs the final states.
  if (pre_picked_) {
    for (std::int32_t b = kFirstBenchButton; b <= kLastBenchButton; ++b) {
      if (!IsSelectable(b)) continue;
      Select(b);
      break;
    }
    if (!IsBenchButton(Selected)) Select(kMainViewButton);
  } else if (!IsSelectable(Selected)) {
    SelectFirstSelectable();
  }
  RefreshBars();
}

void TeamManagementPage::OnClosed() {
  // If the page's own pick still stands and no substitution was made, the player is no longer
  // marked for replacement. Picking or dropping by hand clears pre_picked_, which leaves the mark
  // alone.
  if (pre_picked_ && !substitution_made_) Match.PlayerToReplace = nullptr;
  pre_picked_ = 0;
  Picked = -1;
  // A player may still be picked when the page closes, and the block would otherwise outlast it.
  MatchMenus.MenuEscapeBlock = 0;
  // Closing without a close request means the requested substitution was abandoned, so it is ended
  // here. PressSubstitute raises that request when one has started, which keeps this from ending
  // it.
  if (PauseMenuPages.SubstitutionRequested && !MatchMenus.MatchMenuCloseRequest)
    EndSubstitution(Team());
}

void TeamManagementPage::Update() {
  CountAnimations();
  DispatchEvents(ReadTeamInput());
}

// Up and down within the column, to the next button that can be chosen.
void TeamManagementPage::MoveInColumn(std::int32_t direction) {
  // The column follows from the selected button, and on the right side from the view as well, so
  // hidden buttons of the other view are not in the range.
  const bool players = InPlayerColumn(Selected);
  const std::int32_t first = players ? kFirstPlayerButton
                             : SubstitutionsView ? kMainViewButton
                                                 : kSubstitutionsButton;
  const std::int32_t last = players ? kLastPlayerButton
                            : SubstitutionsView ? kLastBenchButton
                                                : kPassingButton;
  const std::int32_t span = last - first + 1;
  std::int32_t b = Selected;
  // At most one full round is made, so a column with nothing to select ends the search and leaves
  // the selection alone. Down from the substitutions button passes over the static diagram to the
  // formation.
  for (std::int32_t step = 0; step < span; ++step) {
    // Adding the span before the second remainder handles moving up from the top: with six
    // buttons, -1 becomes 5, the last one.
    b = first + ((b - first + direction) % span + span) % span;
    if (IsSelectable(b)) {
      Select(b);
      return;
    }
  }
}

// Left and right: between the players and the column of the view.
void TeamManagementPage::JumpColumn() {
  // The jump aims at the top of the other column, whatever row it starts from.
  const std::int32_t target = InPlayerColumn(Selected)
                                  ? (SubstitutionsView ? kMainViewButton : kSubstitutionsButton)
                                  : kFirstPlayerButton;
  if (IsSelectable(target)) {
    Select(target);
    return;
  }
  const std::int32_t keep = Selected;
  Selected = target;
  MoveInColumn(1);
  if (!IsSelectable(Selected)) Selected = keep;
}

std::uint32_t TeamManagementPage::ReadTeamInput() {
  if (ControllerSlots.InputSkipTicks != 0) return MENU_EVENT_TICK;
  const std::int32_t before = Selected;
  // Team 0 reads input 1 and team 1 reads input 2, where the replay page reads input 0.
  switch (ReadMenuInput(Team() + 1)) {
    case MENU_ACTION_LEFT:
    case MENU_ACTION_RIGHT:
      JumpColumn();
      break;
    case MENU_ACTION_UP:
      MoveInColumn(-1);
      break;
    case MENU_ACTION_DOWN:
      MoveInColumn(1);
      break;
    case MENU_ACTION_SELECT:
      // No sound is queued here, since only the press handlers know whether the choice is accepted
      // or refused.
      return MENU_EVENT_TICK | MENU_EVENT_MOVED | MENU_EVENT_PRESSED;
    default:
      return MENU_EVENT_TICK;
  }
  // A move that ends on the same button is reported as a plain tick, without the click.
  if (Selected == before) return MENU_EVENT_TICK;
  QueueMenuSound(kMenuSoundClick);
  return MENU_EVENT_TICK | MENU_EVENT_MOVED;
}

void TeamManagementPage::HandleEvent(std::int32_t button, std::uint32_t event) {
  // The bars are also redrawn on a plain tick, so they follow the match's records and selections
  // made elsewhere on the page.
  if (event == MENU_EVENT_MOVED || event == MENU_EVENT_TICK) {
    RefreshBars();
    return;
  }
  if (event != MENU_EVENT_PRESSED) return;
  if (IsPlayerButton(button)) {
    PressPlayerRow(button);
  } else if (IsBenchButton(button)) {
    PressSubstitute(button);
  } else if (button == kSubstitutionsButton) {
    // The view and its states must change before Select, which would refuse the still hidden
    // button.
    SubstitutionsView = 1;
    ShowView();
    Select(kMainViewButton);
    QueueMenuSound(kMenuSoundOk);
  } else if (button == kMainViewButton) {
    // During a requested substitution there is no way back to the tactics view.
    if (PauseMenuPages.SubstitutionRequested) {
      QueueMenuSound(kMenuSoundBad);
      return;
    }
    SubstitutionsView = 0;
    ShowView();
    Select(kSubstitutionsButton);
    QueueMenuSound(kMenuSoundOk);
  } else if (button >= kFormationButton && button <= kPassingButton) {
    PressOption(button);
  }
}

void TeamManagementPage::PressPlayerRow(std::int32_t button) {
  const std::int32_t record = RowRecord(button);
  if (NetworkMatch() || !IsSelectable(button)) {
    QueueMenuSound(kMenuSoundBad);
    return;
  }
  // With row 3 picked, pressing row 3 drops it. Pressing row 5 swaps the two, or, during a
  // requested substitution, makes 5 the player to go off instead.
  if (Picked == button) {
    Picked = -1;
    pre_picked_ = 0;
  } else if (Picked < 0 || PauseMenuPages.SubstitutionRequested) {
    // Only a new pick is tested; dropping one is allowed even if the player has since become the
    // restart's taker.
    if (!CanMove(record)) {
      QueueMenuSound(kMenuSoundBad);
      return;
    }
    Picked = button;
    pre_picked_ = 0;
  } else {
    const std::int32_t other = RowRecord(Picked);
    // Both are tested at the moment of the swap. The first may have been picked in the other view,
    // which has a different rule, or the match state may have changed since.
    if (!CanMove(record) || !CanMove(other)) {
      QueueMenuSound(kMenuSoundBad);
      return;
    }
    ClearReplayKeepFlags();
    SwapTeamPlayers(other, record);
    // Follows the swap so that the marking is worked out from the new places.
    AssignManMarking(Team());
    Picked = -1;
  }
  RefreshRows();
  RefreshBars();
  QueueMenuSound(kMenuSoundOk);
}

void TeamManagementPage::PressSubstitute(std::int32_t button) {
  const std::int32_t team = Team();
  const std::int32_t slot = button - kFirstBenchButton;
  // The bench can be looked through without a request, but a press then only gives the refusal
  // sound. A player must be picked first, and he is tested again because he may have been picked
  // before the page knew he could move.
  if (NetworkMatch() || !PauseMenuPages.SubstitutionRequested || Picked < 0 ||
      Match.BenchUsed[team][slot] != 0 || !CanMove(RowRecord(Picked))) {
    QueueMenuSound(kMenuSoundBad);
    return;
  }
  ClearReplayKeepFlags();
  // Takes the row within the team and the bench slot, both from 0, not record numbers. If it
  // fails, the pick stays and another substitute can be tried.
  if (!StartSubstitution(team, Picked - kFirstPlayerButton, slot)) {
    QueueMenuSound(kMenuSoundBad);
    return;
  }
  // Set before the page closes, so that OnClosed leaves PlayerToReplace in place.
  substitution_made_ = 1;
  Picked = -1;
  // RefreshRows is not called on this path, so the block is lifted by hand.
  MatchMenus.MenuEscapeBlock = 0;
  QueueMenuSound(kMenuSoundOk);
  MatchMenus.MatchMenuCloseRequest = 1;
}

void TeamManagementPage::PressOption(std::int32_t button) {
  if (NetworkMatch()) {
    QueueMenuSound(kMenuSoundBad);
    return;
  }
  const std::int32_t team = Team();
  MatchSettings& s = WritableSettings();
  switch (button) {
    case kFormationButton:
      // Counts from the formation being shown: a stored value beyond the table is shown as 0 and
      // so moves on to 1, and the last wraps to 0.
      TeamFormation(s, team) =
          static_cast<std::uint16_t>((FormationOf(team) + 1) % kMatchFormationCount);
      MatchClockWords.TeamTacticsChanged[team] = 1;
      // The rows' position pictures and the dots both come from the formation; the other options
      // change only their own text.
      RefreshRows();
      RefreshDiagram();
      break;
    case kTacticButton: {
      const std::int16_t tactic = s.TacticChoice[team];
      // Runs from balanced to attacking to defensive and round again: 0, 1, -1, 0.
      s.TacticChoice[team] = static_cast<std::int16_t>(tactic >= 1 ? -1 : tactic + 1);
      break;
    }
    case kMarkingButton:
      TeamManMarking(s, team) = TeamManMarking(s, team) == 0 ? 1 : 0;
      // Markers are assigned only when the switch has turned to man marking, which is the zero
      // value.
      if (TeamManMarking(s, team) == 0) AssignManMarking(team);
      break;
    case kPassingButton:
      s.TacticSwitch[team] = s.TacticSwitch[team] != 0 ? 0 : 1;
      break;
    default:
      return;
  }
  RefreshOptions();
  QueueMenuSound(kMenuSoundOk);
}
