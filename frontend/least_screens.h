// The screens whose own pages are still to come, each under its handler's
// name. The loop draws every screen's title; these add nothing to it and
// leave by the back arrow: an icon screen to the screen that opened it, any
// other to the main menu (a screen without a back arrow by its forward
// arrow).
#pragma once

// Icon screens.
void ScreenControls();
void ScreenMatchOptions();
void ScreenAudioVisual();
void ScreenSkillSetup();
void ScreenBonus();

// The others.
void ScreenPracticeSetup();               // practice kind
void ScreenCustomCompetitionStages();     // custom competition stages
void ScreenNetworkLobby();                // network lobby
void ScreenTeamEditor();                  // custom team editor
void ScreenPractice();                    // practice teams
void ScreenCustomSeasonTeams();           // custom season's pool
void ScreenCupSelect();                   // cup select
void ScreenKnockoutRound();               // knockout round
void ScreenMiniLeagueTable();             // mini-league tables
void ScreenMiniLeaguePickTeams();         // mini-league team picking
void ScreenCustomCompetitionPool();       // custom competition's pool
void ScreenKnockoutPickTeams();           // knockout team picking
void ScreenCustomSeasonUserTeams();       // custom season's human teams
void ScreenCustomSeasonFixtures();        // custom season fixtures
void ScreenCustomSeasonResults();         // custom season results
void ScreenCustomLeagueTables();          // custom season table
void ScreenKnockoutSize();                // knockout size
void ScreenCustomSeasonSetup();           // custom season rules
void ScreenCustomCompetitionPickTeams();  // custom competition team picking
void ScreenCustomSeasonWinner();          // custom season winner
void ScreenCompetitionWinner();           // competition winner
void ScreenMiniLeagueSize();              // mini-league size
