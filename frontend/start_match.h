// The matches the program plays at start until the front end's main road
// comes in: the start-up set-up pass of the match code, then either the
// "-KVNX" match (the first two teams, computer against computer, its result
// printed on the standard output) or a friendly between them with the
// default options.
#pragma once

#include <string>

// True when the command line's first word starts with "-KVNX" (compared
// over the switch's length, case-sensitive).
bool IsKvnxStart();
// The set-up pass through PlayMatch: the first two teams' match data loaded
// and initialised on the opened display, nothing drawn.
void RunStartUpSetupPass();
// The "-KVNX" match, ended by itself; its result line is printed.
void PlayKvnxMatch();
// The friendly of the first two teams, the home side human; it ends with
// the match or the window's close box. A close asked for before it starts
// plays none.
void PlayStartUpFriendly();
// "<home name> <h>-<a> <away name>", with " (<hs>-<as> on penalties)" after
// a shoot-out, for the match just played.
std::string MatchResultLine();
