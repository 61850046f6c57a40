// Least forms until the audio banks come in: no bank is loaded, so the load
// adds no step to the bar and there is nothing to free.
#include "session/audio_banks.h"

std::int32_t CountAudioLoadSteps() { return 0; }
void FreeAudioBanks() {}
