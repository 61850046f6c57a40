// The commentary and the crowd heard on the sound stand-in, with small banks
// of every kind: which phrase cuts in on another, when an effect plays and
// how loud, and how the crowd's ambience fades from one bed to the next as
// the ball moves.
#include "session/match_sounds.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "host/testkit/testkit.h"
#include "match/ball.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "platform/data_files.h"
#include "records/match_settings.h"
#include "session/commentary.h"
#include "session/commentary_sound_test_support.h"
#include "session/commentary_triggers.h"

namespace {

class HeardCommentary : public ::testing::Test {
 protected:
  HeardCommentary() {
    commentary_sound::WriteBanks(dir_.path());
    ExDataFiles = ExDataFilesBlock{};
    ExDataFiles.InstallKind = INSTALL_MAXIMUM;
    ResetMatchGlobals();
    Ball = BallBlock{};
    Pitch = PitchDimensionsBlock{};
    settings_.MatchFlags = MATCH_FULL;
    settings_.CrowdVolume = settings_.EffectsVolume = settings_.CommentaryVolume = 100;
    Match.CurrentMatchSettings = &settings_;
    Ball.BallState.position.x = Pitch.PitchCentreX;
    commentary_sound::OpenSoundDevices();
    InitialiseCommentary();
  }
  ~HeardCommentary() override {
    commentary_sound::CloseSound();
    CommentaryEngine = CommentaryEngineBlock{};
    CrowdChannel = CrowdChannelBlock{};
    CommentaryTriggers = CommentaryTriggersBlock{};
    ExDataFiles = ExDataFilesBlock{};
    ResetMatchGlobals();
  }

  // The voices that play now, and the volume of the one playing.
  static int PlayingVoices(std::int32_t* volume = nullptr) {
    int playing = 0;
    for (int v = 0; v < kVoiceCount; ++v) {
      if (!ExSound.ExVoices[v] || !ExSound.ExVoices[v]->IsPlaying()) continue;
      ++playing;
      if (volume) *volume = commentary_sound::VoiceVolume(SampleVoice{v});
    }
    return playing;
  }

  static SpeechChannel& Live() { return CommentaryEngine.CommentaryChannel; }

  testkit::TempDir dir_;
  testkit::ScopedCurrentDir here_{dir_.path()};
  MatchSettings settings_{};
};

TEST_F(HeardCommentary, TheBanksAreHeard) {
  ASSERT_EQ(AudioBanks.MatchAudioEnabled, 1);
  ASSERT_EQ(AudioBanks.EffectsMuted, 0);
  ASSERT_NE(AudioBanks.PhraseOffsets[0], -1);
}

// A goal kick while a phrase of priority 2 plays: said with class 1 it
// waits for the phrase to end, said with class 3 it cuts the phrase short.
TEST_F(HeardCommentary, AnEventThatCutsInDoesSoOnlyWhenItOutranksThePhrase) {
  for (const std::int32_t chance_class : {1, 3}) {
    SCOPED_TRACE(chance_class);
    Live() = SpeechChannel{};
    ASSERT_EQ(QueuePhrase(Live(), 1, 2), 1);
    UpdateCommentary();
    ASSERT_TRUE(IsPhraseStreamPlaying());
    SayEvent(2, chance_class, 1);
    EXPECT_EQ(Live().FirstEvent, 2);
    UpdateCommentary();
    EXPECT_TRUE(IsPhraseStreamPlaying());
    EXPECT_EQ(Live().TwoPartState, chance_class > 2 ? 1 : 2)
        << (chance_class > 2 ? "it speaks now" : "it waits its turn");
  }
}

TEST_F(HeardCommentary, TheMenuSoundsPlayAtFullVolumeUnlessEffectsAreMuted) {
  AudioBanks.EffectsVolume = -2000;
  std::int32_t volume = 1;
  QueueSoundEffect(EFFECT_IN, 0);
  ASSERT_EQ(PlayingVoices(&volume), 1) << "played at once";
  EXPECT_EQ(volume, 0);
  ExStopAllVoices();
  QueueSoundEffect(EFFECT_SHORT_WHISTLE, 0);
  ASSERT_EQ(PlayingVoices(&volume), 1);
  EXPECT_EQ(volume, -2000) << "the others at the effects' volume";
  ExStopAllVoices();
  AudioBanks.EffectsMuted = 1;
  QueueSoundEffect(EFFECT_IN, 0);
  EXPECT_EQ(PlayingVoices(), 0);
}

TEST_F(HeardCommentary, ADelayedEffectPlaysThatManyTicksOnAndALaterOneReplacesIt) {
  for (const std::int32_t delay : {1, 2, 13}) {
    ExStopAllVoices();
    QueueSoundEffect(EFFECT_LONG_WHISTLE, delay);
    int ticks = 0;
    while (PlayingVoices() == 0 && ticks < 50) {
      PlayPendingEffects();
      ++ticks;
    }
    EXPECT_EQ(ticks, delay);
  }
  // The full-time whistles: the second replaces the third while it waits.
  ExStopAllVoices();
  QueueSoundEffect(EFFECT_SHORT_WHISTLE, 13);
  QueueSoundEffect(EFFECT_LONG_WHISTLE, 30);
  EXPECT_EQ(CommentaryEngine.EffectQueue[0].Effect, EFFECT_LONG_WHISTLE);
}

TEST_F(HeardCommentary, ACrossFadeTakes32TicksAndThenStopsTheOldBed) {
  PlayCrowdReaction(1, 1, 0, 3);
  const SampleVoice first = CrowdChannel.AmbienceVoice;
  ASSERT_FALSE(first.IsNone());
  EXPECT_EQ(CrowdChannel.Fading, 0) << "the first bed starts without a fade";
  const std::int32_t full = AudioBanks.CurrentCrowdVolume;
  PlayCrowdReaction(3, 1, 0, 3);
  ASSERT_EQ(CrowdChannel.Fading, 1);
  EXPECT_EQ(CrowdChannel.FadingOutVoice, first);
  int ticks = 1;  // the fade took its first step at once
  while (CrowdChannel.FadeStepsLeft > 0) {
    UpdateCrowd();
    ++ticks;
  }
  EXPECT_EQ(ticks, kCrossFadeSteps);
  EXPECT_EQ(CrowdChannel.FadingOutVolume, kQuietestCrowdVolume);
  EXPECT_EQ(CrowdChannel.FadingInVolume, full);
  EXPECT_TRUE(IsVoiceActive(first));
  UpdateCrowd();
  EXPECT_EQ(CrowdChannel.Fading, 0);
  EXPECT_FALSE(IsVoiceActive(first)) << "the old bed stops";
  EXPECT_EQ(commentary_sound::VoiceVolume(CrowdChannel.AmbienceVoice), AudioBanks.CurrentCrowdVolume);
}

TEST_F(HeardCommentary, TheAmbienceChangesATickAfterTheBallLeavesTheMiddleThird) {
  CrowdChannel.AmbienceTimer = 400;
  for (int t = 0; t < 5; ++t) UpdateCrowd();
  EXPECT_EQ(CommentaryEngine.AmbienceReaction, kAmbienceMiddle);
  EXPECT_EQ(CrowdChannel.AmbienceSample, 0) << "no change while the ball stays in the middle";
  Ball.BallState.position.x = static_cast<std::int16_t>(CommentaryEngine.Marks.Third - 1);
  UpdateCrowd();
  EXPECT_EQ(CommentaryEngine.AmbienceReaction, kAmbienceEnds);
  EXPECT_EQ(CrowdChannel.AmbienceSample, 0) << "not on the tick it leaves";
  UpdateCrowd();
  EXPECT_EQ(CrowdChannel.AmbienceSample, kCrowdReactions[kAmbienceEnds].base + 1);
}

TEST_F(HeardCommentary, TheCrowdFollowsTheBallBetweenItsFloorAndCeiling) {
  CrowdChannel.AmbienceTimer = 1000;
  for (int t = 0; t < 200; ++t) UpdateCrowd();
  // A sixteenth of the way each tick, in whole steps: it settles within 16.
  EXPECT_NEAR(AudioBanks.CurrentCrowdVolume, AudioBanks.CrowdFloor, 15) << "at the halfway line";
  Ball.BallState.position.x = 200;
  for (int t = 0; t < 200; ++t) UpdateCrowd();
  EXPECT_GT(AudioBanks.CurrentCrowdVolume, AudioBanks.CrowdFloor + 400);
  EXPECT_LE(AudioBanks.CurrentCrowdVolume, AudioBanks.CrowdCeiling) << "near a goal";
}

}  // namespace
