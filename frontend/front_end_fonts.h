// The front end's font: the "fetext" object, the font pictures its pages
// blit from, and the language text of each database team's name.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "records/team_ids.h"
#include "render/text_font.h"

inline constexpr int kFontPictureCount = 13;
// Until the team-name texts arrive with the data: team t's name is text
// 600 + t.
inline constexpr std::int32_t kFirstTeamNameText = 600;

constexpr std::array<std::int32_t, kDatabaseTeamIds> DefaultTeamNameTextIds() {
  std::array<std::int32_t, kDatabaseTeamIds> ids{};
  for (int t = 0; t < kDatabaseTeamIds; ++t) ids[static_cast<std::size_t>(t)] = kFirstTeamNameText + t;
  return ids;
}

struct FrontEndFontsBlock {
  // Page p of the front end's font blits from picture p (the font's
  // Pictures), whose pixels FontPicturePixels[p] holds.
  FontPictureView FontPictures[kFontPictureCount];
  std::vector<std::uint16_t> FontPicturePixels[kFontPictureCount];
  std::unique_ptr<BlittedTextFont> FrontEndFont;
  std::array<std::int32_t, kDatabaseTeamIds> TeamNameTextIds = DefaultTeamNameTextIds();
};
inline FrontEndFontsBlock FrontEndFonts;

// The front end's font, null before it is built: what its screens hand the
// text helpers.
TextFont* CurrentFrontEndFont();
std::int32_t TeamNameTextId(std::int32_t team);
// The width of a team's name in the front end's current page: the language
// text of a database team, the name string of a custom team.
std::int32_t GetTeamNameWidth(std::int32_t team);
