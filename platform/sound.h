// Sound devices, samples and voices.
#pragma once

#include <cstdint>

struct ExSoundBlock {
  bool open = false;
};
inline ExSoundBlock ExSound;

std::int32_t ExEnumerateSoundDevices();
void ExShutdownSound();
void ExFreeSoundDevices();
