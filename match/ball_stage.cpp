// Least form until the ball stage comes in: the ball is stepped with
// aftertouch and nothing else is judged.
#include "match/ball_stage.h"

#include "match/ball.h"

void UpdateBall() { StepBall(1); }
void UpdateFoulAdvantage() {}
void ProcessFoul() {}
std::int32_t AdvantageHolds(std::int32_t) { return 0; }
void CheckAdvantageEnd(std::int32_t, std::int32_t) {}
