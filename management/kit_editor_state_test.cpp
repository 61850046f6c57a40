/*
 * Tests SetKitColour and the opening and closing of the kit editor through the global
 * KitEditorState. The colour tests pass 1 for skip_compose, so only the factors are written and
 * ComposeKit is not run.
 */
#include "management/kit_editor_state.h"

#include <gtest/gtest.h>

#include "scene/kit_colours.h"

namespace {

class KitEditorStateTest : public ::testing::Test {
 protected:
  // The state is global, so it is zeroed before and after each test; the checks for 0.0 rely on
  // that start.
  KitEditorStateTest() { KitEditorState = KitEditorStateBlock{}; }
  ~KitEditorStateTest() override { KitEditorState = KitEditorStateBlock{}; }
};

TEST_F(KitEditorStateTest, AKitColourSetsItsPartsFactorsFromTheTable) {
  SetKitColour(2, 1, 1, 160, 1);
  const KitEditorSide& away = KitEditorState.sides[1];
  EXPECT_DOUBLE_EQ(away.red[2][1], 0.1);
  EXPECT_DOUBLE_EQ(away.green[2][1], 0.1);
  EXPECT_DOUBLE_EQ(away.blue[2][1], 2.0);
  EXPECT_DOUBLE_EQ(away.red[2][0], 0.0) << "the main colour is another";
  EXPECT_DOUBLE_EQ(KitEditorState.sides[0].blue[2][1], 0.0) << "the home kit is another";
}

TEST_F(KitEditorStateTest, ValuesOutsideTheirRangesChangeNothing) {
  // Part, side, which and colour index: each row has one value just outside its range, such as 225
  // where 224 is the last colour.
  const int cases[][4] = {{5, 0, 0, 10}, {-1, 0, 0, 10}, {0, 2, 0, 10},
                          {0, 0, 2, 10}, {0, 0, 0, 225}, {0, 0, 0, -1}};
  for (const auto& c : cases) SetKitColour(c[0], c[1], c[2], c[3], 1);
  for (const KitEditorSide& side : KitEditorState.sides) {
    for (int slot = 0; slot < kKitColourSlots; ++slot)
      for (int which = 0; which < kKitSlotColours; ++which) EXPECT_EQ(side.red[slot][which], 0.0);
  }
}

TEST_F(KitEditorStateTest, ThePageCounterIsSetWhileTheEditorIsOpen) {
  BeginTeamEditorKits();
  EXPECT_NE(KitEditorState.PageCounter, 0);
  EndTeamEditorKits();
  EXPECT_EQ(KitEditorState.PageCounter, 0);
}

}  // namespace
