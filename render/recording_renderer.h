// A renderer that draws nothing and writes down every slot call: which slot,
// its mode and count, and copies of the records and of the vertices they
// use. The harness of the scene's and the session's tests and benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/primitives.h"

struct RecordedCall {
  const char* slot = "";  // the slot's name, "hwfpDrawF3"...
  std::int32_t mode = 0;
  std::int32_t count = 0;
  std::vector<std::uint8_t> records;  // the records' bytes as passed
  // ScreenVertices and ViewVertices from 0 to the highest vertex index the
  // records use (group slots); the points passed (other slots).
  std::vector<ScreenVertex> points;
  std::vector<ViewVertex> view;
  std::vector<std::int32_t> words;  // the other integer arguments in order
  std::vector<float> floats;        // the float arguments in order (depths, texels)
};

struct RecordingRendererBlock {
  std::vector<RecordedCall> calls;
  // Silent: counts the calls and the records drawn, keeps nothing.
  bool silent = false;
  std::int64_t call_count = 0;
  std::int64_t record_count = 0;
};
inline RecordingRendererBlock RecordingRenderer;

// Binds every one of the 48 slots to the recorder and empties it; hwfpOpen
// writes the mode into RenderGlobals.
void BindRecordingRenderer();
// The recorded calls' slot names in order, for compact comparisons.
std::vector<std::string> RecordedSlotNames();
