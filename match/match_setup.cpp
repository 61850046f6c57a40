#include "match/match_setup.h"

#include <cstdio>
#include <cstdlib>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/body_scales.h"
#include "match/camera_words.h"
#include "match/contact_tuning.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/geometry.h"
#include "match/goals.h"
#include "match/human_control.h"
#include "match/keeper_decisions.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_clock.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/officials.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/player_movement.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "match/session_words.h"
#include "match/set_piece_takers.h"
#include "match/shoot_out.h"
#include "match/stadium_points.h"
#include "match/tackles.h"
#include "match/tactics.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "records/match_settings.h"

namespace {

constexpr std::int16_t kHalfGoalWidth = 934;
constexpr std::int16_t kHeadFollowsBody = static_cast<std::int16_t>(0xFFFF);

constexpr std::int16_t kRestartCameraPaths[12][3] = {
    {24000, 4096, 18000}, {0, 2048, 12000},     {5500, 1024, 6000},   {11000, 512, 9000},
    {0, 0, 0},            {24000, 0, 4000},     {24000, 0, 24000},    {24000, 128, 12000},
    {16000, 512, 9000},   {11500, 2048, 14000}, {13500, 2048, 14000}, {16000, 512, 7000},
};

void ClearMatchWords() {
  Match.ShootOutScore[0] = Match.ShootOutScore[1] = 0;
  Match.InjuryKind = 0;
  Match.SubstitutionState[0] = Match.SubstitutionState[1] = 0;
  Match.MatchTickCounter = 0;
  Match.OffsidePending = 0;
  Match.SceneCameraChoice = 0;
  Match.KickOffPanelTimer = 0;
  MatchTick.TicksSinceKick = 0;
  Match.PreviousRestartCode = RESTART_NONE;
}

void DrawInjuryAllowances() {
  if (!CurrentSettings().MatchOption1) return;
  for (std::int32_t team = 0; team < 2; ++team)
    Match.InjuryAllowance[team] = static_cast<std::int16_t>(1 + ((NextRandom() * 3) >> 15));
}

void DrawWind() {
  const std::int32_t angle = NextRandom() & 0xFFF;
  const std::uint8_t strength = CurrentSettings().MatchOption16;
  if (strength >= 1 && strength <= 3) {
    const std::int32_t shift = 5 - strength;  // 1: 4, 2: 3, 3: 2
    Ball.Wind[0] = static_cast<std::int16_t>(CosOf(angle, 4096.0) >> shift);
    Ball.Wind[1] = static_cast<std::int16_t>(SinOf(angle, 4096.0) >> shift);
  } else {
    Ball.Wind[0] = Ball.Wind[1] = 0;
  }
}

void ResetRestartWords() {
  for (std::int16_t& life : MatchTick.FootprintLife) life = 0;
  for (int row = 0; row < 12; ++row)
    for (int w = 0; w < 3; ++w) Match.RestartCameraPath[row][w] = kRestartCameraPaths[row][w];
  Match.ShootOutTaker[0] = static_cast<std::int16_t>(Match.TeamBStart - 1);
  Match.ShootOutTaker[1] = static_cast<std::int16_t>(Match.PlayerCount - 1);
  Match.PlayerToReplace = nullptr;
  Match.FoulingPlayer = nullptr;
  Match.ForcedCardPlayer = nullptr;
  Match.TicksSinceRestart = 0;
  Match.PenaltyTimer = 0;
  for (auto& team : Match.BenchUsed)
    for (std::uint16_t& used : team) used = 0;
  Match.RestartDelay = 0;

  Match.RestartCode = kMatchStartRestart;
  Match.IncidentState = 0;
  Match.SetPieceCamera = 0;
  Match.RestartCameraShot = 0;
  Match.StoppageTimer = 0;
  Match.PossessionTeam = 0;
  Match.CornerIndex = 0;
  MatchCamera.RestartCameraTime = 0;
  Clips.ClipStampTick = 500;
  MatchSession.PlayerStatsPanelPlayer = 12;

  Match.TeamScore[0] = Match.TeamScore[1] = 0;
  const MatchSettings& settings = CurrentSettings();
  if (settings.MatchFlags & MATCH_SECOND_LEG) {
    Match.TeamScore[0] = settings.FirstLegHomeGoals;
    Match.TeamScore[1] = settings.FirstLegAwayGoals;
  }
}

// The ball's constants and every ball, pass and holder word.
void ResetBallAndGoals() {
  Ball.BallRadius = 10;
  Match.GoalPosts[0][0] = Pitch.PitchLength;
  Match.GoalPosts[1][0] = 0;
  for (int team = 0; team < 2; ++team) {
    Match.GoalPosts[team][1] = static_cast<std::int16_t>(Pitch.PitchCentreZ - kHalfGoalWidth);
    Match.GoalPosts[team][2] = static_cast<std::int16_t>(Pitch.PitchCentreZ + kHalfGoalWidth);
  }
  Match.BallPlaced = 0;
  Ball.SpinTransfer = 2048;
  Ball.AirDrag = 120;
  Ball.GroundDrag = 210;
  Ball.Lift = 64;
  Ball.Gravity = 2048;
  Ball.BounceFriction = 4000;
  Ball.RestVerticalSpeed = 100;
  Ball.Restitution = 2580;
  Ball.RestHeight = 32;

  const std::int16_t wind[2] = {Ball.Wind[0], Ball.Wind[1]};
  const BallBlock fresh{};
  Ball.BallState = fresh.BallState;
  Ball.roll_rate = Ball.roll_impulse = Ball.roll_angle = 0;
  for (int i = 0; i < 3; ++i) Ball.spin[i] = Ball.friction_impulse[i] = 0;
  Ball.ball_speed = 0;
  Ball.aftertouch_tick = kNoAftertouch;
  Ball.LastStriker = nullptr;
  Ball.bend_sign = 0;
  Ball.last_steer_x = Ball.last_steer_z = 0;
  Ball.steer_count = 0;
  Ball.curl = 0;
  for (std::int16_t& c : Ball.touch_counters) c = 0;
  Ball.touch_flag = 0;
  Ball.Wind[0] = wind[0];
  Ball.Wind[1] = wind[1];

  Match.BallHolder = nullptr;
  Match.LastKicker = nullptr;
  Match.PreviousBallHolder = nullptr;
  Match.GoalScorer = nullptr;
  Match.PassReceiver = nullptr;
  Match.AlternateReceiver = nullptr;
  Match.RestartTaker = nullptr;
  for (PlayerRecord*& member : Match.RestartPlayers) member = nullptr;
  Match.BallChasers[0] = Match.BallChasers[1] = nullptr;
  Match.OffsideLinePlayer[0] = Match.OffsideLinePlayer[1] = nullptr;
  Match.ForwardmostPlayer[0] = Match.ForwardmostPlayer[1] = nullptr;
  Match.OffsidePlayer = nullptr;
  Match.OffsidePosition = {};
  Match.LastScoringSide = 0;
  Match.PossessionTicks = 0;
  Match.KickFlag = 0;
  Match.KickOffPartnerIndex = 0;
  Match.TeamCorners[0] = Match.TeamCorners[1] = 0;
  Match.TeamThrowIns[0] = Match.TeamThrowIns[1] = 0;

  // The words of the kicks, the goal lines, the fouls, the duel, the wall,
  // the card scene, the controllers' steering, the ball chasers the markers
  // show and the keepers' commitments, every controller slot with the
  // players it steered; the first slide mark goes to entry 0.
  Kicks = KicksBlock{};
  Goals = GoalsBlock{};
  FoulState = FoulStateBlock{};
  OpenPlay = OpenPlayBlock{};
  PlayerMovement = PlayerMovementBlock{};
  HumanControl = HumanControlBlock{};
  ControlSwitching = ControlSwitchingBlock{};
  RestartPositions = RestartPositionsBlock{};
  CardScene = CardSceneBlock{};
  ShootOut = ShootOutBlock{};
  KeeperDecisions = KeeperDecisionsBlock{};
  SlideMarkRing = SlideMarksBlock{};
  Restarts = RestartsBlock{};
  KickMeters.MeterStep = 200;
  SetPieceTakers = SetPieceTakersBlock{};
  Officials = OfficialsBlock{};
  ClearControllerSlots();
  MatchClockWords.TeamTacticsChanged[0] = MatchClockWords.TeamTacticsChanged[1] = 0;
  MatchClockWords.KickOffToggle = 0;  // who kicks off which half starts afresh
}

void ResetCameraSettings() {
  for (CameraViewSettings& entry : MatchCamera.CameraModeSettings) entry = kNeutralViewSettings;
  MatchCamera.LiveViewSettings = kNeutralViewSettings;
  for (std::int16_t& word : MatchCamera.FollowPoint) word = 0;
}

// Both teams come out of the tunnel in record order, side by side.
void LineUpPlayers() {
  for (int k = 0; k < kPlayerStatsRows; ++k) Match.MatchPlayers[k].active = 0;
  const std::int32_t count = Match.PlayerCount < kMatchRecordCount ? Match.PlayerCount : kMatchRecordCount;
  for (std::int32_t i = 0; i < count; ++i) {
    PlayerRecord& player = Match.MatchPlayers[i];
    player.active = 1;
    player.facing_cos = 0;
    player.facing_sin = -4096;
    player.index = static_cast<std::int16_t>(i);
    player.clip = kLineUpClip;
    player.clip_record = &ClipRecordFor(kLineUpClip);
    player.clock_step = player.clip_record->clock_step;
    player.action_class = ACTION_RUN_TO_TARGET;
    player.position.y = 0;
    player.clip_clock = NextRandom() & 0x7FF;
    const bool team0 = i < Match.TeamBStart;
    const std::int32_t n = team0 ? i : i - Match.TeamBStart;
    const std::int32_t side = team0 ? 1 : -1;
    player.position.x = static_cast<std::int16_t>(Stadium.TunnelPoint[0] + Stadium.TunnelStep[0] * n +
                                                  side * Stadium.TunnelSideOffset[0]);
    player.position.z = static_cast<std::int16_t>(Stadium.TunnelPoint[1] + Stadium.TunnelStep[1] * n +
                                                  side * Stadium.TunnelSideOffset[1]);
    player.origin = player.position;
    player.action_held = 0;
    player.countdown = 0;
    player.human = 0;
    player.queued_clip = 0;
    PositionPlayerForRestart(player);
    FaceTarget(player);
    UpdatePlayerVelocity(player);
    player.ticks_left = 25;
    player.plan_stepped = 0;
    player.target = {};
    player.preferred_foot = PreferredFootOf(player.traits);
  }
}

void ClearStatistics() {
  for (PlayerMatchStatsRow& row : Match.PlayerMatchStats) row = PlayerMatchStatsRow{};
  for (PlayerMatchStatsRow& row : Match.BenchMatchStats) row = PlayerMatchStatsRow{};
  for (auto& team : Match.TeamMatchStats)
    for (std::int32_t& counter : team) counter = 0;
}

// Each team's ball chaser is one of its own players: the records the set-up
// names (10 and 14) when they belong to the team, else the team's last
// player record. In a practice match record 14 is an official.
PlayerRecord* SetUpChaser(std::int32_t team, std::int32_t named) {
  const std::int32_t first = team == 0 ? 0 : Match.TeamBStart;
  std::int32_t last = team == 0 ? Match.TeamBStart : Match.PlayerCount;
  if (last > kMatchRecordCount) last = kMatchRecordCount;
  if (last <= first) return nullptr;
  if (named < first || named >= last) named = last - 1;
  return &Match.MatchPlayers[named];
}

void SetUpSubstitutesAndBall() {
  for (int team = 0; team < 2; ++team) {
    PlayerRecord& sub = Match.SubstituteRecords[team];
    sub = Match.MatchPlayers[6];
    sub.head_turn[3] = kHeadFollowsBody;
    sub.index = static_cast<std::int16_t>(team == 0 ? 25 : 30);
  }
  Match.WallReady = 1;
  Match.BallChasers[0] = SetUpChaser(0, 10);
  Match.BallChasers[1] = SetUpChaser(1, 14);
  Ball.BallState.position = {Pitch.PitchCentreX, 0, Pitch.PitchCentreZ};
}

void PlaceOnCentreSpot() {
  const std::int32_t count = Match.PlayerCount < kMatchRecordCount ? Match.PlayerCount : kMatchRecordCount;
  for (std::int32_t i = 0; i < count; ++i) {
    PlayerRecord& player = Match.MatchPlayers[i];
    player.position.x = Pitch.PitchCentreX;
    player.position.z = Pitch.PitchCentreZ;
    FaceTarget(player);
    player.ticks_left = static_cast<std::int16_t>(ClipRecordFor(player.clip).frame_count);
  }
}

}  // namespace

std::int16_t ApplyTeamTactics(std::int32_t team, std::int32_t first, std::int32_t last) {
  const MatchSettings& settings = CurrentSettings();
  const std::int32_t formation = TeamFormation(settings, team);
  void* block = LoadTactics(formation);
  const std::uint32_t bytes = ExDataFiles.LoadedFileSize;
  // A file is whole entries of a team of at least eleven.
  if (bytes % sizeof(TacticsEntry) != 0 || bytes < kTacticsLeastEntries * sizeof(TacticsEntry)) {
    std::free(block);
    char code[160];
    std::snprintf(code, sizeof code, "%s: %u bytes, not whole 14-byte entries for 11 players",
                  TacticsFile(formation), static_cast<unsigned>(bytes));
    ExFatalError("Damaged tactics file", code);
  }
  const std::int32_t count = ApplyTactics(block, bytes, team, first, last);
  std::free(block);
  return static_cast<std::int16_t>(count);
}

void InitialiseMatchPeriod() {
  const MatchSettings& settings = CurrentSettings();
  Match.PeriodCode = PERIOD_FIRST_HALF;
  Match.StoppageTime = 0;
  Match.AddedTimeBoardTimer = 0;
  SetMatchClockMarks(settings.MatchLength);
  if (settings.MatchFlags & MATCH_PRACTICE) {
    Match.PlayerCount = 12;
    Match.TeamBStart = 11;
  }
  if (settings.MatchFlags & MATCH_FULL) {
    Match.PlayerCount = 22;
    Match.TeamBStart = 11;
  }
}

void InitialiseMatch(std::int32_t first) {
  const MatchSettings& settings = CurrentSettings();
  ClearMatchWords();
  DrawInjuryAllowances();
  DrawWind();
  ResetRestartWords();
  ResetKickMeters();
  ResetBallAndGoals();
  if (first) InitialiseClipTables();
  InitialiseOfficials();
  ResetCameraSettings();

  Ball.BallState.velocity_x = Ball.BallState.velocity_y = Ball.BallState.velocity_z = 0;
  Match.TeamPlayerCount[1] = ApplyTeamTactics(1, Match.TeamBStart, Match.PlayerCount);
  Match.PlayerCount = static_cast<std::int16_t>(Match.TeamBStart + Match.TeamPlayerCount[1]);
  Match.PenaltyAreaWidth = 10291;
  Match.PenaltyAreaDepth = 4224;
  Match.TeamPlayerCount[0] = ApplyTeamTactics(0, 0, Match.TeamBStart);

  LineUpPlayers();
  ClearStatistics();
  SetUpSubstitutesAndBall();
  SetUpRestart(kMatchStartRestart);
  AssignMarking();
  if (settings.MatchFlags & MATCH_SHOOT_OUT_ONLY) StartShootOut();
  if (settings.Stadium == kCentreSpotStadium) PlaceOnCentreSpot();
  SetContactTuning();
}
