// The whole state of one match: the player records of both teams and the
// officials, the substitutes, the statistics, the goal log and scores, and
// the match-wide words. Reset at every match set-up; changed once per tick.
#pragma once

#include <cstdint>

#include "records/match_settings.h"

struct AnimationClip;

inline constexpr int kMatchRecordCount = 25;      // players of both teams and three officials
inline constexpr int kPlayerStatsRows = 22;       // one per player record
inline constexpr int kBenchStatsRows = 10;        // bench squad entries 25..34
inline constexpr int kTeamStatCounters = 10;
inline constexpr int kGoalLogEntries = 70;
inline constexpr int kGoalControllerSlots = 9;    // controllers 0..7, and 8 for nobody
inline constexpr std::uint8_t kNoGoalController = 8;

// A point on the pitch: x along it, y up, z across it.
struct Point3 {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t z = 0;
};

// One player, official or substitute.
struct PlayerRecord {
  Point3 position;
  std::int16_t position_spare = 0;
  Point3 target;
  std::int16_t target_spare = 0;
  std::int16_t index = 0;
  std::uint16_t shirt_slot = 0;
  std::uint16_t active = 0;
  std::uint16_t preferred_foot = 0;  // 0 right, 1 left, 2 both
  std::int16_t control = 0, control_base = 0;
  std::int16_t heading = 0, heading_base = 0;
  std::int16_t tackling = 0, tackling_base = 0;
  std::int16_t shooting = 0, shooting_base = 0;
  std::int16_t passing = 0, passing_base = 0;
  std::int16_t pace = 0, pace_base = 0;
  std::int16_t energy = 0;
  std::int16_t height_scale = 4096;
  std::int16_t build_scale = 4096;
  std::int32_t clip_clock = 0;
  std::int32_t clock_step = 0;
  std::uint16_t contact_done = 0;
  std::int16_t clip = 0;
  std::int16_t previous_clip = 0;
  std::int16_t queued_clip = 0;
  std::uint16_t mirrored = 0;
  const AnimationClip* clip_record = nullptr;
  std::int16_t zone_z_low = 0, zone_z_high = 0;
  std::int16_t zone_x_high = 0, zone_x_low = 0;
  Point3 home;
  std::uint16_t spread_phase_x = 0;
  Point3 formation;
  std::uint16_t spread_phase_z = 0;
  std::int16_t role = 0;
  std::uint8_t traits = 0;
  std::int16_t facing_cos = 0;
  std::int16_t facing_sin = 0;  // minus the z component of the forward direction
  std::int16_t head_turn[4] = {};
  std::int16_t ball_distance = 0;
  std::int16_t heading_angle = 0;
  Point3 origin;
  Point3 kick_off;
  Point3 velocity;
  std::int16_t speed = 0;
  std::uint16_t countdown = 0;
  PlayerRecord* marks = nullptr;
  PlayerRecord* marked_by = nullptr;
  PlayerRecord* assigned_mark = nullptr;
  PlayerRecord* assigned_marker = nullptr;
  std::int32_t team = 0;  // 0 or 1; officials 2
  std::int16_t nearest_team0 = 0, nearest_team0_distance = 0;
  std::int16_t nearest_team1 = 0, nearest_team1_distance = 0;
  PlayerRecord* partner = nullptr;
  std::int16_t action_class = 0;
  std::int16_t previous_action_class = 0;
  std::uint16_t nearest_done = 0;
  std::uint16_t action_held = 0;
  std::uint16_t clip_start_tick = 0;
  std::uint16_t human = 0;
  std::int16_t ticks_left = 0;
  std::uint16_t plan_stepped = 0;
  std::int16_t plan_run_ticks = 0;
  std::int16_t plan_wait_ticks = 0;
  std::int16_t plan_clip = 0;  // 0 = no plan
  std::int16_t plan_skip_frames = 0;
  std::int16_t plan_facing_cos = 0, plan_facing_sin = 0;
  std::int32_t plan_point_x = 0;  // x, with y in its upper half
  std::int32_t plan_point_z = 0;
  std::int16_t steering_value = 0;
  std::uint16_t kick_buttons = 0;
};

// One row of a player's match figures (22 bytes).
struct PlayerMatchStatsRow {
  std::uint16_t challenges_won = 0;
  std::uint16_t tackles = 0;
  std::uint16_t fouls = 0;
  std::uint16_t passes_completed = 0;
  std::uint16_t passes_leading_to_shot = 0;
  std::uint16_t spare = 0;
  std::uint16_t passes = 0;
  std::uint16_t shots = 0;
  std::uint8_t shots_on_target = 0;
  std::uint8_t goals = 0;
  std::uint8_t own_goals = 0;
  std::uint8_t yellow_cards = 0;
  std::uint8_t red_card = 0;
  std::uint8_t injury_mark = 0;
};
static_assert(sizeof(PlayerMatchStatsRow) == 22);

// The counters of TeamMatchStats that the match engine keeps.
enum TeamStatCounter : int {
  TEAM_STAT_YELLOW_CARDS = 1,
  TEAM_STAT_RED_CARDS = 2,
  TEAM_STAT_FREE_KICK_FOULS = 3,
  TEAM_STAT_OFFSIDES = 4,
  TEAM_STAT_PENALTY_FOULS = 5,
  TEAM_STAT_POSSESSION_TICKS = 7,
  TEAM_STAT_GOALS = 8,
};

struct GoalLogEntry {
  std::uint8_t minute = 0;
  std::uint8_t controller = 0;  // 0..7, 8 when no controller steered the scorer
};
static_assert(sizeof(GoalLogEntry) == 2);

struct ControllerGoalCounts {
  std::uint8_t for_own_team = 0;
  std::uint8_t into_own_net = 0;
};

// The match-wide words, with the words of the other mechanisms that live in
// the same block (restarts, periods, officials, substitutions).
struct MatchGlobalsBlock {
  PlayerRecord MatchPlayers[kMatchRecordCount];
  PlayerRecord SubstituteRecords[2];
  std::int16_t TeamBStart = 11;
  std::int16_t PlayerCount = 22;
  std::int16_t TeamPlayerCount[2] = {};

  PlayerMatchStatsRow PlayerMatchStats[kPlayerStatsRows];
  PlayerMatchStatsRow BenchMatchStats[kBenchStatsRows];
  std::int32_t TeamMatchStats[2][kTeamStatCounters] = {};
  GoalLogEntry GoalLog[kGoalLogEntries];
  ControllerGoalCounts ControllerGoals[kGoalControllerSlots];
  std::int16_t TeamScore[2] = {};

  MatchSettings* CurrentMatchSettings = nullptr;
  std::int32_t MatchTickCounter = 0;
  PlayerRecord* BallHolder = nullptr;
  PlayerRecord* PreviousBallHolder = nullptr;
  std::int16_t PossessionTicks = 0;
  std::int16_t PossessionTeam = 0;
  PlayerRecord* LastKicker = nullptr;
  PlayerRecord* BallChasers[2] = {};
  PlayerRecord* GoalScorer = nullptr;
  std::int16_t LastScoringSide = 0;
  std::uint16_t StoppageTimer = 0;
  std::uint8_t SetPieceCamera = 0;
  PlayerRecord* PlayerToReplace = nullptr;
  std::int16_t InjuryAllowance[2] = {};
  std::int16_t EndSceneTimer = 0;

  // Restarts.
  std::int16_t RestartCode = 0;
  // The code as given to the last SetUpRestart; it outlives the switch to
  // open play and the released throw.
  std::int16_t GivenRestartCode = 0;
  // The kick-off partner's index when no human controls the kicking team.
  std::int16_t KickOffPartnerIndex = 0;
  std::int16_t KickFlag = 0;  // team + 1 of the holder while the ball is on his animation
  PlayerRecord* PassReceiver = nullptr;
  PlayerRecord* RestartTaker = nullptr;
  Point3 RestartSpot;
  // Beside the spot, from the pitch quarter it lies in: an x pair and a z
  // pair of words (set with the start spot of the match's set-up).
  std::int16_t RestartSpotPairs[2][2] = {};
  std::int32_t RestartDelay = 0;  // positive counts down, negative up
  std::uint16_t BallPlaced = 0;
  // The shot the restart wait asks of the camera, kept on match words alone
  // so that every peer agrees: 0 none, kCloseUpCameraShot before a restart,
  // kRestartCameraShot from the end of the wait until the stoppage ends.
  std::int16_t RestartCameraShot = 0;
  std::int16_t PenaltyTimer = 0;
  // Periods and the clock.
  std::int16_t PeriodCode = 0;
  std::int32_t MatchClock = 0;
  std::int32_t TicksSinceRestart = 0;
  // Officials and incidents.
  std::int16_t IncidentState = 0;
  PlayerRecord* FoulingPlayer = nullptr;
  PlayerRecord* ForcedCardPlayer = nullptr;
  std::int16_t OffsidePending = 0;
  PlayerRecord* OffsidePlayer = nullptr;
  // Per team its outfield player deepest towards its own goal, and the one
  // farthest forward.
  PlayerRecord* OffsideLinePlayer[2] = {};
  PlayerRecord* ForwardmostPlayer[2] = {};
  // The side whose players celebrate after a goal.
  std::int16_t ScoringTeam = 0;
  // More words of the restarts, periods, shoot-out and officials.
  std::int16_t PreviousRestartCode = 0;
  // The kick-off partner first, then the defensive wall's members.
  PlayerRecord* RestartPlayers[5] = {};
  PlayerRecord* AlternateReceiver = nullptr;
  Point3 OffsidePosition;
  std::int16_t CardKind = 0;
  std::uint16_t OfficialsActive = 0;
  std::int16_t PendingPeriodCode = 0;
  std::int32_t StoppageTime = 0;
  std::int32_t AddedTimeBoardTimer = 0;
  std::int32_t KickOffPanelTimer = 0;
  std::int16_t ClockStopped = 0;
  // Eleven marks in ticks: 1' (the minute), 30', 43', 45', 50', 90', 95',
  // 105', 110', 120' and 125' at 25 ticks a second.
  std::int32_t ClockMarks[11] = {1500,   45000,  64500,  67500,  75000, 135000,
                                 142500, 157500, 165000, 180000, 187500};
  std::int16_t ShootOutWaiting = 0;
  std::int16_t ShootOutScore[2] = {};
  // The ball rests on a foot this tick.
  std::uint16_t BallAtFoot = 0;
  // Substitutions.
  std::int16_t SubstitutionState[2] = {};
  // Per team five flags, one per bench slot: 1 once that player has come on.
  std::uint16_t BenchUsed[2][5] = {};
  // Per team the record of the player its latest substitution took off.
  std::int16_t LeavingPlayerIndex[2] = {};
  // 1 while a substitution holds the camera hold it cleared, to put it back.
  std::uint8_t SubstitutionCameraHold = 0;
  // 0..2, drawn when an injured player's recovery starts; the incident panel
  // words its notice by it.
  std::int32_t InjuryKind = 0;
  // Words of the restarts, the shoot-out, the goals and the wall that the
  // match set-up gives their starting values.
  std::int16_t ShootOutTaker[2] = {};  // record index per team
  std::int16_t PenaltyAreaWidth = 10291;
  std::int16_t PenaltyAreaDepth = 4224;
  std::uint16_t WallReady = 0;
  std::int16_t SceneCameraChoice = 0;
  std::int16_t CornerIndex = 0;
  // Corners won and throw-ins awarded per team.
  std::int16_t TeamCorners[2] = {};
  std::int16_t TeamThrowIns[2] = {};
  // Per team the goal it defends: x of the goal line, z of the two posts.
  std::int16_t GoalPosts[2][3] = {};
  // The restart camera's twelve paths of three words.
  std::int16_t RestartCameraPath[12][3] = {};
};
inline MatchGlobalsBlock Match;

inline void ResetMatchGlobals() { Match = MatchGlobalsBlock{}; }

// The first record of each team: its goalkeeper.
inline bool IsGoalkeeperRecord(const PlayerRecord& player) {
  if (&player == &Match.MatchPlayers[0]) return true;
  const std::int32_t b = Match.TeamBStart;
  return b > 0 && b < kMatchRecordCount && &player == &Match.MatchPlayers[b];
}

// The figures row of a player record, or null for an official (whose index
// lies beyond the 22 player rows).
PlayerMatchStatsRow* StatsRowOf(const PlayerRecord& player);

// Writes goal log entry `entry` (the number of goals scored before it): the
// first 70 are kept, later ones are not logged (the score still counts
// them). A controller outside 0..7 is logged as nobody's (8).
void LogGoal(int entry, std::uint8_t minute, int controller);
// Counts a goal for the controller that scored it (goals for its own team,
// or into its own net); a slot outside 0..8 counts as nobody's (8).
void CountControllerGoal(int controller, bool own_goal);

// The settings of the match being played; an all-zero record while the
// session has handed none over.
// Read many times a tick, so inline.
inline const MatchSettings kNoMatchSettings{};
inline const MatchSettings& CurrentSettings() {
  return Match.CurrentMatchSettings ? *Match.CurrentMatchSettings : kNoMatchSettings;
}
// A practice match: one side at practice, no opponents' play.
bool IsPracticeMatch();
// 0 and 1 are the teams; officials and unused records have other values.
inline bool IsTeam(std::int32_t team) { return team == 0 || team == 1; }
