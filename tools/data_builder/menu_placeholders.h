// The in-match menus' pictures: the two archives INGFREND.MAD and
// 512_ing.MAD (the one the software renderer takes below 640 pixels
// across), each a plain TIM bank of 59 pictures. Members 0..4 are the match
// text's font pages; the others stand in until they are drawn.
#pragma once

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

inline constexpr int kMenuPictures = 59;
inline constexpr int kMenuFontPages = 5;      // 0..4: the match text's pages
inline constexpr int kMenuPaperPicture = 45;  // the crowd's paper scraps
// The paper quad reads texels 0..47 across and 0..71 down.
inline constexpr int kPaperWidth = 48, kPaperHeight = 72;

// `small`: the 512-pixel archive, its pictures smaller.
Bytes MenuPictureBank(bool small);

}  // namespace data_builder
