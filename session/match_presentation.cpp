/*
 * Connects the match engine to the session and the scene through a table of function pointers, so
 * that the engine's calls for sound, commentary, camera, replay, nets and panels land in their
 * code. PrepareMatchSettings binds it before anything else, so the table is filled by the time
 * SetUpMatchData starts the match.
 */
#include "session/match_presentation.h"

#include "match/presentation_hooks.h"
#include "scene/goal_nets.h"
#include "scene/practice_target.h"
#include "scene/substitute_figures.h"
#include "session/commentary.h"
#include "session/match_camera.h"
#include "session/match_frame.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_panels.h"
#include "session/match_sounds.h"
#include "session/replay_frames.h"
#include "session/replayed_events.h"

void BindMatchPresentation() {
  // The whole table is replaced, so binding again at the next match leaves nothing of the old one.
  // Designated initialisers must follow the order in which the struct declares its members.
  MatchPresentation = MatchPresentationHooks{
      .QueueSoundEffect = QueueSoundEffect,
      .PlayCrowdReaction = PlayCrowdReaction,
      .SayEvent = SayEvent,
      .SayPlayEvent = SayPlayEvent,
      .IsPhraseStreamPlaying = IsPhraseStreamPlaying,
      .SayEarlyLeadRemark = SayEarlyLeadRemark,
      .CommentOnGoal = CommentOnGoal,
      .StopNameSample = StopNameSample,
      .AddRestartCameraTime = AddRestartCameraTime,
      .AdvanceCrowdEffects = AdvanceCrowdEffects,
      .OnGoalScoredHook = OnGoalScoredHook,
      .UpdateGoalNets = UpdateGoalNets,
      .PushNetPanelsZMinus = PushNetPanelsZMinus,
      .PushNetPanelsZPlus = PushNetPanelsZPlus,
      .PushNetPanel0 = PushNetPanel0,
      .PushNetPanel1 = PushNetPanel1,
      .AddReplayedEvent = AddReplayedEvent,
      .CommentOnKick = CommentOnKick,
      .CommentOnBackwardKick = CommentOnBackwardKick,
      .KickSwingingObject = KickSwingingObject,
      .GetReplayFrame = GetReplayFrame,
      .RecordReplayFrame =
          [] {
            // The frame is recorded before the figures are handed theirs. PrimeMatchStart calls
            // RecordReplayFrame directly, so filling the ring there skips the hand-over.
            RecordReplayFrame();
            HandFrameToFigures();
          },
      .CommentOnRestart = CommentOnRestart,
      .CommentOnPenaltyAward = CommentOnPenaltyAward,
      .ResetCommentaryRepeats = ResetCommentaryRepeats,
      .StartRestartCameraPath = StartRestartCameraPath,
      .SayRepeatRemark = SayRepeatRemark,
      .CommentOnHalfTimeScore = CommentOnHalfTimeScore,
      .CommentOnFullTimeScore = CommentOnFullTimeScore,
      .SendMatchPanelEvent = SendMatchPanelEvent,
      .StartHudSlide = StartHudSlide,
      .SetRandomYawMatrix = SetRandomYawMatrix,
      .SwapSubstituteFigure = SwapSubstituteFigure,
  };
}
