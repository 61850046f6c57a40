// The hooks through which the lower layers of the game reach the upper ones.
#pragma once

// Points every hook at the layer that answers it; WinMain does it first.
void InstallGameHooks();
