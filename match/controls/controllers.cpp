/*
 * Binds input devices to controller slots and slots to player records, and turns each slot's
 * newest input into first-time kick requests. The signed words in SlotBindings hold device and
 * team together, and rebinding works from them: it copies the words, resets the table, then binds
 * the copy again from slot 0. Binding therefore has to run in rising slot order, because the last
 * bind sets the controller count. That count limits the per-tick passes, which move the input
 * rings on and latch buttons. In a network game a bind records device and team but leaves the slot
 * without a player.
 */
#include "match/controls/controllers.h"

#include <algorithm>

#include "match/controls/input_stage.h"
#include "match/match_codes.h"
#include "records/control_settings.h"
#include "records/match_settings.h"
#include "records/network_game.h"

// A null argument matches the first bound slot that has no player, which is how a network bind
// leaves a slot after a reset.
std::int32_t FindPlayerController(const PlayerRecord* player) {
  const std::int32_t count = ControllerSlots.ControllerCount;
  for (std::int32_t slot = 0; slot < count && slot < kControllerSlots; ++slot) {
    if (ControllerSlots.Controllers[slot].Player == player) return slot;
  }
  return -1;
}

// Limits the raw count to 0..8, so loops that use it stay inside the table: -1 gives 0 and 9 gives
// 8.
std::int32_t BoundControllerCount() {
  const std::int32_t count = ControllerSlots.ControllerCount;
  if (count < 0) return 0;
  return count < kControllerSlots ? count : kControllerSlots;
}

std::int32_t FirstControllerOfTeam(std::int32_t team) {
  for (std::int32_t slot = 0; slot < BoundControllerCount(); ++slot) {
    const PlayerRecord* player = ControllerSlots.Controllers[slot].Player;
    if (player && player->team == team) return slot;
  }
  return -1;
}

std::int32_t CountTeamControllers(std::int32_t team) {
  std::int32_t count = 0;
  for (std::int32_t slot = 0; slot < BoundControllerCount(); ++slot) {
    const PlayerRecord* player = ControllerSlots.Controllers[slot].Player;
    if (player && player->team == team) ++count;
  }
  return count;
}

std::uint16_t ControllerOptions(std::int32_t slot) {
  if (slot < 0 || slot >= kControlOptionSlots) return 0;
  return CurrentSettings().ControlOptions[slot];
}

bool ControllerHasOption(std::int32_t slot, std::uint16_t mask) {
  return (ControllerOptions(slot) & mask) != 0;
}

// The slot is not range-checked, so callers pass 0..7. The reference points into the live ring:
// once the ring moves on, it no longer names the newest input.
const ControlInput& CurrentControlInput(std::int32_t slot) {
  const ControllerRecord& record = ControllerSlots.Controllers[slot];
  std::int32_t ring = record.RingIndex;
  if (ring < 0 || ring >= kInputRingLength) ring = 0;
  return record.Inputs[ring];
}

namespace {

// Which team a binding word names: d + 1 for team 1, -(d + 1) for team 0.
std::int16_t BindingWord(std::int32_t device_type, std::int32_t team) {
  // The added 1 keeps 0 free to mean unbound: device 0 becomes 1 or -1, device 5 becomes 6 or -6.
  const auto word = static_cast<std::int16_t>(device_type + 1);
  return team == 1 ? word : static_cast<std::int16_t>(-word);
}
// Undoes BindingWord: -3 gives device 2, and its sign gives team 0. A word of 0 would give device
// -1, so callers rule it out first.
std::int32_t BindingDevice(std::int16_t word) { return (word < 0 ? -word : word) - 1; }
std::int32_t BindingTeam(std::int16_t word) { return word > 0 ? 1 : 0; }

bool IsSteeredByAnotherSlot(const PlayerRecord* player, std::int32_t slot) {
  for (std::int32_t other = 0; other < BoundControllerCount(); ++other)
    if (other != slot && ControllerSlots.Controllers[other].Player == player) return true;
  return false;
}

// The record a newly bound slot steers: the team's sixth record on, one per
// slot. A side too small for that (a practice side against eight slots)
// hands the slot the last outfield player of the team that no other slot
// steers, so that it never takes the other team's keeper or an official;
// none free gives null.
PlayerRecord* RecordForSlot(std::int32_t slot, std::int32_t team) {
  const std::int32_t first = team == 0 ? 0 : Match.TeamBStart;
  std::int32_t end = team == 0 ? Match.TeamBStart : Match.PlayerCount;
  if (end > kMatchRecordCount) end = kMatchRecordCount;
  // The slot number counts across both teams. With TeamBStart at 11, slot 2 on team 1 gets record
  // 5 + 11 + 2 = 18.
  const std::int32_t index = 5 + first + slot;
  if (index < end) return &Match.MatchPlayers[index];
  // Stops before `first`, the team's opening record. With eight records in team 0 and slots 0..2
  // on records 5..7, slot 3 would land on 8, so the search runs down from 7 and takes 4.
  for (std::int32_t k = end - 1; k > first; --k) {
    PlayerRecord* player = &Match.MatchPlayers[k];
    if (!IsSteeredByAnotherSlot(player, slot)) return player;
  }
  return nullptr;
}

// Binds the entries of a copy of the binding table again, in slot order, to
// consecutive slots from 0.
void BindEntries(const std::int16_t (&entries)[kControllerSlots]) {
  std::int32_t next = 0;
  for (std::int16_t word : entries) {
    if (word == 0) continue;
    // `next` moves only on success, so unbound or refused entries leave no gap: words 1, 0, -2 end
    // up in slots 0 and 1.
    if (BindController(next, BindingDevice(word), BindingTeam(word))) ++next;
  }
}

// A settings word as a joystick button: a number outside the state's 32
// button bytes names no button, so it is kept as one that is never held.
std::uint8_t JoystickButtonOf(std::int32_t word) {
  return word >= 0 && word < 32 ? static_cast<std::uint8_t>(word) : kNoJoystickButton;
}

}  // namespace

void ControlButtons() {
  if (Match.RestartCode != RESTART_NONE) return;
  if (Match.KickFlag != 0) return;
  const bool shoot_out = Match.PeriodCode == PERIOD_SHOOT_OUT;
  for (std::int32_t slot = 0; slot < BoundControllerCount(); ++slot) {
    ControllerRecord& controller = ControllerSlots.Controllers[slot];
    if (!controller.Player) continue;
    const ControlInput& input = CurrentControlInput(slot);
    // Requests gather with OR and outlast the tick of the release. A shoot-out latches none, but
    // cancel below still applies.
    if (!shoot_out) {
      // A released button asks for a first-time kick: shot, pass or header;
      // the header and volley choice reads its own bits of the same edges.
      if (input.Released & CONTROL_SHOOT) {
        controller.LatchedButtons |= kLatchedShot;
        controller.AerialRequest |= kAerialVolley;
      }
      if (input.Released & CONTROL_PASS) {
        controller.LatchedButtons |= kLatchedPass;
        controller.AerialRequest |= kAerialPassVolley;
      }
      if (input.Released & CONTROL_POWER) {
        controller.LatchedButtons |= kLatchedHeader;
        controller.AerialRequest |= kAerialHeader;
      }
    }
    // Tested after the releases, so a cancel held in the same tick also wipes what was just
    // latched.
    if (input.Held & CONTROL_CANCEL) {
      controller.LatchedButtons = 0;
      controller.AerialRequest = 0;
    }
  }
}

void InitialiseControllers() {
  CopyControlSettings();
  // ResetControllers leaves these flags alone, so a fresh set-up clears them here.
  for (std::uint8_t& in_use : ControllerSlots.DeviceInUse) in_use = 0;
  ResetControllers();
  if (NetGame.NetworkGame) InputStageHooks.NetOnControlsReset();
}

void ShutdownControllers() {}

void CopyControlSettings() {
  const auto& rows = ControlSettings.ControlMap;
  for (int e = 0; e < kKeyMapEntries; ++e) {
    // Only the low byte of a settings word is kept: 286 is stored as 30.
    ControllerSlots.KeyMap1[e] = static_cast<std::uint8_t>(rows[kKeyboardSet1Row][e] & 0xFF);
    ControllerSlots.KeyMap2[e] = static_cast<std::uint8_t>(rows[kKeyboardSet2Row][e] & 0xFF);
  }
  for (int j = 0; j < kJoysticks; ++j)
    for (int e = 0; e < kButtonMapEntries; ++e)
      ControllerSlots.JoystickButtonMaps[j][e] = JoystickButtonOf(rows[j][e]);
}

bool BindController(std::int32_t slot, std::int32_t device_type, std::int32_t team) {
  if (slot < 0 || slot >= kControllerSlots) return false;
  // Every refusal, including a missing record below, comes before the first write, so a false
  // result leaves the table as it was.
  if (device_type < 0 || device_type >= kDeviceTypes) return false;
  if (team != 0 && team != 1) return false;
  const bool network = NetGame.NetworkGame != 0;
  PlayerRecord* player = nullptr;
  if (!network) {
    player = RecordForSlot(slot, team);
    if (!player) return false;
  }

  ControllerSlots.DeviceInUse[device_type] = 1;
  ControllerSlots.SlotReaders[slot] = ControllerReaderTable[device_type];
  // The highest bound slot has to be bound last: binding slot 1 after slot 3 would cut the count
  // to 2 and hide slots 2 and 3 from the loops.
  ControllerSlots.ControllerCount = slot + 1;
  if (!network) {
    ControllerRecord& controller = ControllerSlots.Controllers[slot];
    controller.Player = player;
    controller.PreviousPlayer = player;
    player->human = 1;
    controller.RingIndex = 0;
    controller.AutoSwitch = 1;
    // The record lies among its team's records, so its team is `team`.
    std::int16_t& count = ControllerSlots.TeamControllerCounts[team];
    if (count >= 0 && count < kControllerSlots) {
      ControllerSlots.TeamControllerSlots[team][count] = static_cast<std::int16_t>(slot);
      ++count;
    }
  }
  ControllerSlots.SlotBindings[slot] = BindingWord(device_type, team);
  return true;
}

void UnbindController(std::int32_t slot) {
  if (slot < 0 || slot >= kControllerSlots) return;
  std::int16_t entries[kControllerSlots];
  for (int s = 0; s < kControllerSlots; ++s) entries[s] = ControllerSlots.SlotBindings[s];
  // The reset does not free devices, so this one is freed by hand. If another slot shares the
  // device, binding that slot again sets the flag back.
  if (entries[slot] != 0) ControllerSlots.DeviceInUse[BindingDevice(entries[slot])] = 0;
  entries[slot] = 0;
  // Clears SlotBindings too, which is why the words were copied first. The slots that remain then
  // close up: after slot 0 is unbound, slot 1 becomes slot 0 and is given a record by its new
  // number.
  ResetControllers();
  BindEntries(entries);
}

void RebindControllers() {
  std::int16_t entries[kControllerSlots];
  for (int s = 0; s < kControllerSlots; ++s) entries[s] = ControllerSlots.SlotBindings[s];
  ResetControllers();
  BindEntries(entries);
}

void RebindControllersWith(std::int32_t device_type, std::int32_t team) {
  RebindControllers();
  // The rebind has closed any gaps, so the count is the next free slot. With eight slots bound it
  // is 8, which BindController refuses.
  BindController(ControllerSlots.ControllerCount, device_type, team);
}

void RebindFirstControllerOnly() {
  if (!ControllerHasOption(0, CONTROL_OPTION_SHOOT_OUT_SWAP)) return;
  const std::int16_t word = ControllerSlots.SlotBindings[0];
  if (word == 0) return;  // no controller to hand to the other side
  ResetControllers();
  // A negative word means team 0, so the test picks the opposite side: word -1 binds device 0 to
  // team 1 and is stored as 1. The reset has dropped the other slots, and they are not bound
  // again.
  BindController(0, BindingDevice(word), word < 0 ? 1 : 0);
}

void ResetControllers() {
  std::int32_t players = Match.PlayerCount;
  if (players > kMatchRecordCount) players = kMatchRecordCount;
  // Clears the flag over all the match records instead of through the slots, so a record that no
  // slot points to any more is cleared as well.
  for (std::int32_t k = 0; k < players; ++k) Match.MatchPlayers[k].human = 0;
  for (int s = 0; s < kControllerSlots; ++s) {
    ControllerSlots.SlotBindings[s] = 0;
    ControllerSlots.Controllers[s].Player = nullptr;
    ControllerSlots.Controllers[s].PreviousPlayer = nullptr;
  }
  for (int team = 0; team < 2; ++team) {
    ControllerSlots.TeamControllerCounts[team] = 0;
    ControllerSlots.SwitchRotation[team] = 0;
    for (std::int16_t& entry : ControllerSlots.TeamControllerSlots[team]) entry = kEmptySlotEntry;
  }
  ControllerSlots.ControllerCount = 0;
}

// Unlike ResetControllers, this keeps SlotBindings, so a later RebindControllers still knows each
// slot's device and team.
void ClearControllerSlots() {
  ControllerSlots.ControllerCount = 0;
  for (int team = 0; team < 2; ++team) {
    ControllerSlots.TeamControllerCounts[team] = 0;
    ControllerSlots.SwitchRotation[team] = 0;
    for (std::int16_t& entry : ControllerSlots.TeamControllerSlots[team]) entry = kEmptySlotEntry;
  }
  // Walks all eight records, since the count is already 0 and a loop over bound slots would visit
  // none.
  for (ControllerRecord& controller : ControllerSlots.Controllers) {
    if (!controller.Player) continue;
    controller.Player->human = 0;
    controller.Player = nullptr;
    controller.PreviousPlayer = nullptr;
    controller.RingIndex = 0;
  }
}

void AdvanceInputRings() {
  for (std::int32_t slot = 0; slot < BoundControllerCount(); ++slot) {
    ControllerRecord& controller = ControllerSlots.Controllers[slot];
    controller.ForceSwitch = 0;
    std::int32_t ring = controller.RingIndex + 1;
    // Wraps after the tenth entry: 9 + 1 = 10 becomes 0. A negative index also restarts at 0.
    if (ring < 0 || ring >= kInputRingLength) ring = 0;
    controller.RingIndex = static_cast<std::int16_t>(ring);
    // The camera words stay as the last read left them.
    ControlInput& entry = controller.Inputs[ring];
    // The entry still holds input from an earlier lap of the ring, so without this a slot whose
    // device gives nothing would repeat old moves and buttons.
    entry.AxisX = entry.AxisZ = 0;
    entry.Held = entry.Released = 0;
  }
}

ControlInput ClampControlInput(const ControlInput& input) {
  auto clamp = [](std::int16_t v, std::int16_t limit) {
    return static_cast<std::int16_t>(std::clamp<std::int16_t>(v, static_cast<std::int16_t>(-limit), limit));
  };
  // The copy carries Held and Released through unchanged; only the four signed words are limited.
  // An AxisX of 7000 becomes 5000, and a HeadingCos of -9000 becomes -4096.
  ControlInput out = input;
  out.AxisX = clamp(input.AxisX, kJoystickAxisLimit);
  out.AxisZ = clamp(input.AxisZ, kJoystickAxisLimit);
  out.HeadingCos = clamp(input.HeadingCos, kHeadingLimit);
  out.HeadingSin = clamp(input.HeadingSin, kHeadingLimit);
  return out;
}
