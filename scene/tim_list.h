// The match's list of loaded TIMs: models name their textures by index in
// it. The adders record where each TIM's pixels and colours lie in its
// loaded bank, copy its palette, move its transparent colour to index 0 and
// convert the palette to the display's layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/primitives.h"
#include "render/texture_store.h"

inline constexpr int kTimBankRegistrySize = 64;
inline constexpr int kAdvertSlots = 4;

struct TimInfo {
  std::uint8_t* pixels = nullptr;  // inside the loaded bank
  std::uint32_t pixel_mode = 0;    // 0 4-bit, 1 8-bit
  std::uint32_t colour_count = 0;  // 16 or 256
  std::int32_t width = 0;          // in pixels
  std::int32_t height = 0;
  std::uint16_t* colour_table = nullptr;  // the TIM's own colours in the bank
};

struct TimListBlock {
  TimInfo TimList[kTimLimit];
  std::int32_t TimCount = 0;
  // The match's loaded TIM banks, freed once the pages are packed.
  void* PendingTimBanks[kTimBankRegistrySize] = {};
  std::int32_t PendingTimBankCount = 0;
  void* StadiumTimBanks[kTimBankRegistrySize] = {};
  std::int32_t StadiumTimBankCount = 0;
  // The pending banks below it lie inside the heads file and are not freed
  // through the registry.
  std::int32_t HeadTimBankCount = 0;
  // The stadium's named TIMs: ADVERT01..04 and SIDEGLSS; -1 when absent.
  std::int32_t AdvertTims[kAdvertSlots] = {-1, -1, -1, -1};
  std::int32_t SideGlassTim = -1;
};
inline TimListBlock TimLists;

// The adders: every TIM of a MAD bank of `size` bytes, of the stadium's
// named bank, or one bare TIM. A TIM that is not sound (colour-table height
// not 1, a colour count not 16 or 256, a pixel mode not 0 or 1, pixels past
// its section) or more TIMs than the list holds is fatal, naming `name`.
void AddTimBank(void* bank, std::size_t size, const char* name);
void AddStadiumTims(void* bank, std::size_t size, const char* name);
void AddSingleTim(void* tim, std::size_t size, const char* name);
// The registration convention: the bank becomes the next pending bank (the
// stadium's, the next stadium bank) and its TIMs are added; the first TIM
// index it got.
std::int32_t RegisterTimBank(void* bank, std::size_t size, const char* name);
std::int32_t RegisterStadiumTimBank(void* bank, std::size_t size, const char* name);
// Why a TIM image of `size` bytes is not one the adders take (its header,
// colour table, pixel mode, or pixels past its bytes), or null when it is;
// `out` gets its description.
const char* TimFault(const std::uint8_t* tim, std::size_t size, TimInfo* out = nullptr);
// Copies a packed TIM over another of the same size (palette, colour table,
// texels) and has the back end reload the page; unequal sizes are refused.
void CopyTim(std::int32_t destination, std::int32_t source);

// Adds the model's first TIM number to every texture field that names one
// (the textured groups), leaving kNoTexture as it is.
void RemapModelTims(PrimitiveBlock& block, std::uint32_t first_tim);
