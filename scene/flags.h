// The two waving flags of the front end's screens and the loading picture.
#pragma once

// Least forms until the flags come in.
void LoadFlagPair(int flag_a, int flag_b);
void DrawFlagPair();
void StopFlagWave();
void SetFlagPosition(float x, float y);
