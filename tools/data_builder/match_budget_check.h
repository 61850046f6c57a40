// The check of what one match takes of the game's fixed stores, for every
// stadium variant with the heaviest match it can hold: 35 different heads,
// all four skins, the swinging object, both teams' keeper kits, the largest
// ball, sky and flags. The textures go through the game's own adders and
// packer (with the hardware renderers' gutters, the tighter packing).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace data_builder {

// Every broken limit, one line each (empty when the data keep them all):
// - at most 512 TIMs in the list, the shirt numbers' glyphs added after the
//   packing included, packed into the 16 texture pages;
// - the match's vertices (stadium with its advert panels' extra vertices,
//   sky, ball, goals, icons, cards, touchline and swinging objects, 35
//   figures in both sets and their heads) within the 62,500 of the pool;
// - each stadium part with its panels' extra vertices within 4,096;
// - every figure model's part words below 12.
// The heaviest figures over all stadium variants, for the record.
struct MatchBudgetFigures {
  int tims = 0;          // TIMs listed, the glyphs included
  int pages = 0;         // texture pages used
  long long vertices = 0;  // of the pool
};
std::vector<std::string> CheckMatchBudgets(const std::filesystem::path& folder,
                                           MatchBudgetFigures* figures = nullptr);

}  // namespace data_builder
