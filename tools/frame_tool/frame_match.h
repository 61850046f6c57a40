// The match the frame tool draws: the first two teams of the generated
// database with the options of the golden whole match (three minutes, wind,
// injuries, a strict referee who books and calls offside) but in dry
// weather and with the automatic replays, the match of the two whose three
// minutes hold every moment the tool draws (a close-up, a corner and a
// goal's replay among them), set up as
// the session sets one up with the software renderer open at 640x480 in
// 5:6:5, and played tick by tick as the loop plays it. The program folder is
// the current folder while it lives.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace frame_tool {

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;

class FrameMatch {
 public:
  // `dress_squads` runs after the squads are built and before the match
  // loads, for a posed set-up that wants other numbers, heads or skins.
  explicit FrameMatch(const std::string& game_dir,
                      const std::function<void()>& dress_squads = nullptr);
  ~FrameMatch();
  FrameMatch(const FrameMatch&) = delete;
  FrameMatch& operator=(const FrameMatch&) = delete;

  bool opened() const { return opened_; }
  // One logic tick, after keeping the camera's view for the blend; the
  // ticks played so far.
  void Tick();
  int tick() const { return tick_; }

 private:
  std::filesystem::path previous_;
  bool opened_ = false;
  int tick_ = 0;
};

}  // namespace frame_tool
