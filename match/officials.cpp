// Least forms until the officials come in: they are set up where they come
// out of the tunnel and then stand where they are; no card is shown and no
// kick is watched for offside.
#include "match/officials.h"

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/geometry.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/stadium_points.h"
#include "records/match_settings.h"

namespace {
constexpr std::int16_t kWalkClip = 41;
}  // namespace

void InitialiseOfficials() {
  const MatchSettings& settings = CurrentSettings();
  const std::int16_t* tunnel = Stadium.TunnelPoint;
  const std::int16_t* step = Stadium.TunnelStep;
  const std::int16_t* side = Stadium.TunnelSideOffset;
  for (int k = 0; k < 3; ++k) {
    const int index = Match.PlayerCount + k;
    if (index < 0 || index >= kMatchRecordCount) continue;
    PlayerRecord& official = Match.MatchPlayers[index];
    official.energy = 32000;
    official.team = 2;
    official.facing_cos = 0;
    official.facing_sin = -4096;
    official.active = (settings.MatchFlags & MATCH_PRACTICE) ? 0 : 1;
    official.index = static_cast<std::int16_t>(index);
    official.clip = kWalkClip;
    official.clip_record = &ClipRecordFor(kWalkClip);
    official.clock_step = official.clip_record->clock_step;
    official.clip_clock = NextRandom() & 2047;
    official.action_class = ACTION_RUN_TO_TARGET;
    std::int32_t x = tunnel[0] - step[0];
    std::int32_t z = tunnel[1] - step[1];
    if (k == 0) {
      x -= step[0];
      z -= step[1];
    } else if (settings.MatchFlags & MATCH_SHOOT_OUT_ONLY) {
      x = Ball.BallState.position.x;
      z = k == 1 ? -256 : Pitch.PitchWidth + 256;
    } else {
      const int sign = k == 1 ? -1 : 1;
      x += sign * side[0];
      z += sign * side[1];
    }
    official.position = {static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(z)};
    official.target = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
    FaceTarget(official);
    official.origin = official.position;
    UpdatePlayerVelocity(official);
    official.ticks_left = static_cast<std::int16_t>(official.clip_record->frame_count);
  }
}

void UpdateOfficials() {}

std::int32_t RefereeDecidesCard(PlayerRecord&, std::int32_t) { return 0; }
void BookPlayer(PlayerRecord&) {}
void CheckOffside(PlayerRecord&) {}
void StageCardScene(PlayerRecord&) {}
void UpdateAssistants() {}
void RefereeAtRestart(PlayerRecord&) {}
void AssistantSignal(PlayerRecord&) {}
void SendOffPlayer(PlayerRecord&) {}
void RunIncidentScene() {}
