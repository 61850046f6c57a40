/*
 * Keeps the frame-buffer row addresses and the rasteriser's surface in step with the locked back
 * buffer.
 */
#include "render/render_globals.h"

#include <cstddef>

#include "render/rasteriser.h"

void UpdateFrameRowTable(std::uint8_t* address, std::int32_t pitch, std::int32_t rows) {
  RenderGlobalsBlock& g = RenderGlobals;
  if (rows < 0) rows = 0;
  // An empty table never counts as the same, so with zero rows the surface is set again at each
  // call.
  const bool same = !g.FrameRows.empty() && g.FrameRows[0] == address && g.ScreenPitch == pitch &&
                    g.FrameRows.size() == static_cast<std::size_t>(rows);
  if (same) return;
  g.FrameRows.resize(static_cast<std::size_t>(rows));
  for (std::int32_t i = 0; i < rows; ++i)
    g.FrameRows[static_cast<std::size_t>(i)] = address + static_cast<std::ptrdiff_t>(i) * pitch;
  g.ScreenPitch = pitch;
  SetRasterSurface(address);
}
