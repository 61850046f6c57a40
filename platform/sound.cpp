#include "platform/sound.h"

std::int32_t ExEnumerateSoundDevices() { return 0; }
void ExShutdownSound() { ExSound.open = false; }
void ExFreeSoundDevices() {}
