// The hardware renderers' rows of the renderer driver table.
#pragma once

// Puts the Glide, PowerVR and Direct3D rows into the table behind the
// software row; the program does it once at start.
void InstallHardwareRendererRows();
