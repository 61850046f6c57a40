/*
 * Zeroes the shared TeamEditor block before calling for the custom teams.
 */
#include "management/team_editor.h"

#include "management/custom_teams.h"

void InitialiseTeamEditor() {
  TeamEditor = TeamEditorBlock{};
  LoadCustomTeams();
}

void InitialiseNewCustomTeam() {}
