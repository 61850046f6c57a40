// Least form until the in-match menus come in: a team management page that
// would open for a requested substitution closes at once without one, so
// the held restart goes on.
#include "session/match_menus.h"

#include "match/substitutions.h"

void OpenMatchMenu(std::int32_t reason) {
  if (reason == MENU_TEAM_0_MANAGEMENT || reason == MENU_TEAM_1_MANAGEMENT)
    EndSubstitution(reason - MENU_TEAM_0_MANAGEMENT);
}
