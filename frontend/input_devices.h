// Which devices play: the pads taken as pads 1..4 at start, the default
// device of each of the six controller slots, the default controls, and
// the keys that stand in for a pad's buttons.
#pragma once

// Pads 1..4 are the first platform controllers with a device that can be
// acquired, in order; the first that is missing or refused ends the search.
// The slots get the pads, then the two keyboard sets.
void SelectDefaultInputDevices();
// The control settings as a new installation has them: every pad's buttons
// 0..7 and its stick, a pad short of buttons helped out with the keys 1 to
// 7, and the two keyboard sets.
void SetDefaultControls();
// At a match's start: every key that the settings give a pad of the first
// four slots is mapped onto that pad's button.
void MapJoystickKeys();
