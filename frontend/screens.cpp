// Least forms until the screen state machine comes in.
#include "frontend/screens.h"

void UpdateFrontEndScreen() {}
void EnterScreen() {}
void UpdateIconBar() {}
void DrawNavigationArrows() {}
void ScreenModeError() {}
void EnterMainMenuScreen() {}
void ResetPanelSlideIn() {}
void EnterCentredPanelScreen() {}
void EnterSkillSetupScreen() {}
void EnterMatchOptionsScreen() {}
void EnterControlsScreen() {}
void EnterAudioVisualScreen() {}
void EnterLoadSaveScreen() {}
