/*
 * UpdateCrowd drives the crowd one tick at a time: it either eases the ambience's volume towards a
 * target set by the ball or takes one cross-fade step, then handles the chants, and last picks the
 * reaction for the next bed. That pick works through a shared timer: at 0, the next tick without a
 * fade starts a new bed. Effects run apart from this, in a queue that PlayPendingEffects counts
 * down by one a call.
 */
#include "session/match_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/ball.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "session/commentary.h"

namespace {

constexpr std::int32_t kCentrePan = 0;
constexpr std::int32_t kLooping = 1;
constexpr std::int32_t kResetRepeats = 3;
constexpr std::int32_t kAmbienceChangeTicks = 500;
constexpr std::int32_t kChantTicks = 2000;
constexpr std::int32_t kFadePhaseStep = 32;
constexpr double kPi = 3.14159265358979323846;

bool CrowdHeard() {
  const AudioBanksBlock& b = AudioBanks;
  return b.MatchAudioEnabled && b.CrowdEnabled && !b.CrowdMuted;
}

// The index is used unchecked; PlayCrowdReaction tests its range first. Reaction 9 has base 12 and
// count 3, so it draws one of sounds 12 to 14.
std::int32_t CrowdSoundOf(std::int32_t reaction) {
  const CrowdReactionRow& row = kCrowdReactions[reaction];
  return row.base + RandomBelow(row.count);
}

SampleVoice PlayAmbience(std::int32_t sound, std::int32_t volume) {
  return PlayCrowdSample(sound, volume, kMatchSampleRate, kCentrePan, kLooping);
}

// A fade curve's volume: full at sin 1, the quietest crowd at sin 0.
std::int32_t FadeVolume(double angle, std::int32_t range) {
  // An angle of 4096 is half a turn. Halfway through a fade the phase is 512, so the new bed's
  // angle is 1024 and the old one's 3072: both sines are about 0.707, and both beds stand at about
  // 71% of the range.
  const auto sine = static_cast<std::int32_t>(std::sin(angle * kPi / 4096.0) * -4096.0);
  return kQuietestCrowdVolume - sine * range / 4096;
}

// One step of the cross-fade: over 32 ticks the old bed falls to the
// quietest and the new one rises to the crowd's volume, then the old stops.
void StepCrossFade() {
  CrowdChannelBlock& c = CrowdChannel;
  const std::int32_t range = AudioBanks.CurrentCrowdVolume - kQuietestCrowdVolume;
  // The 32nd step brings the count to 0 with both volumes at their ends; the old voice stops on
  // the call after it.
  if (c.FadeStepsLeft == 0) {
    StopSampleVoice(c.FadingOutVoice);
    c.Fading = 0;
    SetCrowdVoiceVolume(c.FadingInVoice, AudioBanks.CurrentCrowdVolume);
    return;
  }
  c.FadePhase += kFadePhaseStep;
  c.FadingOutVolume = FadeVolume(2.0 * c.FadePhase + 2048.0, range);
  c.FadingInVolume = FadeVolume(2.0 * c.FadePhase, range);
  SetCrowdVoiceVolume(c.FadingOutVoice, c.FadingOutVolume);
  SetCrowdVoiceVolume(c.FadingInVoice, c.FadingInVolume);
  --c.FadeStepsLeft;
}

void StartAmbience(std::int32_t sound) {
  CrowdChannelBlock& c = CrowdChannel;
  if (c.AmbienceSample == 0) {
    c.AmbienceVoice = PlayAmbience(sound, AudioBanks.CurrentCrowdVolume);
  } else {
    const SampleVoice next = PlayAmbience(sound, kQuietestCrowdVolume);
    // The old voice has to be saved here before AmbienceVoice takes the new one, or the fade could
    // no longer lower and stop it.
    c.FadingOutVoice = c.AmbienceVoice;
    c.FadingInVoice = next;
    c.FadeStepsLeft = kCrossFadeSteps;
    c.FadePhase = 0;
    c.Fading = 1;
    StepCrossFade();
    c.AmbienceVoice = next;
  }
  c.AmbienceSample = sound + 1;
}

bool KeeperBall() { return IsRestartOfEitherTeam(Match.RestartCode, RESTART_KEEPER_BALL); }

// Louder the nearer the ball is to a goal; a keeper with the ball in his
// hands hushes the ground.
void FollowTheBall() {
  AudioBanksBlock& b = AudioBanks;
  CommentaryEngineBlock& e = CommentaryEngine;
  const std::int32_t ceiling = b.CrowdCeiling, floor = b.CrowdFloor;
  const std::int32_t third = std::max(e.Marks.Third, 1);
  const std::int32_t d = std::abs(Ball.BallState.position.x - Pitch.PitchCentreX);
  // The slope is held in 256ths to keep precision in whole numbers. With floor -2000, ceiling
  // -1000 and a third of 400, a ball 200 from the centre gives a slope of 640, then 200 * 640 /
  // 256 = 500, so the target is -1500.
  std::int32_t target = floor + d * ((ceiling - floor) * 256 / third) / 256;
  if (KeeperBall()) {
    e.AmbienceReaction = kAmbienceMiddle;
    if (e.PreviousAmbienceReaction != kAmbienceMiddle) {
      CrowdChannel.AmbienceTimer = 0;
      target = floor;
    }
  }
  std::int32_t& volume = b.CurrentCrowdVolume;
  // Division drops the remainder: a gap of 160 moves the volume by 10, a gap under 16 leaves it
  // where it is.
  volume += (target - volume) / 16;
  volume = std::clamp(volume, std::min(floor, ceiling), ceiling);
  SetCrowdVoiceVolume(CrowdChannel.AmbienceVoice, volume);
}

void ChooseNextAmbience() {
  CommentaryEngineBlock& e = CommentaryEngine;
  const std::int32_t x = Ball.BallState.position.x;
  std::int32_t next = (x > e.Marks.Third && x < e.Marks.TwoThirds) || KeeperBall() ? kAmbienceMiddle
                                                                                    : kAmbienceEnds;
  const std::int32_t code = Match.RestartCode;
  if (IsRestartOfEitherTeam(code, RESTART_FREE_KICK) || IsRestartOfEitherTeam(code, RESTART_PENALTY))
    next = kAmbienceSetPiece;
  e.PreviousAmbienceReaction = e.AmbienceReaction;
  e.AmbienceReaction = next;
  // Only a change of reaction cuts the wait short; otherwise the timer runs on.
  if (next != e.PreviousAmbienceReaction) CrowdChannel.AmbienceTimer = 0;
}

}  // namespace

void QueueSoundEffect(std::int32_t effect, std::int32_t delay_ticks) {
  if (!AudioBanks.MatchAudioEnabled) return;
  // Only the first slot is written. The call below already takes one off a delay: 2 becomes 1 here
  // and 0 on the next PlayPendingEffects, and the one after that plays it.
  CommentaryEngine.EffectQueue[0] = EffectQueueEntry{effect, delay_ticks};
  PlayPendingEffects();
}

void PlayPendingEffects() {
  const AudioBanksBlock& b = AudioBanks;
  // While effects are off or muted, entries stay queued and their delays stand still.
  if (!b.MatchAudioEnabled || !b.EffectsEnabled || b.EffectsMuted) return;
  for (EffectQueueEntry& entry : CommentaryEngine.EffectQueue) {
    if (entry.Effect == 0) continue;
    if (entry.Delay > 0) {
      --entry.Delay;
      continue;
    }
    if (entry.Effect >= EFFECT_SHORT_WHISTLE && entry.Effect <= EFFECT_OUT)
      PlayEffectSample(entry.Effect - 1, b.EffectsVolume, kMatchSampleRate, kCentrePan, 0);
    entry = EffectQueueEntry{};
  }
}

void PlayCrowdReaction(std::int32_t reaction, std::int32_t mode, std::int32_t, std::int32_t reset) {
  if (!CrowdHeard() || reaction < 0 || reaction >= kCrowdReactionCount) return;
  CrowdChannelBlock& c = CrowdChannel;
  const std::int32_t sound = CrowdSoundOf(reaction);
  if (mode == 1) {
    StartAmbience(sound);
    return;
  }
  if (reset == kResetRepeats) c.RepeatFlag = c.RepeatCount = 0;
  c.ReactionVoice = PlayCrowdSample(sound, AudioBanks.ReactionVolume, kMatchSampleRate, kCentrePan, 0);
  c.ReactionSample = sound + 1;
  c.ReactionMode = mode;
}

void UpdateCrowd() {
  CrowdChannelBlock& c = CrowdChannel;
  if (!c.Fading) {
    FollowTheBall();
    if (!c.Fading && c.AmbienceTimer == 0) {
      PlayCrowdReaction(CommentaryEngine.AmbienceReaction, 1, 0, kResetRepeats);
      c.AmbienceTimer = RandomBelow(kAmbienceChangeTicks);
    }
    --c.AmbienceTimer;
  } else {
    StepCrossFade();
  }
  if (!c.ReactionVoice.IsNone() && !IsVoiceActive(c.ReactionVoice)) c.ReactionVoice = kNoVoice;
  if (c.ChantTimer == 0) {
    // The timer restarts even while a reaction is still sounding, so that chant is skipped, not
    // put off.
    c.ChantTimer = RandomBelow(kChantTicks);
    if (c.ReactionVoice.IsNone()) PlayCrowdReaction(kCrowdChant, 0, 0, 1);
  }
  // The chants stop for the shoot-out.
  if (Match.PeriodCode < PERIOD_SHOOT_OUT) --c.ChantTimer;
  ChooseNextAmbience();
}

void RestartCrowdAmbience() {
  CrowdChannelBlock& c = CrowdChannel;
  if (!AudioBanks.MatchAudioEnabled || c.AmbienceSample == 0) return;
  // This repeats the remembered sound without a new draw. Volume 0 holds until FollowTheBall next
  // sets the crowd's volume on this voice.
  c.AmbienceVoice = PlayAmbience(c.AmbienceSample - 1, 0);
}
