// The stadium's big screen and its animations.
#pragma once

// The screen's animation after a frame is shown: a new picture every 40 ms.
void AnimateStadiumScreen();
