// The match's text: its font "gametext", the half-transparent box under
// captions and labels, the labels over the players and the replay's lines.
#pragma once

#include <cstdint>
#include <memory>

#include "render/text_font.h"

// The font's pages: 21 pixels white and black, 16 pixels white and black,
// and the score's small figures.
inline constexpr std::int32_t kMatchTextPages = 5;
inline constexpr std::int32_t kScoreTextPage = 4;

struct MatchTextBlock {
  std::unique_ptr<TextFont> GameText;  // from the match's set-up to its end
};
inline MatchTextBlock MatchText;

// The in-match font; none before the match text is set up (nothing that
// needs it is drawn then).
TextFont* GameTextFont();
// Builds "gametext" for the opened screen: its five pages on the menu
// archive's first five pictures, each kept scaled to the screen but the
// small score page of a software screen below 640 pixels wide, and the
// score page's glyphs a pixel further apart.
void InitialiseMatchText();
void FreeMatchText();
// A half-transparent box from (x, y) to (x + width, y + height).
void DrawTranslucentBox2D(std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height);
// A string in the score's figures, white on a half-transparent box of its
// size, from (x, y).
void DrawLabelString(std::int32_t x, std::int32_t y, const char* text);
// A line between two screen points (x, y, z and a spare word each) in
// 0xAARRGGBB, through the hardware back ends' line slot or the software
// rasteriser.
void DrawOverlayLine(const float* from, const float* to, std::uint32_t colour);
