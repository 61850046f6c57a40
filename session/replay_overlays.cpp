#include "session/replay_overlays.h"

void DrawReplayInfo() {}
void DrawPlayerNameLabel(const PlayerRecord&) {}
void DrawPlayerTextLabel(const PlayerRecord&, std::int32_t) {}
void SetLetterboxClip() {}
void ResetLetterboxClip() {}
void DrawLetterbox() {}
void DrawRadar(float) {}
void UpdatePowerMeterPanel() {}
