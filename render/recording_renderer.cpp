/*
 * Stands in for a drawing backend by writing down the calls made through the Renderer table
 * instead of drawing anything. BindRecordingRenderer installs the table and resets the shared
 * RecordingRenderer block; from then on each slot leads to Begin, which counts the call and,
 * unless silent, appends an entry for the slot's helper to fill. Arguments go into words and
 * floats, while primitive data and vertices are copied, so an entry keeps what the buffers held at
 * the time of the call. Bind first, run the drawing code, then read the block or
 * RecordedSlotNames.
 */
#include "render/recording_renderer.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/vertex_buffers.h"

namespace {

using Words = std::initializer_list<std::int32_t>;
using Floats = std::initializer_list<float>;

// Colours arrive unsigned but words holds signed values, and a braced list rejects the narrowing
// without a cast. The bits are kept: 0xFF000000 is stored as -16777216, and casting back gives the
// colour again.
std::int32_t Word(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// Counts the call and the records it draws; the entry to fill, or null
// while silent.
RecordedCall* Begin(const char* slot, std::int64_t records = 0) {
  // Both totals go up before the silent test, so they stay right when no entry is kept.
  ++RecordingRenderer.call_count;
  RecordingRenderer.record_count += records;
  if (RecordingRenderer.silent) return nullptr;
  // Helpers finish with this pointer before anything calls Begin again, since a further append may
  // move the entries.
  RecordedCall& call = RecordingRenderer.calls.emplace_back();
  call.slot = slot;
  return &call;
}

// For calls that draw no primitive records: call_count rises, record_count does not.
void Record(const char* slot, Words words, Floats floats = {}) {
  if (RecordedCall* call = Begin(slot)) {
    call->words = words;
    call->floats = floats;
  }
}

// Record(), answering success.
std::int32_t Answer(const char* slot, Words words = {}) {
  // The result is 1 whether or not an entry was kept, so silence does not change what the caller
  // sees.
  Record(slot, words);
  return 1;
}

// The vertices 0 .. the highest index the records use, within the buffers.
template <class Record>
std::size_t VerticesUsed(const Record* records, std::int32_t count) {
  // Turns the highest index into a count: a record with vertices 2, 7 and 5 gives 8. Adding 1u
  // widens the 16-bit index first, so 65535 becomes 65536 rather than wrapping to 0. No records
  // gives 0.
  std::size_t used = 0;
  for (std::int32_t i = 0; i < count; ++i)
    for (std::uint16_t v : records[i].vertices) used = std::max<std::size_t>(used, v + 1u);
  // The result is used as a copy length, so a large index must not carry the copy past the vertex
  // buffers.
  return std::min<std::size_t>(used, kTransformVertexLimit);
}

// A non-null points must hold at least n entries. The view vertices come from the global buffers
// whatever points is, so a null points still leaves view filled.
void CopyVertices(RecordedCall& call, const ScreenVertex* points, std::size_t n) {
  if (points) call.points.assign(points, points + n);
  call.view.assign(VertexBuffers.ViewVertices, VertexBuffers.ViewVertices + n);
}

// Shared by the slots that take an array of records with a mode and a count. The entry keeps the
// count as passed, while the running total takes it clamped at zero: a count of -3 adds nothing to
// record_count, is stored as -3, and copies neither records nor vertices.
template <class Record>
void RecordGroup(const char* slot, const Record* records, const ScreenVertex* points,
                 std::int32_t mode, std::int32_t count) {
  RecordedCall* call = Begin(slot, std::max(count, 0));
  if (!call) return;
  call->mode = mode;
  call->count = count;
  if (count <= 0 || !records) return;
  // Raw bytes let one field hold any record type. A reader has to pick the type from the slot name
  // and step by its size.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(records);
  call->records.assign(bytes, bytes + static_cast<std::size_t>(count) * sizeof(Record));
  CopyVertices(*call, points, VerticesUsed(records, count));
}

// Both lists count as drawn records, but only their number is kept, not their bytes. Null groups
// still make an entry, with count 0 and no vertices.
void RecordShadowModel(PrimitiveBlock* groups, std::int32_t colour) {
  const std::size_t f3 = groups ? groups->f3.size() : 0;
  const std::size_t f4 = groups ? groups->f4.size() : 0;
  RecordedCall* call = Begin("hwfpDrawShadowModel", static_cast<std::int64_t>(f3 + f4));
  if (!call) return;
  call->count = static_cast<std::int32_t>(f3 + f4);
  call->words = {colour};
  if (!groups) return;
  // One copy has to serve both lists, so the larger need wins: if f3 reaches index 4 and f4 index
  // 9, the needs are 5 and 10, and 10 vertices are copied.
  const std::size_t n =
      std::max(VerticesUsed(groups->f3.data(), static_cast<std::int32_t>(f3)),
               VerticesUsed(groups->f4.data(), static_cast<std::int32_t>(f4)));
  CopyVertices(*call, VertexBuffers.ScreenVertices, n);
}

// The box shadow reads the eight projected corners of the buffers.
void RecordBoxShadow(std::int32_t corner) {
  if (RecordedCall* call = Begin("hwfpDrawBoxShadow")) {
    // The corner is only noted; it does not shift the copy, which starts at vertex 0.
    call->words = {corner};
    CopyVertices(*call, VertexBuffers.ScreenVertices, 8);
  }
}

// Counts one record even when the record pointer is null. Unlike the grouped slots, it takes the
// first four points in order, without looking at the record's vertex indices, and leaves view
// unfilled.
void Record2DFT4(const ScreenVertex* points, const PrimFT4* record, std::int32_t spare,
                 float depth) {
  RecordedCall* call = Begin("hwfpDraw2DFT4", 1);
  if (!call) return;
  call->count = 1;
  call->words = {spare};
  call->floats = {depth};
  if (points) call->points.assign(points, points + 4);
  if (record) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(record);
    call->records.assign(bytes, bytes + sizeof(PrimFT4));
  }
}

void RecordPoly2D(float z, std::int32_t count, const float* points, std::uint32_t colour,
                  std::int32_t translucent, std::int32_t deferred) {
  RecordedCall* call = Begin("hwfpDrawPoly2D");
  if (!call) return;
  call->words = {count, Word(colour), translucent, deferred};
  call->floats = {z};
  // The input is a flat run of x, y pairs, so a count of 3 reads six floats. A null array or a
  // count of zero or less keeps the words and depth but adds no points.
  for (std::int32_t i = 0; points && i < count; ++i)
    call->points.push_back({points[2 * i], points[2 * i + 1]});
}

void RecordLine(const float* p0, const float* p1, std::uint32_t colour, std::int32_t word) {
  RecordedCall* call = Begin("hwfpDrawLine");
  if (!call) return;
  call->words = {Word(colour), word};
  // Each end point is read as four floats. A null one is skipped, so view can hold fewer than two
  // entries.
  for (const float* p : {p0, p1})
    if (p) call->view.push_back({p[0], p[1], p[2], p[3]});
}

// Besides recording, this sets the global screen size and pixel format, and does so even while
// silent. Depths 16 and 15 select the 565 and 555 formats; any other value, 32 included, falls to
// the 8-bit one.
std::int32_t RecordOpen(std::int32_t width, std::int32_t height, std::int32_t bpp) {
  RenderGlobals.ScreenWidth = width;
  RenderGlobals.ScreenHeight = height;
  RenderGlobals.PixelFormat = bpp == 16   ? PIXEL_FORMAT_565
                              : bpp == 15 ? PIXEL_FORMAT_555
                                          : PIXEL_FORMAT_8BIT;
  return Answer("hwfpOpen", {width, height, bpp});
}

using I = std::int32_t;
using U = std::uint32_t;
using SV = ScreenVertex;

// Designated initialisers must follow the declaration order of RendererInterface, so a new slot
// goes in at its matching place. The lambdas capture nothing, which lets them convert to plain
// function pointers; state lives in the global block instead.
constexpr RendererInterface kRecordingSlots = {
    .hwfpInitialise = [] { return Answer("hwfpInitialise"); },
    .hwfpShutdown = [] { return Answer("hwfpShutdown"); },
    .hwfpOpen = RecordOpen,
    .hwfpClose = [] { return Answer("hwfpClose"); },
    .hwfpEmergencyClose = [] { Record("hwfpEmergencyClose", {}); },
    .hwfpTaskSwitch = [](I active) { Record("hwfpTaskSwitch", {active}); },
    .hwfpSwapBuffers = [] { Record("hwfpSwapBuffers", {}); },
    .hwfpStartFrame = [] { Record("hwfpStartFrame", {}); },
    .hwfpEndFrame = [] { Record("hwfpEndFrame", {}); },
    .hwfpBufferClear = [] { Record("hwfpBufferClear", {}); },
    .hwfpBufferLock = [] { return Answer("hwfpBufferLock"); },
    .hwfpBufferUnlock = [] { return Answer("hwfpBufferUnlock"); },
    .hwfpSetClipWindow = [](I x0, I y0, I x1, I y1) {
      return Answer("hwfpSetClipWindow", {x0, y0, x1, y1});
    },
    .hwfpLoadTextures = [] { return Answer("hwfpLoadTextures"); },
    .hwfpReloadTexturePage = [](I page) { return Answer("hwfpReloadTexturePage", {page}); },
    .hwfpUpdateBigScreen = [] { Record("hwfpUpdateBigScreen", {}); },
    .hwfpLoadingScreen = [] { Record("hwfpLoadingScreen", {}); },
    .hwfpLoadingBarStart = [](I total) { Record("hwfpLoadingBarStart", {total}); },
    .hwfpLoadingBarStep = [](I position) { Record("hwfpLoadingBarStep", {position}); },
    .hwfpDrawF3 = [](const PrimF3* r, const SV* p, I m, I c) {
      RecordGroup("hwfpDrawF3", r, p, m, c);
    },
    .hwfpDrawF4 = [](const PrimF4* r, const SV* p, I m, I c) {
      RecordGroup("hwfpDrawF4", r, p, m, c);
    },
    .hwfpDrawFT3 = [](const PrimFT3* r, const SV* p, I m, I c) {
      RecordGroup("hwfpDrawFT3", r, p, m, c);
    },
    .hwfpDrawFT4 = [](const PrimFT4* r, const SV* p, I m, I c) {
      RecordGroup("hwfpDrawFT4", r, p, m, c);
    },
    .hwfpDrawFST3 = [](const PrimFST3* r, const SV* p, I m, I c) {
      RecordGroup("hwfpDrawFST3", r, p, m, c);
    },
    .hwfpDrawFST4 = [](const PrimFST4* r, const SV* p, I m, I c) {
      RecordGroup("hwfpDrawFST4", r, p, m, c);
    },
    .hwfpDrawG3 = [](const PrimG3* r, const SV* p, I m, I c) {
      RecordGroup("hwfpDrawG3", r, p, m, c);
    },
    .hwfpDrawG4 = [](const PrimG4* r, const SV* p, I m, I c) {
      RecordGroup("hwfpDrawG4", r, p, m, c);
    },
    .hwfpDrawGT3 = [](const PrimFST3* r, const SV* p, I m, I c) {
      // Takes the same record type as hwfpDrawFST3, so only the slot name tells the two entries
      // apart.
      RecordGroup("hwfpDrawGT3", r, p, m, c);
    },
    .hwfpDrawGT4 = [](const PrimFST4* r, const SV* p, I m, I c) {
      RecordGroup("hwfpDrawGT4", r, p, m, c);
    },
    .hwfpSDrawFST3 = [](const PrimFST3* r, const SV* p, I m, I c) {
      RecordGroup("hwfpSDrawFST3", r, p, m, c);
    },
    .hwfpSDrawFST4 = [](const PrimFST4* r, const SV* p, I m, I c) {
      RecordGroup("hwfpSDrawFST4", r, p, m, c);
    },
    .hwfpDraw2DFT4 = Record2DFT4,
    .hwfpDrawShadowModel = RecordShadowModel,
    .hwfpDrawBoxShadow = RecordBoxShadow,
    .hwfpDrawGlows = [](const GlowPoints*) { Record("hwfpDrawGlows", {}); },
    .hwfpDrawRain = [](const void*, I count, I style, float length) {
      // The data pointer is dropped and the count is kept as a plain word, without adding to
      // record_count.
      Record("hwfpDrawRain", {count, style}, {length});
    },
    .hwfpLPoly = [](const void*, void*, I count) { Record("hwfpLPoly", {count}); },
    .hwfpDrawPitch = [](I horizon_row) { Record("hwfpDrawPitch", {horizon_row}); },
    .hwfpDrawRect = [](float z, I x0, I y0, I x1, I y1, U colour) {
      Record("hwfpDrawRect", {x0, y0, x1, y1, Word(colour)}, {z});
    },
    .hwfpDrawRectAlpha = [](float z, I x0, I y0, I x1, I y1, I a0, I a1, I a2, I a3, U colour) {
      Record("hwfpDrawRectAlpha", {x0, y0, x1, y1, a0, a1, a2, a3, Word(colour)}, {z});
    },
    .hwfpDrawRectGouraud = [](float z, I x0, I y0, I x1, I y1, U c0, U c1, U c2, U c3) {
      Record("hwfpDrawRectGouraud", {x0, y0, x1, y1, Word(c0), Word(c1), Word(c2), Word(c3)},
             {z});
    },
    .hwfpDrawRectTex = [](float z, I x0, I y0, I x1, I y1, float u0, float v0, float u1,
                          float v1, I tim, U colour) {
      // Depth comes first in floats, ahead of the two texture coordinate pairs.
      Record("hwfpDrawRectTex", {x0, y0, x1, y1, tim, Word(colour)}, {z, u0, v0, u1, v1});
    },
    .hwfpDrawPoly2D = RecordPoly2D,
    .hwfpDrawLine = RecordLine,
    .hwfpSetAdditive = [](I on) { Record("hwfpSetAdditive", {on}); },
    .hwfpSetCulling = [](I on) { Record("hwfpSetCulling", {on}); },
    .hwfpSetDepthAlways = [](I on) { Record("hwfpSetDepthAlways", {on}); },
    .hwfpSetTranslucencyMode = [](I on) { Record("hwfpSetTranslucencyMode", {on}); },
};

}  // namespace

// The silent switch is the caller's choice and outlives a new binding.
void BindRecordingRenderer() {
  Renderer = kRecordingSlots;
  // Has to be read before the reset, which overwrites the whole block.
  const bool silent = RecordingRenderer.silent;
  RecordingRenderer = RecordingRendererBlock{};
  RecordingRenderer.silent = silent;
}

// Names come in call order with repeats kept: two hwfpDrawF3 calls around a hwfpDrawLine give
// three names. Calls made while silent are absent, so the list can be shorter than call_count. The
// strings are copies and survive a later bind.
std::vector<std::string> RecordedSlotNames() {
  std::vector<std::string> names;
  names.reserve(RecordingRenderer.calls.size());
  for (const RecordedCall& call : RecordingRenderer.calls) names.emplace_back(call.slot);
  return names;
}
