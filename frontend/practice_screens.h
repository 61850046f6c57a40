// The practice screens: the practice kind and the team choice.
#pragma once

// Panel 0 slides in from the right to (187, 158).
void EnterPracticeSetupScreen();
