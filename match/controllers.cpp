/*
 * Finds the slot that steers a player by scanning the bound part of the slot table, and reads a
 * slot's input from its ring, taking entry 0 when the ring index is out of range.
 */
#include "match/controllers.h"

std::int32_t FindPlayerController(const PlayerRecord* player) {
  const std::int32_t count = ControllerSlots.ControllerCount;
  for (std::int32_t slot = 0; slot < count && slot < kControllerSlots; ++slot) {
    if (ControllerSlots.Controllers[slot].Player == player) return slot;
  }
  return -1;
}

const ControlInput& CurrentControlInput(std::int32_t slot) {
  const ControllerRecord& record = ControllerSlots.Controllers[slot];
  std::int32_t ring = record.RingIndex;
  if (ring < 0 || ring >= kInputRingLength) ring = 0;
  return record.Inputs[ring];
}

// Least form until the controllers come in: nothing is latched.
void ControlButtons() {}
