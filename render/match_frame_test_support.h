// A representative match frame for the software renderer at 640x480: the
// pitch floor, then a match's mix of primitives through the slots (figures
// of small lit triangles, stadium quads, flat and gouraud pieces, shadows,
// glows, rain) and the score's glyphs. The frame benchmark times it and a
// golden-frame test guards its pixels, so both draw exactly this scene.
// Build it once the software renderer is open (its colours depend on the
// pixel format).
#pragma once

#include <cstdint>
#include <vector>

#include "records/glow_points.h"
#include "records/primitives.h"
#include "render/ordering_table.h"
#include "render/pitch_floor.h"
#include "render/polygon_shading.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/shading_tables.h"
#include "render/software_driver.h"
#include "render/texture_store.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"

namespace match_frame {

// Sets up global textures, colour tables and vertex buffers, then sends fixed lists of primitives
// to the renderer's slots, so repeated frames get the same input. Constructing a MatchFrame fills
// the texture stores and builds the primitive lists once. The primitives hold vertex numbers, not
// positions, so one list serves many places: a grid is rebuilt for each placement just before the
// draw calls that use it. Grids, glows and rain all write the shared VertexBuffers from entry 0,
// which makes the order of building and drawing matter.
inline constexpr int kFigures = 22;
inline constexpr int kFigureTriangles = 180;
inline constexpr int kStadiumQuads = 800;
inline constexpr int kGlyphs = 120;
inline constexpr int kRainDrops = 300;
inline constexpr int kShadowTriangles = 100;

// A textured page, its colour tables, a shade table and striped grass.
struct Textures {
  std::vector<std::uint16_t> shade = std::vector<std::uint16_t>(kShadeTableEntries);
  std::vector<std::uint16_t> grass[kPitchSpanRoutines];
  Textures() {
    std::uint8_t* page = TexturePage(0);
    // The value changes every 4 bytes and again every 1024. Multiplying by 17 spreads 0..15 over
    // the whole byte range: 1 becomes 17 and 15 becomes 255.
    for (int i = 0; i < kTexturePageBytes; ++i)
      page[i] = static_cast<std::uint8_t>((((i >> 2) ^ (i >> 10)) & 15) * 17);
    ClutTable& t = TextureStore.ClutTables[0];
    for (int c = 0; c < kPaletteColours; ++c) {
      // Five-bit channels: c = 200 gives r = 25, g = 6, b = 18. The shifts below move each to the
      // top of its eight-bit field for ConvertColour, while channels keeps the five-bit values.
      const int r = c >> 3, g = 31 - (c >> 3), b = (c >> 2) & 31;
      t.colours[c] = ConvertColour(static_cast<std::uint32_t>((r << 19) | (g << 11) | (b << 3)));
      t.channels[c][0] = static_cast<std::uint8_t>(r);
      t.channels[c][1] = static_cast<std::uint8_t>(g);
      t.channels[c][2] = static_cast<std::uint8_t>(b);
      TextureStore.TimPalettes[0][c] = t.colours[c];
    }
    TextureStore.TimPlacement[0] = TimPlacementRecord{0, 0, 64, 64, 1, 1, 0};
    // Halves each channel of i read as a 565 value. The mask clears the low bits that the shift
    // pushes into the neighbouring channel, so 0x0821, one in each channel, gives 0 and not
    // 0x0410.
    for (int i = 0; i < kShadeTableEntries; ++i)
      shade[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>((i >> 1) & 0x7BEF);
    // The global points into this object's vector, so the object must outlive any drawing that
    // uses the table, and shade must not be resized.
    PolygonShading.ShadeTable = shade.data();
    // Light and dark bands of mown grass, one texel of slack behind each.
    const std::uint16_t* levels[kPitchSpanRoutines];
    for (int k = 0; k < kPitchSpanRoutines; ++k) {
      const int side = 256 >> k;
      grass[k].resize(static_cast<std::size_t>(side * side + 1));
      // Row * 2 / side is 0 in the upper half and 1 in the lower, so every size has the same two
      // bands: at side 256, rows 0 to 127 are light and 128 to 255 dark.
      for (int i = 0; i < side * side; ++i)
        grass[k][static_cast<std::size_t>(i)] =
            ConvertColour((i / side) * 2 / side ? 0x2E8B3A : 0x3FA84A);
      levels[k] = grass[k].data();
    }
    PatchPitchSpanTextures(levels);
  }
};

// One model's transformed vertices: a grid of points on screen at a depth.
struct ScreenGrid {
  std::vector<ScreenVertex> points;
  int columns = 0;
  // Screen positions go into this grid, but depths and lights go into the shared VertexBuffers
  // under the same index, replacing those of the grid built before. Draw a grid before building
  // the next. The caller keeps cols * rows within those buffers and depth nonzero.
  void Build(float x0, float y0, float step_x, float step_y, int cols, int rows, float depth) {
    columns = cols;
    points.clear();
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        const std::size_t i = points.size();
        points.push_back({x0 + static_cast<float>(c) * step_x, y0 + static_cast<float>(r) * step_y});
        VertexBuffers.ViewVertices[i] = {0, 0, depth + static_cast<float>(r * 3 + c), 1 / depth};
        VertexBuffers.VertexLights[i] = {20.0f * 65536, 18.0f * 65536, 16.0f * 65536};
      }
  }
  std::uint16_t At(int c, int r) const { return static_cast<std::uint16_t>(r * columns + c); }
};

inline std::vector<PrimFST3> FigureTriangles() {
  std::vector<PrimFST3> out;
  for (int t = 0; t < kFigureTriangles; ++t) {
    // Nine cells across by ten down use up 90 triangles, so the second half of the list covers the
    // same cells again: t = 5 and t = 95 both give vertices 5, 15 and 6. The numbers assume a grid
    // 10 points wide and 11 high.
    const int c = t % 9, r = (t / 9) % 10;
    PrimFST3 p{};
    // Wound so that every one faces the camera.
    p.vertices[0] = static_cast<std::uint16_t>(r * 10 + c);
    p.vertices[1] = static_cast<std::uint16_t>((r + 1) * 10 + c);
    p.vertices[2] = static_cast<std::uint16_t>(r * 10 + c + 1);
    for (int k = 0; k < 3; ++k) p.lights[k] = p.vertices[k];
    p.texels[2] = 15;
    p.texels[5] = 15;
    p.clut = TextureStore.ClutTables[0].colours;
    p.flags = static_cast<std::uint32_t>(t & 1);
    out.push_back(p);
  }
  return out;
}

inline std::vector<PrimFST4> StadiumQuads() {
  std::vector<PrimFST4> out;
  for (int q = 0; q < kStadiumQuads; ++q) {
    // 39 by 20 cells make 780 quads; the last 20 wrap round to the top row. Vertex numbers assume
    // 40 points per row and reach 839, the last point of the 40 by 21 grid DrawScene builds.
    const int c = q % 39, r = (q / 39) % 20;
    PrimFST4 p{};
    const std::uint16_t a = static_cast<std::uint16_t>(r * 40 + c);
    const std::uint16_t b = static_cast<std::uint16_t>(a + 1);
    const std::uint16_t d = static_cast<std::uint16_t>(a + 40);
    const std::uint16_t e = static_cast<std::uint16_t>(d + 1);
    // In polygon order, facing the camera.
    const std::uint16_t v[4] = {a, d, e, b};
    for (int k = 0; k < 4; ++k) {
      p.vertices[k] = v[k];
      // These values start at 0x4210, far above any vertex number of the grid, unlike the lights
      // in FigureTriangles, which repeat the vertex numbers.
      p.lights[k] = static_cast<std::uint16_t>(0x4210 + k * 0x0421);
    }
    p.texels[2] = 31;
    p.texels[5] = 31;
    p.texels[6] = 31;
    p.texels[7] = 31;
    p.clut = TextureStore.ClutTables[0].colours;
    out.push_back(p);
  }
  return out;
}

struct MatchFrame {
  Textures textures;
  ScreenGrid figure_grid, stadium_grid;
  std::vector<PrimFST3> figure = FigureTriangles();
  std::vector<PrimFST4> stadium = StadiumQuads();
  std::vector<PrimG3> gouraud;
  std::vector<PrimF4> flats;
  const std::int32_t eye[3] = {14336, 1800, -3500};
  const std::int32_t target[3] = {14336, 0, 9216};

  MatchFrame() {
    // These pieces index the stadium grid too, where i + 40 is the point below i, so they must be
    // drawn while that grid is still in the buffers.
    for (int i = 0; i < 40; ++i) {
      gouraud.push_back(PrimG3{{static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 40),
                                static_cast<std::uint16_t>(i + 1)},
                               {0x7FFF, 0x03E0, 0x001F},
                               0});
      flats.push_back(PrimF4{{static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 40),
                              static_cast<std::uint16_t>(i + 41),
                              static_cast<std::uint16_t>(i + 1)},
                             0x1234,
                             0});
    }
  }

  void DrawFloor() {
    // The target goes first, the reverse of the order in the function's name. Both are arrays of
    // the same type, so a swap would still compile.
    SetViewFromEyeTarget(target, eye);
    Renderer.hwfpDrawPitch(150);
  }

  // All four stadium calls have to come before DrawGlows, which overwrites the first view
  // vertices. The figures rebuild their own grid afterwards, and the rain comes last because it
  // overwrites the buffer once more.
  void DrawScene() {
    RenderGlobals.LightingMode = 1;
    stadium_grid.Build(0, 330, 16, 7, 40, 21, 9000);
    Renderer.hwfpDrawGT4(stadium.data(), stadium_grid.points.data(), 0, kStadiumQuads / 2);
    Renderer.hwfpDrawFST4(stadium.data() + kStadiumQuads / 2, stadium_grid.points.data(), 0,
                          kStadiumQuads / 2);
    Renderer.hwfpDrawG3(gouraud.data(), stadium_grid.points.data(), 0,
                        static_cast<std::int32_t>(gouraud.size()));
    Renderer.hwfpDrawF4(flats.data(), stadium_grid.points.data(), 0,
                        static_cast<std::int32_t>(flats.size()));
    DrawGlows();
    // Two rows of eleven, each figure 27 by 60 pixels and 100 deeper than the one before: f = 13
    // starts at x = 140, y = 170 with depth 3300.
    for (int f = 0; f < kFigures; ++f) {
      const float x = 30.0f + static_cast<float>(f % 11) * 55.0f;
      const float y = 60.0f + static_cast<float>(f / 11) * 110.0f;
      figure_grid.Build(x, y, 3, 6, 10, 11, 2000 + static_cast<float>(f) * 100);
      // Integer division gives 4 triangles per figure, 88 in all rather than 100. They reuse the
      // figure's own first triangles and points.
      Renderer.hwfpSDrawFST3(figure.data(), figure_grid.points.data(), 0, kShadowTriangles / kFigures);
      Renderer.hwfpDrawFST3(figure.data(), figure_grid.points.data(), 0, kFigureTriangles / 2);
      Renderer.hwfpDrawGT3(figure.data() + kFigureTriangles / 2, figure_grid.points.data(), 0,
                           kFigureTriangles / 2);
    }
    // Multiplying and wrapping scatters the drops without a random source, which keeps the picture
    // repeatable: drop 20 lands at (-160, 60, 640).
    for (int i = 0; i < kRainDrops; ++i)
      VertexBuffers.ViewVertices[i] = {static_cast<float>((i * 37) % 600) - 300,
                                       static_cast<float>((i * 53) % 400) - 200,
                                       500 + static_cast<float>(i * 7 % 900), 1};
    Renderer.hwfpDrawRain(nullptr, kRainDrops, 0, 6);
  }

  // A floodlight row of ten glows far off.
  void DrawGlows() {
    GlowPoints glows{};
    for (int i = 0; i < kGlowPointCount; ++i) {
      VertexBuffers.ViewVertices[i] = {-9000 + 2000 * static_cast<float>(i), 6000, 30000, 1};
      // Each glow names the view vertex written just above, so the two loops' indices must stay in
      // step.
      glows.vertices[i] = i;
      glows.values[i][0] = 1 + static_cast<float>(i % 3);
    }
    Renderer.hwfpDrawGlows(&glows);
  }

  // The whole frame, as a match draws it; the back buffer must be locked.
  void DrawFrame() {
    Renderer.hwfpStartFrame();
    DrawFloor();
    DrawScene();
    Renderer.hwfpEndFrame();
    DrawOverlays();
  }

  void DrawOverlays() {
    // Forty glyphs to a row, in steps of 15 by 14 pixels: g = 45 starts at (95, 24). The last ends
    // at (617, 50), inside a 640 by 480 frame.
    for (int g = 0; g < kGlyphs; ++g) {
      const std::int32_t x = 20 + (g % 40) * 15, y = 10 + (g / 40) * 14;
      Renderer.hwfpDrawRectTex(1, x, y, x + 12, y + 12, 0, 0, 12, 12, 0,
                               g % 2 ? kTextYellow : 0x123456);
    }
  }
};

}  // namespace match_frame
