// The referee and his assistants.
#pragma once

// Sets up the three officials' records behind the players.
void InitialiseOfficials();
void UpdateOfficials();
