#include "match/controls/controllers.h"

#include "records/match_settings.h"

std::int32_t FindPlayerController(const PlayerRecord* player) {
  const std::int32_t count = ControllerSlots.ControllerCount;
  for (std::int32_t slot = 0; slot < count && slot < kControllerSlots; ++slot) {
    if (ControllerSlots.Controllers[slot].Player == player) return slot;
  }
  return -1;
}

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

const ControlInput& CurrentControlInput(std::int32_t slot) {
  const ControllerRecord& record = ControllerSlots.Controllers[slot];
  std::int32_t ring = record.RingIndex;
  if (ring < 0 || ring >= kInputRingLength) ring = 0;
  return record.Inputs[ring];
}

// Least form until the controllers come in: nothing is latched.
void ControlButtons() {}

// Least forms until the slot bindings come in.
void InitialiseControllers() {}
void ShutdownControllers() {}
void CopyControlSettings() {}
bool BindController(std::int32_t, std::int32_t, std::int32_t) { return false; }
void UnbindController(std::int32_t) {}
void RebindControllersWith(std::int32_t, std::int32_t) {}
void RebindFirstControllerOnly() {}
void ResetControllers() {}
void ClearControllerSlots() {}
void AdvanceInputRings() {}
ControlInput ClampControlInput(const ControlInput& input) { return input; }
