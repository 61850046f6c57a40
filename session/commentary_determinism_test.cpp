// The commentary's triggers are the match's own: a network match plays the
// same, tick by tick, whether this machine has no sound at all, the sound
// stand-in with every bank, or its sound turned right down; and the
// commentary over a replay never touches the match or its random numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "host/backend/clock.h"
#include "match/database_match_test_support.h"
#include "match/match_checksum.h"
#include "match/match_random.h"
#include "match/match_tick.h"
#include "platform/data_files.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "session/audio_banks.h"
#include "session/commentary.h"
#include "session/commentary_sound_test_support.h"
#include "session/commentary_triggers.h"
#include "session/match_loop.h"
#include "session/match_session.h"

namespace {

enum class Sound { kNone, kStandIn, kMuted };

struct TickState {
  MatchStateDigest digest;
  MatchRandomBlock random;
};

// The clock moves on as a tick's or a replay pass's time goes by, the
// stream worker having its passes on the way.
void PassTime(std::uint32_t ms) { host::clock::AdvanceTo(host::clock::Now() + ms); }

bool SameRandom(const MatchRandomBlock& a, const MatchRandomBlock& b) {
  return std::equal(std::begin(a.MatchRandomState), std::end(a.MatchRandomState),
                    std::begin(b.MatchRandomState));
}

// What the stand-in run heard, to show the sound was really there.
struct Heard {
  int phrase_ticks = 0;
  int goals_called = 0;
};

class HeardMatch : public ::testing::Test {
 protected:
  HeardMatch() {
    testkit::LinkGameFolder(game_);
    commentary_sound::WriteBanks(game_);
  }
  ~HeardMatch() override {
    commentary_sound::CloseSound();
    NetGame = NetGameBlock{};
    ExDataFiles = ExDataFilesBlock{};
    MatchLoop = MatchLoopBlock{};
  }

  // The golden match's sides in a network match, heard as `sound` says.
  void Start(DatabaseMatch& match, Sound sound) {
    commentary_sound::CloseSound();
    NetGame = NetGameBlock{};
    NetGame.NetworkGame = 1;
    MatchSettings& settings = CurrentFrontEndSettings();
    settings.OptionAutoReplays = 1;
    const std::int32_t level = sound == Sound::kMuted ? 0 : 130;
    settings.CrowdVolume = settings.EffectsVolume = settings.CommentaryVolume = level;
    match.Start();
    if (sound == Sound::kNone) return;
    ExDataFiles.InstallKind = INSTALL_MAXIMUM;
    ExDataFiles.GameLanguage = LANGUAGE_ENGLISH;
    commentary_sound::OpenSoundDevices();
    InitialiseCommentary();
    ASSERT_EQ(AudioBanks.MatchAudioEnabled, 1) << "the stand-in's output opens";
    ASSERT_EQ(AudioBanks.CommentaryMuted, sound == Sound::kMuted ? 1 : 0);
  }

  // The kick-off's remark, then the match tick by tick with a tick's time
  // going by between, so that what plays ends as it would.
  std::vector<TickState> Play(Sound sound, Heard* heard = nullptr) {
    DatabaseMatch match(game_);
    Start(match, sound);
    std::vector<TickState> ticks;
    PlayCrowdReaction(1, 1, 0, 3);
    QueueTwoPartPhrase(117, 150, 2);
    for (int tick = 0; tick < kTicks && MatchSession.CurrentMatchEndCode == 0; ++tick) {
      const bool goal_waits = MatchTick.GoalCommentPending != 0;
      RunMatchTick();
      ticks.push_back({TakeMatchStateDigest(), MatchRandom});
      if (heard) {
        heard->phrase_ticks += IsPhraseStreamPlaying();
        heard->goals_called += goal_waits;
      }
      PassTime(40);
    }
    return ticks;
  }

  static constexpr int kTicks = 7500;
  testkit::TempDir dir_;
  std::string game_ = dir_ / "game";
};

TEST_F(HeardMatch, ANetworkMatchPlaysAlikeWithoutSoundOnTheStandInAndMuted) {
  const std::vector<TickState> silent = Play(Sound::kNone);
  ASSERT_GT(silent.size(), 6000u) << "the match ended early";
  Heard heard;
  const std::vector<TickState> stand_in = Play(Sound::kStandIn, &heard);
  EXPECT_GT(heard.phrase_ticks, 500) << "the commentary spoke";
  EXPECT_GT(heard.goals_called, 0) << "a goal was called";
  const std::vector<TickState> muted = Play(Sound::kMuted);
  for (const auto* run : {&stand_in, &muted}) {
    ASSERT_EQ(run->size(), silent.size()) << "the match ended at another tick";
    for (std::size_t t = 0; t < silent.size(); ++t) {
      const std::string field = FirstDifferingField(silent[t].digest, (*run)[t].digest);
      ASSERT_EQ(field, "") << "tick " << t << (run == &muted ? " muted" : " on the stand-in");
      ASSERT_TRUE(SameRandom(silent[t].random, (*run)[t].random)) << "tick " << t;
    }
  }
}

// A goal just scored and the replay about to show it: the replay's passes
// call it once the phrase sounding has ended, choose the remark over it and
// serve both channels, and none of them writes a word of the match or draws
// its numbers.
TEST_F(HeardMatch, AReplaysCommentaryLeavesTheMatchAlone) {
  DatabaseMatch match(game_);
  Start(match, Sound::kStandIn);
  int tick = 0;
  while (tick < kTicks && MatchTick.GoalCommentPending == 0) {
    RunMatchTick();
    ++tick;
  }
  ASSERT_EQ(MatchTick.GoalCommentPending, 1) << "no goal in " << tick << " ticks";
  const MatchStateDigest before = TakeMatchStateDigest();
  const MatchRandomBlock random = MatchRandom;
  CommentaryEngine.GoalPending = 1;
  bool called = false;
  for (int pass = 0; pass < 500; ++pass) {
    UpdateReplayCommentary();
    called = called || CommentaryEngine.CommentaryChannel.Priority == 3;
    PassTime(20);
  }
  EXPECT_EQ(FirstDifferingField(before, TakeMatchStateDigest()), "");
  EXPECT_TRUE(SameRandom(random, MatchRandom));
  EXPECT_EQ(CommentaryEngine.GoalPending, 0);
  EXPECT_TRUE(called) << "the replay called the goal";
}

}  // namespace
