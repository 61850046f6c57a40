// The overlays between the session and the menus: the menus' tick, the
// frozen frame behind them, the HUD's slide, the match text and the layout
// it is scaled by, the network notice, the labels and lines.
#include "session/match_overlays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/controls/controllers.h"
#include "match/match_state.h"
#include "match/session_words.h"
#include "platform/input.h"
#include "records/network_game.h"
#include "render/layout_scaling.h"
#include "render/raster_test_support.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "render/text_font.h"
#include "session/drawn_match_test_support.h"
#include "session/match_frame.h"
#include "session/match_loop.h"
#include "session/match_menu_drawing.h"
#include "session/match_menu_pages.h"
#include "session/match_menus.h"
#include "session/match_panels.h"
#include "session/match_session.h"
#include "session/match_text.h"

namespace {

// The same key indices as the driver's, which sit in an unnamed namespace of its own source and
// cannot be reached from here.
constexpr int ESCAPE = 0x01, LCTRL = 0x1D, RCTRL = 0x9D;

// ---- The menus' tick ----

int page_updates = 0;

// Calls DriveMatchMenus on hand-made key and button state, with no match started. SetUp clears
// every block the driver reads, so each test states only what differs from an idle tick.
class MenuDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ControllerSlots = ControllersBlock{};
    MatchLoop = MatchLoopBlock{};
    MatchMenus = MatchMenusBlock{};
    MatchSession.BrowsingHighlights = 0;
    std::memset(ExInput.ExKeyState, 0, sizeof ExInput.ExKeyState);
    // A page that stays open, so that only the driver closes the menu.
    MatchSessionHooks.UpdateMenuPages = [] { ++page_updates; };
    page_updates = 0;
  }
  // Puts the default hooks back, or later tests would go on calling the counting lambda instead of
  // the real page update.
  void TearDown() override { MatchSessionHooks = MatchSessionHooksBlock{}; }
};

// Each case is a single tick that starts with the menu marked open. Escape counts only on the tick
// it goes down, which is why a case gives the keys both now and one tick before.
TEST_F(MenuDriverTest, EscapeLeavesTheMenuUnlessHeldOffBlockedOrWithControl) {
  struct Case {
    const char* why;
    std::uint8_t hold_off;
    std::initializer_list<int> keys, before;
    std::uint8_t menu_button;
    std::int32_t escape_block, browsing;
    // The browser's case ends closed with its request still at 1: Escape only raises the request,
    // the same tick then acts on it, and the driver itself does not clear the word.
    std::int32_t open_after, close_request_after;
  } cases[] = {
      {"Escape newly pressed", 0, {ESCAPE}, {}, 0, 0, 0, 0, 0},
      {"the pad's menu button", 0, {}, {}, 1, 0, 0, 0, 0},
      {"Escape held from the tick before", 0, {ESCAPE}, {ESCAPE}, 0, 0, 0, 1, 0},
      {"the hold-off swallows it", 3, {ESCAPE}, {}, 1, 0, 0, 1, 0},
      {"a page blocks it", 0, {ESCAPE}, {}, 0, 1, 0, 1, 0},
      {"with the left Control", 0, {ESCAPE, LCTRL}, {}, 0, 0, 0, 1, 0},
      {"with the right Control", 0, {ESCAPE, RCTRL}, {}, 0, 0, 0, 1, 0},
      {"the highlights' browser asks to close", 0, {ESCAPE}, {}, 0, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::memset(ExInput.ExKeyState, 0, sizeof ExInput.ExKeyState);
    std::memset(ControllerSlots.PreviousKeyState, 0, sizeof ControllerSlots.PreviousKeyState);
    // 0x80 is the bit the driver tests for a key that is down.
    for (int k : c.keys) ExInput.ExKeyState[k] = 0x80;
    for (int k : c.before) ControllerSlots.PreviousKeyState[k] = 0x80;
    ControllerSlots.InputSkipTicks = c.hold_off;
    ControllerSlots.MenuButtonPressed = ControllerSlots.MenuButtonHeld = c.menu_button;
    MatchMenus.MenuEscapeBlock = c.escape_block;
    MatchMenus.MatchMenuCloseRequest = 0;
    MatchSession.BrowsingHighlights = static_cast<std::uint16_t>(c.browsing);
    // Set by hand without opening a page, so Escape finds nothing to step back to and takes the
    // branch that leaves the menu.
    MatchLoop.MatchMenuOpen = 1;
    page_updates = 0;
    DriveMatchMenus();
    EXPECT_EQ(MatchLoop.MatchMenuOpen, c.open_after);
    EXPECT_EQ(MatchMenus.MatchMenuCloseRequest, c.close_request_after);
    EXPECT_EQ(page_updates, 1) << "the pages are updated every tick";
    // A hold-off of 3 becomes 2, and one of 0 stays 0 and does not wrap round.
    EXPECT_EQ(ControllerSlots.InputSkipTicks, c.hold_off ? c.hold_off - 1 : 0);
    EXPECT_EQ(ControllerSlots.MenuButtonPressed, 0);
    EXPECT_EQ(ControllerSlots.MenuButtonHeld, 0);
    EXPECT_EQ(ControllerSlots.PreviousKeyState[ESCAPE], ExInput.ExKeyState[ESCAPE])
        << "the key state is kept, the hold-off's ticks too";
  }
}

// Guards the copying of the key state on hold-off ticks. If it were skipped there, a key held all
// along would look newly pressed on the first tick that takes keys.
TEST_F(MenuDriverTest, AKeyHeldThroughTheHoldOffIsNoNewPressAfterIt) {
  MatchLoop.MatchMenuOpen = 1;
  ControllerSlots.InputSkipTicks = 2;
  ExInput.ExKeyState[ESCAPE] = 0x80;
  DriveMatchMenus();
  // The two ticks use up the hold-off, 2 to 1 to 0, and both record Escape as down.
  DriveMatchMenus();
  EXPECT_EQ(ControllerSlots.InputSkipTicks, 0);
  // The first tick that takes keys: Escape is down now and was down before, so it is no press and
  // the menu stays open.
  DriveMatchMenus();
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 1);
  // One tick with the key up has to be recorded before the next press can count.
  ExInput.ExKeyState[ESCAPE] = 0;
  DriveMatchMenus();
  ExInput.ExKeyState[ESCAPE] = 0x80;
  DriveMatchMenus();
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
}

TEST_F(MenuDriverTest, APagesCloseRequestClosesTheMenuAtTheNextTick) {
  MatchLoop.MatchMenuOpen = 1;
  // Together with the open flag these are the words an opening over a frozen frame sets, and
  // closing has to undo all of them.
  MatchLoop.MatchPaused = 1;
  MatchLoop.MatchViewHidden = 1;
  MatchMenus.MatchMenuCloseRequest = 1;
  ControllerSlots.InputSkipTicks = 5;  // not a key: the hold-off does not hold it
  DriveMatchMenus();
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
  EXPECT_EQ(MatchLoop.MatchPaused, 0);
  EXPECT_EQ(MatchLoop.MatchViewHidden, 0) << "the 3D view is back";
}

// ---- The frozen frame ----

class BackdropTest : public ::testing::Test {
 protected:
  // Six rows of 16 bytes make a frame of 96 bytes, small enough to compare whole.
  static constexpr int kRows = 6, kPitch = 16;
  BackdropTest() : frame_(kRows * kPitch) { Point(kPitch); }
  // The row pointers lead into frame_, which is destroyed right after this body, so the globals
  // must let go of them here.
  ~BackdropTest() override {
    RenderGlobals = RenderGlobalsBlock{};
    MatchOverlays = MatchOverlaysBlock{};
    MatchLoop = MatchLoopBlock{};
  }
  // Lays the rows over the same buffer at the given pitch. At 8 bytes the six rows cover only its
  // first 48 bytes.
  void Point(int pitch) {
    RenderGlobals.ScreenHeight = kRows;
    RenderGlobals.ScreenPitch = pitch;
    RenderGlobals.FrameRows.clear();
    for (int r = 0; r < kRows; ++r) RenderGlobals.FrameRows.push_back(frame_.data() + r * pitch);
  }
  // Assigning the same number of bytes keeps the vector's storage, so the row pointers made by
  // Point stay valid.
  void Paint(std::uint8_t v) { frame_.assign(frame_.size(), v); }
  std::vector<std::uint8_t> frame_;
};

TEST_F(BackdropTest, TheFrameIsSavedOnceAndPutBackWhileThe3DViewIsHidden) {
  // The three words as OpenMenuState leaves them when the menus draw over a frozen frame.
  MatchOverlays.MenuBackdropOption = 1;
  MatchOverlays.BackdropSaveRequest = 1;
  MatchLoop.MatchViewHidden = 1;
  Paint(7);
  DrawMatchMenus();
  EXPECT_EQ(MatchOverlays.BackdropSaveRequest, 0);
  EXPECT_EQ(MatchOverlays.Backdrop, std::vector<std::uint8_t>(kRows * kPitch, 7));
  Paint(9);  // the next frame, drawn without its 3D scene
  DrawMatchMenus();
  EXPECT_EQ(frame_, std::vector<std::uint8_t>(kRows * kPitch, 7)) << "the saved frame is back";
  Paint(9);
  DrawMatchMenus();
  EXPECT_EQ(frame_[0], 7) << "saved once: the copy is still the first frame";

  MatchLoop.MatchViewHidden = 0;  // a page with a live view
  Paint(9);
  DrawMatchMenus();
  EXPECT_EQ(frame_[0], 9);
  // The frame still holds the 9s painted above, so putting the copy back would show as a 7.
  MatchLoop.MatchViewHidden = 2;
  DrawMatchMenus();
  EXPECT_EQ(frame_[0], 9) << "only 1 shows the saved frame";
}

TEST_F(BackdropTest, WithoutTheOptionNothingIsKeptAndACopyOfAnotherSizeIsNotPutBack) {
  MatchOverlays.BackdropSaveRequest = 1;
  MatchLoop.MatchViewHidden = 1;
  Paint(7);
  DrawMatchMenus();
  EXPECT_TRUE(MatchOverlays.Backdrop.empty());
  EXPECT_EQ(MatchOverlays.BackdropSaveRequest, 1) << "no option, no copy";

  // The request is still waiting from the first draw, so turning the option on is enough for the
  // next draw to take the copy.
  MatchOverlays.MenuBackdropOption = 1;
  DrawMatchMenus();
  ASSERT_EQ(MatchOverlays.Backdrop.size(), static_cast<std::size_t>(kRows * kPitch));
  // The screen changed its pitch since (a window made full screen): the
  // copy no longer fits its rows.
  Point(kPitch / 2);
  Paint(9);
  DrawMatchMenus();
  // The copy holds 6 * 16 = 96 bytes while the screen now needs 6 * 8 = 48. Put back, its rows
  // would land in the wrong places, so the frame is left as drawn.
  EXPECT_EQ(frame_[0], 9);
  // A new opening saves the frame at its new size.
  MatchOverlays.BackdropSaveRequest = 1;
  DrawMatchMenus();
  EXPECT_EQ(MatchOverlays.Backdrop.size(), static_cast<std::size_t>(kRows * kPitch / 2));
}

// ---- The HUD's slide ----

TEST(HudSlide, AnOutgoingSlideComesBackAndEnds) {
  MatchPanels = MatchPanelsBlock{};
  StartHudSlide(0, 2, 32, 0);
  // 32 steps give 32 / 512 = 1/16 a tick. The offsets are multiples of that, which a float holds
  // exactly, so the test can compare with plain equality.
  EXPECT_EQ(MatchPanels.HudSlideStep, 32.0f / 512.0f);
  int ticks = 0;
  // The step turns negative when the slide comes back, which ends this loop. The limit of 100
  // makes a slide that never turns fail the test instead of hanging it.
  while (MatchPanels.HudSlideStep > 0 && ticks < 100) {
    UpdateHudSlide();
    ++ticks;
  }
  EXPECT_EQ(ticks, 24) << "0 to 1.5 at 1/16 a tick";
  EXPECT_EQ(MatchPanels.HudSlideOffset, 1.0f) << "back from 1";
  ticks = 0;
  while (MatchPanels.HudSlideActive && ticks < 100) {
    UpdateHudSlide();
    ++ticks;
  }
  // From 1 down to -0.5 is 1.5 again, and 1.5 at 1/16 a tick takes 24 ticks.
  EXPECT_EQ(ticks, 24) << "1 to -0.5";
  EXPECT_EQ(MatchPanels.HudSlideOffset, -0.5f);
  const float rest = MatchPanels.HudSlideOffset;
  UpdateHudSlide();
  EXPECT_EQ(MatchPanels.HudSlideOffset, rest) << "an ended slide stays";

  // A slide of the other kind starts at 1 with a negative step. A step count of 0 is taken as 16,
  // which gives 16 / 512 = 1/32 a tick.
  StartHudSlide(1, 0, 0, 0);
  EXPECT_EQ(MatchPanels.HudSlideOffset, 1.0f);
  EXPECT_EQ(MatchPanels.HudSlideStep, -16.0f / 512.0f) << "no steps count as 16";
}

// ---- The network notice ----

TEST(NetworkNotice, TheMessageNamesThePlayerWithinItsTitle) {
  MatchPanels = MatchPanelsBlock{};
  NetGame = NetGameBlock{};
  // A name that fills its whole entry, without an end inside it.
  std::memset(NetGame.NetPlayerNames[3], 'N', kNetPlayerNameBytes);
  std::strcpy(NetGame.NetPlayerNames[5], "Alice");
  // An old body and title id are planted so that the notice can be seen to clear both.
  std::strcpy(MatchPanels.MatchMessageBody, "old");
  MatchPanels.MatchMessageTitleId = 12;
  ShowNetworkPlayerNotice(0, 3);
  // The body's text id follows the kind: 144 for kind 0 and 145 for kind 1 further down.
  EXPECT_EQ(MatchPanels.MatchMessageBodyId, 144);
  EXPECT_EQ(MatchPanels.MatchMessageTitleId, 0) << "the title is the string";
  EXPECT_EQ(MatchPanels.MatchMessageBody[0], 0) << "the body is the text id";
  EXPECT_EQ(std::string(MatchPanels.MatchMessageTitle),
            std::string(kMatchMessageBytes - 1, 'N'))
      << "cut to the title and ended";
  ShowNetworkPlayerNotice(1, 5);
  EXPECT_EQ(MatchPanels.MatchMessageBodyId, 145);
  EXPECT_STREQ(MatchPanels.MatchMessageTitle, "Alice");
  // A kind or a player just outside its range on either side must leave the last notice, Alice's,
  // untouched.
  for (const auto& [kind, player] : {std::pair{2, 5}, {-1, 5}, {0, -1}, {0, kNetPlayerNameSlots}}) {
    ShowNetworkPlayerNotice(kind, player);
    EXPECT_EQ(MatchPanels.MatchMessageBodyId, 145) << kind << " " << player;
    EXPECT_STREQ(MatchPanels.MatchMessageTitle, "Alice");
  }
  NetGame = NetGameBlock{};
}

// ---- The line ----

TEST(OverlayLine, AHardwareBackEndDrawsItsLineAndTheSoftwareOneRastersIt) {
  BindRecordingRenderer();
  RenderPath.SoftwareRendererActive = 0;
  // The first two numbers of a point are its x and y: this line runs along y = 3 from x = 2 to x =
  // 20.
  const float from[4] = {2, 3, 0, 0}, to[4] = {20, 3, 0, 0};
  DrawOverlayLine(from, to, 0xFFFF0000);
  ASSERT_EQ(RecordedSlotNames(), std::vector<std::string>{"hwfpDrawLine"});
  EXPECT_EQ(RecordingRenderer.calls[0].words, (std::vector<std::int32_t>{
                                                  static_cast<std::int32_t>(0xFFFF0000), 1}));

  // Emptied and bound again, so that the hardware half's call does not count in the software half.
  RecordingRenderer = RecordingRendererBlock{};
  BindRecordingRenderer();
  RenderPath.SoftwareRendererActive = 1;
  RenderGlobals.ScreenHeight = 8;
  RenderGlobals.PixelFormat = PIXEL_FORMAT_565;
  RasterTestTarget<std::uint16_t> target(32, 8);
  DrawOverlayLine(from, to, 0xFFFF0000);
  EXPECT_TRUE(RecordedSlotNames().empty()) << "no slot: the rasteriser at once";
  const std::uint16_t red = ConvertColour(0xFF0000);
  // The target is 8 rows high, so y = 3 is looked up at 8 - 3 = 5.
  EXPECT_EQ(target.At(10, 8 - 3), red) << "row 3 from the top\n" << target.Coverage();
  // The end point is left out: 20 - 2 = 18 pixels, with column 20 unpainted.
  EXPECT_EQ(target.Count(red), 18u) << "columns 2 to 19\n" << target.Coverage();
  // 1e30 is far beyond any integer coordinate, and converting it would be undefined, so the line
  // has to be refused. The count stays at 18.
  const float far[4] = {1e30f, 3, 0, 0};
  DrawOverlayLine(from, far, 0xFFFF0000);
  EXPECT_EQ(target.Count(red), 18u) << "a point no pixel holds is not drawn";
  // The renderer's blocks and its slot table are global; left as they are, the tests that follow
  // would draw into the recorder.
  RenderPath = RenderPathBlock{};
  RenderGlobals = RenderGlobalsBlock{};
  RecordingRenderer = RecordingRendererBlock{};
  Renderer = kUnboundRendererSlots;
}

// ---- The match text and the layout, on a drawn match ----

TEST(MatchText, TheFontAndTheLayoutFollowTheScreen) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  TextFont* font = GameTextFont();
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(font->PageCount, kMatchTextPages);
  for (int page = 0; page < kMatchTextPages; ++page) {
    // The font's pages take consecutive texture ids, counted from the base of the match menu
    // textures.
    EXPECT_EQ(font->PageIds[page], MatchAssets.MatchMenuTextureBase + page) << page;
    EXPECT_EQ(font->ScaleFlags[page], 1) << page;
  }
  EXPECT_EQ(font->TableNames[kScoreTextPage], "gamedata\\language\\score.tab");
  EXPECT_EQ(font->ExtraAdvances[kScoreTextPage], 1);
  EXPECT_EQ(font->ExtraAdvances[0], 0);
  EXPECT_STREQ(MatchMenuPicturesFile(), "GAMEDATA\\INGFREND.MAD");
  EXPECT_EQ(MatchOverlays.MenuBackdropOption, 1) << "the software renderer keeps a frame";
  // The 60 layout rows come out as 60 because the match opens on a screen 480 rows high.
  EXPECT_EQ(MatchOverlays.LetterboxBarHeight, 60);

  // 640 is past the table: computed, the width itself; 639 is the table's.
  EXPECT_EQ(ScaleLayoutX(640), 640.0f);
  // A value no scaling would give, so getting it back proves that 639 is read from the table. The
  // rebuild below overwrites it.
  LayoutScaling.LayoutScaleX[639] = 123.0f;
  EXPECT_EQ(ScaleLayoutX(639), 123.0f);

  // A software screen 512 wide takes the small pictures and the small
  // score figures, unscaled.
  RenderGlobals.ScreenWidth = 512;
  RenderGlobals.ScreenHeight = 384;
  BuildLayoutScaleTables();
  // 0.0015625 is 1/640, so this is about 511.2. It is written as a product because the comparison
  // is exact and a rounded literal could miss the last bit.
  EXPECT_EQ(ScaleLayoutX(639), 639.0f * 512.0f * 0.0015625f);
  EXPECT_EQ(ScaleLayoutX(640), 512.0f);
  EXPECT_EQ(ScaleLayoutY(480), 384.0f);
  EXPECT_EQ(ScaleLayoutY(-480), -384.0f);
  EXPECT_STREQ(MatchMenuPicturesFile(), "GAMEDATA\\512_ing.MAD");
  // The score table and its scale flag are chosen when the text is built, so a new screen width
  // shows only after building it again.
  InitialiseMatchText();
  font = GameTextFont();
  EXPECT_EQ(font->TableNames[kScoreTextPage], "gamedata\\language\\score5.tab");
  EXPECT_EQ(font->ScaleFlags[kScoreTextPage], 0);
  EXPECT_EQ(font->ScaleFlags[0], 1);
  EXPECT_EQ(font->ExtraAdvances[kScoreTextPage], 1);
  // A hardware back end draws the big pictures at any size.
  RenderPath.SoftwareRendererActive = 0;
  EXPECT_STREQ(MatchMenuPicturesFile(), "GAMEDATA\\INGFREND.MAD");
  // The match is still open, so the renderer, the size, the tables and the text go back to 640 by
  // 480 before it is taken down.
  RenderPath.SoftwareRendererActive = 1;
  RenderGlobals.ScreenWidth = 640;
  RenderGlobals.ScreenHeight = 480;
  BuildLayoutScaleTables();
  InitialiseMatchText();
}

TEST(MatchText, ALabelIsItsStringOnAHalfTransparentBox) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  TextFont* font = GameTextFont();
  ASSERT_NE(font, nullptr);
  // The match draws through the real slots, so the table is kept here and put back before the
  // match ends.
  const RendererInterface kept = Renderer;
  BindRecordingRenderer();
  // Starts on another page, so that ending on the score page shows the label chose it itself.
  font->SelectPage(0);
  DrawLabelString(100, 50, "AB");
  const std::vector<std::string> slots = RecordedSlotNames();
  // One call for the box and one for each of the two characters.
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0], "hwfpDrawRectAlpha");
  EXPECT_EQ(slots[1], "hwfpDrawRectTex");
  EXPECT_EQ(font->CurrentPage, kScoreTextPage) << "the score's figures";
  const std::int32_t w = font->StringWidth("AB"), h = font->Height();
  // The box starts at the label's position and is exactly as wide and high as the string in the
  // score font: nothing is added round it.
  EXPECT_EQ(RecordingRenderer.calls[0].words,
            (std::vector<std::int32_t>{100, 50, 100 + w, 50 + h, 128, 128, 128, 128, 0}));
  DrawLabelString(100, 50, nullptr);
  EXPECT_EQ(RecordedSlotNames().size(), 3u) << "no string, nothing";
  Renderer = kept;
  RecordingRenderer = RecordingRendererBlock{};
}

// The paused caption in the middle of the frame, on its box; kept with
// VELTO3_TEST_FRAMES set for a person to look at.
TEST(MatchText, ThePausedCaptionIsDrawnOnceTheMatchTextExists) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  match.Play(2);
  // Set directly and not through OpenMatchMenu, so no menu page is opened over the caption.
  MatchLoop.MatchPaused = 1;
  DrawMatchFrame();
  // Near-white pixels (every channel in its top eighth) round the middle.
  int white = 0;
  // A window of 160 by 40 pixels centred on (320, 240), the middle of the 640 by 480 screen.
  for (int row = 220; row < 260; ++row) {
    const auto* pixels = reinterpret_cast<const std::uint16_t*>(RenderGlobals.FrameRows[row]);
    for (int x = 240; x < 400; ++x) {
      const std::uint16_t p = pixels[x];
      // Splits a 565 pixel into red, green and blue. 0xFFFF gives 31, 63 and 31 and counts; pure
      // green, 0x07E0, fails on red.
      white += (p >> 11) >= 28 && ((p >> 5) & 63) >= 56 && (p & 31) >= 28;
    }
  }
  KeepDrawnFrame("paused_caption");
  EXPECT_GT(white, 100) << "the caption's white glyphs round the middle";
  MatchLoop.MatchPaused = 0;
}

// The pause menu over the frozen frame: the opening draws the frame once
// more, the next frame keeps it and draws no 3D scene, the pages on it.
TEST(MatchText, ThePauseMenuIsDrawnOverTheFrameItOpenedOn) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  // Without the option OpenMenuState neither hides the view nor asks for a copy, and the checks
  // below would mean nothing.
  ASSERT_EQ(MatchOverlays.MenuBackdropOption, 1);
  match.Play(60);
  ControllerSlots.InputSkipTicks = 0;
  OpenMatchMenu(MENU_PAUSE);
  // The opening draws its last full frame before it hides the view, so the frame kept later still
  // shows the scene.
  EXPECT_EQ(MatchLoop.MatchViewHidden, 1);
  EXPECT_EQ(MatchOverlays.BackdropSaveRequest, 1);
  for (int t = 0; t < 60; ++t) DriveMatchMenus();
  DrawMatchFrame();
  EXPECT_EQ(MatchOverlays.BackdropSaveRequest, 0) << "kept at the first menu frame";
  // The saved frame is the match: the pitch's green shows outside the pages.
  const auto* row = reinterpret_cast<const std::uint16_t*>(RenderGlobals.FrameRows[470]);
  int green = 0;
  // Green has six bits and red five, so red is doubled to compare them on one scale. A middle
  // grey, 0x8410, has green 32 against 16 * 2 = 32 and does not count.
  for (int x = 0; x < 640; ++x) green += ((row[x] >> 5) & 63) > ((row[x] >> 11) & 31) * 2;
  EXPECT_GT(green, 100);
  KeepDrawnFrame("pause_menu_over_frozen_frame");
  CloseAllPauseMenuPages();
  // The pages get sixty more ticks to finish closing before the flags are checked.
  for (int t = 0; t < 60; ++t) DriveMatchMenus();
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0);
  EXPECT_EQ(MatchLoop.MatchViewHidden, 0);
}

}  // namespace
