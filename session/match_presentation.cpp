#include "session/match_presentation.h"

#include "match/presentation_hooks.h"
#include "scene/goal_nets.h"
#include "scene/practice_target.h"
#include "session/commentary.h"
#include "session/match_camera.h"
#include "session/match_sounds.h"
#include "session/replay_frames.h"
#include "session/replayed_events.h"

void BindMatchPresentation() {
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
      .CurrentCameraMode = CurrentCameraMode,
      .GetReplayFrame = GetReplayFrame,
      // The session's own remarks and camera path come in with the session.
      .CommentOnRestart = kQuietMatchPresentation.CommentOnRestart,
      .CommentOnPenaltyAward = kQuietMatchPresentation.CommentOnPenaltyAward,
      .ResetCommentaryRepeats = kQuietMatchPresentation.ResetCommentaryRepeats,
      .StartRestartCameraPath = kQuietMatchPresentation.StartRestartCameraPath,
      // Quiet until the commentary has its side-step remark.
      .SayRepeatRemark = kQuietMatchPresentation.SayRepeatRemark,
  };
}
