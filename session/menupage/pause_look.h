// The common look of the pause menu's pages: rows of the heading-bar
// picture that slide in from the right at constant speed with bevels and a
// label, and the small squares beside them.
#pragma once

#include <cstdint>

#include "session/menupage/menu_button.h"

// Menu pictures, counted from the first picture of the menu archive.
inline constexpr std::uint32_t kPictureKeyboardLock = 7;
inline constexpr std::uint32_t kPictureKeyboard = 8;
inline constexpr std::uint32_t kPicturePad = 9;
inline constexpr std::uint32_t kPicturePlay = 13;
inline constexpr std::uint32_t kPicturePause = 15;
inline constexpr std::uint32_t kPictureCamera = 17;
inline constexpr std::uint32_t kPictureStepBack = 19;
inline constexpr std::uint32_t kPictureStepForward = 21;
inline constexpr std::uint32_t kPictureExit = 23;
inline constexpr std::uint32_t kPictureHighlightBack = 25;
inline constexpr std::uint32_t kPictureHighlightForward = 27;
inline constexpr std::uint32_t kPictureSlowPlay = 43;
inline constexpr std::uint32_t kPictureNetworkLock = 46;
inline constexpr std::uint32_t kPictureRow = 47;
inline constexpr std::uint32_t kPictureRowSelected = 48;
inline constexpr std::uint32_t kPictureHeadingBar = 50;
inline constexpr std::uint32_t kPictureHeadingSquare = 51;
inline constexpr std::uint32_t kPictureForward = 52;
inline constexpr std::uint32_t kPictureDefender = 53;
inline constexpr std::uint32_t kPictureMidfielder = 54;
inline constexpr std::uint32_t kPictureGoalkeeper = 55;
inline constexpr std::uint32_t kPictureControllerPage = 58;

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
