// A game as it stands before its first match, for the programs and tests
// that play many matches in one run.
#pragma once

// Every block of the match's state (match/match_state_table.h), the front
// end's match settings and the session's loop go back to their first state,
// and the database, the line-ups and the motion bank are loaded anew from
// the current folder (the program folder): a match then plays the same
// whatever was played before it.
void LoadFreshGame();
