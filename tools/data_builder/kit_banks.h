// The kit banks: every kit of the KITS archive in its database colours, the
// referees' and the keepers' kits, and BLANK.MAD, the layout a custom team's
// kit file keeps.
#pragma once

#include <cstddef>
#include <vector>

#include "records/mad_files.h"
#include "scene/figure_tims.h"
#include "tools/data_builder/figure_textures.h"
#include "tools/data_builder/mad_writer.h"

namespace data_builder {

// The kit layout, TIM k of every kit bank: the back, the shirt's front,
// sleeves, collar and cuffs, details with the shorts at 6, the keepers'
// shorts, socks, sock tops.
inline constexpr TimShape kKitLayout[kKitTims] = {
    kShirtBackShape, {8, 64, 32}, {4, 32, 32}, {4, 32, 16}, {4, 32, 32}, {4, 32, 32},
    {4, 32, 32},     {4, 32, 32}, {4, 32, 32}, {4, 32, 32}, {4, 32, 32}, {4, 32, 32},
    {4, 32, 32},     {4, 64, 32}, {4, 32, 32}, {4, 24, 12}};

constexpr std::size_t KitBankBytes() {
  std::size_t bytes = kKitTims * sizeof(MadEntry);
  for (const TimShape& s : kKitLayout) bytes += TimBytes(s);
  return bytes;
}
// A custom team's kit file is exactly BLANK.MAD's size:
//   directory 16 x 8                                   =    128
//   TIM 0, 48 x 32 x 8 bits: 20 + 512 + 12 + 1536      =  2,080
//   TIM 1, 64 x 32 x 8 bits: 20 + 512 + 12 + 2048      =  2,592
//   TIMs 2, 4..12, 14, 32 x 32 x 4 bits: 11 x (64 + 512) =  6,336
//   TIM 3, 32 x 16 x 4 bits: 64 + 256                   =    320
//   TIM 13, 64 x 32 x 4 bits: 64 + 1024                 =  1,088
//   TIM 15, 24 x 12 x 4 bits: 64 + 144                  =    208
//                                                         12,752
inline constexpr std::size_t kBlankKitBytes = 12752;
static_assert(KitBankBytes() == kBlankKitBytes);
static_assert(SameShape(kKitLayout[kKitBackTim], kShirtBackShape));

inline constexpr int kKitArchiveMembers = 1124;  // every kit number of the database
inline constexpr int kRefereeKits = 3;
inline constexpr int kKeeperKits = 3;
inline constexpr int kOwnKeeperKit = 2;       // keeper1.mad's: every TIM its own
inline constexpr int kOwnKeeperKitTims = 32;  // local 0..31 of keeper1.mad

// The shape of TIM t of a keeper kit bank (`own`: kit 2). Each TIM has the
// shape of the one it stands for in the other banks: the back, jersey,
// sleeves, collar and details those of the kit's 0..3 and 4; the gloves
// 16 x 16; kit 2's skin, dark details, shorts and socks those of a skin
// bank, the common bank's TIM 3 and the kit's 13..15; unused TIMs 4 x 4.
TimShape KeeperTimShape(int t, bool own);

// KITS: member k the kit of kit number k.
std::vector<Bytes> KitArchiveMembers();
// REFKIT: black, yellow and blue.
std::vector<Bytes> RefereeKitMembers();
// KEEPRKIT: kits 0 and 1 (29 TIMs), kit 2 (32 TIMs).
std::vector<Bytes> KeeperKitMembers();
// BLANK.MAD: the kit layout in plain grey.
Bytes BlankKitBank();

}  // namespace data_builder
