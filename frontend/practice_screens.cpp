/*
 * Entering the screen just applies one fixed preset; no state is kept here.
 */
#include "frontend/practice_screens.h"

#include "frontend/screens.h"

void EnterPracticeSetupScreen() { ApplyEnterPreset(kFromRightTo187Preset); }
