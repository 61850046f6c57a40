// The 90 heads of GAMEDATA\HEADS\HEADS.MAD: each a model bank of three
// detail levels and a TIM bank of its face and hair, in the skin tone the
// database gives the head id.
//
// Heads are built in the frame of the figure's head part (y down, x along
// the facing), where the game puts them: the file's int16 coordinates
// times 3686 / 4096 and 0.6, raised by the attach offset's 30.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/heads.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/model_writer.h"

namespace data_builder {

inline constexpr int kHeadFileCount = kHeadCount;
inline constexpr int kHeadFileLevels = kHeadLevels;
inline constexpr const char* kHeadsPath = "GAMEDATA/HEADS/HEADS.MAD";
// What the game does to a head's file coordinates: the match's head scale
// (3686 / 4096), the figures' 0.6, and the head part's attach offset.
inline constexpr double kHeadFileScale = 0.6 * HeadScale{}.x / 4096;
inline constexpr double kHeadAttachY = -30;
// Local TIMs of a head's bank: the face (eyes, brows, mouth, hairline) and
// the hair.
inline constexpr std::uint32_t kHeadFaceTim = 0, kHeadHairTim = 1;
inline constexpr int kHeadFaceSize = 32, kHeadHairSize = 16;

// The skin tone of a head id: the database's table where it has one (light
// 0 to dark 3).
int HeadSkinTone(int head);
std::vector<ModelDescription> HeadLevels(int head);
Bytes HeadTimBank(int head);
// The whole file: a directory of 16-byte entries (model bank, TIM bank),
// then each head's two banks.
Bytes HeadBankImage();

}  // namespace data_builder
