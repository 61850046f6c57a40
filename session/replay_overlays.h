// The 2D pieces over the match picture that belong to replays and
// orientation: the replay's ball path and texts, the players' name labels,
// the letterbox, the radar and the power meter's panel.
#pragma once

#include <cstdint>

struct PlayerRecord;

// Least forms until the replay overlays are built: nothing is drawn, the
// clip window stays and the power meter's panel is never fed.
void DrawReplayInfo();
void DrawPlayerNameLabel(const PlayerRecord& player);
// Network name text `slot` under the player.
void DrawPlayerTextLabel(const PlayerRecord& player, std::int32_t slot);
void SetLetterboxClip();
void ResetLetterboxClip();
void DrawLetterbox();
void DrawRadar(float scale);
void UpdatePowerMeterPanel();
