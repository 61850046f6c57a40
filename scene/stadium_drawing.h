// The stadium of every frame: its stand parts, rolling adverts and
// touchline objects.
#pragma once

// Least form until the stadium drawing is built: nothing is drawn.
void DrawStadium();
