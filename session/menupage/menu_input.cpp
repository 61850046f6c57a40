#include "session/menupage/menu_input.h"

#include "match/controls/controllers.h"
#include "match/controls/input_stage.h"
#include "platform/input.h"

namespace {

constexpr std::uint8_t kReturnKey = 0x1C;
constexpr std::int32_t kKeyboardSet1Type = 0;

bool Down(std::uint8_t state) { return (state & 0x80) != 0; }

MenuAction ActionOf(const ControlInput& in) {
  if (in.AxisX < 0) return MENU_ACTION_LEFT;
  if (in.AxisX > 0) return MENU_ACTION_RIGHT;
  if (in.AxisZ < 0) return MENU_ACTION_UP;
  if (in.AxisZ > 0) return MENU_ACTION_DOWN;
  // The readers' detection mode gives the newly pressed buttons here.
  if (in.Released != 0) return MENU_ACTION_SELECT;
  if (in.Held != 0) return MENU_ACTION_HOLD;
  return MENU_ACTION_NONE;
}

MenuAction ReadDevice(std::int32_t type) {
  ControlInput entry;
  if (ReadControllerOfType(entry, type) < 0) return MENU_ACTION_NONE;
  return ActionOf(entry);
}

// Whether a slot's binding word is one the source reads.
bool SourceReads(std::int32_t source, std::int16_t word) {
  switch (source) {
    case 0: return word > 1 || word < -1;  // keyboard set 1 is read first
    case 1: return word < 0;
    case 2: return word > 0;
    default: return false;
  }
}

}  // namespace

MenuAction ReadMenuInput(std::int32_t source) {
  // The hold-off is counted down by the tick, not here.
  if (ControllerSlots.InputSkipTicks != 0) return MENU_ACTION_NONE;
  if (source == 0) {
    if (const MenuAction a = ReadDevice(kKeyboardSet1Type); a != MENU_ACTION_NONE) return a;
  }
  for (const std::int16_t word : ControllerSlots.SlotBindings) {
    if (!SourceReads(source, word)) continue;
    const std::int32_t type = (word < 0 ? -word : word) - 1;
    if (const MenuAction a = ReadDevice(type); a != MENU_ACTION_NONE) return a;
  }
  const bool now = Down(ExInput.ExKeyState[kReturnKey]);
  if (!now) return MENU_ACTION_NONE;
  return Down(ControllerSlots.PreviousKeyState[kReturnKey]) ? MENU_ACTION_HOLD
                                                            : MENU_ACTION_SELECT;
}
