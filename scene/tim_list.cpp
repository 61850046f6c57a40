#include "scene/tim_list.h"

#include "records/model_files.h"

namespace {

// A base past the list's end wraps here and is refused where the list is
// read, not here.
template <class Record>
void Rebase(std::vector<Record>& records, std::uint32_t first_tim) {
  for (Record& r : records) {
    if (r.texture != kNoTexture) r.texture += first_tim;
  }
}

}  // namespace

void RemapModelTims(PrimitiveBlock& block, std::uint32_t first_tim) {
  Rebase(block.ft3, first_tim);
  Rebase(block.ft4, first_tim);
  Rebase(block.fst3, first_tim);
  Rebase(block.fst4, first_tim);
}

// Least forms until the TIM list is built.
void AddTimBank(void*, std::size_t, const char*) {}
void AddStadiumTims(void*, std::size_t, const char*) {}
void AddSingleTim(void*, std::size_t, const char*) {}
std::int32_t RegisterTimBank(void*, std::size_t, const char*) { return TimLists.TimCount; }
std::int32_t RegisterStadiumTimBank(void*, std::size_t, const char*) { return TimLists.TimCount; }
void CopyTim(std::int32_t, std::int32_t) {}
