/*
 * Lays out the match's panels and fills them with the state of play. The constructors turn tables
 * of layout rows into buttons, and the handlers then reach those buttons by enum index, so table
 * order and enum order must agree. The clock panel drives the others: on its tick it empties the
 * session's notice bits, watches two engine timers and sends panel events for what it finds.
 * Framed panels take their texts once, when shown, and a timed one sends its own closing event.
 * The power meter and the shoot-out read their values again at every tick.
 */
#include "session/menupage/match_panel_pages.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "database/match_teams.h"
#include "database/team_names.h"
#include "host/crt/crt.h"
#include "match/camera_words.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/session_words.h"
#include "match/shoot_out.h"
#include "match/substitutions.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/layout_scaling.h"
#include "session/commentary_triggers.h"
#include "session/match_loop.h"
#include "session/match_panels.h"
#include "session/menupage/match_panel_manager.h"
#include "session/menupage/pause_look.h"

namespace {

// ---- Layout rows ----

enum class Piece { kPicture, kLabel, kBox };

// One button of a panel, in 640x480 layout units. Labels have no body; a
// box is half-transparent black.
struct PanelRow {
  // The tables fill these fields by position, so a new or moved field shifts the meaning of each
  // row. Labels and boxes that set a style must write a 0 in the picture's place.
  Piece piece;
  std::int32_t x, y, width, height;
  std::uint32_t picture = 0;       // kPicture: the menu picture
  std::int32_t style = 0;          // kLabel, kBox: the label's look
  std::int32_t colour_index = 1;
  std::uint32_t alignment = 0;
};

constexpr std::int32_t kSlideDivisor = 4;
constexpr float kPanelDepth = 11.0f;
// The icons use this depth too, cast to a whole number, so a fraction here would be lost for them.
constexpr float kPanelPictureDepth = 10.0f;
constexpr float kPanelLabelDepth = 9.0f;
constexpr std::uint8_t kBoxAlpha = 160;
// Label looks (MENUPAGE's label styles): 16-pixel white, 21-pixel white,
// the score's figures in white or yellow.
constexpr std::int32_t kSmallText = 0, kLargeText = 1, kScoreText = 2;
constexpr std::int32_t kWhite = 1, kYellow = 2;

// Start and target share x, so a panel slides only along y. A negative `start_dy` starts it above
// its place and a positive one below: the clock plate at y 12 with -80 starts at -68.
ButtonDescription DescriptionOf(const PanelRow& row, std::int32_t start_dy) {
  ButtonDescription d;
  d.TargetX = d.StartX = row.x;
  d.TargetY = row.y;
  d.StartY = row.y + start_dy;
  d.Width = row.width;
  d.Height = row.height;
  d.Easing = 1;
  d.Divisor = kSlideDivisor;
  d.State = BUTTON_STATIC;
  d.LabelStyle = row.style;
  d.NormalColourIndex = d.SelectedColourIndex = row.colour_index;
  d.Alignment = row.alignment;
  switch (row.piece) {
    case Piece::kPicture:
      d.Depth = kPanelPictureDepth;
      // Both states get the same sprite, as both get the same colour index above: a panel takes no
      // menu input, so selection must not change its look.
      d.NormalSprite = d.SelectedSprite = MenuPicture(row.picture);
      break;
    case Piece::kLabel:
      d.Depth = kPanelLabelDepth;
      d.Flags = kButtonNoBody;
      break;
    case Piece::kBox:
      d.Depth = kPanelDepth;
      d.Flags = kButtonTranslucent;
      std::fill(std::begin(d.CornerAlphas), std::end(d.CornerAlphas), kBoxAlpha);
      d.NormalColour = d.SelectedColour = 0;
      break;
  }
  return d;
}

// The rows as buttons in order, each sliding in from `start_dy` away.
void AddRows(MENUPAGE& page, std::span<const PanelRow> rows, std::int32_t start_dy) {
  // A row's place in the table becomes its button's index: the third clock row is Buttons[kClock].
  // A table sized by kButtons but given too few rows still compiles, and the rest become
  // zero-sized pictures at 0, 0.
  for (const PanelRow& row : rows) page.AddButton(DescriptionOf(row, start_dy));
}

// A label's text, bounded and ended, from a format.
template <class... Values>
void SetLabel(MenuButton& button, const char* format, Values... values) {
  // One character more than a label holds, for the ending zero; snprintf cuts a longer text to
  // fit.
  char text[kLabelCharacters + 1];
  std::snprintf(text, sizeof text, format, values...);
  button.SetLabelText(text);
}

// A button put at layout x at once, start and target alike, its way in
// along y left as it is.
void PlaceAtX(MenuButton& button, std::int32_t x) {
  // The cast drops the fraction, so the button lands on a whole pixel. The button and its body
  // each keep their own motion and must both be moved. The body is used without a test, so this is
  // for pictures and boxes, not for labels, which have none.
  const float sx = static_cast<float>(static_cast<std::int32_t>(ScaleLayoutX(x)));
  for (MenuMotion* m : {static_cast<MenuMotion*>(&button), static_cast<MenuMotion*>(button.Body.get())}) {
    m->StartX = m->TargetX = m->AnimatedX = m->X = sx;
  }
}

// ---- Words of the match the panels show ----

MatchPanelManager* Panels() { return MatchPanelPages.Panels.get(); }

// An entry out of range gives null, which the name and number helpers below turn into an empty
// text or 0, so callers can pass the result straight on.
const MatchSquadEntry* SquadEntry(std::int32_t entry) {
  if (entry < 0 || entry >= kMatchSquadEntries) return nullptr;
  return &MatchTeams.MatchSquads[entry];
}

// A record's squad entry: the records 0..24 are entries 0..24, a substitute
// record names its entry.
const MatchSquadEntry* SquadOf(const PlayerRecord* player) {
  return player ? SquadEntry(player->index) : nullptr;
}

// A player's first and second names (the whole name), and his second name.
const char* FullName(const MatchSquadEntry* e) {
  // The linked player's record is preferred because it holds the whole name; an entry without one
  // falls back to its own, shorter name.
  if (!e) return "";
  if (e->player) return e->player->name;
  return e->name ? e->name : "";
}
const char* SecondName(const MatchSquadEntry* e) { return e && e->name ? e->name : ""; }
// Shirts are stored from 0, so a stored 9 reads 10. A 0 on a panel therefore means that no entry
// was found.
std::int32_t ShirtNumber(const MatchSquadEntry* e) { return e ? e->shirt + 1 : 0; }

const char* TeamName(std::int32_t team) {
  // Held unsigned, so the one comparison also turns away an id that would be negative. A team
  // without a long name gives an empty text.
  const std::uint32_t id = TeamNameOf(CurrentSettings(), team);
  return id < static_cast<std::uint32_t>(kTeamIdCount) && TeamNames.TeamLongNames[id]
             ? TeamNames.TeamLongNames[id]
             : "";
}

// A team's goals in this match: its score without the first leg's.
std::int32_t MatchGoals(std::int32_t team) {
  // A score of 3 with 2 goals brought from the first leg gives 1.
  return Match.TeamScore[team] - TeamFirstLegGoals(CurrentSettings(), team);
}

void Send(std::int32_t event) { SendMatchPanelEvent(event); }

}  // namespace

// ---- Every panel ----

void MatchPanel::Update() {
  CountAnimations();
  DispatchEvents(MENU_EVENT_TICK);
}

// ---- The clock ----

namespace {

constexpr std::int32_t kClockSlideDy = -80;
// The banner's box has no height here; it sits at y 44, just below the plate's end at 12 + 30 =
// 42, and UpdateBanner gives it its height.
constexpr PanelRow kClockRows[MatchClockPanel::kButtons] = {
    {Piece::kPicture, 16, 12, 160, 30, kPictureClockPlate},
    {Piece::kLabel, 20, 15, 36, 24, 0, kScoreText, kYellow, kLabelCentre},
    {Piece::kLabel, 58, 15, 56, 24, 0, kScoreText, kWhite, kLabelCentre},
    {Piece::kLabel, 116, 15, 26, 24, 0, kScoreText, kWhite, kLabelCentre},
    {Piece::kLabel, 144, 15, 26, 24, 0, kScoreText, kWhite, kLabelCentre},
    {Piece::kBox, 16, 44, 160, 0, 0, kSmallText, kWhite, kLabelCentre},
};
constexpr std::int32_t kBoardX[2] = {180, 202}, kBoardY = 17, kBoardSide = 20;
// The boards are off for counts 0 to 9 and on for 10 to 19, and both blink together.
constexpr std::int32_t kCycleTicks = 20, kBoardOnFrom = 10;
constexpr const char* kPeriodLabels[] = {"1st", "2nd", "ET1", "ET2"};
constexpr std::int32_t kRestartTexts = 39;  // the text of restart r is 39 + r
// Its low four bits are 8 (280 = 17 * 16 + 8), which would pass as a restart, so StartBanner has
// to compare the whole code before it masks it.
constexpr std::int32_t kUnbanneredCode = 280;
constexpr std::int32_t kCardScene = 1;

// The notices, in the order they are answered: each bit and its event.
constexpr std::uint32_t kRestartNotice = 0x01;
struct NoticeEvent {
  std::uint32_t bit;
  std::int32_t event;
};
// The order matters, not the bits' values: when the opening and closing bits of one panel arrive
// in the same tick, the opening event is sent first and the closing one after it.
constexpr NoticeEvent kNoticeEvents[] = {
    {0x08, PANEL_EVENT_PLAYER_STATS}, {0x10, PANEL_EVENT_END_PLAYER_STATS},
    {0x04, PANEL_EVENT_SUBSTITUTION}, {0x20, PANEL_EVENT_INCIDENT},
    {0x40, PANEL_EVENT_END_INCIDENT},
};

}  // namespace

MatchClockPanel::MatchClockPanel() {
  AddRows(*this, kClockRows, kClockSlideDy);
  // The home board is added first, so that the icons' indexes match kHomeBoard and kAwayBoard.
  for (const std::int32_t x : kBoardX)
    AddIcon(x, kBoardY, static_cast<std::int32_t>(kPanelPictureDepth), kBoardSide, kBoardSide,
            MenuPicture(kPictureSubstitutionBoard), 0xFFFFFF);
}

// Calls its own handler directly, once an update, so the notices are taken and the blink count
// moves one step per tick.
void MatchClockPanel::Update() {
  CountAnimations();
  HandleEvent(0, MENU_EVENT_TICK);
}

void MatchClockPanel::OnShow() {
  QueueMenuSound(kMenuSoundIn);
  // Clearing this drops a banner cut short when the panel was closed, and lets StartBanner accept
  // the next restart; while it is not 0 every new code is refused.
  BannerRestart = 0;
  BannerTicks = 0;
  Buttons[kBanner]->SetSize(-1, 0);
  Buttons[kBanner]->SetLabelText(nullptr);
}

void MatchClockPanel::StartBanner(std::int32_t code) {
  // A code that comes while a banner runs is dropped, not kept for later.
  if (BannerRestart != 0 || code == kUnbanneredCode) return;
  const std::int32_t restart = code & 15;
  if (restart < 1 || restart > 8) return;
  BannerRestart = restart;
  BannerTicks = 0;
}

void MatchClockPanel::ReadNotices() {
  // The bits are copied and cleared before any event is sent, so a notice raised while the events
  // are handled stays for the next tick instead of being wiped.
  const std::uint32_t notices = MatchSession.PanelNoticeBits;
  MatchSession.PanelNoticeBits = 0;
  if (notices & kRestartNotice) {
    // A restart that comes with the card scene opens the booking panel in place of the banner.
    if (Match.IncidentState == kCardScene)
      Send(PANEL_EVENT_BOOKING);
    else
      StartBanner(Match.RestartCode);
  }
  for (const NoticeEvent& n : kNoticeEvents)
    if (notices & n.bit) Send(n.event);
}

void MatchClockPanel::UpdateClock() {
  const std::int32_t period = Match.PeriodCode;
  // At least 1, since the clock is divided by it below.
  const std::int32_t rate = std::max(MatchSession.MatchTickRate, 1);
  // The period indexes four labels; any other value leaves both the period and the clock as last
  // shown.
  if (period < 0 || period > 3) return;
  Buttons[kPeriod]->SetLabelText(kPeriodLabels[period]);
  const std::int32_t clock = std::max(Match.MatchClock, 0);
  // The clock counts ticks: at a rate of 25, 4525 ticks are 181 seconds and read 3:01. Minutes are
  // not wrapped into hours.
  SetLabel(*Buttons[kClock], "%d:%02d", clock / (rate * 60), (clock / rate) % 60);
}

void MatchClockPanel::UpdateScores() {
  for (std::int32_t team = 0; team < 2; ++team) {
    const std::int32_t goals = MatchGoals(team);
    // The label is written only on a change. ShownScores starts at -1, which no ordinary score
    // equals, so a 0 is written at the first tick too.
    if (goals == ShownScores[team]) continue;
    ShownScores[team] = goals;
    SetLabel(*Buttons[kHomeScore + team], "%d", goals);
  }
}

// Opens by a layout row a tick, names the restart, then closes the same way.
void MatchClockPanel::UpdateBanner() {
  if (BannerRestart == 0) return;
  ++BannerTicks;
  MenuButton& banner = *Buttons[kBanner];
  // Ticks 1 to 21 open the box to a height equal to the tick, 22 to 46 hold it at 21 with the
  // text, and from 47 it shrinks, 20 first, reaching 0 at tick 67.
  const std::int32_t closing_from = kBannerOpenTicks + kBannerShowTicks;
  std::int32_t height = kBannerOpenTicks;
  if (BannerTicks <= kBannerOpenTicks) {
    height = BannerTicks;
  } else if (BannerTicks <= closing_from) {
    banner.SetLabelTextId(static_cast<std::uint32_t>(kRestartTexts + BannerRestart));
  } else {
    // The text goes at the first closing tick, before the box becomes too low for it.
    banner.SetLabelText(nullptr);
    height = kBannerOpenTicks - (BannerTicks - closing_from);
  }
  banner.SetSize(-1, std::max(height, 0));
  // At height 0 the banner is over, and a new restart can start one from the next notice on.
  if (height <= 0) BannerRestart = 0;
}

// The added-time board and the score show while the engine's timers run.
void MatchClockPanel::FollowTimers() {
  // Each timer is compared with its value at the last tick, so one event goes out when it leaves 0
  // and one when it returns, none in between.
  const std::int32_t added = Match.AddedTimeBoardTimer;
  if (added != 0 && AddedTimeWas == 0) Send(PANEL_EVENT_ADDED_TIME);
  if (added == 0 && AddedTimeWas != 0) Send(PANEL_EVENT_END_ADDED_TIME);
  AddedTimeWas = added;
  const std::int32_t score = Match.KickOffPanelTimer;
  // The start is looked for on one tick only: if the match menu is open then, the score is not
  // opened later in that run of the timer. The closing event is sent either way.
  if (score != 0 && ScoreTimerWas == 0 && !MatchLoop.MatchMenuOpen) Send(PANEL_EVENT_SCORE);
  if (score == 0 && ScoreTimerWas != 0) Send(PANEL_EVENT_END_SCORE);
  ScoreTimerWas = score;
}

void MatchClockPanel::HandleEvent(std::int32_t, std::uint32_t event) {
  if (!(event & MENU_EVENT_TICK)) return;
  Cycle = (Cycle + 1) % kCycleTicks;
  for (std::int32_t team = 0; team < 2; ++team)
    IconVisible[kHomeBoard + team] = Match.SubstitutionState[team] != 0 && Cycle >= kBoardOnFrom;
  // The notices come before UpdateBanner, so a banner they start opens its first row in the same
  // tick.
  ReadNotices();
  UpdateScores();
  FollowTimers();
  UpdateClock();
  UpdateBanner();
}

// ---- The power meter ----

namespace {

constexpr std::int32_t kMeterSlideDy = 80;
constexpr std::int32_t kGaugeX = 33, kNeedleX = 37;
// A fill is 4 wide at zero and 4 + 90 = 94 when full, which leaves 3 on each side of the well's
// 100.
constexpr std::int32_t kGaugeEmpty = 4, kGaugeSpan = 90;
constexpr std::int32_t kGaugeUnits = 4096;
constexpr PanelRow kMeterRows[PowerMeterPanel::kButtons] = {
    {Piece::kPicture, 30, 440, 100, 20, kPictureGaugeWell},
    {Piece::kPicture, kGaugeX, 444, kGaugeEmpty, 12, kPictureGaugeFill},
    {Piece::kPicture, kNeedleX, 438, 10, 24, kPictureGaugeNeedle},
    {Piece::kPicture, kGaugeX, 444, kGaugeEmpty, 12, kPictureGaugeFillFull},
    {Piece::kPicture, kNeedleX, 438, 10, 24, kPictureGaugeNeedle},
};

// One gauge at `value` of its 4096: its fill's width and its needle.
void SetGauge(MenuButton& fill, MenuButton& needle, std::int32_t value) {
  // Multiplying before dividing keeps the steps fine, and after the clamp the product is at most
  // 368640, so it can't overflow. A value of 2048 gives 45: a fill 49 wide and a needle at x 82.
  const std::int32_t filled = std::clamp(value, 0, kGaugeUnits) * kGaugeSpan / kGaugeUnits;
  fill.SetSize(kGaugeEmpty + filled, -1);
  PlaceAtX(needle, kNeedleX + filled);
}

}  // namespace

PowerMeterPanel::PowerMeterPanel() { AddRows(*this, kMeterRows, kMeterSlideDy); }

void PowerMeterPanel::OnShow() {
  // The second gauge stays hidden and the first is empty until a tick reads the new value, so the
  // last kick's reading isn't shown again.
  Buttons[kSecondFill]->State = BUTTON_HIDDEN;
  Buttons[kSecondNeedle]->State = BUTTON_HIDDEN;
  SetGauge(*Buttons[kFirstFill], *Buttons[kFirstNeedle], 0);
}

// Above 4096 the first gauge stays full and the second takes the rest; a
// value above 8192 shows both full.
void PowerMeterPanel::HandleEvent(std::int32_t, std::uint32_t event) {
  if (!(event & MENU_EVENT_TICK)) return;
  const std::int32_t value = std::max(MatchPanels.PowerMeterValue, 0);
  SetGauge(*Buttons[kFirstFill], *Buttons[kFirstNeedle], value);
  // At exactly 4096 the first gauge is full and keeps its needle. At 6144 its needle is hidden,
  // SetGauge's clamp holds its fill at 94, and the second gauge shows the remaining 2048, half its
  // span.
  const bool second = value > kGaugeUnits;
  Buttons[kSecondFill]->State = second ? BUTTON_STATIC : BUTTON_HIDDEN;
  Buttons[kSecondNeedle]->State = second ? BUTTON_STATIC : BUTTON_HIDDEN;
  Buttons[kFirstNeedle]->State = second ? BUTTON_HIDDEN : BUTTON_STATIC;
  if (second) SetGauge(*Buttons[kSecondFill], *Buttons[kSecondNeedle], value - kGaugeUnits);
}

// ---- The frame's panels ----

namespace {

// Far enough to start below the 480 lines of the layout: the name line at 362 starts at 762. The
// figures' labels use it too, so they arrive with the rest.
constexpr std::int32_t kFrameSlideDy = 400;
constexpr std::int32_t kLineX = 170, kLineWidth = 380, kLineHeight = 18;
constexpr std::int32_t kLineY[3] = {362, 381, 400};
// The yellow card only fills the picture's place; the constructor hides it, and SetPicture gives
// the real sprite and size.
constexpr PanelRow kFramedRows[FramedPanel::kButtons] = {
    {Piece::kLabel, kLineX, kLineY[0], kLineWidth, kLineHeight, 0, kSmallText, kWhite},
    {Piece::kLabel, kLineX, kLineY[1], kLineWidth, kLineHeight, 0, kSmallText, kWhite},
    {Piece::kLabel, 560, 362, 60, 36, 0, kLargeText, kWhite, kLabelRight},
    {Piece::kPicture, 520, 364, 20, 30, kPictureYellowCard},
};
// The player's figures: three words of his row in three columns.
constexpr std::int32_t kFigureColumnX[3] = {170, 300, 430};
// Three columns of 120 with gaps of 10 end at 550, where the name line (170 + 380) ends as well.
constexpr std::int32_t kFigureColumnWidth = 120;

struct PictureSize {
  std::uint32_t picture;
  std::int32_t width, height;
};
// SetPicture can show only what is listed here; for another picture it changes nothing, and the
// button stays hidden after Open.
constexpr PictureSize kFramedPictures[] = {
    {kPictureSubstitutionBoard, 20, 20},
    {kPictureYellowCard, 20, 30},
    {kPictureRedCard, 20, 30},
    {kPictureInjuryCross, 36, 36},
};

// The titles are text numbers for the frame's heading, and the ticks are the time before a panel
// sends its own closing event. The figures and the score have no ticks, as others close them.
constexpr std::int32_t kSubstitutionTitle = 122, kSubstitutionTicks = 100;
constexpr std::int32_t kBookingTitle = 77, kBookingTicks = 75;
constexpr std::int32_t kBookedText = 75, kSentOffText = 76;
constexpr std::int32_t kPassesTitle = 91, kShootingTitle = 92;
constexpr std::int32_t kIncidentTitle = 126, kIncidentTicks = 100;
constexpr std::int32_t kScoreTitle = 53;
constexpr std::int32_t kMessageTitle = 143, kMessageTicks = 50, kJoiningMessageTicks = 100;

// The figures panel's two sets: the passing words (texts 67..69: passes,
// passes completed, passes leading to a shot) or the shooting ones (texts
// 71..73: shots, shots on target, goals).
struct FigureSet {
  std::int32_t title;
  // In the same order as the values PlayerStatsPanel::OnShow gathers; a text moved here without
  // its value would name the wrong figure.
  std::int32_t texts[3];
};
constexpr FigureSet kPassingFigures = {kPassesTitle, {67, 68, 69}};
constexpr FigureSet kShootingFigures = {kShootingTitle, {71, 72, 73}};

}  // namespace

FramedPanel::FramedPanel() {
  AddRows(*this, kFramedRows, kFrameSlideDy);
  Buttons[kPicture]->State = BUTTON_HIDDEN;
}

// Has to come before a panel writes its labels, because it blanks the three texts and hides the
// picture. That way a panel that finds no data shows blanks, not what it held last time.
void FramedPanel::Open(std::int32_t title, std::int32_t ticks, std::int32_t close_event) {
  QueueMenuSound(kMenuSoundIn);
  DisplayTicks = ticks;
  CloseEvent = close_event;
  // Counts on the two lines and the number being neighbours in the enum, with the picture after
  // them.
  for (std::int32_t b = kFirstLine; b <= kNumber; ++b) Buttons[b]->SetLabelText(nullptr);
  Buttons[kPicture]->State = BUTTON_HIDDEN;
  // The heading belongs to the manager's frame, so it is left alone when no manager is in place.
  if (MatchPanelManager* panels = Panels()) panels->ShowFrameTitle(title);
}

void FramedPanel::SetPicture(std::uint32_t picture) {
  MenuButton& button = *Buttons[kPicture];
  for (const PictureSize& p : kFramedPictures) {
    if (p.picture != picture) continue;
    button.SetSprites(MenuPicture(picture), MenuPicture(picture));
    button.SetSize(p.width, p.height);
    button.State = BUTTON_STATIC;
  }
}

// The display time runs out once; a panel without one stays until closed.
void FramedPanel::HandleEvent(std::int32_t, std::uint32_t event) {
  // An untimed panel leaves here before the countdown, so its 0 never drops below zero. A booking
  // starts at 75 and sends its closing event on the 75th tick; the 0 left then keeps it from being
  // sent again.
  if (!(event & MENU_EVENT_TICK) || DisplayTicks <= 0) return;
  if (--DisplayTicks == 0 && CloseEvent >= 0) Send(CloseEvent);
}

// The team whose substitution runs: the second when its own does.
void SubstitutionPanel::OnShow() {
  Open(kSubstitutionTitle, kSubstitutionTicks, PANEL_EVENT_END_SUBSTITUTION);
  // The first team is the fallback, and if both run at once the second is shown.
  const std::int32_t team = Match.SubstitutionState[1] == SUB_RUNNING ? 1 : 0;
  // The slot holds the incoming player now; the substitute record the one
  // who left, with the squad entry of the bench.
  const std::int32_t slot = Match.LeavingPlayerIndex[team];
  // A slot outside the figures' rows becomes -1, so SquadEntry gives null and the line shows
  // number 0 and no name.
  const MatchSquadEntry* incoming = SquadEntry(slot >= 0 && slot < kPlayerStatsRows ? slot : -1);
  const MatchSquadEntry* leaving = SquadOf(&Match.SubstituteRecords[team]);
  SetLabel(*Buttons[kFirstLine], "%s", FullName(leaving));
  SetLabel(*Buttons[kSecondLine], "on for @ %d %s", ShirtNumber(incoming), SecondName(incoming));
  SetLabel(*Buttons[kNumber], "%d", ShirtNumber(leaving));
  SetPicture(kPictureSubstitutionBoard);
}

void BookingPanel::OnShow() {
  Open(kBookingTitle, kBookingTicks, PANEL_EVENT_END_BOOKING);
  const PlayerRecord* player = CardScene.Offender;
  // With no offender, or no row for him, the panel falls back to the booked text and the yellow
  // card.
  const PlayerMatchStatsRow* row = player ? StatsRowOf(*player) : nullptr;
  const bool sent_off = row && row->red_card != 0;
  SetLabel(*Buttons[kFirstLine], "%s", FullName(SquadOf(player)));
  Buttons[kSecondLine]->SetLabelTextId(static_cast<std::uint32_t>(sent_off ? kSentOffText : kBookedText));
  SetLabel(*Buttons[kNumber], "%d", ShirtNumber(SquadOf(player)));
  SetPicture(sent_off ? kPictureRedCard : kPictureYellowCard);
}

PlayerStatsPanel::PlayerStatsPanel() {
  // The outer loop goes by line, so buttons 4 to 6 are the texts at y 381 and 7 to 9 the values at
  // y 400, as kFigureTexts and kFigureValues expect.
  for (std::int32_t line = 1; line <= 2; ++line) {
    for (const std::int32_t x : kFigureColumnX) {
      const PanelRow row{Piece::kLabel, x, kLineY[line], kFigureColumnWidth, kLineHeight,
                         0, kSmallText, kWhite};
      AddButton(DescriptionOf(row, kFrameSlideDy));
    }
  }
}

// One of two sets of the close-up player's figures, by the presentation's
// chance: their texts on the second line, their values below. It stays
// until the close-up ends.
void PlayerStatsPanel::OnShow() {
  // Two of the four outcomes pick each set, so they are equally likely. The draw is made even when
  // the player's index turns out to be unusable.
  const std::int32_t chance = crt::rand() % 4;
  const FigureSet& set = chance == 0 || chance == 3 ? kPassingFigures : kShootingFigures;
  Open(set.title, 0, -1);
  for (std::int32_t k = 0; k < kFigures; ++k) {
    Buttons[kFigureTexts + k]->SetLabelTextId(static_cast<std::uint32_t>(set.texts[k]));
    // Open blanks only the base class's labels. Without this, an unusable index would leave the
    // previous player's values under the new texts.
    Buttons[kFigureValues + k]->SetLabelText(nullptr);
  }
  const std::int32_t index = MatchCamera.CloseUpPlayerIndex;
  // The index reaches into PlayerMatchStats below, so it must be under the table's size as well as
  // the number of players.
  if (index < 0 || index >= Match.PlayerCount || index >= kPlayerStatsRows) return;
  const MatchSquadEntry* entry = SquadEntry(index);
  const PlayerMatchStatsRow& row = Match.PlayerMatchStats[index];
  const std::int32_t passing[kFigures] = {row.passes, row.passes_completed,
                                          row.passes_leading_to_shot};
  const std::int32_t shooting[kFigures] = {row.shots, row.shots_on_target, row.goals};
  // The set is told by its address, so `set` must stay a reference to one of the two constants; a
  // copy would read as the shooting set.
  const std::int32_t* values = &set == &kPassingFigures ? passing : shooting;
  SetLabel(*Buttons[kFirstLine], "%s", SecondName(entry));
  SetLabel(*Buttons[kNumber], "%d", ShirtNumber(entry));
  for (std::int32_t k = 0; k < kFigures; ++k)
    SetLabel(*Buttons[kFigureValues + k], "%d", values[k]);
  if (&set == &kShootingFigures) CommentOnPlayerShooting();
}

void PlayerIncidentPanel::OnShow() {
  Open(kIncidentTitle, kIncidentTicks, PANEL_EVENT_END_INCIDENT);
  const PlayerRecord* victim = Match.PlayerToReplace;
  SetLabel(*Buttons[kFirstLine], "%s", FullName(SquadOf(victim)));
  // No victim, or a clip that is no recovery, gives text 0.
  const std::int32_t text = victim ? InjuryTextOf(victim->clip, Match.InjuryKind) : 0;
  Buttons[kSecondLine]->SetLabelTextId(static_cast<std::uint32_t>(text));
  SetLabel(*Buttons[kNumber], "%d", ShirtNumber(SquadOf(victim)));
  SetPicture(kPictureInjuryCross);
}

void ScorePanel::OnShow() {
  // No display time: the clock panel's FollowTimers sends the closing event when the kick-off
  // timer returns to 0.
  Open(kScoreTitle, 0, -1);
  SetLabel(*Buttons[kFirstLine], "%s  %d", TeamName(0), MatchGoals(0));
  SetLabel(*Buttons[kSecondLine], "%s  %d", TeamName(1), MatchGoals(1));
}

// A joining machine shows it twice as long: its host may be the one that
// waits.
void MessagePanel::OnShow() {
  const std::int32_t ticks = NetGame.NetRole == NET_ROLE_JOIN ? kJoiningMessageTicks : kMessageTicks;
  Open(kMessageTitle, ticks, PANEL_EVENT_END_MESSAGE);
  // A text number other than 0 wins over the written text. Title and body choose separately, so
  // one can be a number and the other written.
  if (MatchPanels.MatchMessageTitleId != 0)
    Buttons[kFirstLine]->SetLabelTextId(static_cast<std::uint32_t>(MatchPanels.MatchMessageTitleId));
  else
    Buttons[kFirstLine]->SetLabelText(MatchPanels.MatchMessageTitle);
  if (MatchPanels.MatchMessageBodyId != 0)
    Buttons[kSecondLine]->SetLabelTextId(static_cast<std::uint32_t>(MatchPanels.MatchMessageBodyId));
  else
    Buttons[kSecondLine]->SetLabelText(MatchPanels.MatchMessageBody);
}

// ---- The shoot-out ----

namespace {

constexpr std::int32_t kShootOutSlideDy = -100;
constexpr std::int32_t kMarkX = 244, kMarkStep = 26, kMarkY[2] = {36, 58}, kMarkSide = 20;
constexpr std::int32_t kNumbersY = 14, kNumbersHeight = 20;
// One step past the last mark: 244 + 26 * 5 = 374.
constexpr std::int32_t kSuddenDeathX = kMarkX + kMarkStep * ShootoutPanel::kMarks;
// Only the first three buttons; the constructor adds the numbers after them, so a row added here
// would move kFirstNumber and all that follows.
constexpr PanelRow kShootOutRows[] = {
    {Piece::kBox, 236, 10, 204, 72},
    {Piece::kLabel, 400, kMarkY[0], 30, kMarkSide, 0, kScoreText, kWhite, kLabelRight},
    {Piece::kLabel, 400, kMarkY[1], 30, kMarkSide, 0, kScoreText, kWhite, kLabelRight},
};
// From this many kicks of both teams the marks are of kicks 6 to 10.
constexpr std::int32_t kLaterKicksFrom = 12;

}  // namespace

ShootoutPanel::ShootoutPanel() {
  AddRows(*this, kShootOutRows, kShootOutSlideDy);
  // Runs one past the marks: k 0 to 4 make the number labels, buttons 3 to 7, and k 5 makes the
  // wider sudden-death label, button 8.
  for (std::int32_t k = 0; k <= kMarks; ++k) {
    const std::int32_t x = k < kMarks ? kMarkX + kMarkStep * k : kSuddenDeathX;
    const PanelRow number{Piece::kLabel, x, kNumbersY, k < kMarks ? kMarkSide : 30, kNumbersHeight,
                          0, kScoreText, kYellow, kLabelCentre};
    AddButton(DescriptionOf(number, kShootOutSlideDy));
  }
  Buttons[kSuddenDeath]->SetLabelText("SD");
  // All the first team's icons come before the second's, the order HandleEvent counts on. The
  // scored mark is only a first sprite, replaced when a result is shown.
  for (std::int32_t team = 0; team < 2; ++team)
    for (std::int32_t k = 0; k < kMarks; ++k)
      AddIcon(kMarkX + kMarkStep * k, kMarkY[team], static_cast<std::int32_t>(kPanelPictureDepth),
              kMarkSide, kMarkSide, MenuPicture(kPictureShootOutMarkBase + 1), 0xFFFFFF);
}

void ShootoutPanel::OnShow() {
  // No marks until the next tick has read the results, so those of an earlier showing don't
  // appear.
  for (std::int32_t i = 0; i < IconCount; ++i) IconVisible[i] = 0;
}

// The engine keeps the last five kicks of each team in rows 0 to 4 (it
// scrolls them in sudden death); the panel reads only those.
void ShootoutPanel::HandleEvent(std::int32_t, std::uint32_t event) {
  if (!(event & MENU_EVENT_TICK)) return;
  const std::int32_t kicks = ShootOut.ShootOutKicks[0] + ShootOut.ShootOutKicks[1];
  // With 11 kicks taken the numbers are 1 to 5, with 12 they become 6 to 10, and they stay so
  // however long sudden death lasts.
  const std::int32_t first_kick = kicks < kLaterKicksFrom ? 1 : 1 + kMarks;
  for (std::int32_t k = 0; k < kMarks; ++k) SetLabel(*Buttons[kFirstNumber + k], "%d", first_kick + k);
  for (std::int32_t team = 0; team < 2; ++team) {
    for (std::int32_t k = 0; k < kMarks; ++k) {
      // The engine's table goes by kick and then team, the icons by team and then kick: the second
      // team's third kick is row 2, column 1, and icon 1 * 5 + 2 = 7.
      const std::int16_t result = ShootOut.ShootOutMarks[k][team];
      const std::int32_t icon = team * kMarks + k;
      // Any other result hides the mark, and so keeps the sprite's number below to base + 1 or
      // base + 2.
      const bool shown = result == SHOOT_OUT_MARK_SCORED || result == SHOOT_OUT_MARK_MISSED;
      IconVisible[icon] = shown ? 1 : 0;
      if (shown && Icons[icon])
        Icons[icon]->SetSprite(MenuPicture(kPictureShootOutMarkBase + static_cast<std::uint32_t>(result)));
    }
    SetLabel(*Buttons[kHomeScore + team], "%d", Match.ShootOutScore[team]);
  }
}

// ---- The added time ----

namespace {
constexpr PanelRow kAddedTimeRows[AddedTimePanel::kButtons] = {
    {Piece::kPicture, 560, 12, 60, 30, kPictureAddedTimeBoard, kScoreText, kYellow, kLabelCentre},
};
}  // namespace

AddedTimePanel::AddedTimePanel() { AddRows(*this, kAddedTimeRows, -80); }

void AddedTimePanel::OnShow() {
  // At least 1, since it divides. The division drops the rest: with a mark of 1500, a stoppage of
  // 4000 shows 2. It is worked out once, when the board opens.
  const std::int32_t minute = std::max(Match.ClockMarks[0], 1);
  SetLabel(*Buttons[kBoard], "%d", Match.StoppageTime / minute);
}

// ---- The injury's words ----

std::int32_t InjuryTextOf(std::int32_t clip, std::int32_t kind) {
  // Three texts a recovery from 128; the last two recoveries read as the
  // third.
  constexpr std::int32_t kFirstInjuryText = 128;
  std::int32_t row = -1;
  switch (clip) {
    case 139: row = 0; break;
    case 141: row = 1; break;
    case 142:
    case 143:
    case 144: row = 2; break;
    default: return 0;
  }
  // Clip 141 with kind 2 gives 128 + 3 + 2 = 133. The clamp keeps an odd kind within its own
  // recovery's three texts, so results run from 128 to 136.
  return kFirstInjuryText + 3 * row + std::clamp(kind, 0, 2);
}

void RecordIncidentInjury() {
  PlayerRecord* victim = Match.PlayerToReplace;
  // The text serves only to test that the clip is a recovery, so any kind would do. It also bounds
  // the mark below to 1 or 3 to 6, which keeps clips 142 to 144 apart though they share their
  // texts.
  if (!victim || InjuryTextOf(victim->clip, 0) == 0) return;
  if (PlayerMatchStatsRow* row = StatsRowOf(*victim))
    row->injury_mark = static_cast<std::uint8_t>(victim->clip - 138);
}
