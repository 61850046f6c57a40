// A commentary ready to be asked: a match of two sides standing on the
// pitch, sound switched on with nothing behind it (the banks play nothing),
// and use counts of the test's own, so that what was queued can be read
// from the speech channels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "database/match_teams.h"
#include "host/crt/crt.h"
#include "match/ball.h"
#include "match/goals.h"
#include "match/kicks.h"
#include "match/match_clock.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/player_movement.h"
#include "records/match_settings.h"
#include "session/audio_banks.h"
#include "session/commentary.h"
#include "session/commentary_triggers.h"
#include "session/match_session.h"
#include "session/replay_frames.h"

class CommentaryTest : public ::testing::Test {
 protected:
  CommentaryTest() {
    ResetAll();
    Match.CurrentMatchSettings = &settings_;
    MatchSession.MatchTickRate = 25;
    for (int k = 0; k < kMatchRecordCount; ++k) {
      PlayerRecord& p = Match.MatchPlayers[k];
      p.index = static_cast<std::int16_t>(k);
      p.active = 1;
      p.team = k < Match.TeamBStart ? 0 : k < Match.PlayerCount ? 1 : 2;
      p.position = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
    }
    InitialiseSilentCommentary();
    AudioBanks.MatchAudioEnabled = AudioBanks.SpeechEnabled = 1;
    AudioBanks.PhraseUseCounts = counts_;
  }
  ~CommentaryTest() override { ResetAll(); }

  static void ResetAll() {
    ResetMatchGlobals();
    Ball = BallBlock{};
    Goals = GoalsBlock{};
    Kicks = KicksBlock{};
    CardScene = CardSceneBlock{};
    MatchTick = MatchTickBlock{};
    PlayerMovement = PlayerMovementBlock{};
    Pitch = PitchDimensionsBlock{};
    AudioBanks = AudioBanksBlock{};
    CommentaryEngine = CommentaryEngineBlock{};
    CommentaryTriggers = CommentaryTriggersBlock{};
    CrowdChannel = CrowdChannelBlock{};
    ResetReplayRing();
    MatchSession = MatchSessionBlock{};
    MatchTeams = MatchSquadBlock{};
    MatchClockWords = MatchClockBlock{};
  }

  // The seed whose first RandomBelow(100) is `draw` or below: a gate of
  // that percentage lets the next event through.
  static unsigned SeedPassing(std::int32_t draw) {
    for (unsigned seed = 1;; ++seed) {
      crt::srand(seed);
      if (RandomBelow(100) <= draw) {
        crt::srand(seed);
        return seed;
      }
    }
  }

  // Every chance gate of the next few events opens.
  static void OpenTheGates() { SeedPassing(0); }

  static SpeechChannel& Live() { return CommentaryEngine.CommentaryChannel; }

  // Nothing waits on the live channel any more.
  static void Hush() { Live() = SpeechChannel{}; }

  MatchSettings settings_{};
  std::uint8_t counts_[kPhraseUsageAreaBytes] = {};
};
