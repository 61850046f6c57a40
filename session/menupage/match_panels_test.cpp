// The match panels on a match of the generated data: the event table and
// the frame the framed panels share, the clock panel's notices, banner and
// timers, the gauges, the shoot-out's marks, the texts the panels write,
// the injury's mark, and the quit and end-of-match questions.
#include "session/menupage/match_panel_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/match_teams.h"
#include "host/testkit/testkit.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/session_words.h"
#include "match/shoot_out.h"
#include "match/substitutions.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/match_network.h"
#include "session/match_panels.h"
#include "session/menupage/match_panel_pages.h"
#include "session/menupage/pause_look.h"
#include "session/menupage/pause_menu.h"
#include "session/menupage/quit_pages.h"

namespace {

// The panels live on global blocks, so the fixture clears those blocks around each test and drives
// the manager by hand: a test sends an event, runs ticks with Settle and reads the pages.
class PanelsTest : public ::testing::Test {
 protected:
  PanelsTest() : match_(testkit::GameDir()) {
    match_.Start();
    // No score or added time waits to be shown.
    Match.KickOffPanelTimer = Match.AddedTimeBoardTimer = 0;
    // The blocks are cleared before the manager is built, so its pages start from default values
    // and not from what the match start left there.
    MatchPanels = MatchPanelsBlock{};
    PauseMenuPages = PauseMenuPagesBlock{};
    MatchPanelPages.Panels = BuildMatchPanelManager();
  }
  // This body runs before match_ is destroyed, so the panels are let go while their match still
  // stands. The card scene, the shoot-out and the match settings are not reset here; a test that
  // changes them puts them back itself.
  ~PanelsTest() override {
    MatchPanelPages = MatchPanelPagesBlock{};
    MatchLoop = MatchLoopBlock{};
    MatchMenus = MatchMenusBlock{};
    NetGame = NetGameBlock{};
    MatchNetHooks = MatchNetHooksBlock{};
    ExWindow.ExWindowRequests = 0;
  }
  MatchPanelManager& panels() { return *MatchPanelPages.Panels; }
  // The cast is not checked at run time, so the caller must name the class that the page at this
  // index was built as.
  template <class Page>
  Page& page(std::int32_t index) {
    return *static_cast<Page*>(panels().Page(index));
  }
  // One update is one tick. The default 60 is enough for one panel to slide out and another to
  // come in, but the ticks also count towards a framed panel's display time.
  void Settle(int ticks = 60) {
    for (int t = 0; t < ticks; ++t) panels().UpdatePages();
  }
  bool Visible(std::int32_t page) { return panels().IsVisible(page) != 0; }
  std::string Label(MENUPAGE& page, std::int32_t button) { return page.Buttons[button]->LabelText; }
  DatabaseMatch match_;
};

// ---- The event table ----

TEST_F(PanelsTest, ABookingThenASubstitutionKeepsTheFrame) {
  // The title is a text id in a block shared by the framed panels, set as the event is sent: it is
  // read here before any tick has run.
  SendMatchPanelEvent(PANEL_EVENT_BOOKING);
  EXPECT_TRUE(Visible(PANEL_FRAME));
  EXPECT_TRUE(Visible(PANEL_BOOKING));
  EXPECT_EQ(PauseMenuPages.PanelFrameTitle, 77);
  // The booking gets time to slide in but not to run out, so the substitution meets a frame in
  // use.
  Settle(20);
  SendMatchPanelEvent(PANEL_EVENT_SUBSTITUTION);
  Settle();
  EXPECT_TRUE(Visible(PANEL_FRAME)) << "the frame stays for the substitution";
  // Visible alone would also hold for a frame that is sliding out; Closed at 0 shows that it was
  // not told to leave.
  EXPECT_EQ(panels().Page(PANEL_FRAME)->Closed, 0);
  EXPECT_FALSE(Visible(PANEL_BOOKING));
  EXPECT_TRUE(Visible(PANEL_SUBSTITUTION));
  EXPECT_EQ(PauseMenuPages.PanelFrameTitle, 122);

  // Its display time over, it closes the frame with it.
  Settle(100);
  EXPECT_FALSE(Visible(PANEL_SUBSTITUTION));
  EXPECT_FALSE(Visible(PANEL_FRAME));
}

// The score holds the frame here. A framed panel's event is either turned away while the frame
// shows or takes the frame over, and the test has both kinds.
TEST_F(PanelsTest, ABookingAPlayersFiguresOrAMessageWaitWhileTheFrameShows) {
  SendMatchPanelEvent(PANEL_EVENT_SCORE);
  Settle(10);
  for (std::int32_t event : {PANEL_EVENT_BOOKING, PANEL_EVENT_PLAYER_STATS, PANEL_EVENT_MESSAGE})
    SendMatchPanelEvent(event);
  for (std::int32_t page : {PANEL_BOOKING, PANEL_PLAYER_STATS, PANEL_MESSAGE})
    EXPECT_FALSE(Visible(page)) << page;
  EXPECT_TRUE(Visible(PANEL_SCORE));

  // An incident always shows: it takes the frame as it is.
  SendMatchPanelEvent(PANEL_EVENT_INCIDENT);
  // The score has not been ended at this point, so two framed pages are open at once and each
  // needs its own end event before the frame can go.
  EXPECT_TRUE(Visible(PANEL_INCIDENT));
  SendMatchPanelEvent(PANEL_EVENT_END_SCORE);
  SendMatchPanelEvent(PANEL_EVENT_END_INCIDENT);
  Settle();
  EXPECT_FALSE(Visible(PANEL_FRAME));
  // The message is sent afresh once the frame has gone, as its first event opened nothing.
  SendMatchPanelEvent(PANEL_EVENT_MESSAGE);
  EXPECT_TRUE(Visible(PANEL_MESSAGE)) << "the frame is free again";
}

// The second panel does not appear beside the first: the switch is held pending while the first
// slides out, and the frame stays up throughout.
TEST_F(PanelsTest, AnIncidentOrASubstitutionTakesTheBookingsOrTheIncidentsPlace) {
  struct Case {
    const char* why;
    std::int32_t first, second;
    std::int32_t first_page, second_page;
  } cases[] = {
      {"booking, then incident", PANEL_EVENT_BOOKING, PANEL_EVENT_INCIDENT, PANEL_BOOKING,
       PANEL_INCIDENT},
      {"incident, then substitution", PANEL_EVENT_INCIDENT, PANEL_EVENT_SUBSTITUTION,
       PANEL_INCIDENT, PANEL_SUBSTITUTION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The first case ends with the incident showing, which is the panel the second case starts
    // from, so everything is closed and settled between them.
    SendMatchPanelEvent(PANEL_EVENT_CLOSE_ALL);
    Settle();
    SendMatchPanelEvent(c.first);
    Settle(20);
    SendMatchPanelEvent(c.second);
    // Read before any tick, this shows the switch being held; the 30 ticks that follow cover both
    // the way out and the way in.
    EXPECT_EQ(panels().SwitchPending, 1);
    Settle(30);
    EXPECT_FALSE(Visible(c.first_page));
    EXPECT_TRUE(Visible(c.second_page));
    EXPECT_TRUE(Visible(PANEL_FRAME));
  }
}

TEST_F(PanelsTest, TheFreePanelsOpenAndCloseByTheirEvents) {
  struct Pair {
    std::int32_t open, close, page;
  } pairs[] = {{PANEL_EVENT_SHOOT_OUT, PANEL_EVENT_END_SHOOT_OUT, PANEL_SHOOT_OUT},
               {PANEL_EVENT_ADDED_TIME, PANEL_EVENT_END_ADDED_TIME, PANEL_ADDED_TIME},
               {PANEL_EVENT_CLOCK, PANEL_EVENT_CLOSE_ALL, PANEL_CLOCK}};
  // The clock has no end event of its own in this table and goes with the event that closes all.
  for (const Pair& p : pairs) {
    SendMatchPanelEvent(p.open);
    EXPECT_TRUE(Visible(p.page)) << p.page;
    EXPECT_FALSE(Visible(PANEL_FRAME)) << "no frame for " << p.page;
    Settle(20);
    SendMatchPanelEvent(p.close);
    SendMatchPanelEvent(p.close);  // a second close does not bring it back
    Settle();
    EXPECT_FALSE(Visible(p.page)) << p.page;
  }
  // The meter stays out of the table because it must be gone with no tick between the hide event
  // and the check.
  MatchPanels.PowerMeterValue = 100;
  SendMatchPanelEvent(PANEL_EVENT_POWER_METER);
  EXPECT_TRUE(Visible(PANEL_POWER_METER));
  SendMatchPanelEvent(PANEL_EVENT_HIDE_POWER_METER);
  EXPECT_FALSE(Visible(PANEL_POWER_METER)) << "at once, with no slide";
}

// ---- The clock panel ----

TEST_F(PanelsTest, TheClockPanelTurnsTheNoticesIntoPanelEventsAndClearsThem) {
  PlayerRecord& victim = Match.MatchPlayers[3];
  // The victim's row in the statistics is its place in MatchPlayers: the record at 3 gets its mark
  // in row 3.
  Match.PlayerToReplace = &victim;
  victim.clip = 141;
  Match.InjuryKind = 2;
  // The clock panel's update is what reads the notice bits, so it has to be open before any of
  // them is set.
  SendMatchPanelEvent(PANEL_EVENT_CLOCK);
  MatchSession.PanelNoticeBits = 0x20;
  Settle(1);
  // A bit left standing would send its event again on the next tick.
  EXPECT_EQ(MatchSession.PanelNoticeBits, 0u);
  EXPECT_TRUE(Visible(PANEL_INCIDENT));
  EXPECT_EQ(Match.PlayerMatchStats[3].injury_mark, 3) << "recovery 141 less 138";
  // Each recovery has a row of three texts from 128 on, and clip 141 is in the second row: 128 + 3
  // + 2 gives text 133 for injury kind 2.
  EXPECT_EQ(page<FramedPanel>(PANEL_INCIDENT).Buttons[FramedPanel::kSecondLine]->LabelTextId,
            128u + 3 * 1 + 2);
  MatchSession.PanelNoticeBits = 0x40;
  Settle(1);
  // One tick after the notice the panel is told to close but may still be sliding, so Closed is
  // read here and not visibility.
  EXPECT_EQ(panels().Page(PANEL_INCIDENT)->Closed, 1);
  Settle();

  MatchSession.PanelNoticeBits = 0x08;
  Settle(1);
  EXPECT_TRUE(Visible(PANEL_PLAYER_STATS));
  MatchSession.PanelNoticeBits = 0x10;
  Settle();
  EXPECT_FALSE(Visible(PANEL_PLAYER_STATS));

  // The same bit 0x01 has two meanings: with an incident state set it opens the booking, and
  // otherwise it starts the restart banner. The banner check below makes sure that only one of
  // them happened.
  Match.IncidentState = 1;  // a card scene: the restart's notice is the booking
  MatchSession.PanelNoticeBits = 0x01;
  Settle(1);
  EXPECT_TRUE(Visible(PANEL_BOOKING));
  EXPECT_EQ(page<MatchClockPanel>(PANEL_CLOCK).BannerRestart, 0);
  Match.IncidentState = 0;
  Settle();
  // The booking must still hold the frame when this notice comes, or the substitution would simply
  // open and nothing would be replaced.
  MatchSession.PanelNoticeBits = 0x04;
  Settle();
  EXPECT_FALSE(Visible(PANEL_BOOKING));
  EXPECT_TRUE(Visible(PANEL_SUBSTITUTION)) << "in the booking's place";
}

// The injury's mark goes into the figures as the recovery is noticed, also
// while a booking holds the frame and the incident panel waits for it.
TEST_F(PanelsTest, TheInjurysMarkIsWrittenAtTheNoticeWhateverThePanelsShow) {
  PlayerRecord& victim = Match.MatchPlayers[14];
  Match.PlayerToReplace = &victim;
  // 139 less 138 gives the mark 1.
  victim.clip = 139;
  SendMatchPanelEvent(PANEL_EVENT_CLOCK);
  // The booking takes the frame first, so the incident can only open after a switch, some ticks
  // after the notice.
  SendMatchPanelEvent(PANEL_EVENT_BOOKING);
  MatchSession.PanelNoticeBits = 0x20;
  Settle(1);
  EXPECT_EQ(Match.PlayerMatchStats[14].injury_mark, 1);
  EXPECT_FALSE(Visible(PANEL_INCIDENT)) << "the booking still slides out";
  // By the time the incident panel opens, the clip is no recovery any more: a mark worked out then
  // would be 3 less 138. It has to be taken on the tick of the notice.
  victim.clip = 3;  // the scene goes on meanwhile
  Settle();
  EXPECT_TRUE(Visible(PANEL_INCIDENT));
  EXPECT_EQ(Match.PlayerMatchStats[14].injury_mark, 1);
}

// Codes 1 to 8 name themselves, and 20 and 24 give 4 and 8, sixteen less. 280 gives no banner
// although its low four bits are 8, so masking those bits would not be enough.
TEST_F(PanelsTest, TheRestartBannerNamesRestartsOneToEightOnly) {
  SendMatchPanelEvent(PANEL_EVENT_CLOCK);
  // The clock panel comes to rest first, so that only the banner moves in what follows.
  Settle(30);
  MatchClockPanel& clock = page<MatchClockPanel>(PANEL_CLOCK);
  MenuButton& banner = *clock.Buttons[MatchClockPanel::kBanner];
  struct Case {
    std::int16_t code;
    std::int32_t restart;  // 0: no banner
  } cases[] = {{0, 0}, {9, 0}, {15, 0}, {16, 0}, {280, 0}, {1, 1}, {8, 8}, {20, 4}, {24, 8}};
  for (const Case& c : cases) {
    Match.RestartCode = c.code;
    MatchSession.PanelNoticeBits = 0x01;
    panels().UpdatePages();
    EXPECT_EQ(clock.BannerRestart, c.restart) << c.code;
    // A banner's whole life is its opening, its showing and its closing of the same length. It
    // must be over before the next case, because a running banner does not take a new restart.
    Settle(MatchClockPanel::kBannerOpenTicks * 2 + MatchClockPanel::kBannerShowTicks);
    EXPECT_EQ(clock.BannerRestart, 0) << c.code;
    EXPECT_EQ(banner.Height, 0.0f);
  }

  Match.RestartCode = 3;
  MatchSession.PanelNoticeBits = 0x01;
  // The banner grows from nothing by one row a tick and has no text until it is fully open, so
  // after the opening ticks it is 21 high and still blank.
  Settle(MatchClockPanel::kBannerOpenTicks);
  EXPECT_EQ(banner.Height, 21.0f) << "a layout row a tick";
  EXPECT_FALSE(banner.HasLabel);
  // This second notice comes while the banner for 3 is up, and neither the restart nor the text
  // changes to 5.
  Match.RestartCode = 5;
  MatchSession.PanelNoticeBits = 0x01;
  Settle(1);
  EXPECT_EQ(clock.BannerRestart, 3) << "a new restart waits for the banner";
  EXPECT_EQ(banner.LabelTextId, 42u) << "text 39 + 3";
  // With the tick above, this makes exactly the show time, and the text is still there. One tick
  // more takes the text away and the first row off the height, 21 to 20.
  Settle(MatchClockPanel::kBannerShowTicks - 1);
  EXPECT_TRUE(banner.HasLabel);
  Settle(1);
  EXPECT_FALSE(banner.HasLabel);
  EXPECT_EQ(banner.Height, 20.0f) << "closing again";
}

TEST_F(PanelsTest, TheClockShowsPeriodTimeAndTheMatchsOwnGoals) {
  // The settings are a local copy, so the global pointer must go back to the kept one before the
  // test returns. Only EXPECT checks are used, which let a failing test still reach that line.
  MatchSettings* kept = Match.CurrentMatchSettings;
  MatchSettings settings = CurrentSettings();
  // The home score carries the first leg's goals and the panel takes them off: 3 less 2 shows as
  // 1.
  settings.FirstLegHomeGoals = 2;
  Match.CurrentMatchSettings = &settings;
  SendMatchPanelEvent(PANEL_EVENT_CLOCK);
  MatchClockPanel& clock = page<MatchClockPanel>(PANEL_CLOCK);
  // The period codes count from zero: 1 is the second half and 3 the second half of extra time.
  Match.PeriodCode = 1;
  MatchSession.MatchTickRate = 25;
  // The match clock counts ticks: 47 minutes and 5 seconds are 2825 seconds, which at 25 ticks
  // each make 70625.
  Match.MatchClock = 25 * (47 * 60 + 5);
  Match.TeamScore[0] = 3;
  Match.TeamScore[1] = 1;
  Settle(1);
  EXPECT_EQ(Label(clock, MatchClockPanel::kPeriod), "2nd");
  EXPECT_EQ(Label(clock, MatchClockPanel::kClock), "47:05");
  EXPECT_EQ(Label(clock, MatchClockPanel::kHomeScore), "1") << "without the first leg's two";
  EXPECT_EQ(Label(clock, MatchClockPanel::kAwayScore), "1");
  Match.PeriodCode = 3;
  Settle(1);
  EXPECT_EQ(Label(clock, MatchClockPanel::kPeriod), "ET2");

  // A team's board blinks while its substitution is asked for or runs.
  Match.SubstitutionState[1] = SUB_REQUESTED;
  // The lit ticks are counted over 20 updates and must be half of them, which leaves the blink
  // free to start lit or dark. The home board must stay dark on every one, as only side 1 asked
  // for a change.
  int shown = 0;
  for (int t = 0; t < 20; ++t) {
    panels().UpdatePages();
    shown += clock.IconVisible[MatchClockPanel::kAwayBoard];
    EXPECT_EQ(clock.IconVisible[MatchClockPanel::kHomeBoard], 0);
  }
  EXPECT_EQ(shown, 10);
  Match.CurrentMatchSettings = kept;
}

// Nothing is sent here for the board or the score: the clock panel watches the two timers, opens
// the panel when one is running and closes it when that one is back at zero.
TEST_F(PanelsTest, TheEnginesTimersShowTheAddedTimeAndTheScore) {
  SendMatchPanelEvent(PANEL_EVENT_CLOCK);
  Match.ClockMarks[0] = 1500;
  // The board's number is the stoppage time over ClockMarks[0]: 4500 over 1500 is 3.
  Match.StoppageTime = 3 * 1500;
  Match.AddedTimeBoardTimer = 250;
  Settle(1);
  EXPECT_TRUE(Visible(PANEL_ADDED_TIME));
  EXPECT_EQ(Label(*panels().Page(PANEL_ADDED_TIME), AddedTimePanel::kBoard), "3");
  Match.AddedTimeBoardTimer = 0;
  Settle();
  EXPECT_FALSE(Visible(PANEL_ADDED_TIME));

  MatchLoop.MatchMenuOpen = 1;  // not under the pause menu
  Match.KickOffPanelTimer = 75;
  Settle(1);
  EXPECT_FALSE(Visible(PANEL_SCORE));
  // The timer is seen at zero for a tick before the menu closes, so the 75 set below comes as a
  // new start.
  Match.KickOffPanelTimer = 0;
  Settle(1);
  MatchLoop.MatchMenuOpen = 0;
  Match.KickOffPanelTimer = 75;
  Settle(1);
  EXPECT_TRUE(Visible(PANEL_SCORE));
  Match.KickOffPanelTimer = 0;
  Settle();
  EXPECT_FALSE(Visible(PANEL_SCORE));
}

// ---- The gauges and the shoot-out ----

TEST_F(PanelsTest, TheGaugesFillByTheKicksPower) {
  // A gauge's fill is 4 wide plus 90 over 4096 steps of power, and its needle stands 33 to the
  // right of that width. For 2048 that is 4 + 45 = 49 and 82. The second gauge repeats this for
  // what is beyond 4096.
  MatchPanels.PowerMeterValue = 0;
  SendMatchPanelEvent(PANEL_EVENT_POWER_METER);
  PowerMeterPanel& meter = page<PowerMeterPanel>(PANEL_POWER_METER);
  struct Case {
    std::int32_t value;
    float first, needle;
    bool second;
    float second_width, second_needle;
  } cases[] = {
      {0, 4, 37, false, 0, 0},
      {2048, 49, 82, false, 0, 0},
      {4096, 94, 127, false, 0, 0},
      {6144, 94, 127, true, 49, 82},
      {8192, 94, 127, true, 94, 127},
      {12000, 94, 127, true, 94, 127},  // beyond two gauges: both full
  };
  // At exactly 4096 the first gauge is full and the second still hidden. Power beyond 8192 is held
  // at two full gauges and must not widen the fill.
  for (const Case& c : cases) {
    MatchPanels.PowerMeterValue = c.value;
    Settle(1);
    EXPECT_EQ(meter.Buttons[PowerMeterPanel::kFirstFill]->Width, c.first) << c.value;
    EXPECT_EQ(meter.Buttons[PowerMeterPanel::kSecondFill]->State == BUTTON_HIDDEN, !c.second)
        << c.value;
    // The needle is checked on the gauge that is filling: the first while the second is hidden,
    // otherwise the second.
    if (!c.second) {
      EXPECT_EQ(meter.Buttons[PowerMeterPanel::kFirstNeedle]->X, c.needle) << c.value;
      continue;
    }
    EXPECT_EQ(meter.Buttons[PowerMeterPanel::kSecondFill]->Width, c.second_width) << c.value;
    EXPECT_EQ(meter.Buttons[PowerMeterPanel::kSecondNeedle]->X, c.second_needle) << c.value;
  }
}

TEST_F(PanelsTest, TheShootOutShowsTheFiveMarksOfRowsZeroToFour) {
  SendMatchPanelEvent(PANEL_EVENT_SHOOT_OUT);
  ShootoutPanel& panel = page<ShootoutPanel>(PANEL_SHOOT_OUT);
  ShootOut = ShootOutBlock{};
  // Marks are stored by row and then side, but the icons run through side 0's five and then side
  // 1's. Row 4 of side 1 is therefore icon kMarks + 4.
  ShootOut.ShootOutMarks[0][0] = SHOOT_OUT_MARK_SCORED;
  ShootOut.ShootOutMarks[4][1] = SHOOT_OUT_MARK_MISSED;
  // The sixth row is filled too, to show that no icon is taken from it.
  ShootOut.ShootOutMarks[5][0] = ShootOut.ShootOutMarks[5][1] = SHOOT_OUT_MARK_SCORED;
  // The numbers follow the kicks of both sides together: 6 + 5 = 11 still counts 1 to 5, although
  // side 0 has taken its sixth.
  ShootOut.ShootOutKicks[0] = 6;
  ShootOut.ShootOutKicks[1] = 5;
  Match.ShootOutScore[0] = 4;
  Settle(1);
  for (std::int32_t icon = 0; icon < 2 * ShootoutPanel::kMarks; ++icon) {
    const bool shown = icon == 0 || icon == ShootoutPanel::kMarks + 4;
    EXPECT_EQ(panel.IconVisible[icon], shown ? 1 : 0) << icon;
  }
  // The picture is 37 plus the mark's own number, 1 for scored and 2 for missed.
  EXPECT_EQ(panel.Icons[0]->TextureId, MenuPicture(37 + 1));
  EXPECT_EQ(panel.Icons[ShootoutPanel::kMarks + 4]->TextureId, MenuPicture(37 + 2));
  EXPECT_EQ(Label(panel, ShootoutPanel::kFirstNumber), "1") << "11 kicks";
  EXPECT_EQ(Label(panel, ShootoutPanel::kFirstNumber + 4), "5");
  // The sudden-death label is already up at 11 kicks, one kick before the numbers move on to 6 to
  // 10.
  EXPECT_EQ(Label(panel, ShootoutPanel::kSuddenDeath), "SD");
  EXPECT_EQ(Label(panel, ShootoutPanel::kHomeScore), "4");
  ShootOut.ShootOutKicks[1] = 6;
  Settle(1);
  EXPECT_EQ(Label(panel, ShootoutPanel::kFirstNumber), "6") << "from 12 kicks";
  EXPECT_EQ(Label(panel, ShootoutPanel::kFirstNumber + 4), "10");
  EXPECT_EQ(panel.IconVisible[0], 1) << "still the rows the engine keeps";
  EXPECT_EQ(panel.IconVisible[ShootoutPanel::kMarks + 4], 1);
  ShootOut = ShootOutBlock{};
}

// ---- What the framed panels write ----

TEST_F(PanelsTest, EveryLabelIsCutToWhatAButtonHolds) {
  // A leaving player of a name far longer than a label.
  static const std::string kLong(200, 'W');
  // The substitution's texts come from two squad entries, found in different ways: the incoming
  // player at the leaving player's slot, and the leaving one through the substitute record.
  const std::int32_t slot = 4;
  Match.SubstitutionState[0] = SUB_RUNNING;
  Match.LeavingPlayerIndex[0] = static_cast<std::int16_t>(slot);
  // Entry 25 gives the player who goes off and slot 4 the one who comes on, so the two have
  // already changed places when the panel writes them.
  Match.SubstituteRecords[0].index = 25;
  MatchSquadEntry& leaving = MatchTeams.MatchSquads[25];
  leaving.player = nullptr;
  leaving.name = kLong.c_str();
  // Shirts are stored from zero and shown from one: 13 is written as 14, and the 6 below as 7.
  leaving.shirt = 13;
  MatchTeams.MatchSquads[slot].name = "Incoming";
  MatchTeams.MatchSquads[slot].shirt = 6;
  SendMatchPanelEvent(PANEL_EVENT_SUBSTITUTION);
  FramedPanel& panel = page<FramedPanel>(PANEL_SUBSTITUTION);
  EXPECT_EQ(Label(panel, FramedPanel::kFirstLine), std::string(kLabelCharacters, 'W'));
  EXPECT_EQ(Label(panel, FramedPanel::kSecondLine), "on for @ 7 Incoming");
  EXPECT_EQ(Label(panel, FramedPanel::kNumber), "14");

  // A message's title from the network's name table, and a body of its own.
  std::memset(MatchPanels.MatchMessageTitle, 'N', sizeof MatchPanels.MatchMessageTitle - 1);
  // The title's last byte is still the zero from the fixture's clearing, so the text of N ends
  // inside its array.
  MatchPanels.MatchMessageBodyId = 144;
  // A message does not open while the frame is in use, so the substitution has to be ended and out
  // of sight first.
  SendMatchPanelEvent(PANEL_EVENT_END_SUBSTITUTION);
  Settle();
  SendMatchPanelEvent(PANEL_EVENT_MESSAGE);
  FramedPanel& message = page<FramedPanel>(PANEL_MESSAGE);
  EXPECT_EQ(Label(message, FramedPanel::kFirstLine), std::string(kLabelCharacters, 'N'));
  EXPECT_EQ(message.Buttons[FramedPanel::kSecondLine]->LabelTextId, 144u);
  // This is the display time on a machine that has not joined another's match; a joining one
  // doubles it to 100.
  EXPECT_EQ(message.DisplayTicks, 50);
  EXPECT_EQ(PauseMenuPages.PanelFrameTitle, 143);
}

TEST_F(PanelsTest, ABookingNamesItsCardAndAMessageWaitsLongerOnAJoiningMachine) {
  PlayerRecord& offender = Match.MatchPlayers[7];
  CardScene.Offender = &offender;
  // The card is read from the offender's statistics row, found by its place in MatchPlayers. This
  // one field decides both the text and the picture.
  Match.PlayerMatchStats[7].red_card = 1;
  SendMatchPanelEvent(PANEL_EVENT_BOOKING);
  FramedPanel& booking = page<FramedPanel>(PANEL_BOOKING);
  EXPECT_EQ(booking.Buttons[FramedPanel::kSecondLine]->LabelTextId, 76u) << "sent off";
  EXPECT_EQ(booking.Buttons[FramedPanel::kPicture]->NormalSprite, MenuPicture(kPictureRedCard));
  EXPECT_EQ(booking.DisplayTicks, 75);
  EXPECT_EQ(Label(booking, FramedPanel::kNumber),
            std::to_string(MatchTeams.MatchSquads[7].shirt + 1));
  // The fixture does not reset the card scene, so the offender is taken back here.
  CardScene.Offender = nullptr;

  // The role has to be set before the message is sent, as the display time is read with no tick in
  // between.
  NetGame.NetRole = NET_ROLE_JOIN;
  SendMatchPanelEvent(PANEL_EVENT_END_BOOKING);
  Settle();
  SendMatchPanelEvent(PANEL_EVENT_MESSAGE);
  EXPECT_EQ(page<FramedPanel>(PANEL_MESSAGE).DisplayTicks, 100);
}

// Clip 139 has texts 128 to 130, 141 has 131 to 133, and 142, 143 and 144 share 134 to 136; the
// kind picks one of the three, so 143 with kind 2 gives 136. Clips outside these, 138 and 140
// here, give 0 for no text.
TEST(IncidentTexts, EachRecoveryHasItsRowOfThreeTexts) {
  struct Case {
    std::int32_t clip, kind, text;
  } cases[] = {{139, 0, 128}, {139, 2, 130}, {141, 1, 132}, {142, 0, 134},
               {143, 2, 136}, {144, 1, 135}, {140, 0, 0},   {138, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(InjuryTextOf(c.clip, c.kind), c.text) << c.clip;
}

// ---- The questions ----

class QuestionsTest : public PanelsTest {
 protected:
  // The one human side, or both (-2) or none (-1).
  static void Humans(std::int32_t team) {
    // A binding of -1 is the home side and 1 the away side. Slot 1 is always bound to the away
    // side but counts only when there are two controllers, which makes both sides human for -2.
    ControllerSlots.ControllerCount = team == -1 ? 0 : team == -2 ? 2 : 1;
    ControllerSlots.SlotBindings[0] = static_cast<std::int16_t>(team == 1 ? 1 : -1);
    ControllerSlots.SlotBindings[1] = 1;
  }
  // Side 0's players are the records before TeamBStart and side 1's run from there up to
  // PlayerCount, so the two ranges never overlap.
  static std::int32_t CreditedGoals(std::int32_t team) {
    std::int32_t goals = 0;
    const std::int32_t first = team == 0 ? 0 : Match.TeamBStart;
    const std::int32_t end = team == 0 ? Match.TeamBStart : Match.PlayerCount;
    for (std::int32_t i = first; i < end; ++i) goals += Match.PlayerMatchStats[i].goals;
    return goals;
  }
};

TEST_F(QuestionsTest, QuittingAgainstTheComputerForfeitsTheMatch) {
  struct Case {
    const char* why;
    std::int32_t human;
    std::int16_t human_score, computer_score;
    std::uint16_t flags;
    std::int16_t computer_after;
  } cases[] = {
      {"1-1: the computer wins 2-1", 0, 1, 1, MATCH_FULL, 2},
      {"3-1 up: the computer wins 4-3", 0, 3, 1, MATCH_FULL, 4},
      {"the away side quits at 0-0", 1, 0, 0, MATCH_FULL, 1},
      {"already behind: as it stands", 0, 0, 2, MATCH_FULL, 2},
      {"in practice: as it stands", 0, 1, 1, MATCH_FULL | MATCH_PRACTICE, 1},
      {"both sides human: as it stands", -2, 1, 1, MATCH_FULL, 1},
      {"nobody human: as it stands", -1, 1, 1, MATCH_FULL, 1},
  };
  MatchSettings* kept = Match.CurrentMatchSettings;
  MatchSettings settings = CurrentSettings();
  Match.CurrentMatchSettings = &settings;
  // The computer is raised to one goal more than the human side, but only in a full match that is
  // no practice, with exactly one human side that is not behind. In every other case the score
  // stays as it is.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Credited goals are summed over the whole side, so goals of the case before would spoil the
    // count.
    for (PlayerMatchStatsRow& row : Match.PlayerMatchStats) row = PlayerMatchStatsRow{};
    Humans(c.human);
    settings.MatchFlags = c.flags;
    // With both sides human or none, side 0 merely stands in the human's place in the table.
    const std::int32_t human = c.human == 1 ? 1 : 0, computer = 1 - human;
    Match.TeamScore[human] = c.human_score;
    Match.TeamScore[computer] = c.computer_score;
    // The team's goal figure starts level with the score, so the check below shows that the two
    // rise together.
    Match.TeamMatchStats[computer][TEAM_STAT_GOALS] = c.computer_score;
    ForfeitQuitMatch();
    EXPECT_EQ(Match.TeamScore[computer], c.computer_after);
    EXPECT_EQ(Match.TeamScore[human], c.human_score);
    // Each added goal must be credited to a player: from 3-1 the computer goes from 1 to 4, so
    // three goals are shared out.
    EXPECT_EQ(CreditedGoals(computer), c.computer_after - c.computer_score);
    EXPECT_EQ(Match.TeamMatchStats[computer][TEAM_STAT_GOALS], c.computer_after);
    // A side's first record is its goalkeeper, who must get none of the added goals.
    const std::int32_t keeper = computer == 0 ? 0 : Match.TeamBStart;
    EXPECT_EQ(Match.PlayerMatchStats[keeper].goals, 0) << "an outfield player scores";
  }
  Match.CurrentMatchSettings = kept;
}

TEST_F(QuestionsTest, TheQuitPageLeavesTheMatchOrTheProgramAndClosesEitherWay) {
  MatchSettings* kept = Match.CurrentMatchSettings;
  MatchSettings settings = CurrentSettings();
  settings.MatchFlags = MATCH_FULL;
  Match.CurrentMatchSettings = &settings;
  // With one human side the forfeit applies, so a lost goal in the table shows that the yes answer
  // went through it.
  Humans(0);
  QuitMatchPage quit;
  struct Case {
    std::int32_t button;
    std::uint32_t requests;
    std::int16_t human_score;
    std::int32_t end_code;
    std::int16_t computer_score;
  } cases[] = {{0, WINDOW_REQUEST_QUIT, 0, 0, 0},
               {1, 0, 0, MATCH_END_LEAVE, 1},
               {1, WINDOW_REQUEST_QUIT | WINDOW_REQUEST_DISPLAY_CHANGED, 2,
                MATCH_END_QUIT_PROGRAM, 3}};
  // Button 0 stays and button 1 leaves. If the window had asked to quit, yes ends the program and
  // not just the match, and no drops that request. Leaving forfeits, so 0-0 becomes 0-1 and 2-0
  // becomes 2-3.
  for (const Case& c : cases) {
    MatchSession.CurrentMatchEndCode = 0;
    MatchMenus.MatchMenuCloseRequest = 0;
    ExWindow.ExWindowRequests = c.requests;
    Match.TeamScore[0] = c.human_score;
    Match.TeamScore[1] = 0;
    quit.HandleEvent(c.button, MENU_EVENT_PRESSED);
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, c.end_code) << c.button;
    EXPECT_EQ(Match.TeamScore[1], c.computer_score) << c.button;
    // The quit request must be gone after both answers, or the answered question would still
    // stand.
    EXPECT_EQ(ExWindow.ExWindowRequests & WINDOW_REQUEST_QUIT, 0u);
    EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, 1);
  }
  Match.CurrentMatchSettings = kept;
}

// The hook's lambda captures nothing, so the calls are counted outside the test and set back to
// zero for each case.
int leaving_sent = 0;

TEST_F(QuestionsTest, TheEndOfMatchQuestionAnswersItselfOnlyOnline) {
  MatchNetHooks.NetSendLeaving = [] { ++leaving_sent; };
  struct Case {
    const char* why;
    std::int32_t network;
    std::uint8_t role;
    std::int32_t ticks_to_leave;  // 0: never
  } cases[] = {{"a local match waits for its answer", 0, 0, 0},
               {"a host leaves after 400 ticks", 1, NET_ROLE_HYBRID, 401},
               {"a joining machine after 1600", 1, NET_ROLE_JOIN, 1601}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    NetGame.NetworkGame = c.network;
    NetGame.NetRole = c.role;
    leaving_sent = 0;
    MatchSession.CurrentMatchEndCode = 0;
    MatchMenus.MatchMenuCloseRequest = 0;
    // Each case takes a new page and shows it, so the wait is counted from zero.
    MatchOverPage over;
    over.OnShow();
    int ticks = 0;
    // The limit of 3000 lies well beyond the longest wait of 1601 and ends the loop for the local
    // match, which never leaves by itself.
    while (MatchSession.CurrentMatchEndCode == 0 && ticks < 3000) {
      over.HandleEvent(0, MENU_EVENT_TICK);
      ++ticks;
    }
    // The page leaves on the first tick past its limit, hence 401 for a wait of 400.
    EXPECT_EQ(ticks, c.ticks_to_leave ? c.ticks_to_leave : 3000);
    // The page goes on getting ticks after it has decided to leave, and none of these may send the
    // leaving again. The network flag, 0 or 1, serves as the number of sends expected.
    for (int t = 0; t < 10; ++t) over.HandleEvent(0, MENU_EVENT_TICK);
    EXPECT_EQ(leaving_sent, c.network) << "the network is told once";
    EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, c.network);
  }
  NetGame = NetGameBlock{};
  MatchSession.CurrentMatchEndCode = 0;
  MatchOverPage over;
  over.OnShow();
  // Playing again only records the wish and leaves the end code at zero; it is the other button
  // that ends the match.
  over.HandleEvent(1, MENU_EVENT_PRESSED);
  EXPECT_EQ(MatchLoop.PlayAgainState, 1);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0);
  over.HandleEvent(0, MENU_EVENT_PRESSED);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_LEAVE);
}

}  // namespace
