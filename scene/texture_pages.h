// Packing every TIM of the match into at most 16 texture pages of 256 x 256
// one-byte texels.
#pragma once

#include <cstdint>
#include <vector>

#include "render/texture_store.h"
#include "scene/tim_list.h"

struct TexturePackingBlock {
  // Per page and row the column where the row search starts; per page and
  // column the row where the column search starts.
  std::uint16_t RowFillMarks[kTexturePageCount][kTexturePageSide] = {};
  std::uint16_t ColumnFillMarks[kTexturePageCount][kTexturePageSide] = {};
  // 1 where a texel is reserved, page by page: held only while packing.
  std::vector<std::uint8_t> Occupancy;
};
inline TexturePackingBlock TexturePacking;

// The match session's texture step: fixed palette entries, the 8-bit
// palette, the two teams' shirt backs, the weather's lightening, packing,
// and the registered banks freed.
void BuildTexturePages();
void PackTexturePages(const TimInfo* list, std::int32_t count);
// The packing up to the first TIM no page has room for: the number placed
// (the data builder's check of a match's textures).
std::int32_t PackTexturePagesAsFar(const TimInfo* list, std::int32_t count);
// 1 with the place filled in, 0 when no page has room.
std::int32_t FindTexturePageSpace(TimPlacementRecord& record, std::int32_t width,
                                  std::int32_t height);
