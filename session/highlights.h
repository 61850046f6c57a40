// The instant replay and the highlights of a match. A replay puts the live
// match aside, plays the ring back with its controls open and puts the
// match back exactly as it stood; the automatic replays are kept as
// highlights (a copy of the ring with the match time), shown one after the
// other after the final whistle.
#pragma once

#include <cstdint>
#include <memory>

#include "match/camera_words.h"
#include "match/match_state.h"
#include "match/presentation_hooks.h"
#include "scene/goal_nets.h"
#include "scene/models.h"
#include "session/match_camera.h"
#include "session/replay_frames.h"

inline constexpr int kHighlightLimit = 32;

// A highlight's copy of the ring's frames lives in the game's fixed memory,
// which may be short; the holder gives it back.
struct HighlightFramesFree {
  void operator()(ReplayFrameWords* frames) const;
};
using HighlightFrames = std::unique_ptr<ReplayFrameWords[], HighlightFramesFree>;

struct HighlightRecord {
  HighlightFrames Frames;  // kReplayRingFrames frames, as the ring held them
  std::int32_t WriteSlot = 0;
  std::int32_t OldestSlot = -1;
  std::int32_t MatchTime = 0;  // the match clock when it was kept
  std::int32_t GoalFlag = 0;   // 0 kept during a goal's celebration, else 1
};

// What a replay changes of the live match that its frame does not hold
// exactly, put aside at the start and back at the end so that the match
// resumes exactly where it stopped: the clips' whole clocks and the words a
// replay sets for its figures, the nets as they move, the ball's drawing.
struct SavedRecordPose {
  const AnimationClip* clip_record = nullptr;
  std::int32_t clip_clock = 0;
  std::int16_t previous_clip = 0;
  std::int16_t head_turn[4] = {};
};

struct SavedLiveValues {
  ReplayFrameWords LiveStateFrame;
  std::int16_t IncidentState = 0;
  PlayerRecord* IncidentPlayer = nullptr;
  CameraViewSettings LiveViewSettings;
  std::int16_t StoppageScene = 0;
  std::uint16_t Active[kReplayObjectEntries] = {};
  std::int32_t NetMotionFlags[kNetMotionFlagCount] = {};
  std::int32_t CameraMode = 0, PreviousCameraMode = 0, UserCameraMode = 0;
  NetPanel NetRecords[kNetPanelCount];
  SceneVertex NetMeshes[kNetPanelCount][kNetMeshVertices] = {};
  SavedRecordPose Poses[kReplayObjectEntries];
  float SwingingObjectAngle = 0;
  BallDrawBlock BallDraw;
};

// What an instant replay and the highlights' browser share with the frame
// drawing and the replay's overlays. The other flags of a replay live
// beside the words their readers already had: the replay overlay flag is
// MatchGlobalWords.ReplayInfoShown (set at every replay start), the
// highlights-playing flag MatchSession.BrowsingHighlights (the engine reads
// it) with ReplayState.HighlightsPlaying beside it (the ring's playback
// reads that), and the number of highlights kept MatchGlobalWords.HighlightCount.
struct HighlightsBlock {
  // 0 none shown; 3 once the highlights after the final whistle were shown.
  std::int32_t HighlightsState = 0;
  // The ring slot the replay started from (-1 before any): the ball's path
  // is traced back no further than it.
  std::int32_t ReplayFirstSlot = -1;
  // Set while one kept highlight plays (PlayHighlight): no highlight is
  // kept of a replay of a highlight.
  std::int32_t HighlightPlaying = 0;
  HighlightRecord Table[kHighlightLimit];
  // Where the next highlight is kept; while browsing, the one shown.
  std::int32_t NextHighlight = 0;
  SavedLiveValues Saved;
};
inline HighlightsBlock Highlights;

// Begins a replay with the plays and the mode the requester set.
void StartInstantReplay();
// Ends it: the live match back as it stood, and one frame of it recorded.
void EndInstantReplay();
// Keeps a copy of the ring as a highlight; a 33rd, or one whose copy cannot
// be had, is dropped.
void KeepHighlight();
// Loads highlight `index` into the ring, the teams as they were then.
void PlayHighlight(std::int32_t index);
// The highlights kept during the match, shown after the final whistle
// while a person is there to leave them.
void BrowseHighlights();
// Gives back every highlight's copy: none is kept, the next goes first.
void FreeHighlights();
