// The pictures of the in-match menu archive (GAMEDATA\INGFREND.MAD, and
// GAMEDATA\512_ing.MAD for the software renderer below 640 pixels across):
// which member is which, counted from the archive's first TIM
// (`MatchMenuTextureBase`), and the size each is drawn at in the 640 x 480
// layout. The pages name their pictures from here and the data builder
// draws each one from the same rows, so a page and its picture agree. The
// 512 archive holds the same pictures at 0.8 of these sizes, so that each
// is drawn there at one texel a pixel too; the bars and the gauge's fills
// are narrow pictures the pages stretch over their buttons, and the paper,
// a texture of the crowd's, is the same in both.
#pragma once

#include <cstdint>

namespace menu_pictures {

enum MenuPicture : std::int32_t {
  // The match text's five font pages (the 512 archive's page 4 is score5).
  kFont21White = 0,
  kFont21Black = 1,
  kFont16White = 2,
  kFont16Black = 3,
  kFontScore = 4,
  // The clock panel: its backing plate (period, clock and both scores sit
  // on it) and a team's substitution board, which blinks beside its score.
  kClockPlate = 5,
  kSubstitutionBoard = 6,
  // The controller page: the lock over a team's four slots that takes no
  // device (a padlock; kNetworkLock in network matches), the keyboard and
  // the pad of a device row, and the sign above the devices that left and
  // right send a device to a team.
  kLock = 7,
  kKeyboard = 8,
  kGamepad = 9,
  // The power meter: the gauge's sunk well, its fill (stretched to the
  // power; the second gauge's fill is kGaugeFillFull) and the needle at its
  // end.
  kGaugeWell = 10,
  kGaugeFill = 11,
  kGaugeNeedle = 12,
  // The replay control page's icons, each followed by its lit twin for the
  // selected button.
  kReplayPlay = 13,
  kReplayPlayLit = 14,
  kReplayPause = 15,
  kReplayPauseLit = 16,
  kReplayCamera = 17,
  kReplayCameraLit = 18,
  kReplayStepBack = 19,
  kReplayStepBackLit = 20,
  kReplayStepForward = 21,
  kReplayStepForwardLit = 22,
  kReplayExit = 23,
  kReplayExitLit = 24,
  kReplayPreviousHighlight = 25,
  kReplayPreviousHighlightLit = 26,
  kReplayNextHighlight = 27,
  kReplayNextHighlightLit = 28,
  // The booking and injury panels' pictures, the marker at the end of a
  // skill bar on the team page, the added-time board, the frame round a
  // small team flag, and the second gauge's fill.
  kYellowCard = 29,
  kRedCard = 30,
  kInjuryCross = 31,
  kSkillBarMarker = 32,
  kAddedTimeBoard = 33,
  kFlagFrame = 34,
  kGaugeFillFull = 35,
  // The shoot-out panel's mark of a kick: member 37 + the kick's result.
  kShootOutScored = 38,
  kShootOutMissed = 39,
  // The replay page's play icon while the replay runs slowly.
  kReplaySlowPlay = 43,
  kReplaySlowPlayLit = 44,
  // The crowd's paper scraps: an 8-bit picture of 256 colours.
  kCrowdPaper = 45,
  kNetworkLock = 46,
  // The menu pages: a row's bar and its lit twin (stretched to the rows),
  // the title's heading bar and the square at its left end.
  kRowBar = 47,
  kRowBarLit = 48,
  kHeadingBar = 50,
  kHeadingSquare = 51,
  // The team page's position groups; the defenders' square is also the
  // small square beside every menu row.
  kForwardGroup = 52,
  kDefenderGroup = 53,
  kMidfielderGroup = 54,
  kKeeperGroup = 55,
  kDeviceSign = 58,
};

inline constexpr int kMenuPictureCount = 59;
inline constexpr int kMenuFontPageCount = 5;
// The shoot-out mark of a kick's result (1 scored, 2 missed).
inline constexpr std::int32_t kShootOutMarkBase = 37;
// The lit twin of a replay icon or a row bar is the member after it.
inline constexpr std::int32_t LitTwin(MenuPicture normal) { return normal + 1; }

struct MenuPictureRow {
  MenuPicture picture;
  const char* name;  // for proofs and messages
  std::int16_t width, height;  // drawn size in 640 x 480 layout units
};

// Every picture but the font pages, by member. Members 36, 37, 40..42, 49,
// 56 and 57 are not drawn by anything: the builder leaves them tiny and
// clear.
inline constexpr MenuPictureRow kMenuPictureRows[] = {
    {kClockPlate, "clock plate", 160, 30},
    {kSubstitutionBoard, "substitution board", 20, 20},
    {kLock, "lock", 40, 50},
    {kKeyboard, "keyboard", 58, 47},
    {kGamepad, "gamepad", 58, 47},
    {kGaugeWell, "gauge well", 100, 20},
    {kGaugeFill, "gauge fill", 20, 12},
    {kGaugeNeedle, "gauge needle", 10, 24},
    {kReplayPlay, "play", 40, 40},
    {kReplayPlayLit, "play lit", 40, 40},
    {kReplayPause, "pause", 40, 40},
    {kReplayPauseLit, "pause lit", 40, 40},
    {kReplayCamera, "camera", 40, 40},
    {kReplayCameraLit, "camera lit", 40, 40},
    {kReplayStepBack, "step back", 40, 40},
    {kReplayStepBackLit, "step back lit", 40, 40},
    {kReplayStepForward, "step forward", 40, 40},
    {kReplayStepForwardLit, "step forward lit", 40, 40},
    {kReplayExit, "exit", 40, 40},
    {kReplayExitLit, "exit lit", 40, 40},
    {kReplayPreviousHighlight, "previous highlight", 40, 40},
    {kReplayPreviousHighlightLit, "previous highlight lit", 40, 40},
    {kReplayNextHighlight, "next highlight", 40, 40},
    {kReplayNextHighlightLit, "next highlight lit", 40, 40},
    {kYellowCard, "yellow card", 20, 30},
    {kRedCard, "red card", 20, 30},
    {kInjuryCross, "injury cross", 40, 40},
    {kSkillBarMarker, "skill bar marker", 10, 16},
    {kAddedTimeBoard, "added time board", 60, 30},
    {kFlagFrame, "flag frame", 40, 28},
    {kGaugeFillFull, "gauge fill full", 20, 12},
    {kShootOutScored, "shoot-out scored", 20, 20},
    {kShootOutMissed, "shoot-out missed", 20, 20},
    {kReplaySlowPlay, "slow play", 40, 40},
    {kReplaySlowPlayLit, "slow play lit", 40, 40},
    {kCrowdPaper, "crowd paper", 48, 72},
    {kNetworkLock, "network lock", 40, 50},
    {kRowBar, "row bar", 468, 31},
    {kRowBarLit, "row bar lit", 468, 31},
    {kHeadingBar, "heading bar", 481, 24},
    {kHeadingSquare, "heading square", 24, 24},
    {kForwardGroup, "forward", 16, 16},
    {kDefenderGroup, "defender", 16, 16},
    {kMidfielderGroup, "midfielder", 16, 16},
    {kKeeperGroup, "goalkeeper", 16, 16},
    {kDeviceSign, "device sign", 50, 24},
};

// The row of a picture, or null for a font page or an unused member.
constexpr const MenuPictureRow* FindMenuPicture(std::int32_t member) {
  for (const MenuPictureRow& row : kMenuPictureRows)
    if (row.picture == member) return &row;
  return nullptr;
}

}  // namespace menu_pictures
