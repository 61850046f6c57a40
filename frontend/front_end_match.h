// Playing one match from the front end: the match settings filled from the
// options and the game type, the pre-match screen, the front end taken
// down and brought back round the match, and the result screen.
#pragma once

#include <cstdint>

struct FrontEndMatchStateBlock {
  // The renderer and mode the match opens (from the renderer mode list),
  // and whether it failed to.
  std::int32_t MatchRendererDescriptor = 0;
  std::int32_t MatchRendererMode = 0;
  std::int32_t MatchRendererFailed = 0;
};
inline FrontEndMatchStateBlock FrontEndMatchState;

void PlayFrontEndMatch();
// 1 when the match's renderer opened, else 0.
std::int32_t MatchRendererOk();
// Quarter brightness of the draw buffer over x 46..601, y 16..455.
void DarkenScreenQuarter();
