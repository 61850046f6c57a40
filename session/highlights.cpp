// An instant replay around the ring's playback, the highlights kept of the
// automatic replays, and their browser after the final whistle.
#include "session/highlights.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "host/win32/win32.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/session_words.h"
#include "platform/errors.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "scene/goals.h"
#include "session/match_frame.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/match_overlays.h"
#include "session/match_panels.h"
#include "session/precipitation.h"
#include "session/replay_overlays.h"
#include "session/replayed_events.h"

namespace {

constexpr std::int32_t kBrowsedHighlights = 3;  // the end-of-match stage after browsing
constexpr std::int32_t kKickReplayTick = 25;    // a set piece's own replay, never kept
constexpr std::int32_t kCelebrationLetterbox = 26;
constexpr std::int32_t kClosingMenuPasses = 20;
constexpr std::int32_t kActiveWords = 22;  // the players who may be out of play

bool AnySideHuman() {
  const MatchSettings& settings = CurrentFrontEndSettings();
  return settings.HomeSide != 0 || settings.AwaySide != 0;
}

bool AutomaticReplay() { return ReplayState.ReplayMode == kReplayAutomatic; }

void TakePreviousCamera() { MatchView.PreviousCamera = MatchView.Current; }

// Null when the panel has no model or its mesh holds fewer vertices than the fixed-size copy
// moves. Saving and restoring both ask here, so a panel skipped by one is skipped by the other and
// no copy runs past a short mesh.
Model* NetMeshModel(int panel) {
  Model* model = GoalObjects.models[panel];
  if (!model || !model->vertices || model->vertex_count < static_cast<std::uint32_t>(kNetMeshVertices))
    return nullptr;
  return model;
}

// The nets as they move, the figures' words a frame holds only in part, the
// swinging object and the ball's drawing (put back last, after the camera's
// steps that close the replay).
void SaveLiveScene(SavedLiveValues& s) {
  std::copy(std::begin(GoalNets.records), std::end(GoalNets.records), std::begin(s.NetRecords));
  for (int panel = 0; panel < kNetPanelCount; ++panel)
    if (const Model* model = NetMeshModel(panel))
      std::copy_n(model->vertices, kNetMeshVertices, s.NetMeshes[panel]);
  for (int i = 0; i < kReplayObjectEntries; ++i) {
    const PlayerRecord& r = Match.MatchPlayers[i];
    SavedRecordPose& p = s.Poses[i];
    p.clip_record = r.clip_record;
    p.clip_clock = r.clip_clock;
    p.previous_clip = r.previous_clip;
    std::copy(std::begin(r.head_turn), std::end(r.head_turn), p.head_turn);
  }
  s.SwingingObjectAngle = MatchFrame.SwingingObjectAngle;
  s.BallDraw = BallDraw;
}

// Has to follow ApplyReplayFrame, which would otherwise leave the frame's partial values over
// these exact ones. The ball's drawing is left to EndInstantReplay.
void RestoreLiveScene(const SavedLiveValues& s) {
  std::copy(std::begin(s.NetRecords), std::end(s.NetRecords), std::begin(GoalNets.records));
  for (int panel = 0; panel < kNetPanelCount; ++panel)
    if (Model* model = NetMeshModel(panel))
      std::copy_n(s.NetMeshes[panel], kNetMeshVertices, model->vertices);
  for (int i = 0; i < kReplayObjectEntries; ++i) {
    PlayerRecord& r = Match.MatchPlayers[i];
    const SavedRecordPose& p = s.Poses[i];
    r.clip_record = p.clip_record;
    r.clip_clock = p.clip_clock;
    r.previous_clip = p.previous_clip;
    std::copy(std::begin(p.head_turn), std::end(p.head_turn), r.head_turn);
  }
  MatchFrame.SwingingObjectAngle = s.SwingingObjectAngle;
}

void SaveCameraModes(SavedLiveValues& s) {
  s.CameraMode = MatchCamera.CurrentCameraMode;
  s.PreviousCameraMode = MatchCamera.PreviousCameraMode;
  s.UserCameraMode = MatchCamera.UserCameraMode;
}

void RestoreCameraModes(const SavedLiveValues& s) {
  MatchCamera.UserCameraMode = s.UserCameraMode;
  MatchCamera.CurrentCameraMode = s.CameraMode;
  MatchCamera.PreviousCameraMode = s.PreviousCameraMode;
}

// Players out of play take part in the replay.
void SaveActiveWords(SavedLiveValues& s) {
  // Saves and overwrites in one pass, so a second call without a restore between would save the
  // forced ones in place of the live words.
  for (int i = 0; i < kActiveWords; ++i) {
    s.Active[i] = Match.MatchPlayers[i].active;
    Match.MatchPlayers[i].active = 1;
  }
}

void RestoreActiveWords(const SavedLiveValues& s) {
  for (int i = 0; i < kActiveWords; ++i) Match.MatchPlayers[i].active = s.Active[i];
}

// Replaces the ring's own frames without keeping them. The read slot is not set here;
// SetReplayStart follows in both paths that play a highlight.
void CopyFramesIntoRing(const HighlightRecord& h) {
  std::copy_n(h.Frames.get(), kReplayRingFrames, ReplayRing.Frames);
  ReplayRing.WriteSlot = h.WriteSlot;
  ReplayRing.LastCapturedSlot = h.WriteSlot;
  ReplayRing.OldestSlot = h.OldestSlot;
}

// Clears the request as it reports it, so one press moves one highlight.
bool BrowserAsked(std::int32_t& request) {
  if (!request) return false;
  request = 0;
  return true;
}

// The highlight the page's back or next asks for, from its start; a
// highlight played out moves on to the next (a pending back first).
void AnswerBrowserRequests() {
  // At least 1, so the remainders below never divide by zero.
  const std::int32_t count = std::max(MatchGlobalWords.HighlightCount, 1);
  std::int32_t& index = Highlights.NextHighlight;
  if (BrowserAsked(ReplayState.StepBackRequest)) {
    // Adding the count first keeps the sum from going negative: with 3 highlights, index 0 steps
    // back to (0 + 3 - 1) % 3 = 2.
    index = (index + count - 1) % count;
  } else if (BrowserAsked(ReplayState.StepForwardRequest)) {
    index = (index + 1) % count;
  } else {
    return;
  }
  // The ring must hold the new highlight before the start is looked for in it, and the first slot
  // is read after that.
  PlayHighlight(index);
  SetReplayStart();
  Highlights.ReplayFirstSlot = ReplayRing.ReadSlot;
}

bool BrowserOpen() {
  return MatchLoop.MatchMenuOpen != 0 && MatchSession.CurrentMatchEndCode == MATCH_END_NONE;
}

}  // namespace

// Pairs with the ExAlloc in KeepHighlight; the unique_ptr does not call it for a null pointer.
void HighlightFramesFree::operator()(ReplayFrameWords* frames) const { ExFree(frames); }

// Puts the live match aside in Highlights.Saved, then shows the replay's first frame and opens its
// controls. Everything EndInstantReplay puts back must be saved before SetReplayStart and
// ApplyReplayFrame write over the live state.
void StartInstantReplay() {
  ReplayState.SearchOpen = 1;
  // A network or attract match gets no replay: the plays are dropped and the function returns
  // before anything is put aside.
  if (NetworkMatch() || (CurrentFrontEndSettings().MatchFlags & MATCH_ATTRACT)) {
    ReplayState.PlaysLeft = 0;
    return;
  }
  SavedLiveValues& s = Highlights.Saved;
  SaveActiveWords(s);
  s.IncidentState = Match.IncidentState;
  s.IncidentPlayer = CardScene.Offender;
  s.LiveViewSettings = MatchCamera.LiveViewSettings;
  s.StoppageScene = Match.RestartCameraShot;
  if (!MatchOverlays.LetterboxOff) MatchOverlays.GoalCelebrationView = 1;
  std::fill(std::begin(ReplayState.CameraUsed), std::end(ReplayState.CameraUsed), 0);
  ReplayState.StepForwardRequest = ReplayState.StepBackRequest = 0;
  ReplayState.SpeedFactor = 1.0f;
  // The slot after the newest one, wrapping from the ring's last slot to 0.
  ReplayRing.ReadSlot = (ReplayRing.WriteSlot + 1) % kReplayRingFrames;
  SaveCameraModes(s);
  // The live frame, and with it what SetReplayStart's first frame replaces
  // (the nets' flags among it).
  CaptureReplayFrame(s.LiveStateFrame);
  std::copy(std::begin(GoalNets.NetMotionFlags), std::end(GoalNets.NetMotionFlags),
            std::begin(s.NetMotionFlags));
  SaveLiveScene(s);
  SetReplayStart();
  Highlights.ReplayFirstSlot = ReplayRing.ReadSlot;
  if (const ReplayFrameWords* first = ReplayShownFrame()) ApplyReplayFrame(*first, 0);
  MatchGlobalWords.ReplayInfoShown = 1;
  ForgetReplayShot();
  ReplayState.ClockStart = win32::GetTickCount();
  OpenMatchMenu(MENU_REPLAY_CONTROLS);
  // The set piece's replay and a replay of a highlight are passed over; without the second test,
  // browsing would add copies of what it shows.
  if (AutomaticReplay() && !Highlights.HighlightPlaying && Match.PenaltyTimer != kKickReplayTick)
    KeepHighlight();
}

// Undoes StartInstantReplay in layers: the saved frame first, then the exact values the frame
// holds only in part, then the camera, and last the words the steps between may have changed.
void EndInstantReplay() {
  const SavedLiveValues& s = Highlights.Saved;
  const bool automatic = AutomaticReplay();
  // A stoppage timer of 25 or less takes the letterbox away; from 26 on it stays for the
  // celebration still running.
  if (Match.StoppageTimer < kCelebrationLetterbox) MatchOverlays.GoalCelebrationView = 0;
  if (automatic) StartHudSlide(0, 2, 32, 0);
  OpenMatchMenu(MENU_CLOSE_ALL);
  MatchCamera.LiveViewSettings = s.LiveViewSettings;
  CardScene.Offender = s.IncidentPlayer;
  ReplayState.PlaysLeft = 0;
  Match.RestartCameraShot = s.StoppageScene;
  MatchLoop.InterpolationFraction = 1.0f;
  ApplyReplayFrame(s.LiveStateFrame, 0);
  RestoreLiveScene(s);
  Match.IncidentState = s.IncidentState;
  RestoreCameraModes(s);
  // Updated, kept as the previous view and updated again, so that both views the frame blend uses
  // come from the restored match and not from the replay's last shot.
  UpdateMatchCamera();
  TakePreviousCamera();
  UpdateMatchCamera();
  if (automatic) {
    UpdateMatchCamera();
    UpdateWeather();
    TakePreviousCamera();
    ReplayState.ReplayMode = ReplayState.PreviousReplayMode;
  }
  // Before the retake below, so that the recorded frame holds the live active words and not the
  // forced ones.
  RestoreActiveWords(s);
  ReplayState.PlaybackCount = 0;
  ReplayRing.ReadSlot = -1;
  // The live state again in the newest slot, taken in place: one frame a
  // logic tick whether or not a replay was watched.
  RetakeReplayFrame();
  // Both clocks get the same moment, so the time spent watching does not count as elapsed frame
  // time.
  MatchLoop.FrameClock = MatchLoop.LastFrameClock = win32::GetTickCount();
  std::copy(std::begin(s.NetMotionFlags), std::end(s.NetMotionFlags),
            std::begin(GoalNets.NetMotionFlags));
  // Again, because the camera updates above run on these modes and may change them.
  RestoreCameraModes(s);
  BallDraw = s.BallDraw;
}

void KeepHighlight() {
  const std::int32_t index = Highlights.NextHighlight;
  if (Highlights.HighlightPlaying || index < 0 || index >= kHighlightLimit ||
      MatchGlobalWords.HighlightCount >= kHighlightLimit)
    return;
  // Owned from the moment it is allocated, before the record or the counts are touched, so a
  // failed allocation leaves the table as it was.
  HighlightFrames frames(
      static_cast<ReplayFrameWords*>(ExAlloc(sizeof(ReplayFrameWords) * kReplayRingFrames)));
  if (!frames) return;  // dropped, as if it had never been asked for
  std::memcpy(static_cast<void*>(frames.get()), ReplayRing.Frames, sizeof ReplayRing.Frames);
  HighlightRecord& h = Highlights.Table[index];
  // Moving in the new copy frees one the slot may still hold.
  h.Frames = std::move(frames);
  h.MatchTime = Match.MatchClock;
  h.GoalFlag = Match.StoppageTimer != 0 ? 0 : 1;
  h.WriteSlot = ReplayRing.WriteSlot;
  h.OldestSlot = ReplayRing.OldestSlot;
  ++MatchGlobalWords.HighlightCount;
  ++Highlights.NextHighlight;
}

// An index out of range or a slot without frames changes nothing. Otherwise this sets the replay's
// mode and plays and fills the ring; the caller still has to start or restart the playback.
void PlayHighlight(std::int32_t index) {
  if (index < 0 || index >= kHighlightLimit || !Highlights.Table[index].Frames) return;
  const HighlightRecord& h = Highlights.Table[index];
  Highlights.HighlightPlaying = 1;
  MatchLoop.ReplayRequested = 1;
  ReplayState.PlaysLeft = 2;
  // When stepping between highlights the mode is already automatic; saving it then would lose the
  // mode EndInstantReplay has to return to.
  if (ReplayState.ReplayMode != kReplayAutomatic)
    ReplayState.PreviousReplayMode = ReplayState.ReplayMode;
  ReplayState.ReplayMode = kReplayAutomatic;
  CopyFramesIntoRing(h);
  // Redoing everything first gives one known state to undo from, so the browser can jump either
  // way: from a highlight at clock 3000 to one at 5000, the events between are back before those
  // after 5000 are undone.
  RedoReplayedEvents();
  UndoReplayedEventsTo(h.MatchTime);
}

// Runs its own loop until the page closes or an end code is set, then puts the match back and
// draws one last frame.
void BrowseHighlights() {
  // "-KVNX" and the demonstration keep their highlights but nobody could
  // leave the page they play under.
  if (MatchGlobalWords.HighlightCount <= 0 || !AnySideHuman()) return;
  MatchSession.BrowsingHighlights = 1;
  ReplayState.HighlightsPlaying = 1;
  ReplayState.StepBackRequest = ReplayState.StepForwardRequest = 0;
  // BrowserOpen needs this code clear, or the loop below would end before its first pass.
  MatchSession.CurrentMatchEndCode = MATCH_END_NONE;
  // Everyone takes part in the highlights; the whistle's words come back.
  std::uint16_t active[kMatchRecordCount];
  // Kept apart from Saved.Active, which StartInstantReplay fills after these words are already
  // forced to 1.
  for (int i = 0; i < kMatchRecordCount; ++i) {
    active[i] = Match.MatchPlayers[i].active;
    Match.MatchPlayers[i].active = 1;
  }
  Highlights.NextHighlight = 0;
  ResetReplayedEventCursor();
  // Before StartInstantReplay, so that the replay opens on this highlight's frames and the playing
  // flag stops it from being kept a second time.
  PlayHighlight(0);
  StartInstantReplay();
  while (BrowserOpen()) {
    DriveMatchMenus();
    AnswerBrowserRequests();
    PlayReplayFrame();
    // Played out: the next pass moves on, unless a step back is waiting. With a single highlight,
    // (0 + 1) % 1 = 0 plays the same one again.
    if (!ReplayPlayPending() && !ReplayState.StepBackRequest) ReplayState.StepForwardRequest = 1;
  }
  EndInstantReplay();
  // PlayHighlight left the teams as they stood at the last highlight shown; this brings them
  // forward to the final whistle.
  RedoReplayedEvents();
  for (int i = 0; i < kMatchRecordCount; ++i) Match.MatchPlayers[i].active = active[i];
  ReplayState.PlaysLeft = 0;
  Highlights.HighlightPlaying = 0;
  Highlights.NextHighlight = 0;
  Highlights.HighlightsState = kBrowsedHighlights;
  for (int pass = 0; pass < kClosingMenuPasses; ++pass) DriveMatchMenus();
  MatchOverlays.GoalCelebrationView = 0;
  DrawMatchFrame();
  PresentMatchFrame();
  // Cleared after the last frame is presented, so the closing menu passes and that frame still run
  // as part of the browsing.
  MatchSession.BrowsingHighlights = 0;
  ReplayState.HighlightsPlaying = 0;
}

void FreeHighlights() {
  // Assigning an empty record frees its frames through the holder, so calling this with nothing
  // kept is harmless.
  for (HighlightRecord& h : Highlights.Table) h = HighlightRecord{};
  MatchGlobalWords.HighlightCount = 0;
  Highlights.NextHighlight = 0;
  Highlights.HighlightPlaying = 0;
}
