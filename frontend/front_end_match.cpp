// Least forms until the match wrapper comes in.
#include "frontend/front_end_match.h"

void PlayFrontEndMatch() {}
std::int32_t MatchRendererOk() { return FrontEndMatchState.MatchRendererFailed == 0 ? 1 : 0; }
void DarkenScreenQuarter() {}
