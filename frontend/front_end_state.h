// What the front end keeps from frame to frame: the screen showing and the
// screens to go back to, the mouse and its press edges, the frame counter
// the sprites' ages are measured in, the game in progress, the sliding
// panels and the two screen buffers the backdrop is drawn into.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input.h"

inline constexpr std::int32_t kFrontEndWidth = 640;
inline constexpr std::int32_t kFrontEndHeight = 480;
inline constexpr std::int32_t kFrontEndPixels = kFrontEndWidth * kFrontEndHeight;
inline constexpr std::int32_t kFrontEndBufferPitch = 1280;  // bytes a row
inline constexpr int kPanelPairs = 256;
inline constexpr std::uint16_t kNoTeam = 0xFFFF;

struct PanelPoint {
  std::int32_t x = 0, y = 0;
};

struct FrontEndStateBlock {
  // This frame's mouse: after the press edge a button reads down (bit 7)
  // only in the first frame of a press.
  MouseState FrontEndMouse;
  std::uint8_t ButtonHeld[2] = {};
  // Advanced by one per front-end frame.
  std::int32_t SpriteFrameCounter = 0;
  // The screen showing (a ScreenId) and where the icon screens, the exit
  // screens and a window-close request return to.
  std::int32_t CurrentScreen = 0;
  std::int32_t ReturnScreen = 0;
  std::int32_t CloseRequestScreen = 0;
  std::int32_t ExitGameReturnScreen = 0;
  // 1 while the pointer is over an offered back or forward arrow this frame.
  std::int32_t BackClicked = 0;
  std::int32_t ForwardClicked = 0;
  // The GameType in progress; 0 while the main menu shows.
  std::int32_t CurrentGameType = 0;
  std::int32_t CompetitionUnderway = 0;
  // The loop ends when FrontEndQuit is set.
  std::int32_t FrontEndQuit = 0;
  // Which part of the backdrop this frame draws: 0 pitch, 1 stadium, 2 frame.
  std::int32_t DrawPass = 0;
  // GameClock at the last mouse activity or the end of the last attract match.
  std::uint32_t IdleClockStart = 0;
  std::int32_t AttractMatchActive = 0;
  // 1 when the front end's back buffer has 5:6:5 pixels, 0 for 5:5:5.
  std::int32_t FrontEndPixel565 = 0;
  // Pairs 0 and 1 are the screens' two sliding panels.
  PanelPoint PanelPositions[kPanelPairs] = {};
  PanelPoint PanelTargets[kPanelPairs] = {};
  // The two 640x480 screen buffers: the one being drawn and the one
  // finished last frame, which is copied to the back buffer.
  std::vector<std::uint16_t> FrontEndBufferA, FrontEndBufferB;
  std::uint16_t* FrontEndDrawBuffer = nullptr;
  std::uint16_t* FrontEndShowBuffer = nullptr;
  // The next splash picture, 0..2.
  std::int32_t SplashIndex = 0;
};
inline FrontEndStateBlock FrontEndState;

// The next match's teams as the front end chooses them.
struct FrontEndTeamsBlock {
  std::uint16_t HomeTeam = kNoTeam;
  std::uint16_t AwayTeam = kNoTeam;
  std::int32_t HomeControl = 0;  // 1 human, 0 computer
  std::int32_t AwayControl = 0;
  // The league the friendly list shows, and its first row shown (a
  // multiple of 5).
  std::int32_t SelectedLeague = 0;
  std::int32_t TeamListScroll = 0;
  // 0 random, k weather code k - 1; holds the code while a match plays.
  std::int32_t MatchWeatherChoice = 0;
};
inline FrontEndTeamsBlock FrontEndTeams;
