// The ball's stage of the tick: its step, goals, posts, lines and contacts.
#pragma once

void UpdateBall();
