/*
 * Drives the renderer's slots through the global Renderer and then reads back what the recorder
 * kept in RecordingRenderer. The fixture puts both global blocks into their start state and binds
 * the recorder before a test body runs. The tests then check the name and argument split of a
 * call, the copied records and vertices, the counting-only mode and the display mode written to
 * RenderGlobals. VertexBuffers is shared as well but not reset, so a test that reads vertex values
 * back fills them first.
 */
#include "render/recording_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/vertex_buffers.h"

namespace {

class RecordingRendererTest : public ::testing::Test {
 protected:
  RecordingRendererTest() {
    // The block is replaced before binding because BindRecordingRenderer keeps the silent switch.
    // Without this line a test that turned it on would leave the next one with an empty call list.
    RecordingRenderer = RecordingRendererBlock{};
    RenderGlobals = RenderGlobalsBlock{};
    BindRecordingRenderer();
  }
};

// Every slot once, in declaration order.
void CallEverySlot() {
  const PrimF3 f3{};
  const PrimF4 f4{};
  const PrimFT3 ft3{};
  const PrimFT4 ft4{};
  const PrimFST3 fst3{};
  const PrimFST4 fst4{};
  const PrimG3 g3{};
  const PrimG4 g4{};
  const ScreenVertex* sv = VertexBuffers.ScreenVertices;
  const float point[4] = {};
  PrimitiveBlock block;
  RendererInterface& r = Renderer;
  r.hwfpInitialise();
  r.hwfpShutdown();
  r.hwfpOpen(640, 480, 16);
  r.hwfpClose();
  r.hwfpEmergencyClose();
  r.hwfpTaskSwitch(1);
  r.hwfpSwapBuffers();
  r.hwfpStartFrame();
  r.hwfpEndFrame();
  r.hwfpBufferClear();
  r.hwfpBufferLock();
  r.hwfpBufferUnlock();
  r.hwfpSetClipWindow(0, 0, 639, 479);
  r.hwfpLoadTextures();
  r.hwfpReloadTexturePage(2);
  r.hwfpUpdateBigScreen();
  r.hwfpLoadingScreen();
  r.hwfpLoadingBarStart(10);
  r.hwfpLoadingBarStep(1);
  r.hwfpDrawF3(&f3, sv, 0, 1);
  r.hwfpDrawF4(&f4, sv, 0, 1);
  r.hwfpDrawFT3(&ft3, sv, 0, 1);
  r.hwfpDrawFT4(&ft4, sv, 0, 1);
  r.hwfpDrawFST3(&fst3, sv, 0, 1);
  r.hwfpDrawFST4(&fst4, sv, 0, 1);
  r.hwfpDrawG3(&g3, sv, 0, 1);
  r.hwfpDrawG4(&g4, sv, 0, 1);
  // The GT slots take the FST record types, as the two SDraw slots below do, so the same two
  // records serve all three pairs.
  r.hwfpDrawGT3(&fst3, sv, 0, 1);
  r.hwfpDrawGT4(&fst4, sv, 0, 1);
  r.hwfpSDrawFST3(&fst3, sv, 0, 1);
  r.hwfpSDrawFST4(&fst4, sv, 0, 1);
  r.hwfpDraw2DFT4(sv, &ft4, 0, 0.5f);
  r.hwfpDrawShadowModel(&block, 1);
  r.hwfpDrawBoxShadow(3);
  r.hwfpDrawGlows(nullptr);
  r.hwfpDrawRain(nullptr, 0, 0, 1.0f);
  r.hwfpLPoly(nullptr, nullptr, 4);
  r.hwfpDrawPitch(100);
  r.hwfpDrawRect(0, 1, 2, 3, 4, 0xFF0000);
  r.hwfpDrawRectAlpha(0, 1, 2, 3, 4, 255, 255, 0, 0, 0xFF);
  r.hwfpDrawRectGouraud(0, 1, 2, 3, 4, 1, 2, 3, 4);
  r.hwfpDrawRectTex(0.25f, 1, 2, 3, 4, 0, 0, 8, 8, 12, 0xFFFFFFFFu);
  r.hwfpDrawPoly2D(0, 2, point, 0xFF000000u, 0, 0);
  r.hwfpDrawLine(point, point, 0x00FF00, 0);
  r.hwfpSetAdditive(1);
  r.hwfpSetCulling(0);
  r.hwfpSetDepthAlways(0);
  r.hwfpSetTranslucencyMode(0);
}

TEST_F(RecordingRendererTest, EverySlotRecordsUnderItsOwnName) {
  CallEverySlot();
  std::vector<std::string> names;
  // The expected list comes from the slot table itself, so a call out of declaration order in
  // CallEverySlot, or a slot left out there, fails the comparison.
  for (int i = 0; i < kRendererSlotCount; ++i) names.emplace_back(RendererSlotName(i));
  EXPECT_EQ(RecordedSlotNames(), names);
  EXPECT_EQ(RecordingRenderer.call_count, kRendererSlotCount);
  // Index 41 counts from zero in declaration order and is hwfpDrawRectTex. Its arguments are split
  // by type: the depth 0.25 and the four texel values go to floats, the rest to words, where
  // 0xFFFFFFFF reads back as -1.
  const RecordedCall& tex = RecordingRenderer.calls[41];
  EXPECT_EQ(tex.words, (std::vector<std::int32_t>{1, 2, 3, 4, 12, -1}));
  EXPECT_EQ(tex.floats, (std::vector<float>{0.25f, 0, 0, 8, 8}));
}

TEST_F(RecordingRendererTest, GroupSlotsKeepTheRecordsAndTheVerticesTheyUse) {
  for (int i = 0; i < 8; ++i) {
    VertexBuffers.ScreenVertices[i] = {10.0f * i, 1.0f};
    VertexBuffers.ViewVertices[i] = {0, 0, 2.0f + i, 0.5f};
  }
  // The first quad reaches vertex 3 and the second reaches 5, so the copied range must come from
  // both records: vertices 0 to 5, six in all. Vertex 5 was filled with x = 10 * 5 = 50 and z = 2
  // + 5 = 7.
  const PrimG4 quads[2] = {{{0, 1, 2, 3}, {1, 2, 3, 4}, 2}, {{1, 5, 2, 0}, {}, 0}};
  Renderer.hwfpDrawG4(quads, VertexBuffers.ScreenVertices, 1, 2);
  ASSERT_EQ(RecordingRenderer.calls.size(), 1u);
  const RecordedCall& call = RecordingRenderer.calls[0];
  EXPECT_STREQ(call.slot, "hwfpDrawG4");
  EXPECT_EQ(call.mode, 1);
  EXPECT_EQ(call.count, 2);
  ASSERT_EQ(call.records.size(), sizeof quads);
  EXPECT_EQ(reinterpret_cast<const PrimG4*>(call.records.data())[1].vertices[1], 5);
  ASSERT_EQ(call.points.size(), 6u) << "vertices 0 to 5";
  EXPECT_EQ(call.points[5].x, 50.0f);
  ASSERT_EQ(call.view.size(), 6u);
  EXPECT_EQ(call.view[5].z, 7.0f);

  // An index past the buffers copies no more than they hold.
  const PrimF3 far{{0, 1, 65535}, 0};
  Renderer.hwfpDrawF3(&far, VertexBuffers.ScreenVertices, 0, 1);
  EXPECT_EQ(RecordingRenderer.calls[1].points.size(), std::size_t{kTransformVertexLimit});
  // The record count runs on across calls: two quads and then one triangle.
  EXPECT_EQ(RecordingRenderer.record_count, 3);
}

TEST_F(RecordingRendererTest, SilentModeOnlyCounts) {
  RecordingRenderer.silent = true;
  const PrimF3 triangles[3] = {};
  Renderer.hwfpDrawF3(triangles, VertexBuffers.ScreenVertices, 0, 3);
  // A slot that draws no records still raises the call count, giving two calls but three records.
  Renderer.hwfpStartFrame();
  EXPECT_TRUE(RecordingRenderer.calls.empty());
  EXPECT_EQ(RecordingRenderer.call_count, 2);
  EXPECT_EQ(RecordingRenderer.record_count, 3);

  BindRecordingRenderer();  // empties the record, keeps the switch
  EXPECT_TRUE(RecordingRenderer.silent);
  EXPECT_EQ(RecordingRenderer.call_count, 0);
  EXPECT_EQ(RecordingRenderer.record_count, 0);
}

TEST_F(RecordingRendererTest, OpenSetsTheDisplayMode) {
  struct Case {
    std::int32_t bpp, format;
  };
  for (const Case& c : {Case{16, PIXEL_FORMAT_565}, Case{15, PIXEL_FORMAT_555},
                        Case{8, PIXEL_FORMAT_8BIT}}) {
    EXPECT_EQ(Renderer.hwfpOpen(800, 600, c.bpp), 1);
    EXPECT_EQ(RenderGlobals.ScreenWidth, 800);
    EXPECT_EQ(RenderGlobals.ScreenHeight, 600);
    EXPECT_EQ(RenderGlobals.PixelFormat, c.format) << c.bpp;
  }
  // The last pass of the loop asked for 8 bits, so the newest call holds 800, 600, 8.
  EXPECT_EQ(RecordingRenderer.calls.back().words, (std::vector<std::int32_t>{800, 600, 8}));
  EXPECT_EQ(Renderer.hwfpInitialise(), 1);
  EXPECT_EQ(Renderer.hwfpLoadTextures(), 1);
}

}  // namespace
