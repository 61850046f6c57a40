// The play-again reset: the finished match's highlights, ring and log go,
// so the new match keeps and shows only its own.
#include "session/play_again.h"

#include <cstdint>

#include "database/match_teams.h"
#include "match/body_scales.h"
#include "match/controls/controllers.h"
#include "match/match_setup.h"
#include "match/match_state.h"
#include "platform/sound.h"
#include "platform/streams.h"
#include "session/audio_banks.h"
#include "session/commentary.h"
#include "session/highlights.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_panels.h"
#include "session/replay_frames.h"
#include "session/replayed_events.h"

namespace {

constexpr std::int32_t kShootOutPanelCloses = 11;
constexpr std::int16_t kFreshStamina = 32000;

// What a match wears off a player: his skills, in play and at base, his
// stamina, and the body scales, which a substitution may have changed.
void RefreshRecordFromSquad(PlayerRecord& record, const MatchSquadEntry& entry) {
  std::int16_t* const skills[6][2] = {
      {&record.control, &record.control_base},   {&record.heading, &record.heading_base},
      {&record.tackling, &record.tackling_base}, {&record.shooting, &record.shooting_base},
      {&record.passing, &record.passing_base},   {&record.pace, &record.pace_base},
  };
  for (int s = 0; s < 6; ++s) *skills[s][0] = *skills[s][1] = entry.skills[s];
  record.energy = kFreshStamina;
  record.height_scale = HeightScaleOf(entry.height);
  record.build_scale = BuildScaleOf(entry.height, entry.build);
}

}  // namespace

void ResetMatchForPlayAgain() {
  SendMatchPanelEvent(kShootOutPanelCloses);
  if (AudioBanks.MatchAudioEnabled) {
    ExStopAllVoices();
    ExStopAllStreams();
  }
  Match.ShootOutScore[0] = Match.ShootOutScore[1] = 0;
  Match.ShootOutWaiting = 0;
  MatchLoop.KickOffSoundPlayed = 0;
  Highlights.HighlightsState = 0;
  FreeHighlights();
  ResetReplayRing();
  InitialiseReplayedEvents();
  if (AudioBanks.MatchAudioEnabled) StopMatchMusic();

  // Fresh players before the engine's set-up, as at a match start: the
  // line-up's first steps and the substitutes' records (copies of a
  // player's) start from them, not from the players the match tired.
  for (int k = 0; k < kMatchRecordCount; ++k)
    RefreshRecordFromSquad(Match.MatchPlayers[k], MatchTeams.MatchSquads[k]);
  InitialiseMatchPeriod();
  InitialiseMatch(0);
  // The set-up freed the records the controllers steered; the devices stay
  // with the sides they were given before the first kick-off.
  RebindControllers();
}
