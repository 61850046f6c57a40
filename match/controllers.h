// The controller slots that steer players, and one tick's input of one
// controller (a fixed 16-byte layout that network play sends unchanged).
#pragma once

#include <cstdint>

#include "match/match_state.h"

struct ControlInput {
  std::int16_t AxisX = 0;       // +0
  std::int16_t AxisZ = 0;       // +2
  std::int16_t HeadingCos = 0;  // +4
  std::int16_t HeadingSin = 0;  // +6
  std::uint32_t Held = 0;       // +8
  std::uint32_t Released = 0;   // +12
};
static_assert(sizeof(ControlInput) == 16);

inline constexpr int kControllerSlots = 8;
inline constexpr int kInputRingLength = 10;

struct ControllerRecord {
  PlayerRecord* Player = nullptr;
  PlayerRecord* PreviousPlayer = nullptr;
  std::uint16_t AutoSwitch = 0;
  std::int16_t RingIndex = 0;
  std::uint16_t ForceSwitch = 0;
  ControlInput Inputs[kInputRingLength];
  std::uint16_t AerialRequest = 0;
  std::uint16_t LatchedButtons = 0;
  std::int16_t AimPoint[2] = {};
  std::int16_t AimFlags = 0;
};

struct ControllersBlock {
  ControllerRecord Controllers[kControllerSlots];
  std::int32_t ControllerCount = 0;
  std::uint8_t InputSkipTicks = 0;  // input stages skipped while non-zero
};
inline ControllersBlock ControllerSlots;

// The slot that steers the player, or -1; slots are searched from 0.
std::int32_t FindPlayerController(const PlayerRecord* player);
// The bound slots, at most the table's eight.
std::int32_t BoundControllerCount();
// The first bound slot that steers a player of the team, or -1; and how
// many bound slots do.
std::int32_t FirstControllerOfTeam(std::int32_t team);
std::int32_t CountTeamControllers(std::int32_t team);
// The match settings' option word of a slot (0 for no slot), and whether it
// has an option.
std::uint16_t ControllerOptions(std::int32_t slot);
bool ControllerHasOption(std::int32_t slot, std::uint16_t mask);
// The newest input of a slot (the entry at its ring index).
const ControlInput& CurrentControlInput(std::int32_t slot);

// Button bits of Held and Released.
inline constexpr std::uint32_t CONTROL_SHOOT = 0x01;
inline constexpr std::uint32_t CONTROL_CHIP = 0x02;
inline constexpr std::uint32_t CONTROL_PASS = 0x04;
inline constexpr std::uint32_t CONTROL_POWER = 0x08;
inline constexpr std::uint32_t CONTROL_AIM_LEFT = 0x10;
inline constexpr std::uint32_t CONTROL_CANCEL = 0x20;
inline constexpr std::uint32_t CONTROL_AIM_RIGHT = 0x40;
inline constexpr std::uint32_t CONTROL_ONE_TWO = 0x80;

// Latches the newest pressed buttons of every bound slot.
void ControlButtons();
