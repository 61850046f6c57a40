// The start-up's 640x480 pictures: the two splash pictures, the PowerVR
// picture and the loading picture, each the game's name over a floodlit
// pitch of our own drawing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace data_builder {

inline constexpr int kStartPictureWidth = 640;
inline constexpr int kStartPictureHeight = 480;
inline constexpr std::size_t kTgaHeaderBytes = 18;
// The TGA image descriptor's bit for rows stored top first.
inline constexpr std::uint8_t kTgaTopFirst = 0x20;

enum class StartPicture { SplashNight, SplashDusk, PowerVr, Loading };

struct StartPictureFile {
  const char* path;  // below the program folder
  StartPicture picture;
};
inline constexpr StartPictureFile kStartPictureFiles[4] = {
    {"data/qzm_load.tga", StartPicture::SplashNight},
    {"data/kq3_load.tga", StartPicture::SplashDusk},
    {"data/pvr_load.tga", StartPicture::PowerVr},
    {"data/cop_load.tga", StartPicture::Loading},
};

// The picture's 5:5:5 pixels (red in bits 10..14), top row first; false
// with a reason when the title's glyphs cannot be drawn.
bool DrawStartPicture(StartPicture picture, std::vector<std::uint16_t>& pixels,
                      std::string& error);
// A whole TGA file of such pixels: the 18-byte header, then the rows.
std::vector<std::uint8_t> StartPictureTga(const std::vector<std::uint16_t>& pixels);

bool WriteStartPictures(const std::filesystem::path& root, std::string& error);

}  // namespace data_builder
