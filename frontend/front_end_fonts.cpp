/*
 * Looks up team names for the front end's font and measures them; a missing font or a team out of
 * range measures 0.
 */
#include "frontend/front_end_fonts.h"

#include "database/team_names.h"

TextFont* CurrentFrontEndFont() { return FrontEndFonts.FrontEndFont.get(); }

std::int32_t TeamNameTextId(std::int32_t team) {
  // -1 marks a team without a language text.
  if (team < 0 || team >= kDatabaseTeamIds) return -1;
  return FrontEndFonts.TeamNameTextIds[static_cast<std::size_t>(team)];
}

std::int32_t GetTeamNameWidth(std::int32_t team) {
  TextFont* font = CurrentFrontEndFont();
  if (!font || team < 0 || team >= kTeamIdCount) return 0;
  if (team < kDatabaseTeamIds) return font->TextIdWidth(TeamNameTextId(team));
  return font->StringWidth(TeamNames.TeamLongNames[team]);
}
