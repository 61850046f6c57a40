// The panels behind the pause menu's pages and the questions: a translucent
// panel that rises from below with a heading bar.
#include <algorithm>
#include <iterator>

#include "session/menupage/pause_look.h"
#include "session/menupage/pause_menu.h"
#include "session/menupage/pause_pages.h"

namespace {

constexpr std::int32_t kPanelX = 151;
constexpr std::int32_t kPanelWidth = 491;
constexpr std::uint32_t kPanelColour = 10;
// One alpha for each corner, so the panel's translucency varies across its face.
constexpr std::uint8_t kPanelAlphas[4] = {100, 240, 240, 100};
constexpr std::int32_t kBarX = 170, kBarY = 422, kBarWidth = 481, kBarHeight = 24;
// This is 400 below the resting 422. The panels also start 400 below their targets (500 to 100,
// 760 to 360), so with the shared divisor the bar and panel rise together.
constexpr std::int32_t kBarStartY = 822;
constexpr std::int32_t kRiseDivisor = 4;
constexpr std::uint32_t kFrameTitle = 122;

// These index the page's Buttons, so they must keep the order in which AddTitlePieces adds the
// pieces.
enum TitleButton : std::int32_t { TITLE_PANEL, TITLE_BAR, TITLE_SQUARE };

// The panel, the heading bar with `heading` and the square beside it.
void AddTitlePieces(MENUPAGE& page, std::int32_t panel_y, std::int32_t panel_height,
                    std::int32_t panel_start_y, std::uint32_t heading) {
  // One description serves all three pieces. Easing, divisor and static state are set once here
  // and carry over, so a field changed for one piece stays changed for the next.
  ButtonDescription d;
  d.Easing = 1;
  d.Divisor = kRiseDivisor;
  d.State = BUTTON_STATIC;
  d.TargetX = d.StartX = kPanelX;
  d.TargetY = panel_y;
  d.StartY = panel_start_y;
  d.Width = kPanelWidth;
  d.Height = panel_height;
  d.Depth = kPanelDepth;
  d.Flags = kButtonTranslucent;
  d.NormalColour = d.SelectedColour = kPanelColour;
  std::copy(std::begin(kPanelAlphas), std::end(kPanelAlphas), d.CornerAlphas);
  page.AddButton(d);

  // The panel's translucent flag must be cleared, or the bar and square would inherit it.
  d.Flags = 0;
  d.Depth = kBarDepth;
  d.TargetX = d.StartX = kBarX;
  d.TargetY = kBarY;
  d.StartY = kBarStartY;
  d.Width = kBarWidth;
  d.Height = kBarHeight;
  d.NormalSprite = d.SelectedSprite = MenuPicture(kPictureHeadingBar);
  d.LabelStyle = 1;
  d.NormalColourIndex = d.SelectedColourIndex = 1;
  d.SetLabelTextId(heading);
  page.AddButton(d);

  // Without this the square would repeat the bar's heading. Its height, depth and vertical travel
  // are the bar's, so the two stay level.
  d.SetLabelText(nullptr);
  d.TargetX = d.StartX = kPanelX;
  d.Width = d.Height = kBarHeight;
  d.NormalSprite = d.SelectedSprite = MenuPicture(kPictureHeadingSquare);
  page.AddButton(d);
}

}  // namespace

MatchMenuTitlePage::MatchMenuTitlePage() {
  AddTitlePieces(*this, 100, 330, 500, static_cast<std::uint32_t>(PauseMenuPages.MatchMenuHeading));
}

void MatchMenuTitlePage::Update() { CountAnimations(); }

void MatchMenuTitlePage::OnShow() {
  // The constructor used the heading as it stood then; reading it again here picks up later
  // changes, including a switch between literal text and a text id.
  MenuButton& bar = *Buttons[TITLE_BAR];
  if (PauseMenuPages.MatchMenuHeadingUsesText)
    bar.SetLabelText(PauseMenuPages.MatchMenuHeadingText);
  else
    bar.SetLabelTextId(static_cast<std::uint32_t>(PauseMenuPages.MatchMenuHeading));
}

PanelFramePage::PanelFramePage() { AddTitlePieces(*this, 360, 70, 760, kFrameTitle); }

void PanelFramePage::Update() { CountAnimations(); }

void PanelFramePage::OnShow() {
  // Replaces the constructor's kFrameTitle with the title last stored by the page that uses this
  // frame.
  Buttons[TITLE_BAR]->SetLabelTextId(static_cast<std::uint32_t>(PauseMenuPages.PanelFrameTitle));
}
