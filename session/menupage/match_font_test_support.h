// The match font as the match sets it up, for tests and benchmarks that draw
// the in-match pages: five pages on the first five menu pictures.
#pragma once

#include <memory>
#include <string>

#include "render/text_font.h"
#include "scene/match_assets.h"

inline std::unique_ptr<RenderedTextFont> MakeMatchFont() {
  auto font = std::make_unique<RenderedTextFont>("gametext");
  const char* tables[] = {"21white", "21black", "16white", "16black", "score"};
  for (int p = 0; p < 5; ++p) {
    const std::string table = std::string("gamedata\\language\\") + tables[p] + ".tab";
    font->AddPage(MatchAssets.MatchMenuTextureBase + p, table.c_str(), true);
  }
  return font;
}
