// Input in its least form: the keyboard state read from the backend's keys.
#include "platform/input.h"

#include "host/backend/event_hub.h"

void ExClearControllers() {}
std::int32_t ExInitialiseInput() { return 0; }
std::int32_t ExEnumerateJoysticks() { return 0; }
void ExShutdownInput() {}
void ExFlushKeys() {}

void ExPollKeyboard() {
  host::PumpEvents();
  for (int code = 0; code < 256; ++code)
    ExInput.ExKeyState[code] = host::IsKeyDown(code) ? 0x80 : 0;
}

void ExClearHeldKey() { ExInput.held_key = 0; }
std::int32_t ExKeyWaiting() { return 0; }
std::int32_t ExGetKey() { return 0; }
