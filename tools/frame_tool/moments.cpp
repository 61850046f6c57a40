/*
 * Answers, for the present tick, whether a moment or a camera shot is on and which player record
 * it shows, reading the Match and MatchCamera globals afresh at each call. MomentSubject and
 * CameraMomentSubject pass the question to a test for the case asked about, and -1 means there is
 * nothing to show. Only the kick-off and the flat-out run look back, through MomentWatch. NoteTick
 * overwrites that memory with the present tick, so running it before the questions would hide the
 * kick-off's end and count a runner's present tick twice.
 */
#include "tools/frame_tool/moments.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "match/match_codes.h"
#include "match/camera_words.h"
#include "match/player_animation.h"

namespace frame_tool {
namespace {

// The dives the keeper gets up from (with the ball or without).
constexpr std::int16_t kDiveClips[] = {7, 8, 11, 13, 104, 105, 106, 107, 188, 189};

bool IsDive(std::int16_t clip) {
  return std::find(std::begin(kDiveClips), std::end(kDiveClips), clip) != std::end(kDiveClips);
}

// Clamped because it bounds the indices into flat_out_ticks, which has kMatchRecordCount entries;
// a negative count gives no players.
std::int32_t PlayerCount() { return std::clamp<std::int32_t>(Match.PlayerCount, 0, kMatchRecordCount); }

bool RunsFlatOut(const PlayerRecord& p) {
  return p.active && p.clip == kRunClip && p.speed >= kFlatOutSpeed;
}

std::int32_t IndexOf(const PlayerRecord* p) { return p ? p->index : -1; }

// The kick-off's first tick of play: the tick its restart ends, the taker
// at the ball (while the restart runs the teams are still walking out or
// back to their places).
std::int32_t KickOffSubject(const MomentWatch& watch) {
  if (watch.previous_restart != RESTART_KICK_OFF || Match.RestartCode == RESTART_KICK_OFF) return -1;
  // With no taker noted the tick before, record 0 stands in, so that the kick-off is not lost to a
  // -1.
  return watch.previous_taker >= 0 ? watch.previous_taker : 0;
}

std::int32_t FlatOutSubject(const MomentWatch& watch) {
  if (Match.RestartCode != RESTART_NONE) return -1;
  // The watch's count ends at the tick before, so the + 1 is the present tick: 24 noted and still
  // running makes 25. The lowest index wins when several qualify.
  for (std::int32_t i = 0; i < PlayerCount(); ++i)
    if (watch.flat_out_ticks[i] + 1 >= kFlatOutTicks && RunsFlatOut(Match.MatchPlayers[i])) return i;
  return -1;
}

std::int32_t TackleSubject() {
  for (std::int32_t i = 0; i < PlayerCount(); ++i) {
    const PlayerRecord& p = Match.MatchPlayers[i];
    const bool tackling = p.action_class == ACTION_TACKLE || p.action_class == ACTION_SLIDE;
    // The phase is a lower bound, so one tackle can answer on several ticks in a row.
    if (p.active && tackling && p.clip_clock >= kActionPhase) return i;
  }
  return -1;
}

std::int32_t KeeperDiveSubject() {
  // Only record 0 and the record at TeamBStart are looked at; a dive clip on any other record is
  // ignored.
  for (const std::int32_t i : {0, static_cast<std::int32_t>(Match.TeamBStart)}) {
    if (i >= PlayerCount()) continue;
    const PlayerRecord& p = Match.MatchPlayers[i];
    if (p.active && IsDive(p.clip) && p.clip_clock >= kActionPhase) return i;
  }
  return -1;
}

std::int32_t ThrowInSubject() {
  const PlayerRecord* taker = Match.RestartTaker;
  const bool throw_in = Match.RestartCode == RESTART_THROW_IN ||
                        Match.RestartCode == RestartForTeam(RESTART_THROW_IN, 1);
  if (!throw_in || !taker || taker->clip != kThrowInHoldClip) return -1;
  return taker->clip_clock >= kThrowInHoldPhase ? taker->index : -1;
}

std::int32_t CelebrationSubject() {
  // The timer is matched exactly, not as a lower bound: 140 answers and 141 no longer does, so a
  // search that skips ticks can miss it.
  if (!IsRestartOfEitherTeam(Match.RestartCode, RESTART_AFTER_GOAL) ||
      Match.StoppageTimer != kCelebrationTick)
    return -1;
  return IndexOf(Match.GoalScorer);
}

constexpr std::int32_t kCloseUpMode = 15;
constexpr std::int32_t kRestartMode = 16;
constexpr std::int32_t kHeldEyeMode = 23;
// Compared with SetPieceCamera, not with the camera mode as the three above are.
constexpr std::uint8_t kGoalScene = 5;

// The time is a lower bound too: a clock of 2100 answers for the start (240) and the middle (2048)
// but not yet for the end (3840). The first tick that answers is the one nearest the time asked
// for. The 0 returned means the shot is on, not that record 0 is in it.
std::int32_t FlyBySubject(std::int32_t from_time) {
  const bool flying = MatchCamera.CurrentCameraMode == kRestartMode && MatchCamera.FlyByActive != 0;
  return flying && MatchCamera.RestartCameraTime >= from_time ? 0 : -1;
}

bool IsCorner(std::int16_t code) {
  return code == RESTART_CORNER || code == RestartForTeam(RESTART_CORNER, 1);
}

}  // namespace

const char* CameraMomentName(CameraMoment moment) {
  switch (moment) {
    case CameraMoment::kFlyByStart: return "camera_fly_by_start";
    case CameraMoment::kFlyByMiddle: return "camera_fly_by_middle";
    case CameraMoment::kFlyByEnd: return "camera_fly_by_end";
    case CameraMoment::kCloseUp: return "camera_close_up";
    case CameraMoment::kCorner: return "camera_corner";
    case CameraMoment::kGoalScene: return "camera_goal_scene";
    case CameraMoment::kCount: break;
  }
  return "?";
}

std::int32_t CameraMomentSubject(CameraMoment moment, std::int32_t ticks_in_shot) {
  const std::int32_t mode = MatchCamera.CurrentCameraMode;
  // The fly-by cases leave this out, since they go by the fly-by's own clock.
  const bool settled = ticks_in_shot >= kShotSettledTicks;
  switch (moment) {
    case CameraMoment::kFlyByStart: return FlyBySubject(kFlyByStartTime);
    case CameraMoment::kFlyByMiddle: return FlyBySubject(kFlyByMiddleTime);
    case CameraMoment::kFlyByEnd: return FlyBySubject(kFlyByEndTime);
    case CameraMoment::kCloseUp:
      return mode == kCloseUpMode && settled ? MatchCamera.CloseUpPlayerIndex : -1;
    case CameraMoment::kCorner:
      // A computer's corner is followed by the user's view once the
      // close-up and the held eye are over.
      return mode != kCloseUpMode && mode != kHeldEyeMode && IsCorner(Match.RestartCode) && settled
                 ? IndexOf(Match.RestartTaker)
                 : -1;
    case CameraMoment::kGoalScene:
      // The fly-by runs in this same mode, so the mode alone does not tell a goal's scene.
      return mode == kRestartMode && Match.SetPieceCamera == kGoalScene && settled
                 ? IndexOf(Match.GoalScorer)
                 : -1;
    case CameraMoment::kCount: break;
  }
  return -1;
}

const char* MomentName(Moment moment) {
  switch (moment) {
    case Moment::kKickOff: return "kick_off";
    case Moment::kFlatOut: return "flat_out";
    case Moment::kTackle: return "tackle";
    case Moment::kKeeperDive: return "keeper_dive";
    case Moment::kCelebration: return "celebration";
    case Moment::kThrowIn: return "throw_in";
    case Moment::kCount: break;
  }
  return "?";
}

std::int32_t MomentSubject(Moment moment, const MomentWatch& watch) {
  switch (moment) {
    case Moment::kKickOff: return KickOffSubject(watch);
    case Moment::kFlatOut: return FlatOutSubject(watch);
    case Moment::kTackle: return TackleSubject();
    case Moment::kKeeperDive: return KeeperDiveSubject();
    case Moment::kCelebration: return CelebrationSubject();
    case Moment::kThrowIn: return ThrowInSubject();
    case Moment::kCount: break;
  }
  return -1;
}

void NoteTick(MomentWatch& watch) {
  watch.previous_restart = Match.RestartCode;
  watch.previous_taker = IndexOf(Match.RestartTaker);
  // Goes over every record, not just the players present, so that a count left by a record now out
  // of range falls back to 0. Runs are counted during restarts as well, though FlatOutSubject
  // answers only in open play.
  for (std::int32_t i = 0; i < kMatchRecordCount; ++i) {
    const bool running = i < PlayerCount() && RunsFlatOut(Match.MatchPlayers[i]);
    watch.flat_out_ticks[i] = running ? watch.flat_out_ticks[i] + 1 : 0;
  }
}

}  // namespace frame_tool
