// The stadium's words the match reads: where the teams come out.
#pragma once

// One tunnel behind the touchline at z = 0, at the halfway line, for every
// stadium: the figures walk out one behind the other, the teams side by side.
void SetUpStadiumTunnel();
