// The friendly screen: two teams picked from the league lists, each a
// human or a computer side.
#pragma once

void RunFriendlyTeamSelect();
