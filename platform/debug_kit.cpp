// Assertion boxes and a 4x8 debug font drawn straight into a locked surface.
// The game keeps these for its developers; nothing in play calls them.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/crt/crt.h"
#include "host/win32/win32.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/platform_hooks.h"
#include "platform/surfaces.h"

namespace {

constexpr int kGlyphRows = 8;
// A glyph is eight consecutive font bytes, one for each row from the top.
constexpr int kGlyphCount = static_cast<int>(kDebugFontBytes) / kGlyphRows;

// The renderer is closed before the box opens, and the box waits for an answer before the fatal
// report. ExFatalError must not return, since this function promises not to.
[[noreturn]] void AssertionBox(const char* caption, const std::string& text) {
  PlatformHooks.RendererEmergencyClose();
  win32::MessageBoxA(nullptr, text.c_str(), caption, win32::MB_ICONHAND);
  ExFatalError(caption, text.c_str());
}

int BytesPerPixel(const ddraw::DDSURFACEDESC& surface) {
  if (surface.ddpfPixelFormat.dwFlags == ddraw::DDPF_PALETTEINDEXED8) return 1;
  return static_cast<int>(surface.ddpfPixelFormat.dwRGBBitCount / 8);
}

}  // namespace

// Text beyond 1023 characters is cut off, and the buffer stays terminated.
void ReportAssertion(const char* file, unsigned line, const char* expression) {
  char text[1024];
  std::snprintf(text, sizeof text, "In %s at line %u\n(%s)", file, line, expression);
  AssertionBox("Assertion failed (QXASSERT)", text);
}

void ReportAssertionMessage(const char* file, unsigned line, const char* expression,
                            const char* message) {
  char text[1024];
  std::snprintf(text, sizeof text, "In %s at line %u\n(%s)\n%s", file, line, expression, message);
  AssertionBox("Assertion failed (QXASSERTMSG)", text);
}

// Without debug.fnt the font keeps its present contents. The file is decimal numbers separated by
// commas, one for each glyph row.
void ExLoadDebugFont() {
  std::FILE* file = crt::fopen("debug.fnt", "r");
  if (!file) return;
  // Stops at the end marker (a value of 1000 or more, stored too), at text
  // that is not a number, or when the font is full.
  for (std::size_t i = 0; i < kDebugFontBytes; ++i) {
    int value = 0;
    if (std::fscanf(file, "%d,", &value) != 1) break;
    // Only the low byte is kept, so an end marker of 1000 is stored as 232.
    ExErrors.ExDebugFont[i] = static_cast<std::uint8_t>(value);
    if (value >= 1000) break;
  }
  std::fclose(file);
}

// The pitch is that of the front surface while it is locked, otherwise the back one, so the
// destination must lie in that surface.
void ExDebugDrawChar(std::uint8_t* destination, int bytes_per_pixel, int glyph) {
  if (!destination || glyph < 0 || glyph >= kGlyphCount || bytes_per_pixel <= 0) return;
  std::int32_t pitch = ExSurfaces.front_locked ? ExSurfaces.front_pitch : ExSurfaces.back_pitch;
  for (int row = 0; row < kGlyphRows; ++row) {
    std::uint8_t bits = ExErrors.ExDebugFont[glyph * kGlyphRows + row];
    std::uint8_t* pixel = destination + static_cast<std::ptrdiff_t>(row) * pitch;
    for (int column = 0; column < 4; ++column) {
      // Bits 4 to 1 are the columns from left to right and the others are ignored: 0x10 lights
      // only the leftmost pixel. Unlit pixels are written as zero, so the cell covers what was
      // below it.
      bool lit = (bits >> (4 - column)) & 1;
      std::memset(pixel, lit ? 0xFF : 0x00, static_cast<std::size_t>(bytes_per_pixel));
      pixel += bytes_per_pixel;
    }
  }
}

void ExDebugDrawString(int x, int y, const char* text, const ddraw::DDSURFACEDESC& surface) {
  if (!text || !surface.lpSurface) return;
  // Upper-cases a copy: the caller's text stays as it was.
  std::string upper = text;
  // The cast to unsigned char matters: toupper is undefined for negative values other than EOF.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int bytes = BytesPerPixel(surface);
  auto* at = static_cast<std::uint8_t*>(surface.lpSurface) +
             static_cast<std::ptrdiff_t>(y) * surface.lPitch + x;
  for (char c : upper) {
    // Glyph 0 is the space, so 'A' (65) is glyph 33. A control character gives a negative glyph,
    // which draws nothing but still takes up a cell.
    ExDebugDrawChar(at, bytes, static_cast<unsigned char>(c) - 32);
    at += 4 * bytes;
  }
}

void ExDebugDrawNumber(int x, int y, int number, const ddraw::DDSURFACEDESC& surface) {
  // Enough for the longest 32-bit number, -2147483648, with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  ExDebugDrawString(x, y, text, surface);
}

std::int32_t ExGetFrontBufferBpp() {
  ddraw::DDSURFACEDESC desc;
  if (!ExLockFrontBuffer(&desc)) return 0;
  // Read while the lock is held; a failed lock returns 0 above and needs no unlock.
  std::int32_t bpp = ExSurfaces.front_bpp;
  ExUnlockFrontBuffer();
  return bpp;
}

// Both corners are included, and one byte is written for each pixel, so this suits 8-bit surfaces.
// Clamping uses the screen size, so the surface must be at least that large.
void ExDebugFillRect(int x0, int y0, int x1, int y1, int colour,
                     const ddraw::DDSURFACEDESC& surface) {
  auto clamp = [](int v, int high) { return v < 0 ? 0 : (v > high ? high : v); };
  int max_x = ExDisplay.ExScreenWidth - 1, max_y = ExDisplay.ExScreenHeight - 1;
  x0 = clamp(x0, max_x);
  x1 = clamp(x1, max_x);
  y0 = clamp(y0, max_y);
  y1 = clamp(y1, max_y);
  if (colour < 0 || colour > 255) colour = 0;
  if (!surface.lpSurface || y0 > y1 || x0 > x1) return;
  for (int y = y0; y <= y1; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface.lpSurface) +
                static_cast<std::ptrdiff_t>(y) * surface.lPitch;
    std::memset(row + x0, colour, static_cast<std::size_t>(x1 - x0 + 1));
  }
}
