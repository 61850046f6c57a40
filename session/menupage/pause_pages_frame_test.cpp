// The pause menu's pages drawn by the software renderer over a match of the
// generated data, with the menu pictures and the match font: each page's
// frame is kept in VELTO3_TEST_FRAMES for a person to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/testkit/testkit.h"
#include "match/controls/controllers.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/text_font.h"
#include "scene/match_assets.h"
#include "session/drawn_match_test_support.h"
#include "session/match_frame.h"
#include "session/match_menu_pages.h"
#include "session/match_menus.h"
#include "session/menupage/match_font_test_support.h"
#include "session/menupage/pause_menu.h"

namespace {

std::uint16_t& PixelAt(int x, int row) {
  return reinterpret_cast<std::uint16_t*>(
      RenderGlobals.FrameRows[static_cast<std::size_t>(row)])[x];
}

TEST(PausePagesFrame, EveryPageDrawsItsPanelRowsAndLabelsOverTheMatch) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  ASSERT_GT(MatchAssets.MatchMenuTextureBase, 0) << "the menu pictures are loaded";
  match.Play(100);
  BuildPauseMenuPages();
  std::unique_ptr<RenderedTextFont> font = MakeMatchFont();
  ControllerSlots.InputSkipTicks = 0;
  ControllerSlots.SlotBindings[0] = -1;
  CurrentFrontEndSettings().HomeSide = 1;
  CurrentFrontEndSettings().OptionSubstitutions = 1;
  struct Shown {
    const char* name;
    std::int32_t reason;
    std::int32_t switch_to;  // from the pause menu, -1 none
  };
  const Shown shown[] = {
      {"pause_menu", MENU_PAUSE, -1},
      {"controllers", MENU_KICK_OFF_CONTROLLERS, -1},
      {"camera", MENU_PAUSE, PAUSE_CAMERA_PAGE},
      {"statistics", MENU_PAUSE, PAUSE_STATISTICS_PAGE},
      {"team_management", MENU_PAUSE, PAUSE_TEAM_PAGE},
      {"substitution", MENU_TEAM_0_MANAGEMENT, -1},
      {"replay_controls", MENU_REPLAY_CONTROLS, -1},
      {"quit", MENU_QUIT_CONFIRM, -1},
      {"match_over", MENU_MATCH_OVER, -1},
  };
  PauseMenuManager& menu = *PauseMenuPages.Menu;
  const auto settle = [&] {
    for (int i = 0; i < 100; ++i) menu.UpdatePages();
  };
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.name);
    MatchLoop.MatchMenuOpen = 1;
    menu.SelectPages(s.reason);
    settle();
    if (s.switch_to >= 0) {
      ASSERT_TRUE(menu.SwitchPage(PAUSE_MAIN_PAGE, s.switch_to, false));
      settle();
    }
    // The match alone first: the frame of an open menu draws its pages.
    MatchLoop.MatchMenuOpen = 0;
    DrawMatchFrame();
    MatchLoop.MatchMenuOpen = 1;
    ASSERT_NE(Renderer.hwfpBufferLock(), 0);
    // A paused match keeps its frame, so the last page's panel may still be
    // there: a mark no panel draws shows that this page drew over it.
    constexpr std::uint16_t kMark = 0x0001;
    PixelAt(600, 200) = kMark;
    const std::uint16_t before = kMark;
    for (std::int32_t p = 0; p < menu.PageCount; ++p)
      if (menu.Visible[p]) menu.Pages[p]->DrawWith(font.get());
    KeepDrawnFrame(std::string("pause_page_") + s.name);
    if (s.reason != MENU_REPLAY_CONTROLS && s.reason != MENU_QUIT_CONFIRM &&
        s.reason != MENU_MATCH_OVER) {
      EXPECT_NE(PixelAt(600, 200), before) << "the panel lies over the pitch";
    }
    Renderer.hwfpBufferUnlock();
  }
  FreePauseMenuPages();
  PauseMenuPages = PauseMenuPagesBlock{};
}

}  // namespace
