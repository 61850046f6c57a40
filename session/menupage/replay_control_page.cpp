// The replay's controls: play and pause, the camera, steps back and
// forward (highlights while they are browsed) and the way out.
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/session_words.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/menupage/menu_input.h"
#include "session/menupage/pause_look.h"
#include "session/menupage/pause_menu.h"
#include "session/menupage/pause_pages.h"
#include "session/replay_frames.h"
#include "session/replay_overlays.h"

namespace {

// The values index Buttons, so they must keep the order of the constructor's AddButton calls: the
// panel is 0, the five buttons that can be selected are 1 to 5, and the speed label comes last.
enum ReplayButton : std::int32_t {
  REPLAY_PANEL,
  REPLAY_PLAY,
  REPLAY_CAMERA,
  REPLAY_STEP_BACK,
  REPLAY_STEP_FORWARD,
  REPLAY_EXIT,
  REPLAY_SPEED,
};
// The order is shared by the constructor's icon_buttons and by pictures in ShowIcons. Play and
// pause are two icons lying on the one play button, so from there on icon and button numbers
// differ.
enum ReplayIcon : std::int32_t {
  ICON_PLAY,
  ICON_PAUSE,
  ICON_CAMERA,
  ICON_STEP_BACK,
  ICON_STEP_FORWARD,
  ICON_EXIT,
};

// Values of ReplayState.ReplayMode; the play button steps through them as 0, 3, 1 and back to 0.
constexpr std::int32_t kNormalPlay = 0, kPausedPlay = 1, kSlowPlay = 3;
constexpr std::int32_t kBlinkTicks = 7;
constexpr std::int32_t kPanelX = 150, kPanelY = 392, kPanelStartY = 492;
constexpr std::int32_t kFirstButtonX = 160, kButtonStep = 62, kButtonY = 400;
constexpr std::int32_t kButtonSize = 56, kIconInset = 4;
constexpr char kNoSpeedText[] = "0 km/h";

bool IsStep(std::int32_t button) {
  return button == REPLAY_STEP_BACK || button == REPLAY_STEP_FORWARD;
}
// Play is button 1 and stands at 160, exit is button 5 and stands at 160 + 62 * 4 = 408. The speed
// label follows one step further, at 470.
std::int32_t ButtonX(std::int32_t button) { return kFirstButtonX + kButtonStep * (button - 1); }

}  // namespace

ReplayControlPage::ReplayControlPage() {
  ButtonDescription d;
  d.TargetX = d.StartX = kPanelX;
  d.TargetY = kPanelY;
  // The panel starts 100 below its place. The buttons and the label start at 500 and end at 400,
  // the same distance with the same easing and divisor, so everything slides in together.
  d.StartY = kPanelStartY;
  d.Easing = 1;
  d.Divisor = 4;
  d.Width = 480;
  d.Height = 72;
  d.Depth = kPanelDepth;
  d.Flags = kButtonTranslucent;
  d.NormalColour = d.SelectedColour = 10;
  for (std::uint8_t& a : d.CornerAlphas) a = 200;
  d.State = BUTTON_STATIC;
  AddButton(d);
  for (std::int32_t b = REPLAY_PLAY; b <= REPLAY_EXIT; ++b) {
    ButtonDescription row = MenuRow(ButtonX(b), kButtonY, kButtonSize, kButtonSize, 0,
                                    BUTTON_SELECTABLE);
    row.StartX = ButtonX(b);
    row.StartY = kPanelStartY + 8;
    row.Easing = 1;
    row.Divisor = 4;
    AddButton(row);
  }
  ButtonDescription speed = MenuLabel(ButtonX(REPLAY_EXIT) + kButtonStep, kButtonY, 150,
                                      kButtonSize, 0);
  speed.StartX = speed.TargetX;
  speed.StartY = kPanelStartY + 8;
  speed.Easing = 1;
  speed.Divisor = 4;
  speed.SetLabelText(kNoSpeedText);
  AddButton(speed);
  // Play is listed twice, for its play icon and its pause icon. The picture given to AddIcon is
  // only a start, since ShowIcons sets them all when the page is shown.
  const std::int32_t icon_buttons[] = {REPLAY_PLAY,      REPLAY_PLAY,         REPLAY_CAMERA,
                                       REPLAY_STEP_BACK, REPLAY_STEP_FORWARD, REPLAY_EXIT};
  for (std::int32_t b : icon_buttons)
    AddIcon(ButtonX(b) + kIconInset, kButtonY + kIconInset, 6, kButtonSize - 2 * kIconInset,
            kButtonSize - 2 * kIconInset, MenuPicture(kPicturePlay), 0);
}

// Each icon's picture, the next one on the selected button's icon.
void ReplayControlPage::ShowIcons() {
  const bool highlights = MatchSession.BrowsingHighlights != 0;
  const bool paused = ReplayState.ReplayMode == kPausedPlay;
  // The selected form of a picture is the next picture number, so adding 1 or 0 picks the form.
  const auto lit = [this](std::int32_t button) { return Selected == button ? 1u : 0u; };
  const std::uint32_t play = ReplayState.ReplayMode == kSlowPlay ? kPictureSlowPlay : kPicturePlay;
  const std::uint32_t pictures[] = {
      play + lit(REPLAY_PLAY),
      kPicturePause + lit(REPLAY_PLAY),
      kPictureCamera + lit(REPLAY_CAMERA),
      (highlights ? kPictureHighlightBack : kPictureStepBack) + lit(REPLAY_STEP_BACK),
      (highlights ? kPictureHighlightForward : kPictureStepForward) + lit(REPLAY_STEP_FORWARD),
      kPictureExit + lit(REPLAY_EXIT),
  };
  for (std::int32_t i = 0; i < IconCount; ++i) {
    Icons[i]->SetSprite(MenuPicture(pictures[i]));
    IconVisible[i] = 1;
  }
  // The loop has just made every icon visible, so these two lines must follow it. Paused shows
  // only the pause icon; otherwise the play icon shows in the lit half of its blink.
  IconVisible[ICON_PLAY] = !paused && play_icon_shown_;
  IconVisible[ICON_PAUSE] = paused;
}

void ReplayControlPage::OnShow() {
  QueueMenuSound(kMenuSoundIn);
  // Stepping forces the paused mode, so the mode to go back to is remembered from the start, even
  // if play is never pressed.
  kept_mode_ = ReplayState.ReplayMode;
  camera_position_ = 0;
  blink_ = 0;
  play_icon_shown_ = 1;
  holding_ = 0;
  // Selected may still be out of range here, so it is checked before the old button is put back to
  // normal.
  if (Selected >= 0 && Selected < ButtonCount) Buttons[Selected]->ShowNormal();
  Selected = REPLAY_EXIT;
  Buttons[Selected]->ShowSelected();
  ShowIcons();
}

void ReplayControlPage::OnOpened() { MatchLoop.MatchViewHidden = 0; }

void ReplayControlPage::OnClosed() {
  MatchLoop.MatchViewHidden = 1;
  // Leaving the page also drops any plays still to come.
  ReplayState.PlaysLeft = 0;
}

void ReplayControlPage::Update() {
  CountAnimations();
  DispatchEvents(ReadReplayInput());
}

// Left and right move along the row; a held select repeats a step, and its
// release is reported with the extra bit.
std::uint32_t ReplayControlPage::ReadReplayInput() {
  // While input is being skipped the tick is still reported, so the speed text and the blinking go
  // on.
  if (ControllerSlots.InputSkipTicks != 0) return MENU_EVENT_TICK;
  const MenuAction action = ReadMenuInput(0);
  // A release is any action other than hold or select after a press. It is handled before the
  // switch, so a direction read in the same tick is dropped.
  if (action != MENU_ACTION_HOLD && action != MENU_ACTION_SELECT && holding_) {
    holding_ = 0;
    return MENU_EVENT_TICK | MENU_EVENT_EXTRA;
  }
  switch (action) {
    case MENU_ACTION_LEFT:
    case MENU_ACTION_RIGHT: {
      const std::int32_t step = action == MENU_ACTION_LEFT ? -1 : 1;
      Buttons[Selected]->ShowNormal();
      // Wraps over the five buttons. Right from exit gives (4 + 1) % 5 = 0, which is play; left
      // from play gives -1, which the added 5 turns into 4, which is exit.
      Selected = REPLAY_PLAY + ((Selected - REPLAY_PLAY + step) % 5 + 5) % 5;
      Buttons[Selected]->ShowSelected();
      QueueMenuSound(kMenuSoundClick);
      return MENU_EVENT_TICK | MENU_EVENT_MOVED;
    }
    case MENU_ACTION_SELECT:
      holding_ = 1;
      QueueMenuSound(kMenuSoundOk);
      return MENU_EVENT_TICK | MENU_EVENT_MOVED | MENU_EVENT_PRESSED;
    case MENU_ACTION_HOLD:
      // Only the steps repeat, otherwise a held select would run through the play modes or
      // cameras. holding_ must be set by a press on this page, so a select held since before it
      // opened does nothing.
      if (!holding_ || !IsStep(Selected)) return MENU_EVENT_TICK;
      QueueMenuSound(kMenuSoundClick);
      return MENU_EVENT_TICK | MENU_EVENT_PRESSED;
    default:
      return MENU_EVENT_TICK;
  }
}

void ReplayControlPage::Press(std::int32_t button) {
  switch (button) {
    case REPLAY_PLAY: {
      const std::int32_t mode = ReplayState.ReplayMode;
      ReplayState.ReplayMode = mode == kPausedPlay   ? kNormalPlay
                               : mode == kNormalPlay ? kSlowPlay
                                                     : kPausedPlay;
      // A mode chosen here is also the one that returns after the next step.
      kept_mode_ = ReplayState.ReplayMode;
      break;
    }
    case REPLAY_CAMERA:
      // The position moves on before it is used, so the first press after opening takes entry 1 of
      // the table, and entry 0 comes round after the last.
      camera_position_ = (camera_position_ + 1) % kAutoReplayCameraCount;
      MatchCamera.CurrentCameraMode = kAutoReplayCameraModes[camera_position_];
      MatchLoop.CameraSnap = 1;
      break;
    case REPLAY_STEP_BACK:
    case REPLAY_STEP_FORWARD:
      // Browsing the highlights the steps are the previous and next ones,
      // which the browser takes from the paused mode's requests too.
      ReplayState.ReplayMode = kPausedPlay;
      // kept_mode_ is left alone here, because the release needs the mode from before the step.
      if (button == REPLAY_STEP_BACK)
        RequestReplayStepBack();
      else
        RequestReplayStepForward();
      break;
    case REPLAY_EXIT:
      // This only asks for the close; OnClosed does the tidying.
      MatchMenus.MatchMenuCloseRequest = 1;
      break;
    default:
      break;
  }
}

// Each case compares the whole value, so a call must carry a single event bit. Every event ends in
// ShowIcons, which is how a move, with no case of its own, changes the lit icon.
void ReplayControlPage::HandleEvent(std::int32_t button, std::uint32_t event) {
  switch (event) {
    case MENU_EVENT_TICK:
      // The shot's speed once the replay's path has measured one.
      Buttons[REPLAY_SPEED]->SetLabelText(ReplayOverlays.ReplaySpeedText[0] != 0
                                               ? ReplayOverlays.ReplaySpeedText
                                               : kNoSpeedText);
      // The play icon flips on every seventh tick counted, and the count stands still while the
      // match is paused.
      if (!MatchLoop.MatchPaused && ++blink_ >= kBlinkTicks) {
        blink_ = 0;
        play_icon_shown_ = !play_icon_shown_;
      }
      break;
    case MENU_EVENT_PRESSED:
      Press(button);
      break;
    case MENU_EVENT_EXTRA:
      // Stepping from slow play goes from 3 to 1 while select is held and back to 3 on release. A
      // replay that was paused before stays paused.
      if (IsStep(button)) ReplayState.ReplayMode = kept_mode_;
      break;
    default:
      break;
  }
  ShowIcons();
}
