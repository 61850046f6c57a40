// A manager of up to 100 pages: which are visible, switches between them
// with a back-stack, closing them all, and their update and drawing. The
// match has two: the pause menu and the pop-up panels, each a subclass with
// its own two virtual slots.
#pragma once

#include <cstdint>
#include <memory>

#include "session/menupage/menu_page.h"

inline constexpr int kManagerPageLimit = 100;
inline constexpr int kBackStackDepth = 10;

class MenuPageManager {
 public:
  MenuPageManager() = default;
  virtual ~MenuPageManager();
  MenuPageManager(const MenuPageManager&) = delete;
  MenuPageManager& operator=(const MenuPageManager&) = delete;

  // Slot 0: which pages a reason shows. The base: none visible, the
  // back-stack empty, no close-all running.
  virtual void SelectPages(std::int32_t reason);
  // Slot 1: a close-all has finished. The base does nothing.
  virtual void OnAllClosed();

  // Appends the page with its event mask and returns it; a 101st page is
  // dropped (null).
  MENUPAGE* AddPage(std::unique_ptr<MENUPAGE> page, std::uint32_t mask);
  // Closes the visible `from` and opens the invisible `to` once `from` has
  // come to rest; unless `no_push` the switch goes on the back-stack (a
  // full stack keeps its ten entries and the switch still happens). False
  // when the pages are not in that state.
  bool SwitchPage(std::int32_t from, std::int32_t to, bool no_push);
  // Back to the page below the top of the back-stack; refused while a
  // close-all or a switch runs (a switch runs until the new page rests).
  bool GoBackPage();
  // Every visible page closes; nothing while a close-all or a switch runs.
  void CloseAllPages();
  // Once a logic tick: the pending switch, every visible page's update,
  // and the end of a close-all.
  void UpdatePages();
  // Once a frame: every visible page in index order.
  void DrawPages();

  // The page at `index`, or null.
  MENUPAGE* Page(std::int32_t index) const;
  bool IsVisible(std::int32_t index) const;

  std::int32_t PageCount = 0;
  std::int32_t SwitchPending = 0;
  std::int32_t ClosingAll = 0;
  std::int32_t SwitchFrom = 0, SwitchTo = 0;
  std::int32_t CurrentPage = 0;
  std::int32_t BackStack[kBackStackDepth] = {};
  std::int32_t BackStackDepth = 0;
  std::int32_t Visible[kManagerPageLimit] = {};
  std::unique_ptr<MENUPAGE> Pages[kManagerPageLimit];

 private:
  void PushBack(std::int32_t page);
};
