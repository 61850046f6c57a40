// The controller page: each device that gives input takes a row, and left
// and right carry it to a side. Before the kick-off and from the pause menu.
#include <algorithm>
#include <cstdlib>

#include "database/team_names.h"
#include "match/controls/controllers.h"
#include "match/controls/input_stage.h"
#include "match/match_state.h"
#include "platform/input.h"
#include "records/control_settings.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "scene/match_assets.h"
#include "session/match_menus.h"
#include "session/match_network.h"
#include "session/menupage/pause_look.h"
#include "session/menupage/pause_menu.h"
#include "session/menupage/pause_pages.h"

namespace {

constexpr std::uint32_t kHeadingText = 78;
constexpr std::int32_t kTitleHeading = 147;
constexpr std::uint32_t kFirstModeText = 94;
constexpr std::int32_t kControlModes = 4;
constexpr std::int32_t kRowX = 163, kFirstRowY = 170, kRowStep = 60, kRowHeight = 58;
constexpr std::int32_t kPictureX = 361, kPictureStartX = 901, kFirstPictureY = 177;
constexpr std::int32_t kPictureWidth = 58, kPictureHeight = 47;
constexpr std::int32_t kSideShift = 160;  // layout units a side lies from the middle
constexpr std::int32_t kPictureSlideDivisor = 2, kPictureSlideSpeed = 20;
constexpr std::int32_t kTeamNameX[2] = {200, 530};
constexpr std::int32_t kTeamNameY = 118;
constexpr std::int32_t kFlagX[2] = {205, 535};
constexpr std::int32_t kFlagY = 90;
constexpr std::uint8_t kReturnKey = 0x1C;
constexpr std::uint16_t kHumanElsewhere = 2;  // a human side outside a friendly

// Buttons, in the order they are added.
constexpr std::int32_t kHeadingButton = 0;
// With four rows the panels are buttons 1 to 4, the pictures 5 to 8, the numbers 9 to 12 and the
// team names 13 and 14.
constexpr std::int32_t kFirstRowButton = 1;
constexpr std::int32_t kFirstPictureButton = kFirstRowButton + kControllerRows;
constexpr std::int32_t kFirstNumberButton = kFirstPictureButton + kControllerRows;
constexpr std::int32_t kFirstTeamNameButton = kFirstNumberButton + kControllerRows;
// Icons: the locks of each team's four slots, then the flags.
constexpr std::int32_t kFirstLockIcon = 0;

// The page takes 0 as a team the computer plays and any other value as a human side.
std::uint16_t TeamControl(std::int32_t team) {
  const MatchSettings& s = CurrentSettings();
  return team == 0 ? s.HomeSide : s.AwaySide;
}
// The middle, side 0, would come out as team 1, so a caller has to rule it out first.
std::int32_t TeamOfSide(std::int32_t side) { return side < 0 ? 0 : 1; }
std::int32_t RowY(std::int32_t row) { return kFirstRowY + kRowStep * row; }
std::int32_t PictureY(std::int32_t row) { return kFirstPictureY + kRowStep * row; }

// Practice alone, or a shoot-out alone, keeps all the rows; it takes both flags together to cut
// them to one.
std::int32_t RowsInUse() {
  const std::uint16_t flags = CurrentSettings().MatchFlags;
  const bool penalty_practice =
      (flags & MATCH_PRACTICE) != 0 && (flags & MATCH_SHOOT_OUT_ONLY) != 0;
  return NetworkMatch() || penalty_practice ? 1 : kControllerRows;
}

bool KeyDown(std::uint8_t key) { return (ExInput.ExKeyState[key] & 0x80) != 0; }

// The device type of a controller slot's device: a pad that is there, or a
// keyboard set; -1 for none.
std::int32_t SlotDeviceType(std::int32_t device) {
  // Pads follow the two keyboard sets, so pad 1, when present, is type 3. Rows hold the type plus
  // one, which leaves 0 free to mean no device.
  if (device >= 0 && device < kJoysticks)
    return ControllerSlots.PadControllerIndex[device] >= 0 ? 2 + device : -1;
  if (device == kDeviceKeyboardSet1) return 0;
  if (device == kDeviceKeyboardSet2) return 1;
  return -1;
}

// The control mode whose option word a slot has.
std::int32_t ModeOfSlot(std::int32_t slot) {
  // The first match wins, and an option word found in none of the four masks shows as mode 0.
  const MatchSettings& s = CurrentSettings();
  for (std::int32_t mode = 0; mode < kControlModes; ++mode)
    if (s.SkillMasks[mode] == s.ControlOptions[slot]) return mode;
  return 0;
}

MatchSettings& WritableSettings() {
  return Match.CurrentMatchSettings ? *Match.CurrentMatchSettings : CurrentFrontEndSettings();
}

}  // namespace

// The loops add one group after another, not row by row, and must keep the order of the index
// constants above, since the other methods find buttons and icons by those numbers. Texts,
// pictures and states that depend on the match are set again in OnShow.
ControllerSelectPage::ControllerSelectPage() {
  AddButton(MenuRow(kRowX, 66, kRowWidth, 26, kHeadingText, BUTTON_STATIC));
  for (std::int32_t row = 0; row < kControllerRows; ++row) {
    // The mode shows in the middle, which a device leaves once it has a
    // side.
    ButtonDescription d = MenuRow(kRowX, RowY(row), kRowWidth, kRowHeight, 0, BUTTON_STATIC);
    d.LabelStyle = 0;
    d.Alignment = kLabelCentre;
    AddButton(d);
  }
  for (std::int32_t row = 0; row < kControllerRows; ++row) {
    ButtonDescription d;
    d.TargetX = kPictureX;
    d.TargetY = d.StartY = PictureY(row);
    d.StartX = kPictureStartX;
    d.Speed = kRowSpeed;
    d.Width = kPictureWidth;
    d.Height = kPictureHeight;
    d.Depth = kPictureDepth;
    d.NormalSprite = d.SelectedSprite = MenuPicture(kPicturePad);
    // Stays hidden until ShowRow finds a device in the row.
    d.State = BUTTON_HIDDEN;
    AddButton(d);
  }
  static const char* const kRowNumbers[kControllerRows] = {"1", "2", "3", "4"};
  for (std::int32_t row = 0; row < kControllerRows; ++row) {
    ButtonDescription d = RowLabel(kRowX, RowY(row), 40, kRowHeight, 0);
    d.SetLabelText(kRowNumbers[row]);
    AddButton(d);
  }
  for (std::int32_t team = 0; team < 2; ++team) {
    ButtonDescription d = MenuLabel(kTeamNameX[team] - 60, kTeamNameY, 180, 24, kLabelCentre);
    d.LabelStyle = 0;
    AddButton(d);
  }
  // Team 0's locks stand at x 201 and team 1's at 521, 160 units either side of the pictures'
  // middle place. A lock's number is team * 4 + row, so the third lock of team 1 is icon 6.
  for (std::int32_t team = 0; team < 2; ++team) {
    for (std::int32_t row = 0; row < kControllerRows; ++row)
      AddIcon(kPictureX + kSideShift * (team == 0 ? -1 : 1), PictureY(row), 6, kPictureWidth,
              kPictureHeight, MenuPicture(kPictureKeyboardLock), 0);
  }
  for (std::int32_t team = 0; team < 2; ++team) {
    // The white plate reaches 2 units past the flag on each side: 52 by 28 around 48 by 24.
    AddIcon(kFlagX[team] - 2, kFlagY - 2, 7, 52, 28, 0, 0xFFFFFF);
    // A base of 0 or less leaves both flags with sprite 0; otherwise team 1's picture directly
    // follows team 0's.
    const std::int32_t flags = MatchAssets.MatchFlagTims;
    AddIcon(kFlagX[team], kFlagY, 6, 48, 24,
            flags > 0 ? static_cast<std::uint32_t>(flags + team) : 0, 0x404040);
  }
  AddIcon(365, 140, 6, 60, 24, MenuPicture(kPictureControllerPage), 0);
}

// Sends a tick on each update, so HandleEvent polls the controllers itself and needs neither of
// its arguments.
void ControllerSelectPage::Update() {
  CountAnimations();
  HandleEvent(Selected, MENU_EVENT_TICK);
}

// With no controller bound (the kick-off), each human side has the next
// free device of the control settings' slots; else the rows show what is
// bound.
void ControllerSelectPage::FillRowsFromBindings() {
  for (ControllerRow& row : Rows) row = ControllerRow{};
  std::int32_t next = 0;
  for (std::int32_t slot = 0; slot < kControllerSlots && next < RowsInUse(); ++slot) {
    // The sign of a binding gives the side and its size the device number: -3 is pad 0 on the
    // left, stored as side -1 and device 3. A 0 is an empty slot and uses up no row.
    const std::int16_t word = ControllerSlots.SlotBindings[slot];
    if (word == 0) continue;
    Rows[next++] = {word < 0 ? -1 : 1, std::abs(word), ModeOfSlot(slot)};
  }
  if (next > 0) return;
  // Shared by both teams, so a slot used for team 0 is not offered to team 1. Slots whose device
  // is absent are passed over.
  std::int32_t cursor = 0;
  for (std::int32_t team = 0; team < 2 && next < RowsInUse(); ++team) {
    if (TeamControl(team) == 0) continue;
    std::int32_t type = -1;
    while (cursor < kDeviceSlots && type < 0) type = SlotDeviceType(ControlSettings.SlotDevices[cursor++]);
    // The slots have run out, so a later team would find nothing either.
    if (type < 0) break;
    Rows[next++] = {team == 0 ? -1 : 1, type + 1, 0};
  }
}

// The mode's text needs a side, the picture needs a device: mode 2 on a side shows text 96, while
// a row in the middle gets text 0.
void ControllerSelectPage::ShowRow(std::int32_t row) {
  const ControllerRow& r = Rows[row];
  MenuButton& panel = *Buttons[kFirstRowButton + row];
  panel.SetLabelTextId(r.Side != 0 ? kFirstModeText + static_cast<std::uint32_t>(r.Mode) : 0);
  MenuButton& picture = *Buttons[kFirstPictureButton + row];
  picture.State = r.Device != 0 ? BUTTON_STATIC : BUTTON_HIDDEN;
  const bool keyboard = r.Device == 1 || r.Device == 2;
  const std::uint32_t sprite = MenuPicture(keyboard ? kPictureKeyboard : kPicturePad);
  picture.SetSprites(sprite, sprite);
}

void ControllerSelectPage::OnShow() {
  QueueMenuSound(kMenuSoundIn);
  SetMenuHeading(kTitleHeading);
  FillRowsFromBindings();
  const std::int32_t in_use = RowsInUse();
  for (std::int32_t row = 0; row < kControllerRows; ++row) {
    Buttons[kFirstRowButton + row]->State = row < in_use ? BUTTON_STATIC : BUTTON_HIDDEN;
    Buttons[kFirstNumberButton + row]->State = row < in_use ? BUTTON_STATIC : BUTTON_HIDDEN;
    MenuButton& picture = *Buttons[kFirstPictureButton + row];
    // MoveRow leaves its own easing and speed on a picture, so both are put back before the
    // picture slides in.
    picture.SetEasing(0, 1);
    picture.Speed = kRowSpeed;
    // A row that already has a side keeps the same shift at both ends of its entry: on the left
    // the picture travels from 741 to 201.
    const std::int32_t shift = kSideShift * Rows[row].Side;
    picture.SetMovement(kPictureX + shift, PictureY(row), kPictureStartX + shift, PictureY(row),
                        true);
    ShowRow(row);
    // Has to follow ShowRow, which sets the same State from the row's device.
    if (row >= in_use) picture.State = BUTTON_HIDDEN;
  }
  for (std::int32_t team = 0; team < 2; ++team) {
    // An id outside the name table gives an empty label instead of a read past its end; being
    // unsigned, the id needs just the one comparison.
    const std::uint32_t id = TeamShortNameOf(CurrentSettings(), team);
    Buttons[kFirstTeamNameButton + team]->SetLabelText(
        id < static_cast<std::uint32_t>(kTeamIdCount) ? TeamNames.TeamShortNames[id] : nullptr);
    const std::uint32_t lock = MenuPicture(NetworkMatch() ? kPictureNetworkLock : kPictureKeyboardLock);
    for (std::int32_t row = 0; row < kControllerRows; ++row) {
      const std::int32_t icon = kFirstLockIcon + team * kControllerRows + row;
      Icons[icon]->SetSprite(lock);
      // Locks cover the side of a team the computer plays, where MoveRow lets no device go.
      IconVisible[icon] = TeamControl(team) == 0;
    }
  }
}

// HandleEvent asks this before it reads any input, so MoveRow does not start from a picture caught
// between two places.
bool ControllerSelectPage::PicturesMoving() const {
  for (std::int32_t row = 0; row < kControllerRows; ++row)
    if (Buttons[kFirstPictureButton + row]->MovingAxes != 0) return true;
  return false;
}

// A sideways push: a side beyond the two teams, or a team the computer
// plays, is refused; the device goes with its row to the side, and leaves
// it when the row comes back to the middle.
void ControllerSelectPage::MoveRow(std::int32_t row, std::int32_t step, std::int32_t device) {
  ControllerRow& r = Rows[row];
  std::int32_t side = r.Side + step;
  if (side < -1 || side > 1) {
    QueueMenuSound(kMenuSoundBad);
    return;
  }
  // Only a row in the middle can get here with a side other than 0. Turning that side back to 0
  // makes it equal to r.Side, and the next test refuses the push.
  if (side != 0 && TeamControl(TeamOfSide(side)) == 0) side = 0;
  if (side == r.Side) {
    QueueMenuSound(kMenuSoundBad);
    return;
  }
  r.Side = side;
  // Back in the middle the row forgets its device, so the next device without a row may take it.
  r.Device = side != 0 ? device : 0;
  MenuButton& picture = *Buttons[kFirstPictureButton + row];
  picture.SetEasing(1, kPictureSlideDivisor);
  picture.Speed = kPictureSlideSpeed;
  picture.MoveBy(kSideShift * step, 0, kSideShift * step, 0, true);
  MovingAxes = 1;
  ShowRow(row);
  QueueMenuSound(kMenuSoundOk);
}

void ControllerSelectPage::HandleEvent(std::int32_t, std::uint32_t) {
  // The hold-off after the load takes no key; a slide is seen to its end.
  if (ControllerSlots.InputSkipTicks != 0 || PicturesMoving()) return;
  const std::int32_t in_use = RowsInUse();
  bool any_side = false;
  for (std::int32_t row = 0; row < in_use; ++row) any_side |= Rows[row].Side != 0;
  // The block holds while a team has the value 2 and no row has a side. With HomeSide 2, AwaySide
  // 0 and all rows in the middle it is 1 and the page stays open; one row moved to either side
  // lifts it.
  std::int32_t waiting = 0;
  for (std::int32_t team = 0; team < 2; ++team) waiting += TeamControl(team) == kHumanElsewhere;
  MatchMenus.MenuEscapeBlock = any_side ? 0 : waiting;
  const bool may_close = MatchMenus.MenuEscapeBlock == 0;
  // Read straight from the key states, so Return closes the page even when no controller is found
  // active.
  if (KeyDown(kReturnKey) && may_close) MatchMenus.MatchMenuCloseRequest = 1;

  ControlInput input;
  const std::int32_t type = DetectActiveController(input);
  if (type < 0) return;
  // The row a device already holds is looked for before a free one; the other way round, one
  // device could take two rows. When other devices hold all the rows, the push is ignored.
  std::int32_t row = -1;
  for (std::int32_t r = 0; r < in_use && row < 0; ++r)
    if (Rows[r].Device == type + 1) row = r;
  for (std::int32_t r = 0; r < in_use && row < 0; ++r)
    if (Rows[r].Side == 0) row = r;
  if (row < 0) return;
  if (input.AxisX != 0) {
    MoveRow(row, input.AxisX < 0 ? -1 : 1, type + 1);
  } else if (Rows[row].Side != 0 && input.AxisZ != 0) {
    // Adding 3 steps back without going below zero: mode 0 becomes 3. A push with AxisZ negative
    // steps forward, and mode 3 wraps to 0.
    Rows[row].Mode = (Rows[row].Mode + (input.AxisZ < 0 ? 1 : kControlModes - 1)) % kControlModes;
    ShowRow(row);
    QueueMenuSound(kMenuSoundClick);
  } else if (input.AxisZ == 0 && input.Released != 0 && may_close) {
    // Reached when a button is let go, not when it is pressed, and only with both axes at rest.
    MatchMenus.MatchMenuCloseRequest = 1;
  }
}

void ControllerSelectPage::OnClosed() {
  for (std::int32_t row = 0; row < kControllerRows; ++row) {
    MenuButton& picture = *Buttons[kFirstPictureButton + row];
    picture.SetEasing(0, 1);
    picture.Speed = kRowSpeed;
  }
  ResetControllers();
  MatchSettings& settings = WritableSettings();
  // Moves on only after a binding succeeds, so skipped or refused rows leave no gap: if rows 0 and
  // 2 have sides, they get slots 0 and 1.
  std::int32_t slot = 0;
  for (const ControllerRow& row : Rows) {
    if (row.Device == 0 || row.Side == 0) continue;
    if (!BindController(slot, row.Device - 1, row.Side == 1 ? 1 : 0)) continue;
    // The mode is stored as its option word, the form ModeOfSlot searches for when the page fills
    // its rows from bindings.
    settings.ControlOptions[slot] = settings.SkillMasks[std::clamp(row.Mode, 0, kControlModes - 1)];
    ++slot;
  }
  // Called last, when the slots are bound and their options written.
  if (NetworkMatch()) MatchNetHooks.NetSyncMatchStart();
}
