#include <gtest/gtest.h>

#include "frontend/front_end_state.h"
#include "frontend/screen_ids.h"
#include "management/season_management.h"

namespace {

TEST(ManagementScreens, EachLeavesByItsBackArrowOnly) {
  struct Case {
    std::int32_t screen;
    void (*handler)();
    std::int32_t back_to;
  };
  const Case cases[] = {{SCREEN_TEAM_MANAGEMENT, ScreenTeamManagement, SCREEN_MATCH_PREVIEW},
                        {SCREEN_TRANSFER_NEWS, ScreenTransferNews, SCREEN_MAIN_MENU},
                        {SCREEN_TOP_SCORERS, ScreenTopScorers, SCREEN_MAIN_MENU}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    FrontEndState = FrontEndStateBlock{};
    FrontEndState.CurrentScreen = c.screen;
    FrontEndState.FrontEndMouse.left = 0x80;  // a click elsewhere
    c.handler();
    EXPECT_EQ(FrontEndState.CurrentScreen, c.screen);
    FrontEndState.BackClicked = 1;
    FrontEndState.FrontEndMouse.left = 0;  // the pointer on the arrow, no click
    c.handler();
    EXPECT_EQ(FrontEndState.CurrentScreen, c.screen);
    FrontEndState.FrontEndMouse.left = 0x80;
    c.handler();
    EXPECT_EQ(FrontEndState.CurrentScreen, c.back_to);
  }
}

}  // namespace
