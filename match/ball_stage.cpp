// Least form until the ball stage comes in: the ball is stepped with
// aftertouch and nothing else is judged.
#include "match/ball_stage.h"

#include "match/ball.h"

void UpdateBall() { StepBall(1); }
