/*
 * Puts the match, front-end and option blocks back to their starting values, then loads the
 * database and motion capture.
 */
#include "frontend/fresh_game.h"

#include "database/database.h"
#include "management/line_up_selection.h"
#include "match/match_state_table.h"
#include "match/motion_capture.h"
#include "platform/data_files.h"
#include "records/match_settings.h"
#include "records/option_tables.h"
#include "session/match_loop.h"

void LoadFreshGame() {
  ResetMatchStateToFreshGame();
  MatchLoop = MatchLoopBlock{};
  FrontEndMatch = FrontEndMatchBlock{};
  OptionTables = OptionTablesBlock{};
  ExDataFiles.InstallKind = INSTALL_MAXIMUM;
  InitialiseDatabase();
  LoadDatabase();
  LoadMotionCapture();
  // The line-ups come last because they are chosen from the players just loaded.
  SelectAllTeamLineUps();
}
