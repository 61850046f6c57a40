// The game's main routine and the set-up before the first video mode: the
// start-up in its fixed order, the front end until the player leaves, and
// the shutdown.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/command_line.h"
#include "host/ddraw/ddraw.h"

inline constexpr const char* kSplashPictures[2] = {"data\\qzm_load.tga", "data\\kq3_load.tga"};
inline constexpr const char* kPowerVrPicture = "data\\pvr_load.tga";
inline constexpr const char* kIntroMovie = "data\\velto3.avi";
// The CD search's marker, opened relative to the program folder.
inline constexpr const char* kCdMarkerFile = "data\\dunmor08.wav";
inline constexpr std::uint32_t kSplashWaitMs = 4000;
inline constexpr std::uint32_t kPowerVrWaitMs = 3000;
// A start-up wait sleeps this long between its looks at the clock.
inline constexpr std::uint32_t kStartUpWaitStepMs = 10;

struct GameMainBlock {
  // The software renderer's full-screen preference.
  std::int32_t SoftwareFullScreen = 0;
  // 1 when the renderers found include a PowerVR device.
  std::int32_t PowerVrPresent = 0;
  // The front end's back buffer's pixel layout, as the mode check read it.
  ddraw::DDPIXELFORMAT FrontEndPixelFormat;
  // What opening the sound output at start gave: 1 open, 0 silent.
  std::int32_t SoundOutput = 0;
  // The splash or PowerVR picture last loaded, in the front end's pixel
  // layout; empty when its file is missing.
  std::vector<std::uint16_t> StartUpPicture;
  // The line's words for an online start, read again after the first frame.
  OnlineStartWords OnlineStart;
};
inline GameMainBlock GameMainState;

void GamePreInitialise();
// Starts up, runs the front end until the player leaves, shuts down.
void GameMain();
// Steps 1 to 30 of the start-up: true when the front end is to run, false
// when the CD search was cancelled or the "-KVNX" match has been played.
bool StartUpGame();
// After the front-end mode is open: full screen on a desktop that cannot
// show it in a window, else a window; FrontEndPixel565 from the back
// buffer's masks.
void CheckFrontEndMode();
// The splash picture of SplashIndex, read and converted.
void LoadSplashPicture();
// The picture shown for 4 s or until a key is waiting; SplashIndex + 1.
void ShowSplashPicture();
// The PowerVR picture sliding up from the bottom edge, then 3 s or a key.
void ShowPowerVrPicture();
// Pumps messages until `ms` of GameClock have passed or a key is waiting;
// the key stays in the ring.
void WaitForKeyOrTime(std::uint32_t ms);
// Frees the sprite table of the front end's banks; nothing when it is
// already free.
void FreeSpriteTable();
// Called after the front end ends; does nothing.
void FrontEndExitHook();
