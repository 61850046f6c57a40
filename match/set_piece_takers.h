// The players who take a restart: corner, free kick, goal kick, penalty.
#pragma once

void RunSetPieceTaker();
