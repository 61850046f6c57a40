// The page engine against the recording renderer: movement and easing,
// selection and dispatch, the manager's switches and close-all, the limits,
// and what buttons and icons hand to the 2D slots.
#include "session/menupage/menu_page_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "match/controls/controllers.h"
#include "match/presentation_hooks.h"
#include "platform/input.h"
#include "render/layout_scaling.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/text_font.h"
#include "render/text_font_test_support.h"
#include "render/texture_store.h"
#include "session/menupage/menu_input.h"

namespace {

constexpr std::uint8_t kKeyUp = 0xC8, kKeyDown = 0xD0, kKeyLeft = 0xCB, kKeyRight = 0xCD;
constexpr std::uint8_t kKeyFire = 0x39, kKeyReturn = 0x1C;

// At namespace scope so that the captureless lambda in the fixture can write to it; the fixture's
// constructor empties it before each test.
std::vector<std::int32_t> sounds;

// Binds the recorder, the sound log and a known key map before each test and puts the shared
// globals back afterwards. Pages and input read those globals directly, so a value left behind
// would reach the next test in the same process.
class MenuEngineTest : public ::testing::Test {
 protected:
  MenuEngineTest() {
    BindRecordingRenderer();
    sounds.clear();
    MatchPresentation.QueueSoundEffect = [](std::int32_t effect, std::int32_t delay) {
      EXPECT_EQ(delay, 0);
      sounds.push_back(effect);
    };
    std::uint8_t* map = ControllerSlots.KeyMap1;
    // The tests rely on these positions in a key map: 0 is the button, 8 and 9 are up and down, 10
    // and 11 are left and right. The second key set is filled by the same positions later on.
    map[0] = kKeyFire;
    map[8] = kKeyUp;
    map[9] = kKeyDown;
    map[10] = kKeyLeft;
    map[11] = kKeyRight;
  }
  ~MenuEngineTest() override {
    MatchPresentation = kQuietMatchPresentation;
    ControllerSlots = ControllersBlock{};
    ExInput = ExInputBlock{};
    RenderGlobals = RenderGlobalsBlock{};
    LayoutScaling = LayoutScalingBlock{};
    Renderer = kUnboundRendererSlots;
  }
  // A key down now and up before: a new press, gone again afterwards.
  static void Press(std::uint8_t key) {
    ExInput.ExKeyState[key] = 0x80;
    ControllerSlots.PreviousKeyState[key] = 0;
  }
  static void Release(std::uint8_t key) {
    ExInput.ExKeyState[key] = 0;
    ControllerSlots.PreviousKeyState[key] = 0;
  }
  // One read with the key newly down. Both the current and the previous state are cleared
  // afterwards, so a second call with the same key is a new press again and not a held key.
  static std::uint32_t ReadWith(MENUPAGE& page, std::uint8_t key) {
    Press(key);
    const std::uint32_t bits = page.ReadInput();
    Release(key);
    return bits;
  }
};

// A page that notes every virtual call.
class NotingPage : public MENUPAGE {
 public:
  // The log is borrowed and has to outlive the page. Several pages can share one log, and the name
  // put before each entry then tells whose call it was, as in "p1 closed".
  explicit NotingPage(std::vector<std::string>* log, std::string name = "")
      : log_(log), name_(std::move(name)) {}
  void HandleEvent(std::int32_t button, std::uint32_t event) override {
    log_->push_back(name_ + "event " + std::to_string(event) + " on " + std::to_string(button));
  }
  void OnShow() override { log_->push_back(name_ + "show"); }
  void OnClosed() override { log_->push_back(name_ + "closed"); }
  void OnOpened() override { log_->push_back(name_ + "opened"); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// A row sliding in from the right at constant speed.
ButtonDescription Row(std::int32_t y, std::int32_t state) {
  ButtonDescription d;
  d.TargetX = 100;
  d.TargetY = y;
  d.StartX = 700;
  d.StartY = y;
  d.Speed = 100;
  d.Width = 200;
  d.Height = 30;
  d.NormalColour = 0x112233;
  d.SelectedColour = 0x445566;
  d.State = state;
  d.Depth = 7.0f;
  return d;
}

// One row for each state, in the order given, so a state's place in the list is its button index.
// Rows are 40 apart and 30 high and do not overlap.
std::unique_ptr<NotingPage> PageOfRows(std::vector<std::string>* log,
                                       std::initializer_list<std::int32_t> states,
                                       std::string name = "") {
  auto page = std::make_unique<NotingPage>(log, std::move(name));
  std::int32_t y = 50;
  for (std::int32_t s : states) {
    page->AddButton(Row(y, s));
    y += 40;
  }
  return page;
}

// Each CountAnimations call also advances the page, so the loop drives the movement. The result
// includes the call that found everything at rest; -1 means the limit ran out first.
std::int32_t StepsToRest(MENUPAGE& page, int limit = 100) {
  for (int n = 1; n <= limit; ++n) {
    page.CountAnimations();
    if (page.MovingAxes == 0) return n;
  }
  return -1;
}

// Each step covers a quarter of what is left, so 100 * 0.75^n remains: 2.38 after 13 steps and
// 1.78 after 14. The fifteenth call therefore finds less than two pixels left and snaps, which a
// pure share of the distance would never quite do.
TEST_F(MenuEngineTest, ProportionalEasingCoversItsShareAndSnapsWithinTwoPixels) {
  MenuButton b;
  b.SetEasing(1, 4);
  b.SetMovement(100, 0, 0, 0, false);
  float left = 100.0f;
  int steps = 0;
  while (left >= 2.0f) {
    ASSERT_EQ(b.AnimateStep(), 2) << "button and body each move along x";
    left -= left / 4.0f;
    EXPECT_FLOAT_EQ(b.AnimatedX, 100.0f - left) << steps;
    EXPECT_EQ(b.X, std::trunc(b.AnimatedX)) << "drawn at whole pixels";
    EXPECT_EQ(b.Body->X, b.X) << "the body moves with the button";
    ++steps;
  }
  EXPECT_EQ(steps, 14);
  EXPECT_EQ(b.AnimateStep(), 0) << "within two pixels it snaps";
  EXPECT_EQ(b.AnimatedX, 100.0f);
  EXPECT_EQ(b.X, 100.0f);
}

TEST_F(MenuEngineTest, ConstantSpeedStepsAlongTheManhattanLengthAndAStillMoveKeepsItsSteps) {
  MenuButton b;
  b.Speed = 10;
  b.SetMovement(31, 40, 0, 0, false);
  EXPECT_FLOAT_EQ(b.StepX, 10.0f * 31.0f / 71.0f);
  EXPECT_FLOAT_EQ(b.StepY, 10.0f * 40.0f / 71.0f);
  int calls = 1;
  while (b.AnimateStep() != 0) ++calls;
  // Each axis snaps once the next step would end within a step of the
  // target: six steps, then the snap.
  EXPECT_EQ(calls, 7);
  EXPECT_EQ(b.X, 31.0f);
  EXPECT_EQ(b.Y, 40.0f);

  // The old steps are still nonzero here. The snap test measures from the target, so a piece
  // already on it ends exactly one step away and is put at rest instead of being carried off by
  // the stale step.
  const float step_x = b.StepX, step_y = b.StepY;
  b.SetMovement(20, 20, 20, 20, false);
  EXPECT_EQ(b.StepX, step_x) << "a length of 0 keeps the steps";
  EXPECT_EQ(b.StepY, step_y);
  EXPECT_EQ(b.AnimateStep(), 0) << "start = target snaps at once";
  EXPECT_EQ(b.X, 20.0f);
  EXPECT_EQ(b.Y, 20.0f);
}

TEST_F(MenuEngineTest, MovementKeepsMinusOneScalesLayoutAndReversesTheWayItCame) {
  // Twice the 640x480 layout on both axes, so each scaled coordinate doubles: 163 becomes 326 and
  // 703 becomes 1406. The tables have to be rebuilt after the screen size changes and before a
  // scaled movement is set.
  RenderGlobals.ScreenWidth = 1280;
  RenderGlobals.ScreenHeight = 960;
  BuildLayoutScaleTables();
  MenuButton b;
  b.Speed = 100;
  b.SetMovement(163, 80, 703, 80, true);
  EXPECT_EQ(b.TargetX, 326.0f);
  EXPECT_EQ(b.StartX, 1406.0f);
  EXPECT_EQ(b.X, 1406.0f) << "put at the start";
  EXPECT_EQ(b.Body->TargetY, 160.0f);
  // Only the target's y is given. The other three keep the pixels they were stored in, so the -1
  // is tested before any scaling and 326 is not doubled a second time.
  b.SetMovement(-1, 100, -1, -1, true);
  EXPECT_EQ(b.TargetX, 326.0f) << "-1 keeps";
  EXPECT_EQ(b.TargetY, 200.0f);
  EXPECT_EQ(b.StartY, 160.0f);
  // The two ends trade places, the button is put at its new start and the steps are aimed again,
  // which is why StepX is now positive. The body holds its own copy of the movement and has to
  // follow.
  b.Reverse();
  EXPECT_EQ(b.StartX, 326.0f);
  EXPECT_EQ(b.TargetX, 1406.0f);
  EXPECT_EQ(b.X, 326.0f);
  EXPECT_EQ(b.Body->StartY, 200.0f) << "the body turns with it";
  EXPECT_GT(b.StepX, 0.0f);
  // An offset's magnitude is scaled and its sign kept.
  b.MoveBy(-160, 0, -160, 0, true);
  EXPECT_EQ(b.TargetX, 1406.0f - 320.0f);
  EXPECT_EQ(b.StartX, 326.0f - 320.0f);
}

TEST_F(MenuEngineTest, TheSelectionWrapsBothWaysOverStaticRows) {
  // Indices 1 and 2 are selectable, with a static row on either side, so both wraps have to pass
  // over a static row at the end of the list as well as one at the beginning.
  std::vector<std::string> log;
  auto page = PageOfRows(&log, {BUTTON_STATIC, BUTTON_SELECTABLE, BUTTON_SELECTABLE,
                                BUTTON_STATIC});
  page->Show();
  EXPECT_EQ(page->Selected, 1) << "the first selectable row";
  EXPECT_EQ(page->Buttons[1]->Body->Colour, 0x445566u);
  EXPECT_EQ(sounds, std::vector<std::int32_t>{}) << "the base page opens quietly";

  EXPECT_EQ(ReadWith(*page, kKeyDown), MENU_EVENT_TICK | MENU_EVENT_MOVED);
  EXPECT_EQ(page->Selected, 2);
  EXPECT_EQ(page->Buttons[1]->Body->Colour, 0x112233u) << "the old row goes back to normal";
  EXPECT_EQ(ReadWith(*page, kKeyDown), MENU_EVENT_TICK | MENU_EVENT_MOVED);
  EXPECT_EQ(page->Selected, 1) << "down from the last selectable row: the first";
  EXPECT_EQ(ReadWith(*page, kKeyUp), MENU_EVENT_TICK | MENU_EVENT_MOVED);
  EXPECT_EQ(page->Selected, 2) << "up from the first: the last";
  EXPECT_EQ(page->Buttons[2]->CurrentColourIndex, page->Buttons[2]->SelectedColourIndex);
  EXPECT_EQ(sounds, (std::vector<std::int32_t>{13, 13, 13})) << "click.wav each move";
  EXPECT_EQ(ReadWith(*page, kKeyLeft), MENU_EVENT_TICK) << "sideways moves nothing";
  EXPECT_EQ(page->ReadInput(), MENU_EVENT_TICK) << "no input";
}

// Selected stays 0 here although row 0 cannot be selected, so the index alone does not prove that
// a selectable row exists. Movement and presses have to look at the row's state before they report
// an event or queue a sound.
TEST_F(MenuEngineTest, APageWithoutASelectableButtonOnlyTicks) {
  std::vector<std::string> log;
  auto page = PageOfRows(&log, {BUTTON_STATIC, BUTTON_STATIC, BUTTON_HIDDEN});
  page->Show();
  EXPECT_EQ(page->Selected, 0);
  for (std::uint8_t key : {kKeyDown, kKeyUp, kKeyFire}) {
    EXPECT_EQ(ReadWith(*page, key), MENU_EVENT_TICK) << int{key};
    EXPECT_EQ(page->Selected, 0);
  }
  EXPECT_TRUE(sounds.empty()) << "no sound";
  EXPECT_EQ(page->Buttons[0]->Body->Colour, 0x112233u) << "a static look never changes";

  // Without any button at all nothing past the count is read.
  NotingPage empty(&log);
  empty.Show();
  // The 1 is MENU_EVENT_TICK, the bit that comes back even with no button to act on.
  for (std::uint8_t key : {kKeyDown, kKeyUp, kKeyFire}) EXPECT_EQ(ReadWith(empty, key), 1u);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(MenuEngineTest, APressReportsPressedAndMovedAndDispatchRunsFourEightTwoThenOne) {
  std::vector<std::string> log;
  auto page = PageOfRows(&log, {BUTTON_SELECTABLE, BUTTON_SELECTABLE});
  static int presses = 0;
  // The static keeps its value when the test is repeated in one process, so it is set to zero on
  // each run. It is static at all because the lambda below captures nothing.
  presses = 0;
  page->Buttons[1]->PressCallback = [](MenuButton&) { ++presses; };
  page->Show();
  log.clear();
  EXPECT_EQ(ReadWith(*page, kKeyFire), MENU_EVENT_TICK | MENU_EVENT_MOVED | MENU_EVENT_PRESSED);
  EXPECT_EQ(presses, 0) << "row 0 has no callback";
  ReadWith(*page, kKeyDown);
  ReadWith(*page, kKeyFire);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(sounds, (std::vector<std::int32_t>{14, 13, 14})) << "ok.wav on a press";

  page->EventMask = 15;
  // The order of delivery is fixed and is not the numeric order of the bits: 4, 8, 2, then 1. A
  // handler for a later bit can count on the earlier ones having run.
  page->DispatchEvents(15);
  EXPECT_EQ(log, (std::vector<std::string>{"event 4 on 1", "event 8 on 1", "event 2 on 1",
                                           "event 1 on 1"}));
  log.clear();
  // 6 is 4 and 2 without the tick bit, so the tick passed in finds no taker. The Update below then
  // reads the press itself and delivers both remaining events.
  page->EventMask = 6;
  page->DispatchEvents(MENU_EVENT_TICK);
  EXPECT_TRUE(log.empty()) << "the tick only where the mask has it";
  Press(kKeyFire);
  page->Update();
  Release(kKeyFire);
  EXPECT_EQ(log, (std::vector<std::string>{"event 4 on 1", "event 2 on 1"}));
  log.clear();
  page->EventMask = 1;
  // The tick goes by the mask alone: it arrives although the bits passed in do not hold it, while
  // the pressed and extra bits are dropped because the mask lacks them.
  page->DispatchEvents(MENU_EVENT_PRESSED | MENU_EVENT_EXTRA);
  EXPECT_EQ(log, (std::vector<std::string>{"event 1 on 1"}));
}

TEST_F(MenuEngineTest, MenuInputReadsTheSourcesDevicesThenReturn) {
  // Keyboard set 2 bound for the second team.
  ControllerSlots.SlotBindings[0] = 2;
  std::uint8_t* map2 = ControllerSlots.KeyMap2;
  map2[0] = 0x1E;  // A
  map2[9] = 0x1F;  // S: down
  struct Case {
    const char* why;
    std::int32_t source;
    std::uint8_t key;
    bool held_before;
    MenuAction want;
  };
  const Case cases[] = {
      {"source 0 reads key set 1", 0, kKeyLeft, false, MENU_ACTION_LEFT},
      {"and every device bound", 0, 0x1F, false, MENU_ACTION_DOWN},
      {"a new button selects", 0, kKeyFire, false, MENU_ACTION_SELECT},
      {"a held one holds", 0, kKeyFire, true, MENU_ACTION_HOLD},
      {"source 1 has no device of the first team", 1, 0x1F, false, MENU_ACTION_NONE},
      {"source 2 reads the second team's", 2, 0x1F, false, MENU_ACTION_DOWN},
      {"source 1 leaves key set 1 unread", 1, kKeyRight, false, MENU_ACTION_NONE},
      {"another source reads no device", 3, 0x1F, false, MENU_ACTION_NONE},
      {"Return pressed selects for any source", 3, kKeyReturn, false, MENU_ACTION_SELECT},
      {"Return held holds", 1, kKeyReturn, true, MENU_ACTION_HOLD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Press(c.key);
    // A key down now and down before is a held one. Press has just cleared the previous state, so
    // this has to come after it.
    if (c.held_before) ControllerSlots.PreviousKeyState[c.key] = 0x80;
    EXPECT_EQ(ReadMenuInput(c.source), c.want);
    Release(c.key);
  }
  // The hold-off takes no input and leaves its counting to the tick.
  ControllerSlots.InputSkipTicks = 3;
  Press(kKeyReturn);
  EXPECT_EQ(ReadMenuInput(0), MENU_ACTION_NONE);
  EXPECT_EQ(ControllerSlots.InputSkipTicks, 3);
}

TEST_F(MenuEngineTest, AFullPageRefusesButtonsAndIconsWithAMessageEachCall) {
  std::vector<std::string> log;
  NotingPage page(&log);
  ButtonDescription d = Row(10, BUTTON_SELECTABLE);
  for (int i = 0; i < kPageButtonLimit; ++i) ASSERT_NE(page.AddButton(d), nullptr) << i;
  for (int i = 0; i < kPageIconLimit; ++i)
    ASSERT_NE(page.AddIcon(i, 0, 5, 4, 4, 0, 0xFF), nullptr) << i;
  // Capturing starts once both lists are full, so the text compared holds just the three refusals.
  // Each refused call prints its own line, the repeated one too, and leaves the counts as they
  // were.
  testing::internal::CaptureStderr();
  EXPECT_EQ(page.AddButton(d), nullptr);
  EXPECT_EQ(page.AddButton(d), nullptr);
  EXPECT_EQ(page.AddIcon(0, 0, 5, 4, 4, 0, 0xFF), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "[MENUPAGE] Cannot add any more buttons. Increase MAXBUTTONS\n"
            "[MENUPAGE] Cannot add any more buttons. Increase MAXBUTTONS\n"
            "[MENUPAGE] Cannot add any more icons. Increase MAXICONS\n");
  EXPECT_EQ(page.ButtonCount, 99);
  EXPECT_EQ(page.IconCount, 99);
}

TEST_F(MenuEngineTest, IconsShowOnlyOnceANearlySettledPageIsOpen) {
  std::vector<std::string> log;
  NotingPage page(&log);
  ButtonDescription d = Row(10, BUTTON_STATIC);
  // The flag keeps the bodies from being drawn but not from moving: each still counts its own
  // axis, which is how five buttons reach 10.
  d.Flags = kButtonNoBody;
  for (int i = 0; i < 5; ++i) page.AddButton(d);
  // Icons are given depth 6 while the rows have 7, so the counter below can tell an icon's
  // rectangle from anything a row draws.
  MenuWidget* shown = page.AddIcon(20, 30, 6, 10, 12, 0, 0xABCDEF);
  page.AddIcon(40, 30, 6, 10, 12, 0, 0x123456);
  page.IconVisible[1] = 0;
  page.Show();
  const auto icons_drawn = [&] {
    RecordingRenderer.calls.clear();
    page.DrawWith(nullptr);
    int rects = 0;
    for (const RecordedCall& c : RecordingRenderer.calls)
      if (c.slot == std::string("hwfpDrawRect") && c.floats[0] == 6.0f) ++rects;
    return rects;
  };
  page.CountAnimations();
  EXPECT_EQ(page.MovingAxes, 10) << "five buttons and their bodies, on one axis";
  EXPECT_EQ(icons_drawn(), 0) << "10 moving axes hide the icons";
  // Start and target are the same, so this button and its body rest at the next count and take two
  // axes away: 10 becomes 8, just enough to cross the limit while the other four still slide.
  page.Buttons[0]->SetMovement(100, 10, 100, 10, false);
  page.CountAnimations();
  EXPECT_EQ(page.MovingAxes, 8);
  EXPECT_EQ(icons_drawn(), 1) << "under 10 the visible icon shows";
  const RecordedCall& icon = RecordingRenderer.calls.back();
  EXPECT_EQ(icon.words, (std::vector<std::int32_t>{20, 30, 30, 42, 0xABCDEF}));
  EXPECT_EQ(shown->X, 20.0f) << "icons do not move";
  page.ToggleVisibility();
  EXPECT_EQ(page.Closed, 1);
  EXPECT_EQ(sounds.back(), 17) << "out.wav";
  // Once at rest the page has no moving axes and would pass the under-10 test, so what hides the
  // icons now is Closed alone.
  StepsToRest(page);
  EXPECT_EQ(icons_drawn(), 0) << "a closing or closed page shows none";
}

// What every widget kind and bevel hands to the slots.
TEST_F(MenuEngineTest, WidgetKindsAndBevelsGoToTheirSlotsInOrder) {
  TextureStore.TimPlacement[7].width = 40;
  TextureStore.TimPlacement[7].height = 20;
  MenuWidget w;
  w.X = 10.0f;
  w.Y = 20.0f;
  w.Width = 30.5f;
  w.Height = 15.0f;
  w.Depth = 8.0f;
  const std::uint8_t alphas[4] = {100, 240, 240, 100};
  const std::uint32_t corners[6] = {1, 2, 3, 4, 5, 6};
  // The alphas and corner colours are stored whatever the kind is, so one call prepares all three
  // kinds drawn in the loop. Six corner colours go in and the gouraud slot receives the first
  // four.
  w.SetColour(0x0A0B0C, alphas, corners);
  for (std::int32_t kind : {WIDGET_FLAT, WIDGET_TRANSLUCENT, WIDGET_GOURAUD}) {
    w.Kind = kind;
    w.Draw();
  }
  w.SetSprite(0);
  EXPECT_EQ(w.Kind, WIDGET_GOURAUD) << "sprite 0 changes nothing";
  w.SetSprite(7);
  w.Draw();
  w.Kind = WIDGET_POLYGON;
  w.PointCount = 3;
  w.Points[0] = 1.0f;
  w.Draw();
  const std::vector<RecordedCall>& c = RecordingRenderer.calls;
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].words, (std::vector<std::int32_t>{10, 20, 40, 35, 0x0A0B0C}));
  EXPECT_EQ(c[1].words, (std::vector<std::int32_t>{10, 20, 40, 35, 100, 240, 240, 100, 0x0A0B0C}));
  EXPECT_EQ(c[2].words, (std::vector<std::int32_t>{10, 20, 40, 35, 1, 2, 3, 4}));
  EXPECT_EQ(c[3].slot, std::string("hwfpDrawRectTex"));
  EXPECT_EQ(c[3].words, (std::vector<std::int32_t>{10, 20, 40, 35, 7, 0xFFFFFF}));
  EXPECT_EQ(c[3].floats, (std::vector<float>{8.0f, 0.0f, 0.0f, 40.0f, 20.0f}))
      << "the whole TIM";
  EXPECT_EQ(c[4].slot, std::string("hwfpDrawPoly2D"));
  EXPECT_EQ(c[4].words, (std::vector<std::int32_t>{3, 0x0A0B0C, 1, 0}));
  EXPECT_EQ(c[4].points[0].x, 1.0f);
  for (const RecordedCall& call : c) EXPECT_EQ(call.floats[0], 8.0f);

  // c refers to the recorder's own list, so after this clear it shows the button's calls without
  // being bound again.
  RecordingRenderer.calls.clear();
  MenuButton b;
  // All fourteen low flag bits except the three that choose another body kind. What is left hides
  // the body and turns on every bevel, so the thirteen calls recorded are edges and nothing else.
  b.SetFlags(0x3FFF & ~(kButtonTranslucent | kButtonGouraud | kButtonPolygon));
  b.SetMovement(100, 50, 100, 50, false);
  b.SetSize(200, 30);
  b.Draw(nullptr);
  // The body is hidden by 0x400; every edge in the bevels' order.
  struct Edge {
    std::int32_t x0, y0, x1, y1;
    std::uint32_t colour;
  };
  // The button covers x 100 to 300 and y 50 to 80. Most edges are two pixels thick, as 50 to 52 at
  // the top; the 0x80 set has one-pixel edges except at the bottom. Several edges cover the same
  // strip, so the order is part of what is checked.
  const Edge want[] = {
      {100, 50, 300, 52, 0x606060},  {100, 78, 300, 80, 0x000000},  // 0x8, 0x10
      {298, 50, 300, 80, 0x000000},  {100, 50, 102, 80, 0x606060},  // 0x40, 0x20
      {100, 50, 300, 51, 0x606060},  {100, 78, 300, 80, 0x000000},  // 0x80: top, bottom
      {299, 50, 300, 80, 0x000000},  {100, 50, 101, 80, 0x606060},  // right, left
      {100, 50, 300, 52, 0xFFFFFF},  {100, 50, 300, 52, 0xDDDDDD},  // 0x1, 0x2000
      {100, 78, 300, 80, 0x848484},  {298, 50, 300, 80, 0xDDDDDD},  // 0x2, 0x4
      {100, 50, 102, 80, 0xDDDDDD},                                 // 0x1000
  };
  ASSERT_EQ(c.size(), std::size(want));
  for (std::size_t i = 0; i < c.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c[i].slot, std::string("hwfpDrawRect"));
    EXPECT_EQ(c[i].floats[0], 1.9f);
    EXPECT_EQ(c[i].words, (std::vector<std::int32_t>{want[i].x0, want[i].y0, want[i].x1,
                                                     want[i].y1,
                                                     static_cast<std::int32_t>(want[i].colour)}));
  }
}

class LabelTest : public MenuEngineTest {
 protected:
  // Text 0 is "X" and text 1 is "HELLO". The five font pages get texture ids 100 to 104, so a
  // recorded id of 103 reads as page 3. The table has to be written before the pages are added, as
  // each AddPage takes its path.
  LabelTest() {
    using namespace font_test;
    folder_.WriteTexts("gametext", {Glyphs("X"), Glyphs("HELLO")});
    const std::string table = folder_.WriteTable("labels");
    font_ = std::make_unique<RenderedTextFont>("gametext");
    for (int p = 0; p < 5; ++p) font_->AddPage(100 + p, table.c_str(), false);
  }
  // The base fixture does not put this store back. This body runs before the members are
  // destroyed, then font_ goes before folder_ because it was declared later, and the base
  // destructor comes last.
  ~LabelTest() override { TextureStore = TextureStoreBlock{}; }
  // The first glyph's rectangle, page and colour of the label drawn.
  std::vector<std::int32_t> LabelStart(const MenuButton& b) {
    RecordingRenderer.calls.clear();
    b.Draw(font_.get());
    for (const RecordedCall& c : RecordingRenderer.calls)
      if (c.slot == std::string("hwfpDrawRectTex")) return c.words;
    return {};
  }
  font_test::FontFolder folder_;
  std::unique_ptr<RenderedTextFont> font_;
};

TEST_F(LabelTest, AlignmentsPlaceTheLabelAndStylesChooseItsPage) {
  MenuButton b;
  b.SetFlags(kButtonNoBody);
  b.SetMovement(100, 50, 100, 50, false);
  b.SetSize(200, 32);
  b.SetLabelText("AB");  // 16 wide; a space 7 with the space rule
  b.LabelOffsetX = -10;
  b.LabelOffsetY = 5;
  b.SetColourIndices(0, 1, 1, 0);
  struct Case {
    std::uint32_t alignment;
    std::int32_t x, y;
  } cases[] = {
      {0, 114, 60},           // two spaces in; (32 - 12) / 2 down
      {kLabelRight, 284, 60},  // ends at the right edge
      {kLabelCentre, 192, 60},
      {kLabelAddOffsetX, 104, 60},
      {kLabelRightPlusOffset, 274, 60},  // the right edge plus the offset
      {kLabelCentre | kLabelAddOffsetY, 192, 65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    b.Alignment = c.alignment;
    const std::vector<std::int32_t> w = LabelStart(b);
    ASSERT_EQ(w.size(), 6u);
    EXPECT_EQ(w[0], c.x);
    EXPECT_EQ(w[1], c.y);
    EXPECT_EQ(w[4], 101) << "style 1, normal: page 1";
  }
  // Narrow spaces widen every glyph by half an 'E' instead: "A B" is
  // 11 + 7 + 11 wide.
  b.SetLabelText("A B");
  b.Alignment = kLabelRight | kLabelNarrowSpaces;
  EXPECT_EQ(LabelStart(b)[0], 300 - 29);
  EXPECT_EQ(font_->SpaceRule, 1) << "put back for the next text";

  b.SetLabelTextId(1);
  b.Alignment = kLabelCentre;
  b.State = BUTTON_SELECTABLE;
  b.ShowSelected();
  EXPECT_EQ(LabelStart(b)[0], 100 + (200 - 38) / 2) << "a text id's width";
  EXPECT_EQ(LabelStart(b)[4], 100) << "style 1, selected: page 0";
  const struct {
    std::int32_t style, index, page;
    std::uint32_t colour;
  } looks[] = {{0, 1, 102, 0xFFFFFF}, {0, 0, 103, 0xFFFFFF}, {2, 0, 104, 0x000000},
               {2, 2, 104, 0xFFFF00}, {2, 1, 104, 0xFFFFFF}};
  // Style and index are set directly, without going through the button's state. In style 0 the
  // index picks the page and the colour stays white; in style 2 the page stays 4 and the index
  // picks the colour.
  for (const auto& l : looks) {
    b.LabelStyle = l.style;
    b.CurrentColourIndex = l.index;
    const std::vector<std::int32_t> w = LabelStart(b);
    EXPECT_EQ(w[4], l.page) << l.style << " " << l.index;
    EXPECT_EQ(static_cast<std::uint32_t>(w[5]), l.colour) << l.style << " " << l.index;
  }
  // Text 0 exists in the font, yet id 0 means no label and is never looked up.
  b.SetLabelTextId(0);
  EXPECT_TRUE(LabelStart(b).empty()) << "text id 0 clears the label";
}

TEST_F(LabelTest, ALongLabelIsCutAtThirtyFourCharacters) {
  const std::string long_text(60, 'W');
  MenuButton b;
  b.SetFlags(kButtonNoBody);
  b.SetLabelText(long_text.c_str());
  EXPECT_EQ(std::string(b.LabelText), long_text.substr(0, 34));
  RecordingRenderer.calls.clear();
  b.Draw(font_.get());
  // The body is hidden, so each recorded call is a glyph and the total shows that drawing stops at
  // the cut as well.
  EXPECT_EQ(RecordingRenderer.calls.size(), 34u) << "one glyph a character";

  ButtonDescription d;
  // The cut has to hold along this path too, where the text passes through a description before it
  // reaches the button.
  d.SetLabelText(long_text.c_str());
  d.Flags = kButtonNoBody;
  std::vector<std::string> log;
  NotingPage page(&log);
  MenuButton* added = page.AddButton(d);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(std::string(added->LabelText), long_text.substr(0, 34));
  d.SetLabelText(nullptr);
  d.SetLabelTextId(1);
  EXPECT_EQ(page.AddButton(d)->LabelTextId, 1u);
}

class ManagerTest : public MenuEngineTest {
 protected:
  ManagerTest() {
    // The mask is 0, so no page gets HandleEvent and the log holds just the show, opened and
    // closed calls.
    for (int p = 0; p < 4; ++p)
      manager_.AddPage(PageOfRows(&log_, {BUTTON_SELECTABLE}, "p" + std::to_string(p) + " "), 0);
  }
  // The base SelectPages leaves nothing visible, so a page is opened by hand in two parts: the
  // flag makes the manager update and draw it, and Show starts its movement. SelectPages has to
  // come first, since it would wipe the flags.
  void Open(std::initializer_list<int> pages) {
    manager_.SelectPages(0);
    for (int p : pages) {
      manager_.Visible[p] = 1;
      manager_.Pages[p]->Show();
    }
  }
  // Updates at least once, so a switch just asked for gets under way before the test for
  // stillness. A pending switch counts as movement because there is a moment when the old page
  // rests and the new one has not started.
  void UpdateUntilStill(int limit = 50) {
    for (int i = 0; i < limit; ++i) {
      manager_.UpdatePages();
      bool moving = manager_.SwitchPending != 0;
      for (int p = 0; p < manager_.PageCount; ++p)
        moving |= manager_.Visible[p] && manager_.Pages[p]->MovingAxes != 0;
      if (!moving) return;
    }
  }
  std::vector<std::string> log_;
  MenuPageManager manager_;
};

TEST_F(ManagerTest, GoingBackIsRefusedUntilTheNewPageRests) {
  Open({1});
  UpdateUntilStill();
  log_.clear();
  EXPECT_TRUE(manager_.SwitchPage(1, 2, false));
  EXPECT_EQ(manager_.BackStackDepth, 2);
  EXPECT_FALSE(manager_.GoBackPage()) << "the switch is pending";
  int ticks = 0;
  // The condition does the work as well as the test: each refused call changes nothing, and the
  // first accepted one starts the way back. That is why page 2 is already closing on the line
  // after the loop.
  while (!manager_.GoBackPage()) {
    manager_.UpdatePages();
    ASSERT_LT(++ticks, 50);
  }
  EXPECT_EQ(manager_.Visible[2], 1) << "page 2 came to rest";
  EXPECT_EQ(manager_.Pages[2]->Closed, 1) << "and now goes back out";
  EXPECT_EQ(log_[0], "p1 closed");
  EXPECT_EQ(log_[1], "p2 show");
  EXPECT_EQ(manager_.BackStackDepth, 1);
  UpdateUntilStill();
  EXPECT_EQ(manager_.Visible[1], 1);
  EXPECT_EQ(manager_.Visible[2], 0);
  EXPECT_FALSE(manager_.GoBackPage()) << "one entry left";
}

TEST_F(ManagerTest, AnEleventhPushIsRefusedAndTheSwitchGoesOn) {
  Open({0});
  UpdateUntilStill();
  // The first switch pushes 0 and 1, each later one its new page, so the stack is full after nine.
  // The tenth and eleventh push nothing. After an odd number of switches page 1 is the visible one
  // and also the top entry, so GoBackPage closes page 1 and opens the 0 below it.
  for (int i = 0; i < 11; ++i) {
    const int from = i % 2 == 0 ? 0 : 1, to = 1 - from;
    ASSERT_TRUE(manager_.SwitchPage(from, to, false)) << i;
    UpdateUntilStill();
    EXPECT_EQ(manager_.Visible[to], 1) << i;
    EXPECT_LE(manager_.BackStackDepth, kBackStackDepth);
  }
  EXPECT_EQ(manager_.BackStackDepth, 10) << "the first switch pushed two";
  EXPECT_EQ(manager_.BackStack[9], 1);
  EXPECT_EQ(manager_.Visible[1], 1) << "the eleventh switch still happened";
  EXPECT_TRUE(manager_.GoBackPage()) << "back from the top, page 1";
  UpdateUntilStill();
  EXPECT_EQ(manager_.Visible[0], 1);
}

TEST_F(ManagerTest, CloseAllEndsWithEveryVisiblePageClosedThenTheManagerTold) {
  struct Told : MenuPageManager {
    int all_closed = 0;
    void OnAllClosed() override { ++all_closed; }
  };
  Told told;
  for (int p = 0; p < 3; ++p)
    told.AddPage(PageOfRows(&log_, {BUTTON_SELECTABLE}, "p" + std::to_string(p) + " "), 0);
  told.SelectPages(0);
  for (int p : {0, 2}) {
    told.Visible[p] = 1;
    told.Pages[p]->Show();
  }
  // One update puts both pages in motion, so the close-all starts from pages that have not come to
  // rest.
  told.UpdatePages();
  told.CloseAllPages();
  EXPECT_EQ(told.ClosingAll, 1);
  EXPECT_FALSE(told.GoBackPage());
  log_.clear();
  int ticks = 0;
  while (told.all_closed == 0) {
    told.UpdatePages();
    ASSERT_LT(++ticks, 50);
  }
  // Page 1 was never visible and is left out. The two others are told in index order, and the loop
  // ended only once OnAllClosed had been called.
  EXPECT_EQ(log_, (std::vector<std::string>{"p0 closed", "p2 closed"}));
  EXPECT_EQ(told.Visible[0], 1) << "left for the next SelectPages";

  // A panel's way: close when still.
  told.SelectPages(0);
  told.Visible[1] = 1;
  told.Pages[1]->Show();
  told.Pages[1]->ToggleVisibility();
  // With this set the manager clears the page's visible flag by itself once the page rests, where
  // a close-all leaves the flags alone. The page was turned round before its first step, so it has
  // no way to go.
  told.Pages[1]->CloseWhenStill = 1;
  log_.clear();
  for (int i = 0; i < 20; ++i) told.UpdatePages();
  EXPECT_EQ(told.Visible[1], 0);
  EXPECT_EQ(log_, (std::vector<std::string>{"p1 closed"})) << "never opened: it closed at once";
}

TEST_F(ManagerTest, AddingSwitchingAndDrawingKeepToThePagesThatExist) {
  // The fixture has added four pages, so 96 more fill the array. The mask given here is stored in
  // the page itself.
  for (int p = manager_.PageCount; p < kManagerPageLimit; ++p)
    ASSERT_NE(manager_.AddPage(std::make_unique<MENUPAGE>(), 1), nullptr);
  EXPECT_EQ(manager_.AddPage(std::make_unique<MENUPAGE>(), 1), nullptr) << "a 101st is dropped";
  EXPECT_EQ(manager_.PageCount, 100);
  EXPECT_EQ(manager_.Pages[50]->EventMask, 1u);
  Open({2});
  // 100 is one past the last index and -1 lies before the first; both have to be caught before
  // either array is read. A refused switch leaves the back-stack empty.
  EXPECT_FALSE(manager_.SwitchPage(2, 100, false));
  EXPECT_FALSE(manager_.SwitchPage(-1, 1, false));
  EXPECT_FALSE(manager_.SwitchPage(1, 3, false)) << "from is not visible";
  EXPECT_EQ(manager_.BackStackDepth, 0);
  RecordingRenderer.calls.clear();
  // No update has run since Show, so the row is drawn at its start, x 700. The 97 other pages with
  // a lower or higher index and no visible flag add no call.
  manager_.DrawPages();
  ASSERT_EQ(RecordingRenderer.calls.size(), 1u) << "only page 2's one row";
  EXPECT_EQ(RecordingRenderer.calls[0].words[0], 700) << "at its start";
}

}  // namespace
