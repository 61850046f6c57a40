#include "scene/colour_conversion.h"

#include "render/render_globals.h"

std::uint16_t TimColourToDisplay(std::uint16_t colour, std::int32_t pixel_format) {
  const unsigned r = colour & 31u, g = (colour >> 5) & 31u, b = (colour >> 10) & 31u;
  // The semi-transparency bit 15 has no place in either display layout.
  if (pixel_format == PIXEL_FORMAT_555) return static_cast<std::uint16_t>(r << 10 | g << 5 | b);
  if (pixel_format == PIXEL_FORMAT_565) return static_cast<std::uint16_t>(r << 11 | g << 6 | b);
  return colour;  // the 8-bit mode's palette index comes with the texture work
}

// Least form until the texture list and colour tables come in: only the
// flat colours.
void ConvertModelColours(PrimitiveBlock& block) {
  const std::int32_t format = RenderGlobals.PixelFormat;
  for (PrimF3& p : block.f3) p.colour = TimColourToDisplay(p.colour, format);
  for (PrimF4& p : block.f4) p.colour = TimColourToDisplay(p.colour, format);
}

// Least forms until the colour tables are built.
void BuildClutTable(std::int32_t) {}
void BuildAllClutTables() {}
void ConvertTimCluts() {}
void SetFixedPaletteEntries() {}
std::int32_t FindNearestPaletteColour(const std::uint16_t*) { return 0; }
void ConvertStadiumColours(PrimitiveBlock&) {}
void RemapStadiumTims(PrimitiveBlock&, std::uint32_t) {}
void ShadePitchColours() {}
void LightenPaletteForWeather(std::uint16_t*, std::int32_t) {}
std::int32_t MatchWeatherCode() { return 0; }
