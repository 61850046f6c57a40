#include "session/match_window.h"

namespace {

struct MatchWindowState {
  bool deactivated = false;
};
MatchWindowState match_window;

}  // namespace

// Outside a match there is nothing to pause; the mark keeps the pairing.
void OnMatchWindowDeactivate() { match_window.deactivated = true; }
void OnMatchWindowActivate() { match_window.deactivated = false; }
