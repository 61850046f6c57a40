// The front end's screen state machine: each frame the common sprites, the
// current screen's handler, the icon bar with its arrows, the pointer and
// the sliding panels; the enter presets that slide a screen's panels in.
#pragma once

void UpdateFrontEndScreen();
// Runs the enter preset of CurrentScreen (none for most screens).
void EnterScreen();
void UpdateIconBar();
void DrawNavigationArrows();
void ScreenModeError();
void EnterMainMenuScreen();
void ResetPanelSlideIn();
void EnterCentredPanelScreen();
void EnterSkillSetupScreen();
void EnterMatchOptionsScreen();
void EnterControlsScreen();
void EnterAudioVisualScreen();
void EnterLoadSaveScreen();
