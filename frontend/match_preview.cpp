/*
 * Handles one frame of the pre-match screen at a time and carries the game through the match to
 * whatever follows it. ScreenMatchPreview recomputes the strength bars, draws the panel and reads
 * the mouse in the same pass, so a control is drawn and tested at one place. The teams, weather
 * choice, stadium and current screen live in shared globals, and a click acts by changing them.
 * EnterMatchPreviewScreen has to run first, with both teams already chosen, because it derives the
 * flags, the ground and the panel's slide from them. StartPreviewMatch then plays the match
 * through a hook and hands over to RecordPreviewResult, which picks the next screen by game type.
 */
#include "frontend/match_preview.h"

#include "database/database.h"
#include "database/team_strength.h"
#include "frontend/front_end_drawing.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_match.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"
#include "frontend/screen_ids.h"
#include "frontend/screens.h"
#include "frontend/sprite_map.h"
#include "management/season_management.h"
#include "match/match_state.h"
#include "platform/errors.h"
#include "platform/surfaces.h"
#include "records/match_settings.h"
#include "render/text_font.h"
#include "scene/flags.h"

// Indexed by MatchStadium and by the stadium byte of a database team, so the order belongs to that
// data: a name put in the middle would rename the grounds after it.
const char* const StadiumNames[kStadiumCount] = {
    "Tulip Stadie",     "Gunner Park",    "Tyke Ground",     "Rover Park",
    "Motorstrasse",     "Trotter Stadium", "Blue Bridge",    "Skyblue",
    "Rams Park",        "Lowfields",      "Toffee Park",     "Terrier Park",
    "Blue Road",        "White Road",     "Foxes Street",    "Redfield",
    "Devlin Road",      "Magpie Park",    "La Plaza de Toros", "Building Site",
    "Parco Italiano",   "Owlerton",       "Saints Bank",     "Spurs Lane",
    "Stade De Paris",   "The Villa",      "Twin Peaks",      "Hammers Park",
    "Latics Lane",      "The Dons Park",  "Sun Bowl"};

// The conditions box at the top, the two name plates, the two halves of the
// strength table.
const PreviewPiece PreviewPanelPlaces[5] = {{147, 0}, {0, 126}, {250, 126}, {78, 156}, {258, 156}};

namespace {

constexpr std::int32_t kSoundButton = 4, kSoundBack = 6;
constexpr std::int32_t kSoundRate = 22050;

// The slide offset is the panel's x less the target's x: 1280 - 71 = 1209 on entering, 0 once the
// panel is in place.
constexpr PanelPoint kPanelStart{1280, 103}, kPanelTarget{71, 103};
// On panel 0.
constexpr std::int32_t kWeatherIconX = 151;
constexpr std::int32_t kLeftArrowX = 153, kRightArrowX = 331;
constexpr std::int32_t kWeatherArrowY = 26, kStadiumArrowY = 75;
constexpr std::int32_t kStadiumNameX = 254, kStadiumNameY = 85;
// Six rows 14 apart, at panel y 163 to 233; with the panel at rest the first is at screen y 103 +
// 163 = 266.
constexpr std::int32_t kBarRowsY = 163, kBarRowStep = 14;
// The bars grow away from each other. At rest they start at screen x 289 and 366, which leaves the
// middle free for the labels centred on 328.
constexpr std::int32_t kHomeBarX = 218, kAwayBarX = 295;
// The name columns start at panel x 0 and 250, the same as the two name plates in
// PreviewPanelPlaces; move them together.
constexpr std::int32_t kNamesY = 134, kNameColumn = 248, kAwayColumnX = 250;
constexpr std::int32_t kBarCapWidth = 12;
// On the screen, slid with the panel where said.
constexpr std::int32_t kBarLabelX = 328;
// Text id of the first row's label; the six rows use 1460 to 1465 in order.
constexpr std::int32_t kFirstBarLabel = 1460;
// Places with the panel at rest. The side icons are shifted by the slide offset when drawn, while
// the buttons below stay put.
constexpr PanelPoint kHomeSideIcon{77, 329}, kAwaySideIcon{546, 329};
constexpr PanelPoint kHomeButton{71, 362}, kAwayButton{464, 362};
constexpr std::int32_t kTeamButtonText = 213;
constexpr std::int32_t kPlainPage = 4, kLitPage = 8, kHomeNamePage = 6, kAwayNamePage = 10;
constexpr int kBars = 6;

bool LeftPressed() { return (FrontEndState.FrontEndMouse.left & 0x80) != 0; }

// Guards every use of a team id as an index into DatabaseTeams in this code.
bool IsTeamId(std::int32_t team) { return team >= 0 && team < kTeamIdCount; }

// Reads the byte as signed, so 0xFF gives -1, which the callers turn into a huge unsigned stadium
// that DrawStadiumName skips. An id outside the team range gives ground 0.
std::int32_t HomeStadium() {
  const std::int32_t home = FrontEndTeams.HomeTeam;
  return IsTeamId(home) ? static_cast<std::int8_t>(Database.DatabaseTeams[home].stadium) : 0;
}

// Sign-extended like the stadium; a team out of range shows flag 0.
std::int32_t FlagOf(std::int32_t team) {
  return IsTeamId(team) ? static_cast<std::int8_t>(Database.DatabaseTeams[team].flag) : 0;
}

// Has to be called again whenever HomeTeam or AwayTeam changes, or the old pair stays on the
// screen.
void LoadTeamFlags() { LoadFlagPair(FlagOf(FrontEndTeams.HomeTeam), FlagOf(FrontEndTeams.AwayTeam)); }

bool OffersConditions() {
  switch (FrontEndState.CurrentGameType) {
    case GAME_FRIENDLY:
    case GAME_CUSTOM_SEASON:
    case GAME_CUSTOM_KNOCKOUT_STAGE:
    case GAME_CUSTOM_LEAGUE_STAGE:
      return true;
    default:
      return false;
  }
}

// An arrow lit while the pointer is over it; true on a click.
bool Arrow(const SpriteRef& plain, const SpriteRef& lit, std::int32_t x, std::int32_t y) {
  // The hit test uses the plain sprite even while the lit one is shown, so lighting the arrow
  // cannot change the area that counts as over it.
  const bool over = IsMouseOverNamedSprite(plain, x, y);
  DrawNamedSprite(over ? lit : plain, x, y);
  if (!over || !LeftPressed()) return false;
  PlayFrontEndSound(kSoundButton, 0, kSoundRate);
  return true;
}

void HandleConditions(const PanelPoint& panel) {
  using namespace sprite_map;
  // Applied every frame, not just on entry. When the next human match of a league week takes over
  // the preview without a new entry, this line moves the match to the new home team's ground; it
  // also clears a weather choice left from another game type.
  if (!OffersConditions()) {
    FrontEndTeams.MatchWeatherChoice = 0;
    FrontEndMatch.MatchStadium = static_cast<std::uint32_t>(HomeStadium());
    return;
  }
  const std::int32_t left = panel.x + kLeftArrowX, right = panel.x + kRightArrowX;
  if (Arrow(kArrowLeft, kArrowLeftLit, left, panel.y + kWeatherArrowY)) StepWeatherChoice(-1);
  if (Arrow(kArrowRight, kArrowRightLit, right, panel.y + kWeatherArrowY)) StepWeatherChoice(1);
  if (Arrow(kArrowLeft, kArrowLeftLit, left, panel.y + kStadiumArrowY)) StepMatchStadium(-1);
  if (Arrow(kArrowRight, kArrowRightLit, right, panel.y + kStadiumArrowY)) StepMatchStadium(1);
}

void DrawPanel(const PanelPoint& panel) {
  for (int piece = 0; piece < 5; ++piece)
    DrawNamedSprite(sprite_map::kPreviewPanel[piece], panel.x + PreviewPanelPlaces[piece].x,
                    panel.y + PreviewPanelPlaces[piece].y);
  const std::int32_t choice = FrontEndTeams.MatchWeatherChoice;
  // Also protects the sprite index below, which is the first icon's index plus the choice.
  if (choice < 0 || choice >= kWeatherChoices) return;
  DrawSprite(static_cast<std::int16_t>(panel.x + kWeatherIconX), static_cast<std::int16_t>(panel.y),
             static_cast<std::int16_t>(sprite_map::kWeatherIconFirst.index + choice),
             FrontEndGraphics.*sprite_map::kWeatherIconFirst.bank,
             FrontEndState.SpriteFrameCounter);
}

void DrawStadiumName(const PanelPoint& panel) {
  const std::uint32_t stadium = FrontEndMatch.MatchStadium;
  // The value is unsigned, so this one test also covers a negative stadium byte.
  if (stadium >= kStadiumCount) return;
  DrawStringAligned(CurrentFrontEndFont(), panel.x + kStadiumNameX, panel.y + kStadiumNameY, 1,
                    StadiumNames[stadium], 1, kPlainPage);
}

// The labels are placed on the screen and need slide_x to follow the panel; the bars are placed on
// the panel and move with it already.
void DrawStrength(const PanelPoint& panel, std::int32_t slide_x) {
  for (int k = 0; k < kBars; ++k) {
    const std::int32_t y = panel.y + kBarRowsY + kBarRowStep * k;
    DrawTextIdAligned(CurrentFrontEndFont(), kBarLabelX + slide_x, y, 1, kFirstBarLabel + k, 1,
                      kPlainPage);
    DrawBarLeft(panel.x + kHomeBarX, y, TeamStrength.TeamStrengthBars[0][k]);
    DrawBarRight(panel.x + kAwayBarX, y, TeamStrength.TeamStrengthBars[1][k]);
  }
}

void DrawSideIcon(const PanelPoint& at, std::int32_t control, std::int32_t slide_x) {
  DrawNamedSprite(control ? sprite_map::kSideHuman : sprite_map::kSideComputer, at.x + slide_x,
                  at.y);
}

// A name centred in the column of `width` pixels from x.
void DrawCentredTeam(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t team,
                     std::int32_t page) {
  TextFont* font = CurrentFrontEndFont();
  if (!font || !IsTeamId(team)) return;
  // The page is chosen before the name is measured and drawn. With a name 100 pixels wide in a 248
  // column the text starts (248 - 100) / 2 = 74 pixels in.
  font->SelectPage(page);
  DrawTeamName(x + (width - GetTeamNameWidth(team)) / 2, y, 1, team, 1);
}

void OpenTeamManagement(std::int32_t team, std::int32_t control) {
  PlayFrontEndSound(kSoundButton, 0, kSoundRate);
  TeamManagement.ManagementScreenTeam = team;
  EnterManagementPage(0, team);
  // Access is 0 for a side the computer plays, 2 for a human side in the league season and 1 for a
  // human side elsewhere. It is written after EnterManagementPage, so this value is the one that
  // stands.
  if (!control)
    TeamManagement.ManagementAccess = 0;
  else
    TeamManagement.ManagementAccess = FrontEndState.CurrentGameType == GAME_LEAGUE_SEASON ? 2 : 1;
  FrontEndState.CurrentScreen = SCREEN_TEAM_MANAGEMENT;
}

// The button with text 213 on it, lit while the pointer is over it; a
// click opens the team's management pages.
void TeamButton(const PanelPoint& at, std::int32_t team, std::int32_t control) {
  const bool over = IsMouseOverNamedSprite(sprite_map::kTeamButton, at.x, at.y);
  DrawNamedSprite(over ? sprite_map::kTeamButtonLit : sprite_map::kTeamButton, at.x, at.y);
  const SpriteBank& bank = FrontEndGraphics.*sprite_map::kTeamButton.bank;
  std::int32_t w = 0, h = 0;
  // An index past the end of the bank leaves the size at 0, and the label falls at the button's
  // left edge instead of reading a record that is not there.
  if (sprite_map::kTeamButton.index < bank.count) {
    w = bank.records[sprite_map::kTeamButton.index].width;
    h = bank.records[sprite_map::kTeamButton.index].height;
  }
  // Centres the text across the button, and a line taken as 10 high down it: a button 30 high puts
  // the text 10 below its top.
  DrawTextIdAligned(CurrentFrontEndFont(), at.x + w / 2, at.y + (h - 10) / 2, 1, kTeamButtonText,
                    1, over ? kLitPage : kPlainPage);
  // The button is drawn and lights up for an invalid team too, but a click on it then does
  // nothing.
  if (over && LeftPressed() && IsTeamId(team)) OpenTeamManagement(team, control);
}

void GoBack() {
  FrontEndStateBlock& fe = FrontEndState;
  // Some screens need their entry function called after the switch and others take just the new
  // screen number. A type added here must follow the one its target screen needs.
  switch (fe.CurrentGameType) {
    case GAME_FRIENDLY:
      fe.CurrentScreen = SCREEN_FRIENDLY;
      ResetPanelSlideIn();
      break;
    case GAME_LEAGUE_SEASON:
      fe.CurrentScreen = SCREEN_SEASON_FIXTURES;
      break;
    case GAME_PRACTICE:
      fe.CurrentScreen = SCREEN_PRACTICE;
      EnterScreen();
      break;
    case GAME_CUSTOM_KNOCKOUT_STAGE:
    case GAME_KNOCKOUT_CUP:
      // Only before the round's first human match; the cup's count of
      // them comes with the cup, and no cup match is played before it.
      fe.CurrentScreen = SCREEN_KNOCKOUT_ROUND;
      EnterScreen();
      break;
    case GAME_MINI_LEAGUE:
    case GAME_CUSTOM_LEAGUE_STAGE:
      fe.CurrentScreen = SCREEN_MINI_LEAGUE_TABLE;
      break;
    case GAME_CUSTOM_SEASON:
      fe.CurrentScreen = SCREEN_CUSTOM_SEASON_FIXTURES;
      break;
    case GAME_QUICK_MATCH:
      fe.CurrentScreen = SCREEN_MAIN_MENU;
      EnterMainMenuScreen();
      break;
    default:
      return;  // any other type stays
  }
  PlayFrontEndSound(kSoundBack, 0, kSoundRate);
}

// The match just played into its fixture's result and the season's books;
// the week's next human match stays on the preview, and after the last one
// the computer plays the rest of the week.
void RecordLeagueSeasonResult() {
  const std::int32_t league = Fixtures.UserFixtureLeague, index = Fixtures.UserFixtureIndex;
  const std::int32_t rows = LeagueRowCount(league);
  // A league of n rows has n / 2 fixtures a week, so 24 rows allow indexes 0 to 11. An index
  // outside that records nothing, but the search for the next match still runs.
  if (index >= 0 && index < rows / 2) {
    LeagueFixture& f = Fixtures.LeagueFixtures[league][index];
    const std::int32_t home_goals = Match.TeamScore[0], away_goals = Match.TeamScore[1];
    // Each league owns a run of kResultSlots entries whatever its size, so a fixture's slot does
    // not depend on the other leagues. With 24 slots, fixture 2 of league 3 goes to 24 * 3 + 2 =
    // 74.
    Fixtures.SeasonResults[kResultSlots * league + index] = {home_goals, away_goals,
                                                             Match.ShootOutScore[0],
                                                             Match.ShootOutScore[1]};
    // Marks the fixture as played. This must come before FindUserFixture and SimulateOpenFixtures,
    // or the same match could be picked or played again.
    f.State = 0;
    // Home and Away are rows of the league table, not team ids, so they are checked against the
    // row count and turned into ids for the season's books.
    if (f.Home >= 0 && f.Home < rows && f.Away >= 0 && f.Away < rows)
      RecordSeasonResult(Leagues.LeagueTables[league][f.Home].Team,
                         Leagues.LeagueTables[league][f.Away].Team, home_goals, away_goals, 1);
  }
  // A match found here has become the current HomeTeam and AwayTeam, so only the flags need
  // loading. CurrentScreen is left alone and the preview shows the new pair.
  if (FindUserFixture()) {
    LoadTeamFlags();
    return;
  }
  // Reached once no human match is left. The open fixtures get their scores first, so that
  // ProcessLeagueWeek works on a week whose results are in.
  SimulateOpenFixtures(kSeasonLeagues - 1, true);
  FrontEndState.CurrentScreen = SCREEN_SEASON_RESULTS;
  ProcessLeagueWeek();
}

}  // namespace

void EnterMatchPreviewScreen() {
  FrontEndState.PanelPositions[0] = kPanelStart;
  FrontEndState.PanelTargets[0] = kPanelTarget;
  LoadTeamFlags();
  // Drops a stadium stepped to on an earlier visit. The weather choice is not touched here and
  // carries over for the game types that offer it.
  FrontEndMatch.MatchStadium = static_cast<std::uint32_t>(HomeStadium());
}

void StepWeatherChoice(std::int32_t step) {
  std::int32_t& choice = FrontEndTeams.MatchWeatherChoice;
  // In C++ the remainder keeps the sign, hence the second round: 0 - 1 gives -1, then -1 + 11 =
  // 10. Forwards, 10 + 1 = 11 gives 0.
  choice = ((choice + step) % kWeatherChoices + kWeatherChoices) % kWeatherChoices;
}

void StepMatchStadium(std::int32_t step) {
  // Brings an out-of-range stadium into 0 to 30 before the signed arithmetic: 40 counts as 9.
  const std::int32_t stadium = static_cast<std::int32_t>(FrontEndMatch.MatchStadium % kStadiumCount);
  FrontEndMatch.MatchStadium =
      static_cast<std::uint32_t>(((stadium + step) % kStadiumCount + kStadiumCount) % kStadiumCount);
}

// Choices 1 to 10 give codes 0 to 9, which leaves 10 free to stand for random.
std::int32_t WeatherCodeOfChoice(std::int32_t choice) {
  return choice == 0 ? kRandomWeatherCode : choice - 1;
}

void ScreenMatchPreview() {
  const std::int32_t home = FrontEndTeams.HomeTeam, away = FrontEndTeams.AwayTeam;
  // With either team invalid the bars keep their former values and are still drawn.
  if (IsTeamId(home) && IsTeamId(away)) ComputeTeamStrengthBars(home, away);
  const PanelPoint panel = FrontEndState.PanelPositions[0];
  const std::int32_t slide_x = panel.x - FrontEndState.PanelTargets[0].x;
  // The weather icon is drawn before the arrows are handled, so a new choice shows from the next
  // frame; the stadium name is drawn after them and changes at once.
  DrawPanel(panel);
  HandleConditions(panel);
  DrawStadiumName(panel);
  DrawStrength(panel, slide_x);
  DrawSideIcon(kHomeSideIcon, FrontEndTeams.HomeControl, slide_x);
  DrawSideIcon(kAwaySideIcon, FrontEndTeams.AwayControl, slide_x);
  TeamButton(kHomeButton, home, FrontEndTeams.HomeControl);
  TeamButton(kAwayButton, away, FrontEndTeams.AwayControl);
  DrawCentredTeam(panel.x, panel.y + kNamesY, kNameColumn, home, kHomeNamePage);
  DrawCentredTeam(panel.x + kAwayColumnX, panel.y + kNamesY, kNameColumn, away, kAwayNamePage);
  const bool click = LeftPressed();
  if (FrontEndState.BackClicked && click) GoBack();
  DrawFlagPair();
  // The screen is tested again because a team button or the back arrow may have changed it earlier
  // in this frame; the match must not start then.
  if (FrontEndState.ForwardClicked && click && FrontEndState.CurrentScreen == SCREEN_MATCH_PREVIEW)
    StartPreviewMatch();
}

void StartPreviewMatch() {
  std::int32_t& weather = FrontEndTeams.MatchWeatherChoice;
  const std::int32_t choice = weather;
  // The match reads the weather code from the same variable that holds the screen's choice: choice
  // 3 becomes code 2 for the match, and the choice is put back afterwards.
  weather = WeatherCodeOfChoice(choice);
  if (ExSurfaces.back_locked) ExUnlockBackBuffer();
  // Ends a slide still under way, so that a preview which stays up after the match has its panel
  // in place.
  FrontEndState.PanelPositions[0] = kPanelTarget;
  LoadTeamFlags();
  FrontEndMatchHooks.PlayMatch();
  Leagues.WeekResolved = 0;
  Leagues.WeekFixturesReady = 0;
  RecordPreviewResult();
  weather = choice;
  // Comes last so that the error screen replaces whichever one RecordPreviewResult chose.
  if (!MatchRendererOk()) FrontEndState.CurrentScreen = SCREEN_MODE_ERROR;
}

void RecordPreviewResult() {
  switch (FrontEndState.CurrentGameType) {
    case GAME_FRIENDLY:
    case GAME_PRACTICE:
    case GAME_QUICK_MATCH:
      FrontEndState.CurrentScreen = SCREEN_MAIN_MENU;
      EnterMainMenuScreen();
      // The idle time counts from the return to the menu, so the length of the match is not taken
      // for idling.
      FrontEndState.IdleClockStart = UpdateGameClock();
      return;
    case GAME_LEAGUE_SEASON:
      RecordLeagueSeasonResult();
      return;
    // The other competitions record their results when they come in: their
    // tables, ties and groups do not exist before them.
    case GAME_CUSTOM_SEASON:
    case GAME_MINI_LEAGUE:
    case GAME_CUSTOM_LEAGUE_STAGE:
    case GAME_CUSTOM_KNOCKOUT_STAGE:
    case GAME_KNOCKOUT_CUP:
    // Network matches are started and recorded by the lobby.
    case GAME_NETWORK:
    case GAME_TEAM_EDITOR:
      return;
    default:
      ExMessageBox("", "UNKNOWN GAME TYPE");
      return;
  }
}

void SimulateFixture(std::int32_t home_team, std::int32_t away_team) {
  SimulateMatchResult(home_team, away_team);
}

// Value 100 covers x to x + 49 with steps and x + 50 to x + 61 with the cap. An odd value loses
// its half step, and 0 leaves just the cap at x.
void DrawBarRight(std::int32_t x, std::int32_t y, std::int32_t value) {
  for (std::int32_t i = 0; i < value / 2; ++i) DrawNamedSprite(sprite_map::kBarStep, x + i, y);
  DrawNamedSprite(sprite_map::kBarCap, x + value / 2, y);
}

// Mirrors DrawBarRight with x as the edge just outside the bar: value 100 covers x - 50 to x - 1
// and the cap x - 62 to x - 51. The cap's width is subtracted because sprites are placed by their
// left edge.
void DrawBarLeft(std::int32_t x, std::int32_t y, std::int32_t value) {
  for (std::int32_t i = 1; i <= value / 2; ++i) DrawNamedSprite(sprite_map::kBarStep, x - i, y);
  DrawNamedSprite(sprite_map::kBarCap, x - value / 2 - kBarCapWidth, y);
}
