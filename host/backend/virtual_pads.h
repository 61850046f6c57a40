// Game pads that exist only in SDL, for tests of the code that reads pads
// through the sdl backend without a pad plugged in.
#pragma once

#include <string>

namespace host::testing {

// Makes the sdl backend the active one on SDL's offscreen video and dummy
// sound drivers; false, with the reason, when SDL cannot start here.
bool UseOffscreenSdl(std::string& why);

// Plugs in a game pad; its number for the calls below, or -1 with the reason.
int AttachVirtualPad(const char* name, std::string& why);
// The left stick, each axis -32768..32767.
void SetVirtualPadStick(int pad, int x, int y);
// A button by the number the game reads it under (0..5 the face buttons and
// shoulders, 8 back, 9 start, 10 and 11 the sticks).
void SetVirtualPadButton(int pad, int button, bool down);
void DetachVirtualPad(int pad);

}  // namespace host::testing
