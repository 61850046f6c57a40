// The match's text: its font and the half-transparent box under captions
// and labels.
#pragma once

#include <cstdint>

class TextFont;

// The in-match font "gametext". Least form until the match text is set up:
// none, and nothing that needs it is drawn.
TextFont* GameTextFont();
// A half-transparent box from (x, y) to (x + width, y + height).
void DrawTranslucentBox2D(std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height);
