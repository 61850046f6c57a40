// The two questions the pause menu asks on its frame page: quit the match,
// and what follows a finished one.
#pragma once

#include <cstdint>

#include "session/menupage/menu_page.h"

// Quit (row 1) or go on (row 0). Quitting a match against the computer
// forfeits it.
class QuitMatchPage : public MENUPAGE {
 public:
  QuitMatchPage();
  void HandleEvent(std::int32_t button, std::uint32_t event) override;
  void OnShow() override;
};

// Leave (row 0) or play again (row 1). A network match leaves by itself
// when nobody answers in time.
class MatchOverPage : public MENUPAGE {
 public:
  static constexpr std::int32_t kLeaveTicks = 400;
  static constexpr std::int32_t kJoinedLeaveTicks = 1600;  // a machine that does not host
  MatchOverPage();
  void HandleEvent(std::int32_t button, std::uint32_t event) override;
  void OnShow() override;

  std::int32_t TicksLeft = 0;
};

// A quit against the computer (outside practice, exactly one team with a
// human controller) gives the computer's team the win: when its score is
// not already higher it becomes the human team's + 1, and each goal added
// is credited to an outfield player of its own drawn by the presentation's
// chance.
void ForfeitQuitMatch();
