// Fuzz target: the model-bank reader on any bytes, read as a bank of float
// and as one of int16 vertices. libFuzzer's buffer holds exactly the input,
// so a read past it is caught. A bank the reader takes has no model over
// the vertex limit and no record naming a vertex at or past its model's
// count; a bank it refuses gives a reason and no models.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/model_bank.h"

namespace {

template <class Record>
void CheckIndices(const std::vector<Record>& records, std::size_t vertex_count) {
  for (const Record& r : records) {
    for (std::uint16_t v : r.vertices)
      if (v >= vertex_count) __builtin_trap();
  }
}

void CheckModel(const ParsedModel& m) {
  const std::size_t n = m.vertices.size();
  if (n > static_cast<std::size_t>(kModelVertexLimit)) __builtin_trap();
  const PrimitiveBlock& p = m.primitives;
  if (p.prepared) __builtin_trap();
  CheckIndices(p.f3, n);
  CheckIndices(p.f4, n);
  CheckIndices(p.ft3, n);
  CheckIndices(p.ft4, n);
  CheckIndices(p.fst3, n);
  CheckIndices(p.fst4, n);
  CheckIndices(p.g3, n);
  CheckIndices(p.g4, n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (BankVertices kind : {BankVertices::Float, BankVertices::Short}) {
    std::vector<ParsedModel> models;
    std::string error;
    if (!ParseModelBank(data, size, kind, models, error)) {
      if (error.empty() || !models.empty()) __builtin_trap();
      continue;
    }
    for (const ParsedModel& m : models) CheckModel(m);
  }
  return 0;
}
