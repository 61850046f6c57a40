// A paint box for the front end's sprite art: smooth shapes sampled 4 x 4
// a pixel over a transparent ground, gradients, bevelled plates and text in
// the build's typeface, turned into a sprite picture where every pixel is
// either opaque or the blitters' transparent key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/data_builder/sprite_bank_art.h"

namespace data_builder {

struct ArtPoint {
  float x = 0, y = 0;
};

// 0xRRGGBB colours.
std::uint32_t MixColour(std::uint32_t from, std::uint32_t to, float t);
std::uint32_t Darker(std::uint32_t colour, float amount);   // towards black
std::uint32_t Lighter(std::uint32_t colour, float amount);  // towards white

class ArtCanvas {
 public:
  ArtCanvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The colour at a point of a shape: flat, or graded by the point.
  using Shade = std::function<std::uint32_t(float x, float y)>;
  using Inside = std::function<bool(float x, float y)>;

  // Paints every sample inside the shape within the box [x0, x1) x [y0, y1).
  void Fill(const Inside& inside, const Shade& shade, float x0, float y0, float x1, float y1,
            float opacity = 1);

  void RoundRect(float x0, float y0, float x1, float y1, float radius, std::uint32_t colour);
  // Top colour at y0 to bottom colour at y1.
  void RoundRectGradient(float x0, float y0, float x1, float y1, float radius,
                         std::uint32_t top, std::uint32_t bottom);
  // A raised plate: a dark rim, a light upper edge, the face graded.
  void Plate(float x0, float y0, float x1, float y1, float radius, std::uint32_t face_top,
             std::uint32_t face_bottom, std::uint32_t rim);
  // The same sunk in: the dark edge above, the light one below.
  void Well(float x0, float y0, float x1, float y1, float radius, std::uint32_t face,
            std::uint32_t rim);
  void Disc(float cx, float cy, float r, std::uint32_t colour);
  void Ring(float cx, float cy, float r0, float r1, std::uint32_t colour);
  void Ellipse(float cx, float cy, float rx, float ry, std::uint32_t colour);
  void Polygon(const std::vector<ArtPoint>& points, std::uint32_t colour);
  void Line(float x0, float y0, float x1, float y1, float width, std::uint32_t colour);
  // A five-pointed star, its points on radius r.
  void Star(float cx, float cy, float r, std::uint32_t colour);

  // Text in the build's typeface of `pixel_size`, its baseline at y; the
  // outline (when its width is above 0) drawn round it first.
  struct TextStyle {
    int pixel_size = 12;
    std::uint32_t colour = 0xFFFFFF;
    std::uint32_t outline = 0x000000;
    int outline_width = 0;
  };
  // False with the reason when the typeface fails.
  bool Text(const std::string& text, float x, float baseline, const TextStyle& style,
            std::string& error);
  bool TextCentred(const std::string& text, float centre_x, float baseline, const TextStyle& style,
                   std::string& error);
  static int TextWidth(const std::string& text, int pixel_size, std::string& error);

  // Opaque where at least half covered, the key elsewhere.
  SpritePicture Picture() const;

 private:
  void Blend(int x, int y, std::uint32_t colour, float coverage);

  int width_ = 0, height_ = 0;
  std::vector<float> red_, green_, blue_, alpha_;
};

// Shapes for Fill.
ArtCanvas::Inside RoundRectShape(float x0, float y0, float x1, float y1, float radius);
ArtCanvas::Inside PolygonShape(std::vector<ArtPoint> points);
ArtCanvas::Shade Flat(std::uint32_t colour);
ArtCanvas::Shade VerticalGradient(float y0, float y1, std::uint32_t top, std::uint32_t bottom);

}  // namespace data_builder
