/*
 * Owns the pages and runs the visible ones, with at most one switch between two pages under way at
 * a time. SwitchPage only starts the old page closing; UpdatePages waits for it to rest, shows the
 * new page and waits again before the switch ends. The back stack holds the path of pages, with
 * the current one on top.
 */
#include "session/menupage/menu_page_manager.h"

#include <algorithm>

MenuPageManager::~MenuPageManager() = default;

void MenuPageManager::SelectPages(std::int32_t) {
  std::fill(std::begin(Visible), std::end(Visible), 0);
  BackStackDepth = 0;
  ClosingAll = 0;
}

void MenuPageManager::OnAllClosed() {}

// A refused page is destroyed on return, because the manager was handed its ownership.
MENUPAGE* MenuPageManager::AddPage(std::unique_ptr<MENUPAGE> page, std::uint32_t mask) {
  if (!page || PageCount >= kManagerPageLimit) return nullptr;
  page->EventMask = mask;
  Pages[PageCount] = std::move(page);
  return Pages[PageCount++].get();
}

MENUPAGE* MenuPageManager::Page(std::int32_t index) const {
  return index >= 0 && index < PageCount ? Pages[index].get() : nullptr;
}

bool MenuPageManager::IsVisible(std::int32_t index) const {
  return index >= 0 && index < PageCount && Visible[index] != 0;
}

// An eleventh entry is refused: the stack keeps the ten it has.
void MenuPageManager::PushBack(std::int32_t page) {
  if (BackStackDepth < kBackStackDepth) BackStack[BackStackDepth++] = page;
}

bool MenuPageManager::SwitchPage(std::int32_t from, std::int32_t to, bool no_push) {
  if (!Page(from) || !Page(to) || !Visible[from] || Visible[to]) return false;
  // The first switch also records where it began: 0 to 3 gives [0, 3], then 3 to 5 gives [0, 3,
  // 5].
  if (!no_push) {
    if (BackStackDepth == 0) PushBack(from);
    PushBack(to);
  }
  Pages[from]->ToggleVisibility();
  SwitchFrom = from;
  SwitchTo = to;
  CurrentPage = from;
  SwitchPending = 1;
  return true;
}

bool MenuPageManager::GoBackPage() {
  if (ClosingAll || SwitchPending || BackStackDepth < 2) return false;
  // From [0, 3, 5] this drops 5 and switches to 3, which is on the stack already and so is not
  // pushed again.
  const std::int32_t top = BackStack[--BackStackDepth];
  return SwitchPage(top, BackStack[BackStackDepth - 1], true);
}

void MenuPageManager::CloseAllPages() {
  if (ClosingAll || SwitchPending) return;
  for (std::int32_t i = 0; i < PageCount; ++i) {
    // A page already on its way out is not turned back.
    if (Visible[i] && !Pages[i]->Closed) Pages[i]->ToggleVisibility();
  }
  ClosingAll = 1;
}

void MenuPageManager::UpdatePages() {
  // CurrentPage tells the two waits apart: the old page going out, then the new one coming in.
  if (SwitchPending && Pages[CurrentPage]->MovingAxes == 0) {
    if (CurrentPage == SwitchFrom) {
      Pages[SwitchFrom]->OnClosed();
      Pages[SwitchTo]->Show();
      CurrentPage = SwitchTo;
      Visible[SwitchTo] = 1;
      Visible[SwitchFrom] = 0;
    } else {
      // A switch counts as pending until the new page has come to rest.
      SwitchPending = 0;
    }
  }
  std::int32_t moving = 0;
  for (std::int32_t i = 0; i < PageCount; ++i) {
    if (!Visible[i]) continue;
    MENUPAGE& page = *Pages[i];
    // Tested before Update, so OnOpened runs in the update after the one in which the slide ended.
    if (page.Opening && page.MovingAxes == 0) {
      page.OnOpened();
      page.Opening = 0;
    }
    page.Update();
    moving += page.MovingAxes;
    if (page.CloseWhenStill && page.MovingAxes == 0) {
      page.OnClosed();
      Visible[i] = 0;
      page.CloseWhenStill = 0;
    }
  }
  // The closing hooks wait until no visible page moves, so a slower page holds back all of them.
  if (!ClosingAll || moving != 0) return;
  for (std::int32_t i = 0; i < PageCount; ++i) {
    if (Visible[i]) Pages[i]->OnClosed();
  }
  OnAllClosed();
}

void MenuPageManager::DrawPages() {
  for (std::int32_t i = 0; i < PageCount; ++i) {
    if (Visible[i]) Pages[i]->Draw();
  }
}
