// The primary and back surfaces, presentation of a finished frame, and the
// palette.
#pragma once

#include <cstdint>

struct ExSurfaceBlock {
  bool exist = false;
  bool front_locked = false;
  bool back_locked = false;
  std::int32_t suspended = 0;  // presentation-suspended count
  std::int32_t front_pitch = 0;
  std::int32_t back_pitch = 0;
  std::int32_t front_bpp = 16;
  bool palette_update_running = false;
};
inline ExSurfaceBlock ExSurfaces;

void ExReleaseSurfaces();
void ExPresent();
void ExUpdatePalette(std::int32_t wait);
void ExRestoreLostSurfaces();
void* ExLockBackBuffer(std::int32_t* pitch);
void ExUnlockBackBuffer();
void* ExLockFrontBuffer(std::int32_t* pitch);
void ExUnlockFrontBuffer();
