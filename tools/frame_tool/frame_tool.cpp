#include "tools/frame_tool/frame_tool.h"

#include <cstdio>
#include <filesystem>

#include "match/camera_words.h"
#include "match/match_state.h"
#include "session/highlights.h"
#include "session/match_overlays.h"
#include "session/match_session.h"
#include "session/replay_frames.h"
#include "tools/frame_tool/frame_capture.h"
#include "tools/frame_tool/frame_match.h"
#include "tools/frame_tool/line_up.h"
#include "tools/frame_tool/moments.h"
#include "tools/frame_tool/slide_marks.h"

namespace frame_tool {
namespace {

class FrameSink {
 public:
  FrameSink(const std::string& out_dir, bool& ok) : out_dir_(out_dir), ok_(ok) {}
  void Keep(const std::string& name, std::int32_t tick, std::int32_t figure, const FramePixels& frame) {
    records.push_back({name, tick, figure, HashFrame(frame)});
    if (out_dir_.empty()) return;
    const std::string path = (std::filesystem::path(out_dir_) / (name + ".tga")).string();
    if (!WriteFrameTga(frame, path)) ok_ = false;
  }
  std::vector<FrameRecord> records;

 private:
  std::string out_dir_;
  bool& ok_;
};

// How long the camera has held its mode and the restart it frames.
struct ShotWatch {
  std::int32_t mode = -1;
  std::int16_t restart = -1;
  std::int32_t ticks = 0;
  void Note() {
    const bool same = MatchCamera.CurrentCameraMode == mode && Match.RestartCode == restart;
    ticks = same ? ticks + 1 : 0;
    mode = MatchCamera.CurrentCameraMode;
    restart = Match.RestartCode;
  }
};

// A replay the tick asked for, played through as the session's loop plays
// it (the menus driven, one replay pass each) until it ends. The first
// goal's replay is kept at its pass kGoalReplayPass, the shot in flight.
constexpr int kGoalReplayPass = 132;
constexpr int kReplayPassLimit = 2000;  // two plays of 95 ticks at half a tick a pass end well before
constexpr std::uint16_t kGoalReplayStoppage = 80;  // a goal's replay comes once its scene ran this long

void PlayRequestedReplay(FrameMatch& match, FrameSink& sink, bool& goal_replay_found) {
  if (!ReplayPlayPending()) return;
  const bool keep = !goal_replay_found && Match.StoppageTimer > kGoalReplayStoppage;
  StartInstantReplay();
  for (int pass = 0; ReplayPlayPending() && pass < kReplayPassLimit; ++pass) {
    DriveMatchMenus();
    if (keep && pass == kGoalReplayPass) {
      goal_replay_found = true;
      sink.Keep("goal_replay", match.tick(), -1, PlayReplayPassAndKeep());
      continue;
    }
    PlayReplayFrame();
  }
}

// The match searched forward tick by tick; each moment drawn at its first
// tick, far and close, and the replays it asks for played.
void DrawMatchMoments(const std::string& game_dir, FrameSink& sink, bool& ok) {
  FrameMatch match(game_dir);
  if (!match.opened()) {
    ok = false;
    return;
  }
  bool found[kMomentCount] = {};
  bool shot_found[kCameraMomentCount] = {};
  int left = kMomentCount + kCameraMomentCount;
  MomentWatch watch;
  ShotWatch shot;
  bool goal_replay_found = false;
  while ((left > 0 || !goal_replay_found) && MatchSession.CurrentMatchEndCode == 0 &&
         match.tick() < kTickLimit) {
    match.Tick();
    shot.Note();
    for (int m = 0; m < kCameraMomentCount; ++m) {
      if (shot_found[m]) continue;
      const auto moment = static_cast<CameraMoment>(m);
      const std::int32_t figure = CameraMomentSubject(moment, shot.ticks);
      if (figure < 0) continue;
      shot_found[m] = true;
      --left;
      sink.Keep(CameraMomentName(moment), match.tick(), figure, DrawFarFrame());
    }
    for (int m = 0; m < kMomentCount; ++m) {
      if (found[m]) continue;
      const auto moment = static_cast<Moment>(m);
      const std::int32_t figure = MomentSubject(moment, watch);
      if (figure < 0 || figure >= kMatchRecordCount) continue;
      found[m] = true;
      --left;
      const std::string name = MomentName(moment);
      sink.Keep(name + "_far", match.tick(), figure, DrawFarFrame());
      sink.Keep(name + "_close", match.tick(), figure,
                DrawFrameFrom(CloseView(Match.MatchPlayers[figure])));
    }
    NoteTick(watch);
    PlayRequestedReplay(match, sink, goal_replay_found);
  }
}

void DrawLineUp(const std::string& game_dir, FrameSink& sink, bool& ok) {
  FrameMatch match(game_dir, DressLineUpSquads);
  if (!match.opened()) {
    ok = false;
    return;
  }
  for (const PosedFrame& posed : DrawLineUpFrames()) sink.Keep(posed.name, 0, posed.figure, posed.frame);
}

void DrawPosedSlideMarks(const std::string& game_dir, FrameSink& sink, bool& ok) {
  FrameMatch match(game_dir);
  if (!match.opened()) {
    ok = false;
    return;
  }
  sink.Keep("slide_marks", 0, -1, DrawSlideMarkFrames().marks);
}

}  // namespace

std::vector<FrameRecord> MakeFrames(const std::string& game_dir, const std::string& out_dir, bool& ok) {
  ok = true;
  if (!out_dir.empty()) {
    std::error_code failure;
    std::filesystem::create_directories(out_dir, failure);
    if (failure) ok = false;
  }
  // The program folder is taken whole: the set-ups change the current folder.
  const std::string root = std::filesystem::absolute(game_dir).string();
  const std::string out = out_dir.empty() ? out_dir : std::filesystem::absolute(out_dir).string();
  FrameSink sink(out, ok);
  DrawMatchMoments(root, sink, ok);
  DrawLineUp(root, sink, ok);
  DrawPosedSlideMarks(root, sink, ok);
  return sink.records;
}

std::string FormatFrameLine(const FrameRecord& record) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(record.hash));
  return record.name + " tick " + std::to_string(record.tick) + " figure " +
         std::to_string(record.figure) + " hash " + hash;
}

}  // namespace frame_tool
