#include "match/control_switching.h"

#include "match/controls/controllers.h"
#include "match/match_codes.h"

// Least forms until control switching comes in: no controller changes player.
void UpdateControlSwitching() {}
void SwitchControlledPlayer(std::int32_t) {}
PlayerRecord* FindNearestFreeTeamMate(std::int32_t) { return nullptr; }
bool IsSlotNextInRotation(std::int32_t, std::int32_t) { return false; }

bool IsSwitchable(const PlayerRecord& player) {
  if (&player == Match.RestartTaker) return false;
  switch (player.action_class) {
    case 0: case 2: case 3: case 4: case 7: case 10: case 11:
      return true;
    default:
      return false;
  }
}

void HandOverControl(ControllerRecord* controller, PlayerRecord* from, PlayerRecord* to,
                     std::int32_t) {
  if (!controller || !from || !to) return;
  if (to->human && Match.PeriodCode != PERIOD_SHOOT_OUT) return;
  const std::int32_t other = FindPlayerController(to);
  ControllerRecord* steering = other >= 0 ? &ControllerSlots.Controllers[other] : nullptr;
  if (steering && steering != controller) {
    // The two slots swap players.
    steering->Player = from;
    steering->PreviousPlayer = to;
    from->human = 1;
    to->human = 1;
    controller->PreviousPlayer = controller->Player;
    controller->Player = to;
  } else if (from != to) {
    from->human = 0;
    to->human = 1;
    controller->PreviousPlayer = controller->Player;
    controller->Player = to;
  }
}
