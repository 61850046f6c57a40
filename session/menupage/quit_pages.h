// The two questions the pause menu asks on its frame page: quit the match,
// and what follows a finished one.
#pragma once

#include <cstdint>

#include "session/menupage/menu_page.h"

class QuitMatchPage : public MENUPAGE {
 public:
  QuitMatchPage();
  void HandleEvent(std::int32_t button, std::uint32_t event) override;
  void OnShow() override;
};

class MatchOverPage : public MENUPAGE {
 public:
  MatchOverPage();
  void HandleEvent(std::int32_t button, std::uint32_t event) override;
  void OnShow() override;
};
