/*
 * Runs one frame of the load/save screen, drawing each part and acting on the mouse and keys as it
 * goes. ScreenLoadSave calls the parts in a fixed order: list, buttons, name entry, question,
 * arrows; later parts paint over earlier ones and see a click only if no earlier part consumed it.
 * What lasts between frames is the selected slot in SavedGames, and the pending question and
 * half-typed name in LoadSaveScreen. SAVE starts a name when no slot is selected; with one
 * selected, each button raises a question whose YES does the work.
 */
#include "frontend/load_save_screen.h"

#include <cstdio>
#include <cstring>

#include "frontend/front_end_fonts.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/key_names.h"
#include "frontend/saved_game_restore.h"
#include "frontend/saved_games_file.h"
#include "frontend/screens.h"
#include "frontend/sprite_map.h"
#include "platform/input.h"
#include "render/blitters.h"
#include "render/sprite_text.h"
#include "render/text_font.h"

namespace {

constexpr std::int32_t kSoundSelect = 1, kSoundButton = 4, kSoundBack = 6;
constexpr std::int32_t kSoundRate = 22050;

// The list of slots: rows 15 pixels apart from y 168, hovered between x
// 28 and 269 of the panel.
constexpr std::int32_t kRowTop = 168, kRowStep = 15;
constexpr std::int32_t kRowHoverLeft = 28, kRowHoverRight = 269;
constexpr std::int32_t kRowsBottom = kRowTop + kRowStep * kListedSaveSlots;
constexpr std::int32_t kNumberX = 5, kNumberLine = 10;
// The font's texts stand on a line 12 pixels below the y they are given.
constexpr std::int32_t kKindX = 35, kNameX = 55, kTextY = 13;
constexpr std::int32_t kPlainPage = 4, kLitPage = 8;
constexpr std::int32_t kLeagueGameText = 156, kSeasonGameText = 157;
constexpr std::int32_t kListPanelX = -2, kListPanelY = 163;
// The name being typed, on its row, and the cursor after it.
constexpr std::int32_t kTypedX = 38, kTypedLine = 11;
constexpr std::int32_t kCursorWidth = 8, kCursorHeight = 10;
// The cursor shows in the second half of every 1,024 ms.
constexpr std::uint32_t kBlinkUnit = 128, kBlinkSteps = 8, kBlinkOffSteps = 3;
constexpr const char* kDefaultName = "DEFAULT";

// DELETE, LOAD and SAVE, 39 pixels apart.
enum Button : std::int32_t { BUTTON_DELETE = 0, BUTTON_LOAD = 1, BUTTON_SAVE = 2, kButtons = 3 };
constexpr const char* kButtonLabels[kButtons] = {"DELETE", "LOAD", "SAVE"};
constexpr std::int32_t kButtonX = 283, kButtonTop = 148, kButtonStep = 39;
constexpr std::int32_t kButtonsRight = 558, kButtonsBottom = 470;
constexpr std::int32_t kLabelX = 293, kLabelLine = 168;

// The question over the list, and its YES and NO.
constexpr std::int32_t kQuestionX = 100, kQuestionY = 155;
// YES and NO share one height and one sprite, so only their x, their label and the label's inset
// differ.
struct Answer {
  std::int32_t x;        // on the panel
  std::int32_t label_x;  // on the button
  const char* label;
};
constexpr Answer kYes{133, 26, "YES"}, kNo{259, 32, "NO"};
constexpr std::int32_t kAnswerY = 245, kAnswerLabelLine = 267;
constexpr std::int32_t kDeleteTexts[2] = {1688, 1689};
constexpr std::int32_t kLoadText = 1690, kSaveOverText = 1691;
constexpr std::int32_t kDeleteTextX = 190, kLoadTextX = 185, kSaveTextX = 190;
// The first entry is the top line of each question, the second the other line of the delete text,
// the third the second line of the load text.
constexpr std::int32_t kQuestionLines[3] = {185, 198, 203};
constexpr std::int32_t kLostLine = 215;

constexpr std::int32_t kTitleX = 260, kTitleY = 88;

// The x constants are mostly offsets from this moving panel, while the y constants are screen
// positions.
std::int32_t PanelX() { return FrontEndState.PanelPositions[0].x; }
std::int32_t Frame() { return FrontEndState.SpriteFrameCounter; }
bool LeftClick() { return (FrontEndState.FrontEndMouse.left & 0x80) != 0; }
bool RightClick() { return (FrontEndState.FrontEndMouse.right & 0x80) != 0; }
// Clears only the click bit, so LeftClick is false for whatever runs later in the frame.
void ConsumeClick() { FrontEndState.FrontEndMouse.left &= 0x7F; }
bool QuestionShown() { return LoadSaveScreen.LoadSaveConfirm != kNoQuestion; }

SaveSlot& Slot(std::int32_t i) { return SavedGames.SaveData.slots[i]; }
bool SlotUsed(std::int32_t i) { return Slot(i).State != kSaveSlotEmpty; }
// Tests only the range of the index; ClickRow is what keeps an empty slot from being chosen.
bool SlotSelected() {
  const std::int32_t i = SavedGames.SaveSlotIndex;
  return i >= 0 && i < kListedSaveSlots;
}

std::int32_t FirstEmptySlot() {
  for (std::int32_t i = 0; i < kListedSaveSlots; ++i)
    if (!SlotUsed(i)) return i;
  return -1;
}

void DrawText(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t page) {
  DrawTextIdAt(CurrentFrontEndFont(), id, x, y, page);
}

// --- the list ---

std::int32_t HoveredRow() {
  // No row lights or takes a click while a question lies over the list.
  if (QuestionShown()) return -1;
  const std::int32_t px = PanelX();
  if (!IsMouseInRect(px + kRowHoverLeft, kRowTop, px + kRowHoverRight, kRowsBottom,
                     FrontEndState.FrontEndMouse))
    return -1;
  // Whole-number division gives the row: y 205 is 37 below the top, and 37 / 15 = 2, the third
  // row.
  return (FrontEndState.FrontEndMouse.y - kRowTop) / kRowStep;
}

void DrawRow(std::int32_t i, bool hovered) {
  const std::int32_t px = PanelX(), y = kRowTop + kRowStep * i;
  const SaveSlot& slot = Slot(i);
  // The pointer lights empty rows too, but a selection lights its row only while the slot is used.
  const bool lit = hovered || (SlotUsed(i) && SavedGames.SaveSlotIndex == i);
  DrawNamedSprite(lit ? sprite_map::kSaveSlotRowLit : sprite_map::kSaveSlotRow, px, y);
  char number[12];
  std::snprintf(number, sizeof number, "%d", i + 1);
  DrawSpriteText(number, px + kNumberX, y + kNumberLine, FrontEndGraphics.Font1Sprites, Frame());
  if (!SlotUsed(i)) return;
  const std::int32_t page = lit ? kLitPage : kPlainPage;
  DrawText(slot.SeasonFlag == 1 ? kSeasonGameText : kLeagueGameText, px + kKindX, y + kTextY, page);
  // One byte longer than the stored field and zeroed, so a name that fills the whole field still
  // ends in a zero.
  char name[kSaveNameBytes + 1] = {};
  std::memcpy(name, slot.Name, kSaveNameBytes);
  DrawStringAt(CurrentFrontEndFont(), name, px + kNameX, y + kTextY, page);
}

// The click is left unconsumed on purpose of the order: PointAtTypedRow must still see it later in
// the frame to finish a name on this row.
void ClickRow(std::int32_t i) {
  if (!LeftClick()) return;
  PlayFrontEndSound(kSoundSelect, 0, kSoundRate);
  // Clicking an empty row drops the selection, after which SAVE starts a new name instead of
  // asking to save over.
  SavedGames.SaveSlotIndex = SlotUsed(i) ? i : kNoSaveSlot;
}

void UpdateList() {
  const std::int32_t hovered = HoveredRow();
  DrawNamedSprite(sprite_map::kSaveListPanel, PanelX() + kListPanelX, kListPanelY);
  for (std::int32_t i = 0; i < kListedSaveSlots; ++i) DrawRow(i, i == hovered);
  if (hovered >= 0) ClickRow(hovered);
}

// --- the buttons ---

bool ButtonOffered(std::int32_t k) {
  // Permission depends on the screen that opened this one, not on the current screen.
  if (k == BUTTON_LOAD) return LoadAllowedFrom(FrontEndState.ReturnScreen);
  if (k == BUTTON_SAVE) return SaveAllowedFrom(FrontEndState.ReturnScreen);
  return true;
}

std::int32_t HoveredButton() {
  if (QuestionShown()) return -1;
  const std::int32_t px = PanelX();
  if (!IsMouseInRect(px + kButtonX, kButtonTop, kButtonsRight, kButtonsBottom,
                     FrontEndState.FrontEndMouse))
    return -1;
  // The rectangle reaches far below the last button, so k can be too large: y 300 gives 152 / 39 =
  // 3, which is rejected before ButtonOffered, where it would count as offered.
  const std::int32_t k = (FrontEndState.FrontEndMouse.y - kButtonTop) / kButtonStep;
  return k < kButtons && ButtonOffered(k) ? k : -1;
}

void StartNameEntry() {
  const std::int32_t row = FirstEmptySlot();
  if (row < 0) return;  // twelve games saved: one must be chosen or deleted
  LoadSaveScreenBlock& s = LoadSaveScreen;
  std::memset(s.SaveNameText, 0, sizeof s.SaveNameText);
  s.SaveNameLength = 0;
  // This row places the text and takes the pointer's clicks; saving searches for the first empty
  // slot afresh.
  s.SaveNameRow = row;
  s.SaveNameEntry = 1;
}

void PressButton(std::int32_t k) {
  PlayFrontEndSound(kSoundButton, 0, kSoundRate);
  // Keys struck before SAVE are thrown away. UpdateNameEntry runs later in this same frame and
  // would otherwise type them into the new name, or save at once on a waiting Return.
  if (k == BUTTON_SAVE) {
    while (ExKeyWaiting()) ExGetKey();
    if (SlotSelected())
      LoadSaveScreen.LoadSaveConfirm = QUESTION_SAVE_OVER;
    else
      StartNameEntry();
  } else if (SlotSelected()) {
    // With no slot selected, DELETE and LOAD make their sound and use up the click, nothing more.
    LoadSaveScreen.LoadSaveConfirm = k == BUTTON_DELETE ? QUESTION_DELETE : QUESTION_LOAD;
  }
  // The question's buttons must not take the same click.
  ConsumeClick();
}

void UpdateButtons() {
  const std::int32_t hovered = HoveredButton();
  const std::int32_t px = PanelX();
  for (std::int32_t k = 0; k < kButtons; ++k) {
    const std::int32_t y = kButtonTop + kButtonStep * k;
    // A refused button looks like an idle one; it just never lights, because HoveredButton reports
    // -1 for it.
    DrawNamedSprite(k == hovered ? sprite_map::kSaveButtonLit : sprite_map::kSaveButton,
                    px + kButtonX, y);
    DrawSpriteText(kButtonLabels[k], px + kLabelX, kLabelLine + kButtonStep * k,
                   FrontEndGraphics.Font3Sprites, Frame());
  }
  if (hovered >= 0 && LeftClick()) PressButton(hovered);
}

// --- the name of a new saved game ---

void EndNameEntry() {
  LoadSaveScreenBlock& s = LoadSaveScreen;
  std::memset(s.SaveNameText, 0, sizeof s.SaveNameText);
  s.SaveNameLength = 0;
  s.SaveNameEntry = 0;
}

// Return: the first empty slot takes the typed name ("DEFAULT" for none)
// and the game.
void SaveIntoFirstEmptySlot() {
  const std::int32_t index = FirstEmptySlot();
  if (index >= 0) {
    SaveSlot& slot = Slot(index);
    const LoadSaveScreenBlock& s = LoadSaveScreen;
    const char* name = s.SaveNameLength > 0 ? s.SaveNameText : kDefaultName;
    // The copy below leaves out the ending zero, so this clearing supplies it and wipes the rest
    // of any longer old name.
    std::memset(slot.Name, 0, sizeof slot.Name);
    std::memcpy(slot.Name, name, std::strlen(name));
    slot.State = kSaveSlotUsed;
  }
  // Must follow the copy, since it wipes the text that name may point to.
  EndNameEntry();
  if (index >= 0) {
    // SaveGameToSlot takes no argument, so the new slot has to be the selected one before the
    // call.
    SavedGames.SaveSlotIndex = index;
    SaveGameToSlot();
  }
  // With the selection dropped, the next SAVE starts another new game rather than asking about
  // this one.
  SavedGames.SaveSlotIndex = kNoSaveSlot;
}

void RemoveLastCharacter() {
  LoadSaveScreenBlock& s = LoadSaveScreen;
  // The length drops first and then indexes the last letter: "XYZ" goes from 3 to 2, and clearing
  // position 2 leaves "XY".
  if (s.SaveNameLength > 0) s.SaveNameText[--s.SaveNameLength] = 0;
}

void AddCharacter(char c) {
  LoadSaveScreenBlock& s = LoadSaveScreen;
  // Zero marks a key that adds nothing. The length limit of 19 leaves room in the 30-byte buffer
  // for the ending zero written below.
  if (c == 0 || s.SaveNameLength >= kSaveNameLength) return;
  s.SaveNameText[s.SaveNameLength++] = c;
  s.SaveNameText[s.SaveNameLength] = 0;
}

// One key of the ring; false once the entry has ended.
bool TypeKey(std::int32_t code) {
  switch (code) {
    case kEscapeKeyCode: EndNameEntry(); return false;
    case kReturnKeyCode: SaveIntoFirstEmptySlot(); return false;
    case kBackspaceKeyCode: RemoveLastCharacter(); return true;
    default: AddCharacter(TypedNameCharacter(code)); return true;
  }
}

// With only a pointer a name can still be finished: a left click on the
// row being typed is Return, a right click there Backspace.
void PointAtTypedRow() {
  if (QuestionShown()) return;  // its answers may lie over the row
  const std::int32_t px = PanelX(), y = kRowTop + kRowStep * LoadSaveScreen.SaveNameRow;
  if (!IsMouseInRect(px + kRowHoverLeft, y, px + kRowHoverRight, y + kRowStep,
                     FrontEndState.FrontEndMouse))
    return;
  if (LeftClick()) {
    // Taken before saving, so the parts that run after the name entry do not act on the same
    // click.
    ConsumeClick();
    SaveIntoFirstEmptySlot();
  } else if (RightClick()) {
    RemoveLastCharacter();
  }
}

bool CursorShown() {
  // At clock 600, 600 / 128 = 4 and 4 % 8 = 4, above 3, so the cursor shows; at 1024 the step is 8
  // % 8 = 0 and it is hidden.
  return (FrontEndClock.GameClock / kBlinkUnit) % kBlinkSteps > kBlinkOffSteps;
}

void DrawTypedName() {
  const LoadSaveScreenBlock& s = LoadSaveScreen;
  const std::int32_t x = PanelX() + kTypedX, line = kTypedLine + kRowTop + kRowStep * s.SaveNameRow;
  DrawSpriteText(s.SaveNameText, x, line, FrontEndGraphics.Font1Sprites, Frame());
  if (s.SaveNameLength >= kSaveNameLength || !CursorShown()) return;
  // SpriteTextEndX is shared by all sprite text, so it is read right after the name is drawn,
  // before other text can change it. An empty name puts the cursor at the starting x.
  const std::int32_t end = s.SaveNameLength > 0 ? SpriteText.SpriteTextEndX : x;
  FillRect16(end, line - kCursorHeight, kCursorWidth, kCursorHeight, 0);
}

void UpdateNameEntry() {
  if (!LoadSaveScreen.SaveNameEntry) return;
  DrawTypedName();
  // Empties the ring, so several keys can land in one frame; they appear in the next, as the name
  // is already drawn. Once a key ends the entry, the pointer step is skipped, or a click on the
  // row could save a second game.
  while (ExKeyWaiting())
    if (!TypeKey(ExGetKey() & 0xFF)) return;
  PointAtTypedRow();
}

// --- the question ---

// Draws the answer, lit while the pointer is over it; true when clicked.
bool AnswerClicked(const Answer& answer) {
  const std::int32_t x = PanelX() + answer.x;
  // The plain sprite's area is tested in both states, so lighting the answer cannot change where
  // it reacts.
  const bool hovered = IsMouseOverNamedSprite(sprite_map::kSaveAnswer, x, kAnswerY);
  DrawNamedSprite(hovered ? sprite_map::kSaveAnswerLit : sprite_map::kSaveAnswer, x, kAnswerY);
  DrawSpriteText(answer.label, x + answer.label_x, kAnswerLabelLine, FrontEndGraphics.Font3Sprites,
                 Frame());
  return hovered && LeftClick();
}

void DrawQuestionText(std::int32_t question) {
  const std::int32_t px = PanelX();
  TextFont* font = CurrentFrontEndFont();
  if (question == QUESTION_DELETE) {
    DrawText(kDeleteTexts[0], px + kDeleteTextX, kQuestionLines[0], kLitPage);
    DrawText(kDeleteTexts[1], px + kDeleteTextX, kQuestionLines[1], kLitPage);
  } else if (question == QUESTION_LOAD) {
    DrawText(kLoadText, px + kLoadTextX, kQuestionLines[0], kLitPage);
    DrawStringAt(font, "CURRENT GAME DATA WILL BE", px + kLoadTextX, kQuestionLines[2], kLitPage);
    DrawStringAt(font, "LOST", px + kLoadTextX, kLostLine, kLitPage);
  } else {
    DrawText(kSaveOverText, px + kSaveTextX, kQuestionLines[0], kLitPage);
  }
}

void AnswerYes(std::int32_t question) {
  if (question == QUESTION_DELETE) {
    // The slot is removed while the index still names it. The selection is then dropped, because
    // another game may have moved into that place, and the file is written last since the deletion
    // changes only memory.
    DeleteSaveSlot(SavedGames.SaveSlotIndex);
    SavedGames.SaveSlotIndex = kNoSaveSlot;
    WriteSaveData();
  } else if (question == QUESTION_SAVE_OVER) {
    // The slot's name is not touched here, so the game saved over keeps its old one, and the slot
    // stays selected.
    SaveGameToSlot();
  } else {
    // The restore also works on the selected slot, so the selection is cleared only afterwards.
    RestoreSavedGame();
    SavedGames.SaveSlotIndex = kNoSaveSlot;
  }
}

void UpdateQuestion() {
  const std::int32_t question = LoadSaveScreen.LoadSaveConfirm;
  if (question == kNoQuestion) return;
  DrawNamedSprite(sprite_map::kSaveQuestionPanel, PanelX() + kQuestionX, kQuestionY);
  DrawQuestionText(question);
  // Both answers are evaluated before either is tested, because the call also draws: joining them
  // with || would leave NO undrawn when YES is clicked.
  const bool yes = AnswerClicked(kYes);
  const bool no = AnswerClicked(kNo);
  if (!yes && !no) return;
  PlayFrontEndSound(kSoundButton, 0, kSoundRate);
  // The question closes before its action runs; the local copy still tells AnswerYes which one it
  // was.
  LoadSaveScreen.LoadSaveConfirm = kNoQuestion;
  if (yes) AnswerYes(question);
}

void UpdateArrows() {
  const FrontEndStateBlock& s = FrontEndState;
  // Either arrow leads back to the opener. A pending question or name is left as it is and is
  // still there on the next visit.
  if (!LeftClick() || !(s.BackClicked || s.ForwardClicked)) return;
  PlayFrontEndSound(kSoundBack, 0, kSoundRate);
  // EnterScreen takes no argument, so the target must be set first.
  FrontEndState.CurrentScreen = FrontEndState.ReturnScreen;
  EnterScreen();
}

}  // namespace

bool LoadAllowedFrom(std::int32_t screen) {
  // The range checks come first, so a value that is no screen never indexes the table.
  return screen >= 0 && screen < kScreenCount && LoadAllowedScreens.screens[screen] != 0;
}

bool SaveAllowedFrom(std::int32_t screen) {
  return screen >= 0 && screen < kScreenCount && SaveAllowedScreens.screens[screen] != 0;
}

char TypedNameCharacter(std::int32_t key_code) {
  if (key_code == kSpaceKeyCode) return ' ';
  if (key_code >= kFirstDigitKeyCode && key_code <= kLastDigitKeyCode) return KeyNames[key_code][0];
  // Letter codes do not follow the alphabet (A is 0x1E, Q is 0x10), so they are looked up in a
  // table, unlike the digits, which form one range.
  for (std::int32_t letter : LetterScanCodes)
    if (letter == key_code) return KeyNames[static_cast<std::size_t>(key_code)][0];
  return 0;
}

void DeleteSaveSlot(std::int32_t selected) {
  if (selected < 0 || selected >= kListedSaveSlots) return;
  // With A, B, empty, D, E this stops at 2. Deleting slot 0 moves B up and empties slot 1;
  // deleting slot 3 lies past the gap and only empties that slot.
  std::int32_t used = 0;  // the used slots before the first empty one
  while (used < kListedSaveSlots && SlotUsed(used)) ++used;
  if (selected < used) {
    // The source never passes the last used slot of the run: with all twelve used it ends at index
    // 11. When that last slot is the one deleted, nothing is copied.
    for (std::int32_t k = selected; k + 1 < used; ++k) Slot(k) = Slot(k + 1);
    ClearSaveSlot(Slot(used - 1));
  } else {
    ClearSaveSlot(Slot(selected));
  }
}

void ScreenLoadSave() {
  DrawSpriteText("LOAD SAVE", kTitleX, kTitleY, FrontEndGraphics.Font2Sprites, Frame());
  UpdateList();
  UpdateButtons();
  // Coming after the buttons, this shows a name begun by SAVE in the same frame; the question
  // follows so that its panel covers both the list and the typed name.
  UpdateNameEntry();
  UpdateQuestion();
  UpdateArrows();
}
