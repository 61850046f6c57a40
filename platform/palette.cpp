// The game palette on the display: the palette object of an 8-bit primary
// surface, and the look-up table that turns 8-bit pixels into desktop pixels
// when an 8-bit game runs in a window on a deeper desktop.
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/surfaces.h"
#include "platform/window.h"

namespace {

// In a window the system keeps its own colours at both ends of the palette.
constexpr std::uint32_t kFirstGameColour = 10;
// Starting at entry 10, 236 entries reach up to 245, which leaves 0 to 9 and 246 to 255 to the
// system.
constexpr std::uint32_t kGameColours = 236;

bool Masks(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  const ddraw::DDPIXELFORMAT& f = ExSurfaces.desktop_format;
  return f.dwRBitMask == r && f.dwGBitMask == g && f.dwBBitMask == b;
}

// Takes a full table of 256 entries in both cases. In a window the pointer moves on by the same 10
// entries as the start index, so entry k of the table still lands in entry k of the palette. The
// callers check first that the palette object exists.
void SetPaletteEntries(const ddraw::PALETTEENTRY* entries) {
  if (ExDisplay.ExFullScreen)
    ExDisplay.ExDirectDrawPalette->SetEntries(0, 0, 256, entries);
  else
    ExDisplay.ExDirectDrawPalette->SetEntries(0, kFirstGameColour, kGameColours,
                                              entries + kFirstGameColour);
}

// Shows the game palette scaled by i/n. ExWindow.ExPalette itself is only read, so a later fade or
// ExUpdatePalette still finds the full colours there.
void FadeStep(std::int32_t i, std::int32_t n) {
  // No steps at all fades straight to the end.
  float factor = n == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n);
  ddraw::PALETTEENTRY entries[256];
  for (int k = 0; k < 256; ++k) {
    const PaletteEntry& e = ExWindow.ExPalette[k];
    // The cast drops the fraction: a red of 201 at step 1 of 2 gives 100.
    entries[k] = ddraw::PALETTEENTRY{static_cast<std::uint8_t>(e.red * factor),
                                     static_cast<std::uint8_t>(e.green * factor),
                                     static_cast<std::uint8_t>(e.blue * factor), PC_NOCOLLAPSE};
  }
  if (!ExDisplay.ExDirectDraw2 || !ExDisplay.ExDirectDrawPalette) return;
  // Waiting for the start of the vertical blank also sets the pace of a fade, since its loop has
  // no other delay.
  ExDisplay.ExDirectDraw2->WaitForVerticalBlank(ddraw::DDWAITVB_BLOCKBEGIN, nullptr);
  SetPaletteEntries(entries);
}

}  // namespace

// Reads 256 entries of four bytes, red, green, blue and one that is ignored. Each product is kept
// as a 16-bit channel whose top bits are then packed. A brightness up to 257 fits (255 * 257 =
// 65535); a greater one wraps round for the brightest colours.
void BuildPaletteLookup(const void* palette, std::uint32_t brightness, PaletteLayout layout) {
  const auto* entries = static_cast<const std::uint8_t*>(palette);
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t* e = entries + 4 * i;
    std::uint32_t r = static_cast<std::uint16_t>(e[0] * brightness);
    std::uint32_t g = static_cast<std::uint16_t>(e[1] * brightness);
    std::uint32_t b = static_cast<std::uint16_t>(e[2] * brightness);
    std::uint32_t value = 0;
    switch (layout) {
      case PaletteLayout::Rgb565:
        // For red 255, green 128, blue 0 at brightness 255 the channels are 0xFE01, 0x7F80 and 0,
        // and the parts 0xF800 and 0x03E0 add up to 0xFBE0.
        value = (r & 0xF800) + ((g >> 5) & 0x07E0) + (b >> 11);
        break;
      case PaletteLayout::Rgb555:
        value = ((r >> 1) & 0x7C00) + ((g >> 6) & 0x03E0) + (b >> 11);
        break;
      case PaletteLayout::Rgb:
        value = ((r << 8) & 0xFF0000) + (g & 0xFF00) + (b >> 8);
        break;
      case PaletteLayout::Bgr:
        value = ((b << 8) & 0xFF0000) + (g & 0xFF00) + (r >> 8);
        break;
    }
    ExPaletteLookup.PaletteLookupTable[i] = value;
  }
}

void ExUpdatePalette(std::int32_t wait) {
  if (ExSurfaces.surfaces_suspended) return;
  // Set only after the suspended check, so that early return can't leave the flag standing.
  ExSurfaces.palette_update_running = true;
  std::int32_t kind = ExSurfaces.ExPresentKind;
  if ((kind == PRESENT_FLIP || kind == PRESENT_BLIT) && ExSurfaces.front_bpp == 8 &&
      ExDisplay.ExDirectDrawPalette) {
    if (wait && ExDisplay.ExDirectDraw2)
      ExDisplay.ExDirectDraw2->WaitForVerticalBlank(ddraw::DDWAITVB_BLOCKBEGIN, nullptr);
    ddraw::PALETTEENTRY entries[256];
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry& e = ExWindow.ExPalette[i];
      entries[i] = ddraw::PALETTEENTRY{e.red, e.green, e.blue, e.flags};
    }
    SetPaletteEntries(entries);
  }
  switch (kind) {
    case PRESENT_FLIP:
    case PRESENT_BLIT:
      break;
    case PRESENT_CONVERT_16:
      if (Masks(0xF800, 0x07E0, 0x001F))
        BuildPaletteLookup(ExWindow.ExPalette, 255, PaletteLayout::Rgb565);
      else if (Masks(0x7C00, 0x03E0, 0x001F))
        BuildPaletteLookup(ExWindow.ExPalette, 255, PaletteLayout::Rgb555);
      break;
    case PRESENT_CONVERT_24:
    case PRESENT_CONVERT_32:
      if (Masks(0xFF0000, 0xFF00, 0xFF))
        BuildPaletteLookup(ExWindow.ExPalette, 255, PaletteLayout::Rgb);
      else if (Masks(0xFF, 0xFF00, 0xFF0000))
        BuildPaletteLookup(ExWindow.ExPalette, 255, PaletteLayout::Bgr);
      break;
    default:
      ExFatalError("ExUpdatePalette: Generating look-up", "Mode not supported");
  }
  ExSurfaces.palette_update_running = false;
}

// Runs steps + 1 steps, both ends included: 4 steps show 4/4, 3/4, 2/4, 1/4 and 0/4 of the
// colours. With 0 steps the palette goes black at once.
void ExFadePaletteOut(std::int32_t steps) {
  for (std::int32_t i = steps; i >= 0; --i) FadeStep(i, steps);
}

void ExFadePaletteIn(std::int32_t steps) {
  for (std::int32_t i = 0; i <= steps; ++i) FadeStep(i, steps);
  // The fade wrote its own flag into each entry; this writes the entries with their stored flags.
  // It also matters for 0 steps, where the single FadeStep gives black.
  ExUpdatePalette(0);
}
