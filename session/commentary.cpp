/*
 * Turns raised match events into spoken phrases and keeps two speech channels from talking over
 * each other. SayEvent filters an event by chance, lets the match situation swap or drop it, and
 * QueuePhrase picks a variant and parks it on a channel; nothing sounds until UpdateCommentary or
 * UpdateReplayCommentary next serves the channels through Speak. Priorities, pending items and the
 * waiting goal live in the shared CommentaryEngine, while the sound switches and phrase use counts
 * live in AudioBanks. One of the two Initialise functions has to run before a match, as they reset
 * that state and compute the pitch marks ThrowIn compares against.
 */
#include "session/commentary.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "database/match_teams.h"
#include "host/crt/crt.h"
#include "match/ball.h"
#include "match/camera_words.h"
#include "match/goals.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "platform/sound.h"
#include "platform/streams.h"
#include "records/commentary_phrases.h"
#include "records/match_settings.h"
#include "session/commentary_triggers.h"
#include "session/match_session.h"

namespace {

constexpr std::int32_t kCentrePan = 0;
// A phrase of this priority replaces whatever the channel holds, even another of the same rank;
// lower ones must be strictly higher than the holder.
constexpr std::int32_t kHighestPriority = 3;
constexpr std::int32_t kSilentReverb = 0;
// At the 40 ms tick the determinism test steps by, this is ten seconds.
constexpr std::int32_t kAmbienceStartTicks = 250;

// ---- The chance gate ----

// The percentages an event of each chance class passes with; every event
// not listed passes always.
struct ChanceRow {
  // Both ends of the range are included, and percent is indexed by chance class - 1.
  std::int16_t first_event, last_event;
  std::int8_t percent[3];
};
// Event 12, for example, has 25 percent in class 1, 50 in class 2 and 100 in class 3. The row for
// event 0 has no effect on speech, since IsRaisedEvent refuses 0 before the table is read.
constexpr ChanceRow kChanceRows[] = {
    {0, 0, {0, 0, 0}},          {7, 7, {100, 50, 100}},     {11, 11, {25, 100, 100}},
    {12, 12, {25, 50, 100}},    {28, 31, {25, 25, 25}},     {32, 32, {100, 90, 100}},
    {38, 38, {25, 25, 100}},    {39, 39, {25, 25, 25}},     {56, 56, {33, 33, 100}},
    {102, 104, {25, 25, 25}},   {122, 122, {100, 25, 100}}, {140, 140, {50, 50, 50}},
    {144, 144, {50, 50, 50}},   {179, 181, {90, 95, 100}},  {182, 183, {0, 0, 0}},
};

using ChanceTable = std::array<std::int8_t, kCommentaryEventCount>;
// Spreads the rows into one flat table per class at compile time, so the gate is a plain lookup. A
// row naming an event outside the table would fail to compile.
constexpr std::array<ChanceTable, 3> MakeChanceTables() {
  std::array<ChanceTable, 3> tables{};
  // 100 lets every draw of 0..99 through, which is what makes unlisted events pass.
  for (ChanceTable& table : tables) table.fill(100);
  for (const ChanceRow& row : kChanceRows)
    for (int event = row.first_event; event <= row.last_event; ++event)
      for (int c = 0; c < 3; ++c) tables[c][static_cast<std::size_t>(event)] = row.percent[c];
  return tables;
}
constexpr std::array<ChanceTable, 3> kChanceTables = MakeChanceTables();

// Guards every table indexed by event; event 0 means "nothing" throughout.
bool IsRaisedEvent(std::int32_t event) { return event >= 1 && event < kCommentaryEventCount; }
bool IsNameEvent(std::int32_t event) { return event >= kFirstNameEvent && event <= kLastNameEvent; }
bool IsChanceClass(std::int32_t chance_class) { return chance_class >= 1 && chance_class <= 3; }

// Each call uses up one draw of the presentation's generator, so asking twice is two separate
// chances.
bool Gate(std::int32_t event, std::int32_t chance_class) {
  return PassesChanceGate(event, chance_class, RandomBelow(100));
}

bool MatchAudio() { return AudioBanks.MatchAudioEnabled != 0; }

// ---- Context ----

std::int32_t OctagonalLength(std::int32_t x, std::int32_t z) {
  x = std::abs(x);
  z = std::abs(z);
  return x + z - std::min(x, z) / 2;
}

// A goal kick after a shot struck first time: wide by a whisker, or wild.
std::int32_t GoalKickAfterShot() {
  // Must come first: it works out the LastShot fields read just below.
  AnalyseLastShot();
  const std::int16_t action = CommentaryTriggers.LastShot.ReceptionAction;
  if (action != ACTION_KICK_AT_CONTACT && action != ACTION_VOLLEY) return 2;
  const std::int32_t d = std::abs(Ball.BallState.position.z - Pitch.PitchCentreZ);
  // Both bounds are strict and measured from the middle of the goal, so the near miss is a band
  // 900 units wide outside the post. Any other distance takes the wild-shot remark.
  if (d > kGoalHalfWidth && d < kGoalHalfWidth + 900) {
    PlayCrowdReaction(6, 0, 0, 3);
    return 53;
  }
  PlayCrowdReaction(7, 0, 0, 3);
  return 52;
}

// A throw-in deep in the thrower's own quarter.
std::int32_t ThrowIn() {
  const std::int32_t x = Ball.BallState.position.x;
  const PitchMarks& marks = CommentaryEngine.Marks;
  // Team 0's deep end is at high x and the other team's at low x. With a length of 1000, team 0 is
  // deep above 750 and the other side below 250.
  const bool deep = Match.PossessionTeam == 0 ? x > marks.ThreeQuarters : x < marks.Quarter;
  return deep ? 4 : 3;
}

// A keeper's save: a soft ball gets only the crowd's sigh.
std::int32_t KeeperSave(std::int32_t event) {
  // Reads the velocity kept in the previous snapshot rather than the ball's present one. The
  // middle component is left out, so only speed along the ground counts.
  const std::int32_t* v = CommentaryTriggers.Previous.BallVelocity;
  if (OctagonalLength(v[0], v[2]) < 30000) {
    PlayCrowdReaction(13, 0, 0, 3);
    return 0;
  }
  PlayCrowdReaction(8, 0, 0, 3);
  return event;
}

// A close-up player's figures must bear the remark out.
bool CloseUpFiguresAllow(std::int32_t event) {
  const std::int32_t index = MatchCamera.CloseUpPlayerIndex;
  // The close-up index may name nobody, so it is range-checked before use; without a player or a
  // statistics row the remark is dropped.
  const PlayerMatchStatsRow* row =
      index >= 0 && index < kMatchRecordCount ? StatsRowOf(Match.MatchPlayers[index]) : nullptr;
  if (!row) return false;
  if (event == 130) return row->passes_completed >= 4;
  if (event == 131) return row->shots_on_target >= 3;
  return row->tackles >= 5;
}

// The first stage: what the moment makes of the event; 0 drops it.
std::int32_t FirstContext(std::int32_t event) {
  // Runs after the chance gate, so a swapped event was judged by the percentage of the event it
  // came from: 23 and 24 pass on their own figures and then speak as 22.
  switch (event) {
    case 2: return GoalKickAfterShot();
    case 3: return ThrowIn();
    case 23:
    case 24: return 22;
    case kGoalEvent:
      // A kick timer still running in the last snapshot picks the strike remark. Clearing
      // GoalPending here keeps CallPendingGoal from being triggered for the same goal.
      if (CommentaryTriggers.Previous.KickTimer != 0) {
        CommentaryEngine.GoalPending = 0;
        return kStrikeGoalEvent;
      }
      return ChooseGoalRemark();
    case 50:
    case 51: return KeeperSave(event);
    case 57: PlayCrowdReaction(8, 0, 0, 3); return event;
    case 58:
    case 59: PlayCrowdReaction(6, 0, 0, 3); return event;
    case 130:
    case 131:
    case 132: return CloseUpFiguresAllow(event) ? event : 0;
    default: return event;
  }
}

// The second stage: a few events take another phrasing now and then, and
// a save with two men free in the box says so.
std::int32_t SecondContext(std::int32_t event) {
  // Works on the first stage's result, so a goal kick that became 53 can still turn into 98 here.
  if (event == 8 || event == 15) {
    if (RandomBelow(2) == 1) return event == 8 ? 155 : 154;
    return event;
  }
  if (event == 50 || event == 51 || event == 53 || event == 54 || event == 55) {
    // Two draws of eight, one time in four, allow the crowded-box remark. The draw is made before
    // the shooter is looked at, so the number of draws does not depend on him.
    const std::int32_t draw = RandomBelow(8);
    const PlayerRecord* shooter = Match.LastKicker;
    if ((draw == 6 || draw == 7) && shooter && CountTeamMatesInAttackingBox(*shooter) >= 2) return 98;
  }
  return event;
}

// ---- The speech channels ----

bool Pending(const SpeechChannel& channel) {
  return channel.PendingEvent != 0 || channel.PendingVariant != 0;
}

// Asks the platform about this channel's handle, so it turns false by itself when the phrase ends.
bool Sounding(const SpeechChannel& channel) { return IsSpeechPlaying(channel.Handle) != 0; }

bool IsCommentaryChannel(const SpeechChannel& channel) {
  return &channel == &CommentaryEngine.CommentaryChannel;
}

// The handle is emptied as well, so later checks do not ask about a stopped item.
void StopChannel(SpeechChannel& channel) {
  StopSpeech(channel.Handle);
  channel.Handle = SpeechHandle{};
}

// Stops what the channel was playing, then records which channel now owns the speech output; the
// two serving functions read SpeechMode to see whom they would interrupt. NameZ is raised here and
// lowered in ServeCommentaryChannel once the name has ended.
void Speak(SpeechChannel& channel, std::int32_t mode, std::int32_t event, std::int32_t variant) {
  StopChannel(channel);
  CommentaryEngine.SpeechMode = mode;
  PlaySpeechItem(&channel.Handle, event, variant, AudioBanks.CommentaryVolume, kPhraseRate,
                 kCentrePan, 0);
  if (IsCommentaryChannel(channel) && event == kLastNameEvent) CommentaryEngine.NameZ = 1;
}

// The second part once the first has stopped; 0 when nothing is left.
std::int32_t AdvanceSpeechChannel(SpeechChannel& channel, std::int32_t mode) {
  // State 2 is left at once, so the second part is tried a single time. A missing event or variant
  // of -1 returns 0, which lets the caller close the phrase.
  if (channel.SecondPartState != 2) return 0;
  channel.SecondPartState = 1;
  if (channel.SecondEvent == -1 || channel.SecondVariant == -1) return 0;
  Speak(channel, mode, channel.SecondEvent, channel.SecondVariant);
  return 1;
}

// Moves one step each time the channel is silent: state 2 speaks the first part and goes to 1, the
// next silence speaks the second and stays at 1, and the silence after that returns to 0. A first
// part without a variant is skipped, and the second follows at the next call.
void ServeTwoParts(SpeechChannel& channel, std::int32_t mode) {
  if (Sounding(channel)) return;
  if (channel.TwoPartState == 2) {
    if (channel.FirstVariant != -1) Speak(channel, mode, channel.FirstEvent, channel.FirstVariant);
    channel.TwoPartState = 1;
    channel.SecondPartState = 2;
  } else if (channel.TwoPartState == 1 && !AdvanceSpeechChannel(channel, mode)) {
    channel.TwoPartState = 0;
  }
}

// A pending single phrase is handled after the two-part one and so wins the channel if both are
// ready. Priority is held while something sounds and falls to 0 in silence, which reopens the
// channel to phrases of any class.
void ServeChannel(SpeechChannel& channel, std::int32_t mode) {
  if (!MatchAudio()) return;
  if (channel.TwoPartState != 0) ServeTwoParts(channel, mode);
  if (Pending(channel)) {
    Speak(channel, mode, channel.PendingEvent, channel.PendingVariant);
    channel.PendingEvent = channel.PendingVariant = 0;
  }
  if (!Sounding(channel)) {
    channel.Handle = SpeechHandle{};
    channel.Priority = 0;
  }
}

// The live commentary waits for a replay remark that sounds, unless it has
// something of weight to say.
void ServeCommentaryChannel() {
  CommentaryEngineBlock& e = CommentaryEngine;
  SpeechChannel& live = e.CommentaryChannel;
  SpeechChannel& replay = e.ReplayCommentaryChannel;
  if (e.SpeechMode == kSpeechReplay && Sounding(replay)) {
    // Pending covers single phrases alone, so a queued two-part phrase lets the replay remark
    // finish.
    if (!Pending(live) || live.Priority < 2) return;
    StopChannel(replay);
    replay.Priority = 0;
  }
  // Has to precede ServeChannel, because Speak may raise NameZ again for a name that starts now.
  if (!Sounding(live)) e.NameZ = 0;
  ServeChannel(live, kSpeechCommentary);
}

// The replay's remark waits for the live commentary unless it outranks it.
void ServeReplayChannel() {
  CommentaryEngineBlock& e = CommentaryEngine;
  SpeechChannel& live = e.CommentaryChannel;
  SpeechChannel& replay = e.ReplayCommentaryChannel;
  if (e.SpeechMode == kSpeechCommentary && Sounding(live)) {
    // A tie goes to the live commentary: a class 2 remark waits behind a class 2 phrase, and class
    // 3 cuts it off.
    if (!Pending(replay) || replay.Priority <= live.Priority) return;
    StopChannel(live);
    live.Priority = 0;
  }
  ServeChannel(replay, kSpeechReplay);
}

// The live channel goes first, so when both have something ready the replay remark must outrank
// what has just started.
void ServeSpeech() {
  ServeCommentaryChannel();
  ServeReplayChannel();
}

// Muting the commentary volume stops the serving of speech but not the queueing, which depends on
// MatchAudio.
bool SpeechOn() { return AudioBanks.SpeechEnabled != 0 && AudioBanks.CommentaryMuted == 0; }

// The call of a goal waiting for it, and the remark for its replay.
void CallPendingGoal() {
  // The shot is analysed before the call is chosen. The flag is lowered last, so one goal leads to
  // one call.
  AnalyseLastShot();
  GoalCall();
  if (CurrentSettings().OptionAutoReplays) QueueReplayRemark();
  CommentaryEngine.GoalPending = 0;
}

// The events that cut in on a phrase already playing, when they outrank it.
bool CutsIn(std::int32_t event) {
  return IsOneOf(event, 2, 40, 50, 51, 52, 53, 54, 55, 57, 58, 59, 98, 110);
}

// The block offset of the score and weather maps; -1 where nothing is said.
std::int32_t MapBlockOffset(std::int32_t event) {
  // The offset selects both a block of use counters and a block of the map. Weather 2 gives 4 * 2
  // = 8; goals from a first leg are taken off before the score line is looked up.
  const MatchSettings& settings = CurrentSettings();
  switch (event) {
    case kScoreRemarkEvent:
    case kClockRemarkEvent:
      return ScoreLineIndex(Match.TeamScore[0] - TeamFirstLegGoals(settings, 0),
                            Match.TeamScore[1] - TeamFirstLegGoals(settings, 1));
    case kWeatherRemarkEvent:
      return settings.Weather < kWeatherCount ? 4 * settings.Weather : -1;
    case kFineDayEvent: return settings.Weather == 0 ? 0 : -1;
    default: return 0;
  }
}

// The variant through the event's map, stored as phrase + 1.
std::int32_t MappedVariant(std::int32_t event, std::int32_t k, std::int32_t variant) {
  // A stored 0 becomes -1, meaning no phrase, and a stored 5 becomes phrase 4.
  const auto at = [&](const auto& map, std::int32_t i) {
    return static_cast<std::int32_t>(map[static_cast<std::size_t>(i)]) - 1;
  };
  switch (event) {
    case kScoreRemarkEvent: return at(ScoreRemarkMap, k + variant);
    case kClockRemarkEvent: return at(ClockRemarkMap, k + variant);
    case kWeatherRemarkEvent: return at(WeatherRemarkMap, k + variant);
    case kStrikeGoalEvent: return at(StrikeGoalMap, variant);
    default: return variant;
  }
}

void ClearSpeech() {
  CommentaryEngineBlock& e = CommentaryEngine;
  e.CommentaryChannel = SpeechChannel{};
  e.ReplayCommentaryChannel = SpeechChannel{};
  e.SpeechMode = kSpeechNone;
  e.NameZ = 0;
}

// Divides before multiplying, so the marks are exact multiples of each other: a length of 1001
// gives 250 and 750, 333 and 666.
void ComputePitchMarks() {
  const std::int32_t length = Pitch.PitchLength;
  PitchMarks& m = CommentaryEngine.Marks;
  m.Quarter = length / 4;
  m.ThreeQuarters = 3 * (length / 4);
  m.Third = length / 3;
  m.TwoThirds = 2 * (length / 3);
}

// The engine's part of a new match, sound or none.
void StartCommentaryState() {
  CommentaryEngineBlock& e = CommentaryEngine;
  ClearSpeech();
  for (EffectQueueEntry& entry : e.EffectQueue) entry = EffectQueueEntry{};
  e.AmbienceReaction = e.PreviousAmbienceReaction = kAmbienceMiddle;
  e.GoalPending = 0;
  // The whole block is cleared first, as the timer and volumes set next would otherwise be wiped.
  // Both fades start from the current crowd volume, so InitialiseCommentary loads the banks before
  // coming here.
  CrowdChannel = CrowdChannelBlock{};
  CrowdChannel.AmbienceTimer = kAmbienceStartTicks;
  CrowdChannel.FadingOutVolume = CrowdChannel.FadingInVolume = AudioBanks.CurrentCrowdVolume;
  ResetCommentaryTriggers();
  ComputePitchMarks();
}

}  // namespace

// Scales a 15-bit draw: 16384 with n = 100 gives 50. The product is 64 bits wide so that a large n
// cannot overflow, and n of 0 or less uses no draw.
std::int32_t RandomBelow(std::int32_t n) {
  if (n <= 0) return 0;
  return static_cast<std::int32_t>((static_cast<std::int64_t>(crt::rand()) * n) >> 15);
}

// Both arguments are checked before they index the tables; a bad one counts as a refusal.
bool PassesChanceGate(std::int32_t event, std::int32_t chance_class, std::int32_t r) {
  if (!IsRaisedEvent(event) || !IsChanceClass(chance_class)) return false;
  const std::int32_t percent = kChanceTables[static_cast<std::size_t>(chance_class - 1)]
                                            [static_cast<std::size_t>(event)];
  // The draw is compared, not counted: a percentage p passes p + 1 draws.
  return r <= percent;
}

// The order matters: the crowd reacts to 54, 55 and 5 before the gate, so it does so even when the
// words are refused. Both context stages run before the sound test because they also trigger crowd
// reactions and may clear GoalPending. The chance class then serves as the phrase's priority.
void SayEvent(std::int32_t event, std::int32_t chance_class, std::int32_t force) {
  if (!IsRaisedEvent(event) || !IsChanceClass(chance_class)) return;
  // The first two name events stay silent while the replay channel holds an item.
  if ((event == kFirstNameEvent || event == kFirstNameEvent + 1) &&
      CommentaryEngine.ReplayCommentaryChannel.Priority != 0)
    return;
  if (event == 54 || event == 55) PlayCrowdReaction(6, 0, 0, 3);
  if (event == 5) PlayCrowdReaction(9, 0, 0, 3);
  if (!force && !Gate(event, chance_class)) return;
  event = FirstContext(event);
  if (event == 0) return;
  event = SecondContext(event);
  if (MatchAudio()) QueuePhrase(CommentaryEngine.CommentaryChannel, event, chance_class);
}

std::int32_t QueuePhrase(SpeechChannel& channel, std::int32_t event, std::int32_t priority) {
  if (!MatchAudio() || !IsRaisedEvent(event)) return 0;
  if (!IsNameEvent(event) && PhraseRowOf(event).count < 0) return 0;
  // A cutting-in event goes as a two-part phrase with no second half, since that path can stop the
  // phrase now sounding if the new one outranks it. It passes through the chance gate there once
  // more.
  if (IsCommentaryChannel(channel) && CutsIn(event) && Sounding(channel)) {
    QueueTwoPartPhrase(event, -1, priority);
    return 1;
  }
  // With a class 2 phrase holding the channel, another 2 is refused, but 3 over 3 goes through.
  if (priority <= channel.Priority && priority != kHighestPriority) return 0;
  // The variant is chosen, and its use counted, at queueing time, so a phrase replaced before it
  // sounds has still been counted. Setting TwoPartState to 0 below drops an unfinished two-part
  // phrase.
  channel.PendingVariant = MapEventToSample(event);
  channel.PendingEvent = event;
  channel.Priority = priority;
  channel.TwoPartState = 0;
  return 1;
}

void QueueTwoPartPhrase(std::int32_t first, std::int32_t second, std::int32_t chance_class) {
  // Without sound the use counts are nobody's: nothing is chosen.
  if (!MatchAudio() || !Gate(first, chance_class)) return;
  SpeechChannel& channel = CommentaryEngine.CommentaryChannel;
  // An excitedly spoken name is allowed to finish whatever the new class.
  if (Sounding(channel) && !CommentaryEngine.NameZ && chance_class > channel.Priority)
    StopSpeech(channel.Handle);
  // One two-part phrase at a time: a newcomer is dropped until the earlier one has run out.
  if (channel.TwoPartState != 0) return;
  channel.FirstEvent = first;
  channel.FirstVariant = MapEventToSample(first);
  channel.SecondEvent = second;
  channel.SecondVariant = MapEventToSample(second);
  channel.TwoPartState = 2;
  channel.Priority = channel.TwoPartPriority = chance_class;
}

// Not a pure lookup: for phrase events each call bumps a use counter, so call it once per phrase
// to be spoken.
std::int32_t MapEventToSample(std::int32_t event) {
  if (!IsRaisedEvent(event)) return -1;
  if (!IsNameEvent(event)) return PickPhraseVariant(AudioBanks.PhraseUseCounts, event);
  // Officials and figures without a squad slot have no name recorded.
  const PlayerRecord* holder = Match.BallHolder;
  if (!holder || !IsTeam(holder->team) || holder->index < 0 || holder->index >= kMatchRecordCount)
    return -1;
  const std::uint8_t slot = MatchTeams.MatchSquads[holder->index].slot;
  if (slot >= kNamesPerTeam) return -1;
  // Names lie in one run per team, so slot 3 of team 1 is kNamesPerTeam + 3.
  return holder->team * kNamesPerTeam + slot;
}

std::int32_t PickPhraseVariant(std::uint8_t* counts, std::int32_t event) {
  if (!counts || event < 1 || event > kLastPhraseEvent) return -1;
  const PhraseRow row = PhraseRowOf(event);
  if (row.count <= 0) return -1;
  const std::int32_t k = MapBlockOffset(event);
  if (k < 0) return -1;
  // The score and weather events count in the counters after their own,
  // which other events' phrases share.
  std::uint8_t* const c = counts + PhraseCounterStart[static_cast<std::size_t>(event)] + k;
  const std::int32_t n = row.count;
  const std::uint8_t least = *std::min_element(c, c + n);
  const std::int32_t ties = static_cast<std::int32_t>(std::count(c, c + n, least));
  // With counts {2, 1, 1} the least is 1 and ties is 2: a skip of 0 picks variant 1, a skip of 1
  // picks variant 2. ties is at least 1, so the remainder is defined and the loop below ends on a
  // match.
  std::int32_t skip = crt::rand() % ties;
  std::int32_t variant = 0;
  for (; variant < n; ++variant)
    if (c[variant] == least && skip-- == 0) break;
  ++c[variant];
  // Every variant worn out alike: start counting afresh from this one.
  if (least > 62 && ties == n) {
    std::fill(c, c + n, std::uint8_t{0});
    c[variant] = 1;
  }
  return MappedVariant(event, k, variant);
}

bool IsPhraseStreamPlaying() {
  return CommentaryEngine.SpeechMode == kSpeechCommentary &&
         Sounding(CommentaryEngine.CommentaryChannel);
}

bool IsReplaySpeechPlaying() {
  return CommentaryEngine.SpeechMode == kSpeechReplay &&
         Sounding(CommentaryEngine.ReplayCommentaryChannel);
}

void StopReplaySpeech() {
  // The test on the mode leaves a live phrase untouched.
  if (IsReplaySpeechPlaying()) StopChannel(CommentaryEngine.ReplayCommentaryChannel);
}

void StopNameSample() { StopReplaySpeech(); }

bool ReverbAvailable() { return AudioBanks.ReverbAvailable != 0; }

void InitialiseCommentary() {
  AudioBanksBlock& banks = AudioBanks;
  banks.MatchAudioEnabled = 1;
  banks.EffectsMuted = banks.CommentaryMuted = banks.CrowdMuted = 0;
  const std::uint16_t flags = CurrentSettings().MatchFlags;
  const bool attract = (flags & MATCH_ATTRACT) != 0;
  const bool practice = (flags & MATCH_PRACTICE) != 0;
  banks.EffectsEnabled = attract ? 0 : 1;
  // Attract mode turns off effects, crowd and speech; practice keeps the effects alone.
  banks.CrowdEnabled = banks.SpeechEnabled = attract || practice ? 0 : 1;
  // Starting out as paused makes the first PauseMatchAudio(0) do its work, which also sets the
  // reverb.
  CommentaryEngine.StreamsPaused = 1;
  LoadAudioBanks();
  StartCommentaryState();
}

void InitialiseSilentCommentary() {
  AudioBanksBlock& banks = AudioBanks;
  banks.MatchAudioEnabled = banks.EffectsEnabled = banks.CrowdEnabled = banks.SpeechEnabled = 0;
  // Same reset as with sound, so the triggers begin from the same state on a silent machine.
  StartCommentaryState();
}

void PauseMatchAudio(std::int32_t paused) {
  CommentaryEngineBlock& e = CommentaryEngine;
  if (paused) {
    // StreamsPaused makes repeated calls harmless: a second pause or resume returns without
    // reaching the streams.
    if (e.StreamsPaused) return;
    ExPauseStreams();
    e.StreamsPaused = 1;
    return;
  }
  if (!e.StreamsPaused) return;
  ExResumeStreams();
  ExSetReverbEnvironment(MatchSetup.MatchInProgress ? kMatchReverbEnvironment : kSilentReverb);
  e.StreamsPaused = 0;
}

void UpdateCommentary() {
  CommentaryEngineBlock& e = CommentaryEngine;
  // The triggers are the match's: they run whatever this machine hears.
  if (MatchTick.GoalCommentPending) {
    e.GoalPending = 1;
    MatchTick.GoalCommentPending = 0;
  }
  PeriodicRestartRemark();
  ClockRemarks();
  PossessionRemarks();
  // Comes after the triggers, which need the earlier snapshot to compare with, and before the
  // sound test, so it is kept up on silent machines too.
  TakeCommentarySnapshot();
  if (!MatchAudio()) return;
  if (e.GoalPending) e.AmbienceReaction = kAmbienceGoal;
  if (SpeechOn()) {
    ServeSpeech();
    // Placed after the serving, so a goal phrase queued here begins on a later tick; a name being
    // shouted holds the call back.
    if (e.GoalPending && !e.NameZ) CallPendingGoal();
  }
  PlayPendingEffects();
  if (AudioBanks.CrowdEnabled && !AudioBanks.CrowdMuted) UpdateCrowd();
}

void UpdateReplayCommentary() {
  if (!MatchAudio()) return;
  // Here the call comes before the serving, so its phrase can start in the same pass, but it waits
  // for the live phrase to end.
  if (CommentaryEngine.GoalPending && !IsPhraseStreamPlaying()) CallPendingGoal();
  if (SpeechOn()) ServeSpeech();
}

void StopMatchMusic() {}
