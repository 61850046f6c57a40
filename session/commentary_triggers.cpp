/*
 * Turns match situations into commentary event numbers and passes them on to be gated and queued.
 * Some functions answer a single moment, such as a foul, a goal or half time; others run each tick
 * and compare the match with the snapshot in CommentaryTriggers.Previous, so the snapshot must be
 * taken after them or every change would vanish. After a goal, AnalyseLastShot walks back through
 * the replay frames and fills LastShot, which ChooseGoalRemark and ChooseReplayRemark then read.
 * GoalCall leaves the OwnGoal flag that ChooseReplayRemark consumes. Counters and said-once flags
 * in the same block limit repetition.
 */
#include "session/commentary_triggers.h"

#include <algorithm>
#include <cstdlib>

#include "match/ball.h"
#include "match/camera_words.h"
#include "match/goals.h"
#include "match/kicks.h"
#include "match/match_clock.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/restart_positions.h"
#include "match/session_words.h"
#include "match/substitutions.h"
#include "records/commentary_phrases.h"
#include "records/match_settings.h"
#include "session/commentary.h"
#include "session/match_statistics_text.h"
#include "session/replay_frames.h"

namespace {

// The chance classes the remarks are said with.
constexpr std::int32_t kMinor = 1;
constexpr std::int32_t kNotable = 2;
// Also used as a queue priority, where 3 replaces whatever is waiting, even another 3.
constexpr std::int32_t kMajor = 3;

// Half the match's random range: an even chance.
constexpr std::int32_t kEvenChance = 16384;

constexpr std::int16_t kSubstituteWalking = 3;
constexpr std::int16_t kInjuryScene = 2;
constexpr std::int16_t kHeaderState = ACTION_HEADER;

// Match minutes that make a goal or a penalty late in a half.
constexpr std::int32_t kLateSecondHalf = 85;
constexpr std::int32_t kLateExtraTime = 115;

const PitchMarks& Marks() { return CommentaryEngine.Marks; }

// Clock units in one match minute. The fallback of 1 keeps CommentOnMatchStatistics from dividing
// by zero while the marks are unset.
std::int32_t MinuteUnits() { return Match.ClockMarks[0] > 0 ? Match.ClockMarks[0] : 1; }

// The clock counts ticks, so at 25 ticks a second a clock of 35000 is 1400 seconds, minute 23. A
// missing rate counts as 1 to keep the division valid.
std::int32_t MatchMinute(std::int32_t clock) {
  const std::int32_t rate = MatchSession.MatchTickRate > 0 ? MatchSession.MatchTickRate : 1;
  return clock / rate / 60;
}

// Any value but 0 gives 0, so a team that may be neither side is tested with IsTeam first.
std::int32_t Other(std::int32_t team) { return team == 0 ? 1 : 0; }

// The team's lead (negative when behind).
std::int32_t LeadOf(std::int32_t team) {
  return Match.TeamScore[team] - Match.TeamScore[Other(team)];
}

// The side's goals in this match alone: a second leg starts from the first
// leg's.
std::int32_t MatchGoals(std::int32_t team) { return MatchStatisticsGoals(team, true); }

// A goal counts from the minute mark itself, a penalty only past it. With 1500 units to a minute
// the second-half mark is 127500: at exactly that clock the goal is late and the penalty is not.
bool LateInHalf(bool at_the_minute) {
  const std::int32_t clock = Match.MatchClock;
  const auto late = [&](std::int32_t minutes) {
    const std::int32_t mark = minutes * MinuteUnits();
    return at_the_minute ? clock >= mark : clock > mark;
  };
  return (Match.PeriodCode == PERIOD_SECOND_HALF && late(kLateSecondHalf)) ||
         (Match.PeriodCode == PERIOD_EXTRA_SECOND && late(kLateExtraTime));
}

// Team 0 attacks the end at x = 0, team 1 the end at PitchLength.
bool InAttackingThird(const PlayerRecord& player) {
  if (player.team == 0) return player.position.x < Marks().Third;
  if (player.team == 1) return player.position.x > Marks().TwoThirds;
  return false;
}

bool InjuryUnderWay() { return Match.IncidentState == kInjuryScene; }

// ---- The possession watch ----

bool KickReleased() { return CommentaryTriggers.Previous.KickFlag != 0 && Match.KickFlag == 0; }

// The holder struck the ball first time, in the opponents' half, towards
// their goal, and no penalty is being taken: his name, excitedly.
bool ThroughBall(const PlayerRecord& holder, std::int32_t team) {
  if (holder.action_class != ACTION_KICK_AT_CONTACT && holder.action_class != ACTION_VOLLEY)
    return false;
  const std::int32_t x = Ball.BallState.position.x;
  const std::int32_t vx = Ball.BallState.velocity_x;
  // A ball standing still is not going forward for either side, while one exactly on the halfway
  // line counts for both. Any team but 1 is read as team 0.
  const bool forward = team == 1 ? x >= Pitch.PitchCentreX && vx >= 1
                                 : x <= Pitch.PitchCentreX && vx < 0;
  return forward && Match.PenaltyTimer == 0;
}

void NameRemark() {
  // The possession side's attacking third decides between two name events. Both speak the current
  // holder, so the holder must already be the new man when this is called.
  const std::int32_t x = Ball.BallState.position.x;
  const bool deep = Match.PossessionTeam == 1 ? x > Marks().TwoThirds : x < Marks().Third;
  SayEvent(deep ? 181 : 180, kMinor, 0);
}

void KeeperDistributionRemark(const PlayerRecord&) { SayEvent(100, kMinor, 0); }
void KeeperLostBallRemark(const PlayerRecord&) { SayEvent(101, kMinor, 0); }

// A pass from a set piece reached its man.
void PassRemark(const PlayerRecord& receiver, const PlayerRecord* passer) {
  // A keeper's pass gets its own remark and nothing more: neither the pass remarks nor the
  // receiver's name follow it.
  if (passer && IsGoalkeeperRecord(*passer)) {
    KeeperDistributionRemark(*passer);
    return;
  }
  const std::int32_t team = receiver.team;
  // The flag holds a team number plus one, so the pass remarks need the receiver's own side to be
  // the one flagged.
  if (IsTeam(team) && Match.KickFlag == team + 1) {
    const std::int32_t x = receiver.position.x;
    const bool deep = team == 0 ? x < Marks().Quarter : x > Marks().ThreeQuarters;
    // Forwards means that the passer stood farther from the attacked goal than the receiver.
    const bool forwards =
        passer && (team == 0 ? passer->position.x > x : passer->position.x < x);
    // The attacking quarter takes precedence over the run of passes. PossessionRemarks has already
    // added this pass to the counter tested against 3.
    if (deep) {
      SayEvent(29, kMinor, 0);
    } else if (forwards && CommentaryTriggers.PassCounters[team] >= 3) {
      SayEvent(28, kMinor, 0);
    }
  }
  NameRemark();
}

void LostTheBall(const PlayerRecord* previous) {
  // Match.PossessionTeam already names the side that won the ball, so the losing side has to come
  // from the snapshot.
  const std::int32_t team = CommentaryTriggers.Previous.PossessionTeam;
  if (IsTeam(team)) --CommentaryTriggers.PassCounters[team];
  if (previous && IsGoalkeeperRecord(*previous)) {
    KeeperLostBallRemark(*previous);
  } else {
    // With no previous holder known, the general remark 39 is used.
    SayEvent(previous && InAttackingThird(*previous) ? 103 : 39, kMinor, 0);
  }
}

// ---- The last shot ----

struct RingWalk {
  const ReplayFrameWords* frame;
  // Zero for the newest frame and negative for older ones: -5 is five frames back.
  std::int32_t offset;
};

// These three words are read from fixed object entries, whoever the holder is; only the clip is
// looked up by the holder's own index.
std::int16_t HolderActionOf(const ReplayFrameWords& frame) { return frame.Objects[1].extra; }
std::int16_t PassInFlightOf(const ReplayFrameWords& frame) { return frame.Objects[2].extra; }
std::int16_t CallerOf(const ReplayFrameWords& frame) { return frame.Objects[3].extra; }

// Approximates the length without a square root: the larger part plus half the smaller. Parts of
// 3000 and 4000 give 5500, against a true 5000, and the thresholds are compared with this inflated
// measure.
std::int32_t OctagonalDistance(std::int32_t dx, std::int32_t dz) {
  dx = std::abs(dx);
  dz = std::abs(dz);
  return dz + dx - std::min(dx, dz) / 2;
}

bool IsFreeKick(std::int32_t code) { return IsRestartOfEitherTeam(code, RESTART_FREE_KICK); }

// ---- The replay's remark: the first row whose test holds ----

struct ReplayRemarkRow {
  bool (*holds)(const ShotAnalysis&);
  std::int32_t event;
};

bool ClipIs(const ShotAnalysis& s, std::int16_t clip) { return s.ReceptionClip == clip; }

// The order decides, since several rows can hold at once. The held-frames limits must fall from
// 125 through 50 to 21, or the lowest would catch everything. With no special clip, header or
// restart, a run of 3000 at a low rate and 60 held frames reaches 134, while a run of 1500 stops
// earlier at 141. Event 142 has no phrases, so a match on that row leaves the replay silent.
constexpr ReplayRemarkRow kReplayRemarks[] = {
    {[](const ShotAnalysis& s) { return s.CallerId != -1; }, 135},
    {[](const ShotAnalysis& s) { return s.PassInFlight != 0; }, 142},
    {[](const ShotAnalysis& s) { return s.PreviousAction == kHeaderState; }, 124},
    {[](const ShotAnalysis& s) { return ClipIs(s, 16); }, 119},
    {[](const ShotAnalysis& s) { return ClipIs(s, 20); }, 139},
    {[](const ShotAnalysis& s) { return ClipIs(s, 31) || ClipIs(s, 32) || ClipIs(s, 45); }, 127},
    {[](const ShotAnalysis& s) { return ClipIs(s, 34); }, 136},
    {[](const ShotAnalysis& s) { return ClipIs(s, 71); }, 143},
    {[](const ShotAnalysis& s) {
       return IsRestartOfEitherTeam(s.PhaseRestart, RESTART_INDIRECT_FREE_KICK);
     },
     152},
    {[](const ShotAnalysis& s) { return IsFreeKick(s.ReceptionRestart); }, 123},
    {[](const ShotAnalysis& s) { return s.HeldFrames >= 125; }, 126},
    {[](const ShotAnalysis& s) { return IsRestartOfEitherTeam(s.PhaseRestart, RESTART_CORNER); }, 121},
    {[](const ShotAnalysis& s) { return s.RunDistance >= 5500; }, 133},
    {[](const ShotAnalysis& s) { return s.RunPerFrame >= 400; }, 138},
    {[](const ShotAnalysis& s) { return s.RunDistance <= 1500; }, 141},
    {[](const ShotAnalysis& s) { return s.HeldFrames >= 50; }, 134},
    {[](const ShotAnalysis& s) { return s.HeldFrames >= 21; }, 125},
};

// The goal calls by the clip the scorer struck it with.
struct ClipRemark {
  std::int16_t clip;
  std::int32_t event;
};
// No clip appears twice, so the order of these rows does not matter.
constexpr ClipRemark kGoalClipRemarks[] = {{20, 33}, {31, 44}, {45, 44}, {32, 36}, {34, 34}, {71, 35}};

// The engine keeps no shot-range word: no goal counts as a long shot by it.
std::int32_t ShotRangeWord() { return 0; }
constexpr std::int32_t kLongShotRange = 150;

// ---- The statistics remark ----

std::int32_t TeamWord(std::int32_t team, TeamStatCounter counter) {
  return Match.TeamMatchStats[team][counter];
}

std::int32_t BothTeams(TeamStatCounter counter) { return TeamWord(0, counter) + TeamWord(1, counter); }

std::int32_t AllShots() {
  std::int32_t shots = 0;
  // The clamp keeps the loop inside the statistics table even if the player count is out of range.
  // The bench rows are added separately below.
  const std::int32_t players = std::clamp<std::int32_t>(Match.PlayerCount, 0, kPlayerStatsRows);
  for (std::int32_t r = 0; r < players; ++r)
    shots += Match.PlayerMatchStats[r].shots + Match.PlayerMatchStats[r].shots_on_target;
  for (const PlayerMatchStatsRow& row : Match.BenchMatchStats) shots += row.shots + row.shots_on_target;
  return shots;
}

}  // namespace

// ---- Engine-called remarks ----

std::int32_t CountTeamMatesInAttackingBox(const PlayerRecord& player) {
  if (!IsTeam(player.team)) return 0;
  const std::int32_t first = player.team == 0 ? 0 : Match.TeamBStart;
  const std::int32_t end = player.team == 0 ? Match.TeamBStart : Match.PlayerCount;
  // Team 0 attacks the area at x = 0.
  const std::int32_t attacked_end = player.team == 0 ? 1 : 0;
  std::int32_t count = 0;
  // The loop covers only the player's own side, and the outer bounds hold it within the record
  // array whatever the team limits say.
  for (std::int32_t r = std::max(first, 0); r < std::min<std::int32_t>(end, kMatchRecordCount); ++r) {
    const PlayerRecord& mate = Match.MatchPlayers[r];
    // The player is left out by address, so the argument must be a record of Match.MatchPlayers
    // itself; a copy would let him be counted as his own team-mate.
    if (&mate != &player && mate.active && IsInPenaltyArea(mate.position, attacked_end)) ++count;
  }
  return count;
}

void CommentOnKick(const PlayerRecord* kicker) {
  if (!kicker) return;
  SayEvent(CountTeamMatesInAttackingBox(*kicker) > 0 ? 93 : 94, kNotable, 0);
}

// The second part is chosen by team 0's lead: 0-0 gives 162, 1-1 gives 163, 2-0 gives 164 and 3-0
// gives 166. Behind by one or two gives 165, by more 167.
void CommentOnHalfTimeScore() {
  const std::int32_t lead = LeadOf(0);
  std::int32_t second = 163;
  if (lead == 0 && Match.TeamScore[0] == 0) second = 162;
  else if (lead < 0) second = lead >= -2 ? 165 : 167;
  else if (lead > 0) second = lead <= 2 ? 164 : 166;
  QueueTwoPartPhrase(72, second, kMajor);
}

// The scale is narrower than at half time: only a one-goal margin is close, so 1-0 gives 170 but
// 2-0 already gives 172, and 0-1 gives 171 but 0-2 gives 173.
void CommentOnFullTimeScore() {
  const std::int32_t lead = LeadOf(0);
  std::int32_t second = 169;
  if (lead == 0 && Match.TeamScore[0] == 0) second = 168;
  else if (lead < 0) second = lead > -2 ? 171 : 173;
  else if (lead > 0) second = lead < 2 ? 170 : 172;
  QueueTwoPartPhrase(22, second, kMajor);
}

void SayEarlyLeadRemark() {
  // Drawn before the score is looked at, so the match's random sequence advances by one whatever
  // the outcome. Below 8192 is a quarter of the range.
  const std::int32_t draw = NextRandom();
  const std::int32_t g0 = MatchGoals(0), g1 = MatchGoals(1);
  const bool one_nil = (g0 == 1 && g1 == 0) || (g0 == 0 && g1 == 1);
  SayEvent(draw < 8192 && Match.MatchClock < 22500 && one_nil ? 114 : 18, kNotable, 0);
}

void SayRepeatRemark() {
  CommentaryTriggersBlock& t = CommentaryTriggers;
  t.RepeatCounter = static_cast<std::int8_t>(t.RepeatCounter + 1);
  if (t.RepeatCounter < 2) return;
  // The second call has a chance of 8192 in 32768, the third 12288, and from the fourth it is all
  // but certain.
  const std::int32_t chance = t.RepeatCounter < 4 ? t.RepeatCounter * 4096 : 32767;
  if (NextRandom() >= chance) return;
  SayEvent(85, kMinor, 0);
  // From -126 it takes 128 more calls to get back to 2, which spaces the remark out. The timer
  // value of 64 puts the next periodic check of an unbroken wait 192 ticks away.
  t.RepeatCounter = -126;
  t.PeriodicTimer = 64;
}

// Also ends the long pause left by a spoken remark: two calls later the chance is open again.
void ResetCommentaryRepeats() { CommentaryTriggers.RepeatCounter = 0; }

namespace {
// Within the penalty area's depth and half its width, each grown by 768, of
// the goal the offender's side defends (team 0 the end at PitchLength).
bool NearOwnGoal(const Point3& spot, const PlayerRecord& offender) {
  constexpr std::int32_t kMargin = 768;
  // Any team but 0 is given the end at x = 0, so the caller checks that the offender belongs to a
  // side.
  const std::int32_t end_line = offender.team == 0 ? Pitch.PitchLength : 0;
  return std::abs(spot.x - end_line) <= Match.PenaltyAreaDepth + kMargin &&
         std::abs(spot.z - Pitch.PitchCentreZ) <= Match.PenaltyAreaWidth / 2 + kMargin;
}
}  // namespace

void CommentOnRestart() {
  const PlayerRecord* offender = Match.FoulingPlayer;
  if (!offender) return;
  if (offender->action_class == ACTION_TACKLE) {
    SayEvent(86, kNotable, 0);
    return;
  }
  // The remarks from here on do not exclude one another: one foul may offer the near-goal event,
  // event 7 and a card or no-card event in turn.
  if (IsTeam(offender->team) && NearOwnGoal(Match.RestartSpot, *offender)) SayEvent(109, kNotable, 0);
  if (NextRandom() < kEvenChance) SayEvent(7, kNotable, 0);
  if (Match.CardKind < 1) {
    SayEvent(122, kNotable, 0);
  } else if (NextRandom() < kEvenChance) {
    SayEvent(6, kNotable, 0);
  }
}

void SayPlayEvent(std::int32_t event) {
  // Event 7 has no phrases, so turning 89 into it silences about half of these remarks.
  if (event == 89 && NextRandom() < kEvenChance) event = 7;
  SayEvent(event, kNotable, 0);
}

void CommentOnGoal(const PlayerRecord*) {
  SayEvent(kGoalEvent, kMajor, 0);
  const std::int32_t side = Match.ScoringTeam;
  // The score must already include the goal: a lead of exactly one then means this goal broke a
  // tie, as with 2-1 in minute 86. Event 88 takes a third of the draws and 87 the rest.
  if (IsTeam(side) && LateInHalf(true) && LeadOf(side) == 1)
    SayEvent(RandomBelow(3) == 0 ? 88 : 87, kMajor, 0);
}

void CommentOnBackwardKick(const PlayerRecord* player) {
  if (!player || !InAttackingThird(*player)) return;
  // The two ends mirror each other: 2897 passes for team 1 and -2897 for team 0, while 2896 and
  // -2896 both fail.
  const bool facing = player->team == 1 ? player->facing_cos >= 2897 : player->facing_cos < -2896;
  if (facing) SayEvent(102, kMinor, 0);
}

void CommentOnPenaltyAward() {
  std::int32_t event = 5;
  if (LeadOf(0) == 0 && LateInHalf(false)) {
    const std::int32_t draw = NextRandom();
    // With the scores level late on, 88 gets half of the draws, 87 a sixth and 5 the remaining
    // third. At other times 5 and 153 share evenly.
    event = draw < 16384 ? 88 : draw < 21845 ? 87 : 5;
  } else if (RandomBelow(2) == 0) {
    event = 153;
  }
  SayEvent(event, kMajor, 0);
}

void CommentOnMatchStatistics() {
  // Whole blocks of ten minutes played. In the first ten minutes this is 0 and the foul rate is
  // skipped, which also avoids a division by zero.
  const std::int32_t m = Match.MatchClock / (MinuteUnits() * 10);
  // Four places are enough, because 76 and 77 exclude each other. After 45 minutes, 20 fouls over
  // 4 blocks give 5 and add 76; 11 give 2 and add 77; 12 to 19 add neither.
  std::int32_t candidates[4];
  std::int32_t count = 0;
  if (std::abs(Match.TeamCorners[0] - Match.TeamCorners[1]) >= 5) candidates[count++] = 74;
  if (m > 0) {
    const std::int32_t fouls = BothTeams(TEAM_STAT_FREE_KICK_FOULS) / m;
    if (fouls >= 5) candidates[count++] = 76;
    if (fouls < 3) candidates[count++] = 77;
  }
  if (BothTeams(TEAM_STAT_YELLOW_CARDS) + BothTeams(TEAM_STAT_RED_CARDS) >= 5) candidates[count++] = 78;
  if (AllShots() >= 15) candidates[count++] = 82;
  if (count > 0) {
    SayEvent(candidates[RandomBelow(count)], kMinor, 0);
    return;
  }
  constexpr std::int32_t kQuiet[] = {73, 75, 79};
  // One draw in four picks nothing, so a match with no striking figures is sometimes left without
  // a remark.
  const std::int32_t pick = RandomBelow(4);
  if (pick < 3) SayEvent(kQuiet[pick], kMinor, 0);
}

void CommentOnPlayerShooting() {
  const std::int32_t index = MatchCamera.CloseUpPlayerIndex;
  if (index < 0 || index >= kMatchRecordCount) return;
  const PlayerRecord& player = Match.MatchPlayers[index];
  const PlayerMatchStatsRow* row = StatsRowOf(player);
  if (!row || player.role != 13) return;
  // The two cases leave a gap on purpose of the tests alone: a player with one goal, or none from
  // three or more on target, gets no remark.
  if (row->goals >= 2 && row->shots_on_target >= 7) {
    SayEvent(83, kMinor, 0);
  } else if (row->goals == 0 && row->shots_on_target < 3) {
    SayEvent(84, kMinor, 0);
  }
}

// ---- Each tick ----

void ResetCommentaryTriggers() {
  CommentaryTriggers = CommentaryTriggersBlock{};
  // Taken right after clearing, so the first tick compares with the present state. Against an
  // empty snapshot the current holder would look like a new one.
  TakeCommentarySnapshot();
}

void PeriodicRestartRemark() {
  CommentaryTriggersBlock& t = CommentaryTriggers;
  const PlayerRecord* taker = Match.RestartTaker;
  const bool waiting = Match.RestartCode != RESTART_NONE && taker &&
                       taker->action_class != ACTION_KICK_AT_FEET &&
                       taker->action_class != ACTION_KICK_AT_CONTACT && Match.IncidentState == 0 &&
                       Match.SubstitutionState[0] <= SUB_REQUESTED && !InjuryUnderWay() &&
                       Match.BallPlaced != 0;
  // Any break in the wait restarts the count, so the timer measures one unbroken wait.
  if (!waiting) {
    t.PeriodicTimer = 0;
    return;
  }
  ++t.PeriodicTimer;
  const std::int32_t code = Match.RestartCode;
  // Relies on the restart codes from goal kick to indirect free kick being consecutive, in each
  // team's own block.
  const bool set_piece = (code >= RESTART_GOAL_KICK && code <= RESTART_INDIRECT_FREE_KICK) ||
                         (code >= RestartForTeam(RESTART_GOAL_KICK, 1) &&
                          code <= RestartForTeam(RESTART_INDIRECT_FREE_KICK, 1));
  if (!set_piece || t.PeriodicTimer % 256 != 0) return;
  // The chance grows over the first 512 ticks of the wait and falls again.
  std::int32_t waited = std::min(t.PeriodicTimer, 1023);
  // Checked every 256 ticks: the limit is 4096 at 256, 8192 at 512 and 4096 again at 768. From
  // 1024 on the cap leaves 16, almost no chance.
  if (waited > 511) waited = 1024 - waited;
  if (NextRandom() < waited * 16) SayEvent(71, kMinor, 0);
}

namespace {

void ScoreRemark() {
  std::int32_t event;
  // Half the draws ignore the score and choose by whether reverb is available; the other half
  // describe team 0's lead, with a one-goal margin kept apart from larger ones.
  if (RandomBelow(2) == 0) {
    event = ReverbAvailable() ? 179 : 178;
  } else {
    const std::int32_t lead = LeadOf(0);
    if (lead == 0) event = Match.TeamScore[0] == 0 ? 156 : 157;
    else if (lead < 0) event = lead == -1 ? 159 : 161;
    else event = lead == 1 ? 158 : 160;
  }
  SayEvent(event, kMinor, 0);
}

// A side down to ten men for half an hour that is not a goal behind.
void LongLeadRemark() {
  CommentaryTriggersBlock& t = CommentaryTriggers;
  for (std::int32_t team = 0; team < 2 && !t.LongLeadRemarkSaid; ++team) {
    const std::int32_t other = Other(team);
    // Exactly one red card against none: a second dismissal on either side rules the remark out.
    if (TeamWord(team, TEAM_STAT_RED_CARDS) != 1 || TeamWord(other, TEAM_STAT_RED_CARDS) != 0) continue;
    if (Match.MatchClock - CardScene.FirstRedCardTime[team] <= 30 * MinuteUnits()) continue;
    // Only a deficit of exactly one is passed over; a side two goals down still qualifies.
    if (MatchGoals(team) + 1 == MatchGoals(other)) continue;
    SayEvent(105, kMinor, 0);
    // Set whatever SayEvent makes of the event, so the remark gets one attempt in the match. The
    // loop condition then stops the second side being tried.
    t.LongLeadRemarkSaid = 1;
  }
}

void RoughGameRemark(std::int32_t minute) {
  CommentaryTriggersBlock& t = CommentaryTriggers;
  if (t.RoughGameRemarkSaid || minute < 81) return;
  // Three yellows, one red and 14 fouls make 39 and give 107; one more foul makes 40 and gives
  // 108. Below 15 the flag stays clear and the sum is tried again at a later minute.
  const std::int32_t r = 5 * BothTeams(TEAM_STAT_YELLOW_CARDS) + 10 * BothTeams(TEAM_STAT_RED_CARDS) +
                         BothTeams(TEAM_STAT_FREE_KICK_FOULS) + BothTeams(TEAM_STAT_PENALTY_FOULS);
  if (r < 15) return;
  SayEvent(r >= 40 ? 108 : 107, kMinor, 0);
  t.RoughGameRemarkSaid = 1;
}

}  // namespace

void ClockRemarks() {
  if (ReplayPlayPending() || Match.IncidentState != 0 ||
      Match.SubstitutionState[0] == kSubstituteWalking || InjuryUnderWay())
    return;
  const std::int32_t minute = MatchMinute(Match.MatchClock);
  // Goes on only when the coming clock step enters a new minute, so what follows runs once a
  // minute. At 25 ticks a second and a step of 1, that is at clock 1499.
  if (MatchMinute(Match.MatchClock + MatchClockWords.MatchClockStep) == minute) return;
  CommentaryTriggersBlock& t = CommentaryTriggers;
  if (!t.ScoreRemarkSaid && Match.MatchClock >= 35000) {
    t.ScoreRemarkSaid = 1;
    ScoreRemark();
  }
  // The timer falls once for each minute that gets this far, and during a shoot-out too, since the
  // decrement comes before the period test.
  if (t.ClockRemarkTimer-- <= 0 && Match.PeriodCode != PERIOD_SHOOT_OUT) {
    SayEvent(kClockRemarkEvent, kMinor, 0);
    t.ClockRemarkTimer = kClockRemarkTicks;
  }
  LongLeadRemark();
  RoughGameRemark(minute);
}

void PossessionRemarks() {
  CommentaryTriggersBlock& t = CommentaryTriggers;
  const CommentarySnapshot& previous = t.Previous;
  const PlayerRecord* holder = Match.BallHolder;
  const bool released = KickReleased();
  // A through ball ends the tick's work here, so the pass state is left as it was.
  if (holder && (holder != previous.BallHolder || released) && ThroughBall(*holder, Match.PossessionTeam)) {
    SayEvent(kLastNameEvent, kMinor, 0);
    return;
  }
  if (released && previous.BallHolder && previous.BallHolder->action_class == ACTION_KICK_AT_FEET)
    t.PassState = kSetPiecePass;
  if (t.PassState == kNoPass) return;
  // A pass already under way is reclassified when its receiver is the marked target; with no pass
  // under way the line above has returned.
  if (Match.PassReceiver && Match.PassReceiver == PlayerMovement.MarkedPassTarget) t.PassState = kMarkedPass;
  // While nobody new has the ball, the pass state is kept for a later tick.
  if (!holder || holder == previous.BallHolder) return;
  if (holder != previous.PassTarget && Match.PossessionTeam != previous.PossessionTeam) {
    LostTheBall(previous.BallHolder);
  } else if (holder == previous.PassTarget) {
    // The state's own numeric value is the amount added, so renumbering the pass states would
    // change how fast the counter reaches its threshold.
    if (IsTeam(holder->team)) t.PassCounters[holder->team] += t.PassState;
    if (t.PassState == kSetPiecePass) {
      PassRemark(*holder, previous.BallHolder);
    } else {
      SayEvent(31, kMinor, 0);
      NameRemark();
    }
  } else {
    NameRemark();
  }
  // Any new holder ends the pass, whether he was the target, a team-mate or an opponent.
  t.PassState = kNoPass;
}

// Call this after PossessionRemarks. SayEvent also depends on the copies: the ball velocity for a
// soft save, and KickTimer, taken from Match.PenaltyTimer, for the strike call.
void TakeCommentarySnapshot() {
  CommentarySnapshot& s = CommentaryTriggers.Previous;
  s.KickFlag = Match.KickFlag;
  s.PossessionTeam = Match.PossessionTeam;
  s.BallHolder = Match.BallHolder;
  s.PassTarget = Match.PassReceiver;
  s.PassCaller = Kicks.ReturnPassPlayer;
  s.RestartCode = Match.RestartCode;
  s.BallVelocity[0] = Ball.BallState.velocity_x;
  s.BallVelocity[1] = Ball.BallState.velocity_y;
  s.BallVelocity[2] = Ball.BallState.velocity_z;
  s.KickTimer = Match.PenaltyTimer;
}

// ---- After a goal ----

void AnalyseLastShot() {
  ShotAnalysis& s = CommentaryTriggers.LastShot;
  // Cleared first, so with no replay frames the goal and replay choices see defaults and not the
  // previous shot.
  s = ShotAnalysis{};
  const ReplayFrameWords* newest = GetReplayFrame(0);
  if (!newest) return;
  const std::int16_t holder = newest->HolderIndex;
  // Back while the holder is the same and the ball is off his feet: the
  // oldest such tick is where the shot left him.
  RingWalk reception{newest, 0};
  for (const ReplayFrameWords* f = GetReplayFrame(-1);
       f && f->HolderIndex == holder && f->KickFlag == 0; f = GetReplayFrame(reception.offset - 1))
    reception = {f, reception.offset - 1};
  const ReplayFrameWords& r = *reception.frame;
  const bool has_holder = holder >= 0 && holder < kReplayObjectEntries;
  // The holder index may be outside the frame's objects, so it is checked before it is used as a
  // subscript.
  s.ReceptionClip = has_holder ? r.Objects[holder].clip : std::int16_t{0};
  s.ReceptionRestart = r.RestartCode();
  s.ReceptionAction = HolderActionOf(r);
  s.HolderId = holder;
  s.RunDistance = OctagonalDistance(newest->BallPosition[0] - r.BallPosition[0],
                                    newest->BallPosition[2] - r.BallPosition[2]);
  const std::int32_t frames = -reception.offset;
  // A reception ten frames back with a distance of 4000 gives 400. If the newest frame is itself
  // the reception there is nothing to divide by, and the rate is 0.
  s.RunPerFrame = frames > 0 ? s.RunDistance / frames : 0;
  // On back over the ticks he had it at his feet, to where it came to him.
  RingWalk stop = reception;
  for (std::int32_t offset = reception.offset - 1;; --offset) {
    const ReplayFrameWords* f = GetReplayFrame(offset);
    if (!f) break;
    // Recorded before the test, so the stop is the frame that ended the possession, or the oldest
    // frame there is. The ending frame is not counted as held.
    stop = {f, offset};
    if (CallerOf(*f) != -1 || PassInFlightOf(*f) != 0 || f->HolderIndex != holder) break;
    ++s.HeldFrames;
  }
  s.PassInFlight = PassInFlightOf(*stop.frame);
  // A caller counts only if he is the man who then took the shot; anyone else is stored as -1,
  // which the first replay row reads as no call.
  s.CallerId = CallerOf(*stop.frame) == holder ? holder : std::int16_t{-1};
  // One frame newer than the stop is where his spell on the ball began, so its action word tells
  // how he got it.
  const ReplayFrameWords* after = GetReplayFrame(stop.offset + 1);
  s.PreviousAction = HolderActionOf(after ? *after : *stop.frame);
  for (std::int32_t offset = 0;; --offset) {
    const ReplayFrameWords* f = GetReplayFrame(offset);
    if (!f) break;
    const std::int16_t code = f->RestartCode();
    // The restart after the goal may already be in the newest frames, so it is skipped to find the
    // one that began the move.
    if (code != RESTART_NONE && !IsRestartOfEitherTeam(code, RESTART_AFTER_GOAL)) {
      s.PhaseRestart = code;
      break;
    }
  }
}

std::int32_t ChooseGoalRemark() {
  const ShotAnalysis& s = CommentaryTriggers.LastShot;
  if (Match.GoalScorer) {
    const PlayerMatchStatsRow* row = StatsRowOf(*Match.GoalScorer);
    // Exactly three: a scorer's fourth goal falls through to the other tests.
    if (row && row->goals == 3) return 110;
  }
  if (Goals.PostHit) return 46;
  if (Goals.CrossbarHit) return 47;
  // Holder numbers 0 and TeamBStart are the first record of each side.
  if (s.HolderId == 0 || s.HolderId == Match.TeamBStart) return 45;
  for (const ClipRemark& row : kGoalClipRemarks)
    if (s.ReceptionClip == row.clip) return row.event;
  if (IsFreeKick(s.ReceptionRestart)) return 49;
  if (ShotRangeWord() > kLongShotRange) return 48;
  return s.RunPerFrame < 400 ? kGoalEvent : 43;
}

void GoalCall() {
  const std::int16_t code = Match.RestartCode;
  std::int32_t scoring_team;
  if (code == RESTART_AFTER_GOAL) scoring_team = 0;
  else if (code == RestartForTeam(RESTART_AFTER_GOAL, 1)) scoring_team = 1;
  else return;
  std::int32_t event = kGoalEvent;
  // The restart code tells which side is credited. If the other side had possession it is called
  // as an own goal, and the flag is kept for the replay's remark.
  if (Match.PossessionTeam != scoring_team) {
    CommentaryTriggers.OwnGoal = 1;
    event = 42;
  }
  SayEvent(event, kMajor, 0);
}

std::int32_t ChooseReplayRemark() {
  CommentaryTriggersBlock& t = CommentaryTriggers;
  if (t.OwnGoal) {
    // Cleared as it is read, so a later goal's replay does not inherit it.
    t.OwnGoal = 0;
    return 137;
  }
  const std::int32_t team = Match.PossessionTeam;
  if (IsTeam(team) && LeadOf(Other(team)) > 3) return 120;
  if (Goals.PostHit) return 129;
  if (Goals.CrossbarHit) return 128;
  for (const ReplayRemarkRow& row : kReplayRemarks)
    if (row.holds(t.LastShot)) return row.event;
  return 124;
}

void QueueReplayRemark() {
  // Goes straight to the replay channel, without SayEvent, so a phrase waiting on the live channel
  // is not displaced.
  QueuePhrase(CommentaryEngine.ReplayCommentaryChannel, ChooseReplayRemark(), kMajor);
}
