// A small paint box for the builder's procedural textures: a grid of colour
// indices with rectangles, discs, rings, lines and block letters, written
// out as a TIM.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

struct Canvas {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // one colour index a pixel, rows top first

  Canvas(int w, int h, std::uint8_t fill = 0);
  // Drawing outside the canvas is clipped.
  void Set(int x, int y, std::uint8_t colour);
  std::uint8_t At(int x, int y) const;
  // The rectangle [x0, x1) x [y0, y1).
  void FillRect(int x0, int y0, int x1, int y1, std::uint8_t colour);
  // Pixels whose centres lie within radius r of (cx, cy), or between r0 and r1.
  void FillDisc(float cx, float cy, float r, std::uint8_t colour);
  void FillRing(float cx, float cy, float r0, float r1, std::uint8_t colour);
  // A line of the given thickness between two points.
  void DrawLine(float x0, float y0, float x1, float y1, float thickness, std::uint8_t colour);
  // Block letters (A-Z, 0-9, '-', '.', space; others as space), each 5 x 7
  // pixels times `scale` with one scaled pixel between letters.
  void DrawText(int x, int y, std::string_view text, std::uint8_t colour, int scale = 1);
};

// The width DrawText takes for `text`.
int TextWidth(std::string_view text, int scale = 1);

// The canvas as a TIM of 16 colours at 4 bits a pixel (bits 4) or 256 at 8.
Bytes CanvasTim(const Canvas& canvas, const std::vector<std::uint16_t>& colours, int bits);

// A TIM colour from 5-bit channels, never the transparent 0 (black becomes
// the opaque black 0x8000).
std::uint16_t OpaqueColour(int red, int green, int blue);
// The colour with each channel times f (0..1), kept opaque.
std::uint16_t ScaledColour(std::uint16_t colour, float f);

}  // namespace data_builder
