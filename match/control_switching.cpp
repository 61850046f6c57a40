#include "match/control_switching.h"

// Least form until control switching comes in: no controller changes player.
void UpdateControlSwitching() {}

bool IsSwitchable(const PlayerRecord& player) {
  if (&player == Match.RestartTaker) return false;
  switch (player.action_class) {
    case 0: case 2: case 3: case 4: case 7: case 10: case 11:
      return true;
    default:
      return false;
  }
}
