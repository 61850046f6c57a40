// The "-KVNX" start: one match between the first two teams, computer
// against computer, its result printed on the standard output.
#pragma once

#include <string>

// True when the command line's first word starts with "-KVNX" (compared
// over the switch's length, case-sensitive).
bool IsKvnxStart();
// "<home name> <h>-<a> <away name>", with " (<hs>-<as> on penalties)" after
// a shoot-out, for the match just played between the first two teams.
std::string MatchResultLine();
