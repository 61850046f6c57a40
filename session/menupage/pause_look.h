// The common look of the pause menu's pages: rows of the heading-bar
// picture that slide in from the right at constant speed with bevels and a
// label, and the small squares beside them.
#pragma once

#include <cstdint>

#include "records/match_menu_pictures.h"

#include "session/menupage/menu_button.h"

// The pages' names of the menu pictures, counted from the menu archive's first
// picture (records/match_menu_pictures.h says which is which).
inline constexpr std::uint32_t kPictureKeyboardLock = menu_pictures::kLock;
inline constexpr std::uint32_t kPictureKeyboard = menu_pictures::kKeyboard;
inline constexpr std::uint32_t kPicturePad = menu_pictures::kGamepad;
inline constexpr std::uint32_t kPicturePlay = menu_pictures::kReplayPlay;
inline constexpr std::uint32_t kPicturePause = menu_pictures::kReplayPause;
inline constexpr std::uint32_t kPictureCamera = menu_pictures::kReplayCamera;
inline constexpr std::uint32_t kPictureStepBack = menu_pictures::kReplayStepBack;
inline constexpr std::uint32_t kPictureStepForward = menu_pictures::kReplayStepForward;
inline constexpr std::uint32_t kPictureExit = menu_pictures::kReplayExit;
inline constexpr std::uint32_t kPictureHighlightBack = menu_pictures::kReplayPreviousHighlight;
inline constexpr std::uint32_t kPictureHighlightForward = menu_pictures::kReplayNextHighlight;
inline constexpr std::uint32_t kPictureSlowPlay = menu_pictures::kReplaySlowPlay;
inline constexpr std::uint32_t kPictureNetworkLock = menu_pictures::kNetworkLock;
inline constexpr std::uint32_t kPictureRow = menu_pictures::kRowBar;
inline constexpr std::uint32_t kPictureRowSelected = menu_pictures::kRowBarLit;
inline constexpr std::uint32_t kPictureHeadingBar = menu_pictures::kHeadingBar;
inline constexpr std::uint32_t kPictureHeadingSquare = menu_pictures::kHeadingSquare;
inline constexpr std::uint32_t kPictureForward = menu_pictures::kForwardGroup;
inline constexpr std::uint32_t kPictureDefender = menu_pictures::kDefenderGroup;
inline constexpr std::uint32_t kPictureMidfielder = menu_pictures::kMidfielderGroup;
inline constexpr std::uint32_t kPictureGoalkeeper = menu_pictures::kKeeperGroup;
inline constexpr std::uint32_t kPictureControllerPage = menu_pictures::kDeviceSign;

// The TIM of menu picture `n`.
std::uint32_t MenuPicture(std::uint32_t n);

inline constexpr std::int32_t kRowWidth = 468;
inline constexpr std::int32_t kRowStartX = 704;
inline constexpr std::int32_t kRowSpeed = 100;
inline constexpr std::uint32_t kRowBevels = 0x1007;
inline constexpr std::int32_t kSquareX = 151;
inline constexpr std::int32_t kSquareStartX = 691;
inline constexpr std::int32_t kSquareWidth = 12;
inline constexpr float kPanelDepth = 12.0f;
inline constexpr float kBarDepth = 9.0f;
inline constexpr float kRowDepth = 8.0f;
inline constexpr float kPictureDepth = 7.0f;

// A row of the heading-bar picture with a text id's label (0: none).
ButtonDescription MenuRow(std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height, std::uint32_t text, std::int32_t state);
// A small square beside a row.
ButtonDescription RowSquare(std::int32_t y, std::int32_t height);
// A label without a body: static, sliding in with the rows.
ButtonDescription MenuLabel(std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::uint32_t alignment);
// A label drawn over a row: dark on the light row, as the rows' own labels.
ButtonDescription RowLabel(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::uint32_t alignment);
