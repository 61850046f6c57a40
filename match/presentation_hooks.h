// What the match engine asks of the presentation: effect sounds, the crowd,
// commentary, the camera, the goal nets and the replayed events. The match
// session fills the table when a match session starts, the way a renderer
// fills its slots; until then every entry is a quiet default, so the engine
// runs alone in tests and the set-up pass.
//
// Most of it never reaches the match, but four entries change it, by what
// they answer or what they write into the blocks the engine reads, so the
// quiet table plays a match of its own wherever they count. While a phrase
// plays, IsPhraseStreamPlaying holds the restart delay at its last tick (a
// pass pressed on slot 0 cuts the phrase and the wait short) and keeps a
// shoot-out taker waiting, in local play only (a network match never
// asks). GetReplayFrame's kept ticks tell the goal line whether the ball
// came straight from a throw-in. AddRestartCameraTime runs the restart
// camera's clock, which ends a decided shoot-out and cuts the walk-out
// short. SwapSubstituteFigure exchanges the squad entries, statistics rows
// and shirt slot the engine reads of a substitution. RecordReplayFrame
// keeps a tick in the ring GetReplayFrame reads (only the kit preview
// records through the table; the session's tick records its own).
// StartRestartCameraPath writes camera words only the camera reads, and
// the ball's spin draws from the presentation's own generator.
//
// The commentary's remarks are the match's too: SayEarlyLeadRemark,
// SayRepeatRemark, CommentOnRestart, SayPlayEvent and CommentOnPenaltyAward
// draw the match's random numbers where they decide what is said, on every
// peer and whatever this machine hears, so a match with the quiet table
// draws fewer of them than one bound to the session.
#pragma once

#include <cstdint>

struct PlayerRecord;

// One match record as a kept tick holds it: where it stood, which way it
// faced and what it played.
struct ReplayObjectEntry {
  std::int16_t x = 0, y = 0, z = 0;
  std::int16_t extra = 0;  // a match word kept beside some entries
  std::int16_t facing_cos = 0, facing_sin = 0;
  std::int16_t mirrored = 0;
  std::int16_t clip = 0;
  std::int16_t clock_low = 0;  // the low 16 bits of the clip clock
  std::int16_t head_turn = 0;
};
static_assert(sizeof(ReplayObjectEntry) == 20);
inline constexpr int kReplayObjectEntries = 25;  // the players, then the three officials

// A goal net's deformation as a kept tick holds it: the two moving control
// points and the packed band and kind (the net's own impact record).
struct ReplayNetHit {
  std::int16_t p1[3] = {};
  std::int16_t p2[3] = {};
  std::int16_t band = 0;
  std::int16_t kind = 0;
};
static_assert(sizeof(ReplayNetHit) == 16);

// One kept tick of the replay, in memory in this order. The engine reads
// back the restart, the holder and the ball; the figures blend with the
// entries; a replay writes the rest back to show the tick again.
struct ReplayFrameWords {
  // The extra words: entry 0 the restart code, 1 the holder's action (-1
  // none), 2 a pass in flight, 3 who called for it (-1 none), 4 the
  // incident's offender + 1 while an incident is staged (0 none), 5 and 6
  // each team's last defender (left as an older tick had it while a team
  // has none), 24 the period.
  ReplayObjectEntry Objects[kReplayObjectEntries] = {};
  // Per one of the first four controllers: its player's marker state x 32 +
  // the player's index; all 0 without controllers or with more than four.
  std::uint8_t ControllerBytes[4] = {};
  std::int16_t BallPosition[3] = {};
  std::int16_t KickFlag = 0;
  // The ball's velocity >> 8, saturated: what its drawing heads along.
  std::int16_t BallVelocity[3] = {};
  std::int16_t HolderIndex = -1;  // the ball holder's record, -1 none
  std::int32_t RollAngle = 0;
  std::int16_t KickPossession = 0;  // 2 x KickFlag + PossessionTeam
  // Up to two nets moving: each impact, and the number of the motion flag
  // it belongs to (0 none; 1..4 the first flag of panels 0..3, 5..8 the
  // second).
  ReplayNetHit NetHits[2] = {};
  std::int16_t NetHitNumbers[2] = {};
  // The free-kick marker: x, y, z and a spare word, then its yaw.
  float MarkerPosition[4] = {};
  float MarkerYaw = 0;
  float SwingingObjectAngle = 0;
  std::uint8_t MarkerShown = 0;
  std::uint8_t Keep = 0;  // 1 kept; 0 the next capture may take the slot
  // The ball model's random turn (radians), which the replay draws the ball
  // with, as the live tick drew it.
  float BallYaw = 0;

  std::int16_t RestartCode() const { return Objects[0].extra; }
  std::int16_t PeriodCode() const { return Objects[kReplayObjectEntries - 1].extra; }
};
static_assert(sizeof(ReplayFrameWords) == 596);

// The camera mode of the restart view.
inline constexpr std::int32_t kRestartCameraMode = 16;

struct MatchPresentationHooks {
  // Sets the pending effect sound (1..17), replacing one still pending.
  void (*QueueSoundEffect)(std::int32_t effect, std::int32_t delay_ticks);
  void (*PlayCrowdReaction)(std::int32_t sample, std::int32_t mode, std::int32_t unused,
                            std::int32_t fade);
  // A commentary request (event 0..183, chance class 1..3); it may be dropped.
  void (*SayEvent)(std::int32_t event, std::int32_t chance_class, std::int32_t force);
  // An event said with chance class 2.
  void (*SayPlayEvent)(std::int32_t event);
  // True while a streamed commentary phrase plays: asked in the moment,
  // since the stream plays on its own thread and a request of this very
  // tick may have started one.
  bool (*IsPhraseStreamPlaying)();
  // The remark at a kick-off after a goal.
  void (*SayEarlyLeadRemark)();
  void (*CommentOnGoal)(const PlayerRecord* scorer);
  // Stops a spoken name that is playing.
  void (*StopNameSample)();
  // Adds to the restart camera's counter while it runs.
  void (*AddRestartCameraTime)(std::int32_t amount);
  // Runs the crowd's effects on by eight seconds (the walk-out is skipped).
  // Quiet unless a binding names it.
  void (*AdvanceCrowdEffects)() = [] {};
  // Called with the side that scored.
  void (*OnGoalScoredHook)(std::int32_t side);
  // The goal nets: relaxed once per tick, pushed when the ball hits them.
  void (*UpdateGoalNets)();
  void (*PushNetPanelsZMinus)();
  void (*PushNetPanelsZPlus)();
  void (*PushNetPanel0)();
  void (*PushNetPanel1)();
  // Appends an event for the action replay to repeat (kind 1: a substitution).
  void (*AddReplayedEvent)(std::int32_t kind, std::int32_t arg1, std::int32_t arg2);
  // Remarks after a cross, and after a long pass or a lofted kick.
  void (*CommentOnKick)(const PlayerRecord* kicker);
  void (*CommentOnBackwardKick)(const PlayerRecord* kicker);
  // Swings the practice target's model; strength 0..0.2.
  void (*KickSwingingObject)(float strength);
  // The kept tick `offset` ticks back from the newest (0 newest, negative
  // older); null outside the ring. The session keeps the ring for its
  // replays; the engine walks back through it as far as the ball has been
  // free.
  const ReplayFrameWords* (*GetReplayFrame)(std::int32_t offset);
  // Keeps the state as it stands as the replay's newest tick and hands the
  // figures what they blend with (the kit preview's posed figures then blend
  // with themselves).
  void (*RecordReplayFrame)() = [] {};
  // The remark about the fouling player at a free kick, and the one at the
  // award of a penalty outside the shoot-out.
  void (*CommentOnRestart)();
  void (*CommentOnPenaltyAward)();
  // Every restart starts the commentary's repeat counters afresh.
  void (*ResetCommentaryRepeats)();
  // The restart camera's path starts from where the camera's eye is now; at
  // the end of a period (restart 32) the path leads on to the tunnel.
  void (*StartRestartCameraPath)(std::int32_t restart_code);
  // The remark when a thrower side-steps along the touchline.
  void (*SayRepeatRemark)();
  // Score-line remarks at half time and at full time.
  void (*CommentOnHalfTimeScore)();
  void (*CommentOnFullTimeScore)();
  // A notice for the match panels (-2..17; 10 opens the shoot-out panel).
  void (*SendMatchPanelEvent)(std::int32_t event);
  // Slides the HUD (direction 0: in) over `steps` steps.
  void (*StartHudSlide)(std::int32_t direction, std::int32_t unused, std::int32_t steps,
                        std::int32_t unused2);
  // Turns the ball's model to a new random spin orientation when a player
  // takes the ball; it draws from the presentation's own generator, never
  // the match's. Quiet unless a binding names it.
  void (*SetRandomYawMatrix)() = [] {};
  // A substitution: the scene exchanges the leaving player's squad entry,
  // statistics row and figure with those of the bench entry that comes on,
  // and gives the slot the new entry's shirt. Quiet unless a binding names it.
  void (*SwapSubstituteFigure)(std::int32_t leaving_index, std::int32_t squad_index) =
      [](std::int32_t, std::int32_t) {};
};

// Nothing is heard, said or moved, no phrase is ever playing, and no remark
// draws the match's random numbers.
inline constexpr MatchPresentationHooks kQuietMatchPresentation = {
    .QueueSoundEffect = [](std::int32_t, std::int32_t) {},
    .PlayCrowdReaction = [](std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
    .SayEvent = [](std::int32_t, std::int32_t, std::int32_t) {},
    .SayPlayEvent = [](std::int32_t) {},
    .IsPhraseStreamPlaying = [] { return false; },
    .SayEarlyLeadRemark = [] {},
    .CommentOnGoal = [](const PlayerRecord*) {},
    .StopNameSample = [] {},
    .AddRestartCameraTime = [](std::int32_t) {},
    .AdvanceCrowdEffects = [] {},
    .OnGoalScoredHook = [](std::int32_t) {},
    .UpdateGoalNets = [] {},
    .PushNetPanelsZMinus = [] {},
    .PushNetPanelsZPlus = [] {},
    .PushNetPanel0 = [] {},
    .PushNetPanel1 = [] {},
    .AddReplayedEvent = [](std::int32_t, std::int32_t, std::int32_t) {},
    .CommentOnKick = [](const PlayerRecord*) {},
    .CommentOnBackwardKick = [](const PlayerRecord*) {},
    .KickSwingingObject = [](float) {},
    .GetReplayFrame = [](std::int32_t) -> const ReplayFrameWords* { return nullptr; },
    .RecordReplayFrame = [] {},
    .CommentOnRestart = [] {},
    .CommentOnPenaltyAward = [] {},
    .ResetCommentaryRepeats = [] {},
    .StartRestartCameraPath = [](std::int32_t) {},
    .SayRepeatRemark = [] {},
    .CommentOnHalfTimeScore = [] {},
    .CommentOnFullTimeScore = [] {},
    .SendMatchPanelEvent = [](std::int32_t) {},
    .StartHudSlide = [](std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
    .SetRandomYawMatrix = [] {},
    .SwapSubstituteFigure = [](std::int32_t, std::int32_t) {},
};

inline MatchPresentationHooks MatchPresentation = kQuietMatchPresentation;
