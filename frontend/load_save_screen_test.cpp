// The load/save screen played as a person plays it: a new game's name typed
// (or finished with the pointer alone), the slots deleted, a used slot
// saved over, and what the screen it was opened from allows.
#include "frontend/load_save_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/front_end_screen_test_support.h"
#include "frontend/key_names.h"
#include "frontend/saved_games_file.h"
#include "frontend/saved_games_test_support.h"
#include "frontend/screens_test_support.h"
#include "frontend/sprite_map.h"
#include "host/testkit/testkit.h"
#include "platform/input.h"

namespace {

using saved_games_test::FileOnDisk;
using saved_games_test::MakeSoundSlot;

constexpr std::int32_t kPanelX = 70;

class LoadSaveScreenTest : public screens_test::ScreenTest {
 protected:
  void SetUp() override {
    screens_test::ScreenTest::SetUp();
    testkit::MakeFolders(dir_ / "data");
    saved_games_test::ResetSavedGames();
    Fixtures = {};
    Groups = {};
    ExResetInputState();
    LoadSaveData();
    saved_games_test::PlaySomeOfASeason();
    FrontEndState.CurrentScreen = SCREEN_LOAD_SAVE;
    FrontEndState.PanelPositions[0] = {kPanelX, 107};
  }
  void TearDown() override {
    saved_games_test::ResetSavedGames();
    Fixtures = {};
    Groups = {};
    ExResetInputState();
    screens_test::ScreenTest::TearDown();
  }

  // Slots 0 .. names.size() - 1 used under the names ("" leaves one
  // empty), the rest empty, and the file written so.
  static void UseSlots(const std::vector<std::string>& names) {
    for (int k = 0; k < kSaveSlotCount; ++k) ClearSaveSlot(SavedGames.SaveData.slots[k]);
    for (std::size_t k = 0; k < names.size(); ++k)
      if (!names[k].empty()) MakeSoundSlot(SavedGames.SaveData.slots[k], names[k].c_str(), 1);
    WriteSaveData();
  }
  static std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (int k = 0; k < kListedSaveSlots; ++k) {
      const SaveSlot& slot = SavedGames.SaveData.slots[k];
      names.push_back(slot.State == kSaveSlotEmpty ? "" : slot.Name);
    }
    return names;
  }

  // One frame of the screen with the pointer at (x, y), clicked or not.
  void Frame(std::int32_t x, std::int32_t y, bool click = false) {
    if (click)
      Click(x, y);
    else
      Point(x, y);
    ScreenLoadSave();
    ++FrontEndState.SpriteFrameCounter;
  }
  void Idle() { Frame(600, 100); }
  static std::int32_t RowY(std::int32_t row) { return 168 + 15 * row + 7; }
  void ClickRow(std::int32_t row) { Frame(kPanelX + 130, RowY(row), true); }
  void RightClickRow(std::int32_t row) {
    Point(kPanelX + 130, RowY(row));
    FrontEndState.FrontEndMouse.right = 0x80;
    ScreenLoadSave();
    FrontEndState.FrontEndMouse.right = 0;
  }
  static std::int32_t ButtonY(std::int32_t k) { return 148 + 39 * k + 15; }
  void ClickButton(std::int32_t k) { Frame(kPanelX + 330, ButtonY(k), true); }
  void ClickYes() { Frame(kPanelX + 136, 248, true); }
  void ClickNo() { Frame(kPanelX + 262, 248, true); }

  // Keys into the ring, three a frame (the most it holds), each frame run.
  void Type(const std::vector<std::int32_t>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
      KeyRing& ring = ExInput.ExKeyRing;
      ring.keys[ring.write] = static_cast<std::uint8_t>(codes[i]);
      ring.write = (ring.write + 1) % kKeyRingSize;
      if (i % 3 == 2 || i + 1 == codes.size()) Idle();
    }
  }
  static std::vector<std::int32_t> Keys(const std::string& text) {
    std::vector<std::int32_t> codes;
    for (const char c : text) {
      if (c == ' ') codes.push_back(kSpaceKeyCode);
      else if (c >= '1' && c <= '9') codes.push_back(kFirstDigitKeyCode + (c - '1'));
      else if (c == '0') codes.push_back(kLastDigitKeyCode);
      else codes.push_back(LetterScanCodes[c - 'A']);
    }
    return codes;
  }

  testkit::TempDir dir_;
  testkit::ScopedCurrentDir here_{dir_.path()};
};

// SAVE with no slot chosen starts a name on the first empty slot; Return,
// or a click on that row, saves it, "DEFAULT" when nothing was typed.
// Backspace (or a right click on the row) takes the last letter away.
TEST_F(LoadSaveScreenTest, ANewGameIsSavedUnderItsTypedNameOrDefault) {
  struct Case {
    const char* what;
    std::string typed;
    bool right_click;  // one letter taken back by the pointer
    bool by_click;     // finished by a click on the row, else by Return
    const char* name;
  };
  const Case cases[] = {
      {"nothing, Return", "", false, false, "DEFAULT"},
      {"nothing, a click", "", false, true, "DEFAULT"},
      {"a name, Return", "WEEK1", false, false, "WEEK1"},
      {"a name with a space and digits, a click", "AB 90", false, true, "AB 90"},
      {"a letter taken back by a right click", "XYZ", true, true, "XY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseSlots({"ONE", "TWO"});
    FrontEndState.ReturnScreen = SCREEN_SEASON_TABLE;
    SavedGames.SaveSlotIndex = kNoSaveSlot;
    ClickButton(2);
    ASSERT_EQ(LoadSaveScreen.SaveNameEntry, 1);
    EXPECT_EQ(LoadSaveScreen.SaveNameRow, 2);
    EXPECT_EQ(LoadSaveScreen.LoadSaveConfirm, kNoQuestion);
    Type(Keys(c.typed));
    EXPECT_STREQ(LoadSaveScreen.SaveNameText, c.typed.c_str());
    if (c.right_click) RightClickRow(2);
    if (c.by_click)
      ClickRow(2);
    else
      Type({kReturnKeyCode});
    EXPECT_EQ(LoadSaveScreen.SaveNameEntry, 0);
    EXPECT_EQ(LoadSaveScreen.SaveNameLength, 0);
    EXPECT_EQ(SavedGames.SaveSlotIndex, kNoSaveSlot);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"ONE", "TWO", c.name, "", "", "", "", "",
                                                       "", "", "", ""}));
    const SaveSlot& saved = SavedGames.SaveData.slots[2];
    EXPECT_EQ(saved.SeasonWeek, 7);
    EXPECT_EQ(saved.ReturnScreen, SCREEN_SEASON_TABLE);
    EXPECT_EQ(saved_games_test::SlotOnDisk(FileOnDisk(), 2), saved_games_test::BytesOf(saved));
  }
}

// While a question is shown a click on its answer is only the answer, also
// where it lies over the row a name is being typed on.
TEST_F(LoadSaveScreenTest, AnAnswerOverTheTypedRowIsNotAReturn) {
  UseSlots({"A", "B", "C", "D", "E"});
  FrontEndState.ReturnScreen = SCREEN_SEASON_TABLE;
  ClickButton(2);
  ASSERT_EQ(LoadSaveScreen.SaveNameRow, 5);  // rows 243..258, under YES
  ClickRow(1);
  ClickButton(1);
  ASSERT_EQ(LoadSaveScreen.LoadSaveConfirm, QUESTION_LOAD);
  ClickYes();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SEASON_TABLE);
  EXPECT_EQ(SavedGames.SaveData.slots[5].State, kSaveSlotEmpty);
}

// A name holds 19 characters; more are dropped, Backspace on an empty name
// does nothing, keys other than letters, digits and the space bar add
// nothing, and Escape ends the entry with nothing saved.
TEST_F(LoadSaveScreenTest, ANameHoldsNineteenCharactersAndEscapeSavesNothing) {
  UseSlots({});
  FrontEndState.ReturnScreen = SCREEN_SEASON_FIXTURES;
  ClickButton(2);
  Type({kBackspaceKeyCode, kBackspaceKeyCode});
  EXPECT_EQ(LoadSaveScreen.SaveNameLength, 0);
  Type({0x0F, 0x3B, 0x1A, 0xC8});  // Tab, F1, a bracket, Up
  EXPECT_EQ(LoadSaveScreen.SaveNameLength, 0);
  Type(Keys("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  EXPECT_STREQ(LoadSaveScreen.SaveNameText, "ABCDEFGHIJKLMNOPQRS");
  Type({kBackspaceKeyCode});
  Type(Keys("Z9"));
  EXPECT_STREQ(LoadSaveScreen.SaveNameText, "ABCDEFGHIJKLMNOPQRZ");
  Type({kEscapeKeyCode});
  EXPECT_EQ(LoadSaveScreen.SaveNameEntry, 0);
  EXPECT_EQ(LoadSaveScreen.SaveNameText[0], 0);
  EXPECT_EQ(SavedGames.SaveData.slots[0].State, kSaveSlotEmpty);
}

// Delete keeps the list without gaps: the used slots after the deleted one
// move up and the last of them is emptied (slot 12, never listed, is not
// copied in); a slot after a gap is emptied where it is.
TEST_F(LoadSaveScreenTest, DeleteClosesTheGapAndNeverCopiesTheUnlistedSlot) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::int32_t deleted;
    std::vector<std::string> after;
  };
  const std::vector<std::string> twelve = {"A", "B", "C", "D", "E", "F",
                                           "G", "H", "I", "J", "K", "L"};
  const Case cases[] = {
      {"slot 2 of five", {"A", "B", "C", "D", "E"}, 2, {"A", "B", "D", "E"}},
      {"the last of five", {"A", "B", "C", "D", "E"}, 4, {"A", "B", "C", "D"}},
      {"the first of twelve", twelve, 0, {"B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}},
      {"the last of twelve", twelve, 11, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"}},
      {"after a gap", {"A", "B", "", "D", "E"}, 3, {"A", "B", "", "", "E"}},
      {"before a gap", {"A", "B", "", "D", "E"}, 0, {"B", "", "", "D", "E"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseSlots(c.before);
    MakeSoundSlot(SavedGames.SaveData.slots[12], "UNLISTED", 1);
    ClickRow(c.deleted);
    ASSERT_EQ(SavedGames.SaveSlotIndex, c.deleted);
    ClickButton(0);
    ASSERT_EQ(LoadSaveScreen.LoadSaveConfirm, QUESTION_DELETE);
    ClickYes();
    EXPECT_EQ(LoadSaveScreen.LoadSaveConfirm, kNoQuestion);
    EXPECT_EQ(SavedGames.SaveSlotIndex, kNoSaveSlot);
    std::vector<std::string> want = c.after;
    want.resize(kListedSaveSlots);
    EXPECT_EQ(ListedNames(), want);
    EXPECT_STREQ(SavedGames.SaveData.slots[12].Name, "UNLISTED");
    EXPECT_EQ(FileOnDisk(), saved_games_test::BytesOf(SavedGames.SaveData));
  }
}

// What may be done depends on the screen the load/save screen was opened
// from: from the main menu (and the mini-league size screen) a game can be
// loaded but not saved; from a season's screens both.
TEST_F(LoadSaveScreenTest, FromTheMainMenuAGameLoadsButNoneIsSaved) {
  struct Case {
    std::int32_t opener;
    bool load, save;
  };
  for (const Case c : {Case{SCREEN_MAIN_MENU, true, false}, Case{SCREEN_MINI_LEAGUE_SIZE, true, false},
                       Case{SCREEN_SEASON_TABLE, true, true}, Case{SCREEN_PROMOTION_RELEGATION, true, true},
                       Case{SCREEN_SEASON_TEAM_SELECT, false, false}}) {
    SCOPED_TRACE(c.opener);
    UseSlots({"SAVED"});
    LoadSaveScreen = {};
    FrontEndState.ReturnScreen = c.opener;
    FrontEndState.CurrentScreen = SCREEN_LOAD_SAVE;
    FrontEndState.CurrentGameType = GAME_NONE;
    FrontEndState.PanelPositions[0] = {kPanelX, 107};
    SavedGames.SaveSlotIndex = kNoSaveSlot;
    // A refused button is not lit under the pointer.
    const auto lit = [&](std::int32_t k) {
      Frame(kPanelX + 330, ButtonY(k));
      return Pixel(kPanelX + 284, 148 + 39 * k + 1) ==
             screens_test::SpriteColour(&FrontEndGraphicsBlock::LoadSaveSprites,
                                        sprite_map::kSaveButtonLit.index);
    };
    EXPECT_EQ(lit(1), c.load);
    EXPECT_EQ(lit(2), c.save);
    EXPECT_TRUE(lit(0));
    ClickButton(2);
    EXPECT_EQ(LoadSaveScreen.SaveNameEntry, c.save ? 1 : 0);
    LoadSaveScreen = {};
    ClickRow(0);
    ClickButton(1);
    EXPECT_EQ(LoadSaveScreen.LoadSaveConfirm, c.load ? QUESTION_LOAD : kNoQuestion);
    if (!c.load) continue;
    ClickYes();
    EXPECT_EQ(LoadSaveScreen.LoadSaveConfirm, kNoQuestion);
    EXPECT_EQ(SavedGames.SaveSlotIndex, kNoSaveSlot);
    EXPECT_EQ(FrontEndState.CurrentGameType, GAME_LEAGUE_SEASON);
    EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SEASON_TABLE);
  }
}

// SAVE on a chosen slot asks first and keeps the slot's name; NO leaves it
// as it was. With all twelve used and none chosen SAVE does nothing, and a
// click on an empty slot unchooses.
TEST_F(LoadSaveScreenTest, SavingOverAUsedSlotAsksAndKeepsItsName) {
  UseSlots({"KEEP ME", "OLD NAME"});
  FrontEndState.ReturnScreen = SCREEN_SEASON_TABLE;
  const std::string before = FileOnDisk();
  ClickRow(1);
  ClickButton(2);
  ASSERT_EQ(LoadSaveScreen.LoadSaveConfirm, QUESTION_SAVE_OVER);
  EXPECT_EQ(LoadSaveScreen.SaveNameEntry, 0);
  ClickNo();
  EXPECT_EQ(LoadSaveScreen.LoadSaveConfirm, kNoQuestion);
  EXPECT_EQ(FileOnDisk(), before);
  ClickButton(2);
  ClickYes();
  const SaveSlot& slot = SavedGames.SaveData.slots[1];
  EXPECT_STREQ(slot.Name, "OLD NAME");
  EXPECT_EQ(slot.SeasonWeek, 7);
  EXPECT_EQ(saved_games_test::SlotOnDisk(FileOnDisk(), 1), saved_games_test::BytesOf(slot));

  ClickRow(5);
  EXPECT_EQ(SavedGames.SaveSlotIndex, kNoSaveSlot);
  UseSlots({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"});
  ClickButton(2);
  EXPECT_EQ(LoadSaveScreen.SaveNameEntry, 0);
  EXPECT_EQ(LoadSaveScreen.LoadSaveConfirm, kNoQuestion);
}

// The cursor after the name is black, 8 x 10, and shows in the second half
// of every 1,024 ms; a full name has none.
TEST_F(LoadSaveScreenTest, TheNameCursorBlinksOnceASecond) {
  UseSlots({});
  FrontEndState.ReturnScreen = SCREEN_SEASON_TABLE;
  ClickButton(2);
  struct Case {
    std::uint32_t clock;
    bool shown;
  };
  const auto cursor_drawn = [&](std::uint32_t clock) {
    FrontEndClock.GameClock = clock;
    screen_.assign(kFrontEndPixels, 0x1234);
    Idle();
    // Row 0's name starts at panel x + 38, on the line 179.
    int black = 0;
    for (int y = 169; y < 179; ++y)
      for (int x = kPanelX + 38; x < kPanelX + 46; ++x) black += Pixel(x, y) == 0;
    return black;
  };
  for (const Case c : {Case{0, false}, Case{511, false}, Case{512, true}, Case{1023, true},
                       Case{1024, false}, Case{1536, true}}) {
    SCOPED_TRACE(c.clock);
    EXPECT_EQ(cursor_drawn(c.clock), c.shown ? 80 : 0);
  }
  Type(Keys("ABCDEFGHIJKLMNOPQRS"));
  int black = 0;
  FrontEndClock.GameClock = 600;
  screen_.assign(kFrontEndPixels, 0x1234);
  Idle();
  for (std::uint16_t p : screen_) black += p == 0;
  EXPECT_EQ(black, 0);
}

// The back arrow returns to the screen the load/save screen was opened
// from; a question or a name being typed stay for the next visit.
TEST_F(LoadSaveScreenTest, TheBackArrowReturnsToTheOpener) {
  UseSlots({"ONE"});
  FrontEndState.ReturnScreen = SCREEN_SEASON_FIXTURES;
  ClickRow(0);
  ClickButton(1);
  FrontEndState.BackClicked = 1;
  Frame(90, 425, true);
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SEASON_FIXTURES);
  EXPECT_EQ(LoadSaveScreen.LoadSaveConfirm, QUESTION_LOAD);
}

// A typed name takes the key's character from the key names: letters,
// digits 1..0 and a blank for the space bar; nothing else.
TEST(TypedNames, LettersDigitsAndTheSpaceBarOnly) {
  struct Case {
    std::int32_t code;
    char c;
  };
  for (const Case c : {Case{0x1E, 'A'}, Case{0x2C, 'Z'}, Case{0x10, 'Q'}, Case{0x02, '1'},
                       Case{0x0A, '9'}, Case{0x0B, '0'}, Case{0x39, ' '}, Case{0x01, 0},
                       Case{0x0E, 0}, Case{0x1C, 0}, Case{0x0C, 0}, Case{0x9C, 0},
                       Case{0x52, 0}, Case{0xFF, 0}})
    EXPECT_EQ(TypedNameCharacter(c.code), c.c) << c.code;
}

// The screen as a person sees it, with the laid-out art and font: the
// twelve numbered rows, a league season and a custom season saved, the row
// under the pointer lit, a new name being typed with its cursor, the three
// buttons; then the question over the list.
class LoadSavePicture : public front_end_screen::ScreenTest {
 protected:
  void SetUp() override {
    front_end_screen::ScreenTest::SetUp();
    saved_games_test::ResetSavedGames();
    for (SaveSlot& slot : SavedGames.SaveData.slots) ClearSaveSlot(slot);
    MakeSoundSlot(SavedGames.SaveData.slots[0], "SPRING CAMPAIGN", 4);
    MakeSoundSlot(SavedGames.SaveData.slots[1], "HOLIDAY CUP", 1);
    SaveSlot& custom = SavedGames.SaveData.slots[2];
    MakeSoundSlot(custom, "DEFAULT", 9);
    custom.GameType = GAME_CUSTOM_SEASON;
    FrontEndState.CurrentScreen = SCREEN_LOAD_SAVE;
    FrontEndState.ReturnScreen = SCREEN_SEASON_TABLE;
    FrontEndState.PanelPositions[0] = FrontEndState.PanelTargets[0] = {kPanelX, 107};
  }
  void TearDown() override {
    saved_games_test::ResetSavedGames();
    LoadSaveScreen = {};
    ExResetInputState();
    front_end_screen::ScreenTest::TearDown();
  }
  void Draw() {
    DrawSurroundings();
    ScreenLoadSave();
    DrawPointer();
  }
  // The two rows' pixels along a line through them, right of their
  // numbers, differ somewhere.
  bool RowsLookDifferent(int a, int b) const {
    for (int x = kPanelX + 30; x < kPanelX + 270; ++x)
      if (At(x, 168 + 15 * a + 1) != At(x, 168 + 15 * b + 1)) return true;
    return false;
  }
};

TEST_F(LoadSavePicture, TheSlotsTheNameBeingTypedAndTheButtonsShow) {
  LoadSaveScreen.SaveNameEntry = 1;
  LoadSaveScreen.SaveNameRow = 3;
  std::strcpy(LoadSaveScreen.SaveNameText, "WEEK1");
  LoadSaveScreen.SaveNameLength = 5;
  FrontEndClock.GameClock = 600;  // the cursor showing
  Mouse(kPanelX + 130, 168 + 15 * 6 + 7);
  Draw();
  WriteScreen("load-save");
  EXPECT_TRUE(RowsLookDifferent(6, 7)) << "the row under the pointer is lit";
  EXPECT_FALSE(RowsLookDifferent(8, 9)) << "plain empty rows look alike";
  int cursor = 0;
  for (int y = 169 + 45; y < 179 + 45; ++y)
    for (int x = kPanelX + 38; x < kPanelX + 140; ++x) cursor += At(x, y) == 0;
  EXPECT_GE(cursor, 80) << "the black cursor after the typed name";
}

TEST_F(LoadSavePicture, TheQuestionStandsOverTheList) {
  // The share of dark pixels where the question's text goes: the light
  // rows without it, its dark panel with it.
  const auto dark_share = [&] {
    int n = 0, all = 0;
    for (int y = 195; y < 222; ++y)
      for (int x = kPanelX + 185; x < kPanelX + 275; ++x, ++all) {
        const std::uint16_t p = At(x, y);
        n += (p >> 10 & 31) < 10 && (p >> 5 & 31) < 10 && (p & 31) < 14;
      }
    return static_cast<double>(n) / all;
  };
  SavedGames.SaveSlotIndex = 0;
  Draw();
  EXPECT_LT(dark_share(), 0.3);
  LoadSaveScreen.LoadSaveConfirm = QUESTION_LOAD;
  Draw();
  WriteScreen("load-save-question");
  EXPECT_GT(dark_share(), 0.5) << "the question's panel over the list";
}

}  // namespace
