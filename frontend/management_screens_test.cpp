#include <gtest/gtest.h>

#include "frontend/front_end_state.h"
#include "frontend/screen_ids.h"
#include "management/season_management.h"

namespace {

// The team page goes back to the preview that opened it; the news and the
// top scorers, opened mid-season from the table, go back to the table.
TEST(ManagementScreens, EachLeavesByItsBackArrowOnClickOnly) {
  struct Case {
    std::int32_t screen;
    void (*handler)();
    std::int32_t back_to;
    bool forward_leaves;
  };
  const Case cases[] = {{SCREEN_TEAM_MANAGEMENT, ScreenTeamManagement, SCREEN_MATCH_PREVIEW, false},
                        {SCREEN_TRANSFER_NEWS, ScreenTransferNews, SCREEN_SEASON_TABLE, true},
                        {SCREEN_TOP_SCORERS, ScreenTopScorers, SCREEN_SEASON_TABLE, true}};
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
    FrontEndState.CurrentScreen = c.screen;
    FrontEndState.BackClicked = 0;
    FrontEndState.ForwardClicked = 1;
    c.handler();
    EXPECT_EQ(FrontEndState.CurrentScreen, c.forward_leaves ? c.back_to : c.screen);
  }
}

}  // namespace
