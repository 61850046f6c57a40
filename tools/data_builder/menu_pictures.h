// The in-match menus' pictures: the two archives INGFREND.MAD and
// 512_ing.MAD (the one the software renderer takes below 640 pixels
// across), each a plain TIM bank of the 59 members records/
// match_menu_pictures.h names. Members 0..4 are the match text's font
// pages, 45 the crowd's paper; every other picture is painted here in the
// front end's colours at its layout size (0.8 of it in the 512 archive) and
// indexed into a TIM of 4 or 8 bits with colour 0 transparent.
#pragma once

#include <filesystem>
#include <string>

#include "records/match_menu_pictures.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/sprite_bank_art.h"

namespace data_builder {

inline constexpr int kMenuPictures = menu_pictures::kMenuPictureCount;
inline constexpr int kMenuFontPages = menu_pictures::kMenuFontPageCount;
inline constexpr int kMenuPaperPicture = menu_pictures::kCrowdPaper;
// The paper quad reads texels 0..47 across and 0..71 down, in both archives.
inline constexpr int kPaperWidth = 48, kPaperHeight = 72;
// The 512 archive's pictures are this share of the layout size.
inline constexpr float kSmallMenuScale = 0.8f;

// How a painted member is made: its pixel mode and, for a picture the pages
// stretch over their buttons, the TIM's own size (else the layout size).
struct MenuPictureMaking {
  int bits = 4;
  int width = 0, height = 0;  // 0: the layout size
};
// The making of a painted member, or null for the font pages, the paper and
// the members nothing draws.
const MenuPictureMaking* MenuPictureMade(int member);
// The TIM size of a painted member in the large or the 512 archive.
void MenuPictureSize(int member, bool small, int& width, int& height);
// Member `member` painted at the given size (empty for a member that is not
// painted).
SpritePicture PaintMenuPicture(int member, int width, int height);

// `small`: the 512-pixel archive, its pictures smaller.
Bytes MenuPictureBank(bool small);

// Two TGA sheets into `out`, menu-pictures.tga and menu-pictures-512.tga:
// every member but the font pages of the installed archives below `root`,
// enlarged over a grey check (the transparent ground shows through) with its
// number and name.
bool WriteMenuPictureProofs(const std::filesystem::path& root, const std::filesystem::path& out,
                            std::string& error);

}  // namespace data_builder
