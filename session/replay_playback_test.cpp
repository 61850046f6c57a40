// Replays show what was played: a match of the generated data drawn by the
// software renderer after every live tick, then played back through the
// replay's own passes, each shown tick drawing the 3D picture its tick drew
// live. What a replay does not keep is held the same for both drawings:
// one view over the whole pitch, every figure blended, heads kept to their
// bodies, no officials, no crowd effects, big screen, rolling adverts or
// second sky layer, no letterbox and no replay overlay; the 2D layer after
// the 3D picture is not compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/backend/clock.h"
#include "host/testkit/testkit.h"
#include "match/match_state.h"
#include "match/player_animation.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "scene/goal_nets.h"
#include "scene/stadium.h"
#include "session/drawn_match_test_support.h"
#include "session/match_camera.h"
#include "session/match_frame.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_overlays.h"
#include "session/replay_frames.h"

namespace {

constexpr int kStretch = 110;  // ticks of open play, more than an automatic play
constexpr std::uint32_t kPassMs = 40;

// The 3D picture's hash, taken as the frame's ordering table is drawn out.
struct PictureHash {
  static inline std::uint64_t hash = 0;
  static inline decltype(Renderer.hwfpEndFrame) end_frame = nullptr;
  static void EndFrame() {
    end_frame();
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (int row = 0; row < DrawnMatch::kHeight; ++row) {
      const std::uint8_t* p = RenderGlobals.FrameRows[static_cast<std::size_t>(row)];
      for (int i = 0; i < DrawnMatch::kWidth * 2; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    }
    hash = h;
  }
  PictureHash() {
    end_frame = Renderer.hwfpEndFrame;
    Renderer.hwfpEndFrame = EndFrame;
  }
  ~PictureHash() { Renderer.hwfpEndFrame = end_frame; }
};

// The words the drawing reads that a replay leaves alone, held for one
// drawing and put back after it, so the match plays on as it would.
class PinnedDrawing {
 public:
  PinnedDrawing() {
    for (int i = 0; i < kMatchRecordCount; ++i) {
      PlayerRecord& p = Match.MatchPlayers[i];
      human_[i] = p.human;
      head_[i] = p.head_turn[3];
      p.human = 2;  // no figure skips the blend
      p.head_turn[3] = -1;
    }
    officials_ = Match.OfficialsActive;
    Match.OfficialsActive = 0;
    for (int w : {kBigScreenSwitch, 7, kRollingAdvertSwitch, 10}) RenderSwitches.frame.words[w] = 0;
    constexpr CameraViewWords kWholePitch = {{14336, 21000, -4000, 0}, {14336, 0, 8800, 0}};
    view_ = MatchView.Current;
    previous_ = MatchView.PreviousCamera;
    MatchView.Current = MatchView.PreviousCamera = kWholePitch;
    lens_ = MatchCamera.CameraLens;
    MatchCamera.CameraLens = kNormalCameraLens;
    MatchLoop.CameraSnap = 0;
    MatchOverlays.LetterboxOff = 1;
    MatchGlobalWords.ReplayInfoShown = 0;
  }
  ~PinnedDrawing() {
    for (int i = 0; i < kMatchRecordCount; ++i) {
      Match.MatchPlayers[i].human = human_[i];
      Match.MatchPlayers[i].head_turn[3] = head_[i];
    }
    Match.OfficialsActive = officials_;
    MatchView.Current = view_;
    MatchView.PreviousCamera = previous_;
    MatchCamera.CameraLens = lens_;
  }
  PinnedDrawing(const PinnedDrawing&) = delete;
  PinnedDrawing& operator=(const PinnedDrawing&) = delete;

 private:
  std::uint16_t human_[kMatchRecordCount] = {};
  std::int16_t head_[kMatchRecordCount] = {};
  std::uint16_t officials_ = 0;
  CameraViewWords view_, previous_;
  std::int32_t lens_ = 0;
};

std::uint64_t DrawPinned() {
  PinnedDrawing pinned;
  DrawMatchFrame();
  return PictureHash::hash;
}

// A tick that a replay shows as it was: open play, kept, no net moving and
// nobody sliding.
bool PlainTick() {
  if (Match.RestartCode != 0) return false;
  if (!ReplayRing.Frames[ReplayRing.WriteSlot].Keep) return false;
  for (std::int32_t flag : GoalNets.NetMotionFlags)
    if (flag != 0) return false;
  for (const PlayerRecord& p : Match.MatchPlayers)
    if (p.action_class == ACTION_SLIDE) return false;
  return true;
}

void PassTime() { host::clock::AdvanceTo(host::clock::Now() + kPassMs); }

class ReplayedMatch : public ::testing::Test {
 protected:
  ReplayedMatch() : match_(testkit::GameDir(), 0) {}
  ~ReplayedMatch() override {
    ReplayState = ReplayStateBlock{};
    ReplayRing.ReadSlot = -1;
  }

  // Plays on until kStretch plain ticks in a row have been drawn; the live
  // hashes by slot.
  void PlayAStretch() {
    ASSERT_TRUE(match_.opened());
    match_.Play(600);  // well past the kick-off
    MatchLoop.InterpolationFraction = 0;
    int plain = 0;
    for (int tick = 0; tick < 6000 && plain < kStretch; ++tick) {
      PassTime();
      match_.Play(1);
      if (!PlainTick()) {
        plain = 0;
        live_.clear();
        continue;
      }
      live_[ReplayRing.WriteSlot] = DrawPinned();
      ++plain;
    }
    ASSERT_EQ(plain, kStretch) << "no stretch of open play was found";
  }

  // One replay pass on the clock's 40 ms; the shown slot's picture against
  // its tick's. A slot whose tick before lies outside the stretch is not
  // compared (the figures blend with it).
  void ShowAndCompare(int& compared) {
    PassTime();
    AdvanceReplayPlayback();
    ASSERT_GT(ReplayState.PlaysLeft, 0);
    ASSERT_EQ(MatchLoop.InterpolationFraction, 0.0f) << "one tick a pass, nothing owed";
    const std::int32_t slot = ReplayRing.ReadSlot;
    const std::int32_t before = (slot + kReplayRingFrames - 1) % kReplayRingFrames;
    const std::uint64_t shown = DrawPinned();
    if (!live_.count(slot) || !live_.count(before)) return;
    EXPECT_EQ(shown, live_[slot]) << "slot " << slot;
    if (shown != live_[slot] && failures_++ < 3) {
      Renderer.hwfpBufferLock();
      KeepDrawnFrame("replayed_slot_" + std::to_string(slot));
      Renderer.hwfpBufferUnlock();
    }
    ++compared;
  }

  void StartPlay(std::int32_t mode) {
    ReplayState.ReplayMode = mode;
    ReplayState.PlaysLeft = 1;
    ReplayState.SearchOpen = 1;
    ReplayState.SpeedFactor = 1.0f;
    ReplayState.FrameClock = 0;
    ReplayState.ClockStart = host::clock::Now();
  }

  DrawnMatch match_;
  PictureHash picture_;
  std::map<std::int32_t, std::uint64_t> live_;
  int failures_ = 0;
};

TEST_F(ReplayedMatch, EachTickShownDrawsAsItsTickDidLive) {
  PlayAStretch();
  if (HasFatalFailure()) return;
  std::vector<std::uint64_t> hashes;
  for (const auto& [slot, hash] : live_) hashes.push_back(hash);
  std::sort(hashes.begin(), hashes.end());
  EXPECT_GT(std::unique(hashes.begin(), hashes.end()) - hashes.begin(), kStretch / 2)
      << "the play moves from tick to tick";
  const std::int32_t write = ReplayRing.WriteSlot;

  // Normal: from the stretch's first tick on to the newest.
  StartPlay(kReplayNormal);
  ReplayRing.ReadSlot = (write - kStretch + kReplayRingFrames) % kReplayRingFrames;
  int compared = 0;
  for (int pass = 0; pass < kStretch; ++pass) ShowAndCompare(compared);
  EXPECT_EQ(ReplayRing.ReadSlot, write);
  EXPECT_EQ(compared, kStretch - 1);
  Renderer.hwfpBufferLock();
  KeepDrawnFrame("replayed_newest_tick");
  Renderer.hwfpBufferUnlock();

  // Automatic: 95 ticks back, on to the newest, where it stays.
  StartPlay(kReplayAutomatic);
  SetReplayStart();
  EXPECT_EQ(ReplayRing.ReadSlot, (write - kAutomaticReplayFrames + kReplayRingFrames) % kReplayRingFrames);
  compared = 0;
  for (int pass = 0; pass < kAutomaticReplayFrames + 3; ++pass) ShowAndCompare(compared);
  EXPECT_EQ(ReplayRing.ReadSlot, write) << "an automatic play stops at the newest tick";
  EXPECT_EQ(compared, kAutomaticReplayFrames + 3);
  EXPECT_GT(ReplayState.PlaybackCount, ReplayState.FramesToPlay);
}

}  // namespace
