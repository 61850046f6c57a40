// The hinged target of practice shooting, swung by the ball.
#pragma once

// Swings the target's model; strength 0..0.2.
void KickSwingingObject(float strength);
