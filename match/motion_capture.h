// The motion-capture bank: loads the frames of every clip from
// GAMEDATA\MCAPF.MAD once at program start, links each clip of the clip
// table to its frames, and corrects the frames' heights.
#pragma once

#include <cstdint>

#include "match/motion_frame.h"

inline constexpr const char* kMotionCapturePath = "GAMEDATA\\MCAPF.MAD";
inline constexpr std::int32_t kRootHeightLowering = 52;
inline constexpr std::int32_t kLyingClipLowering = 32;  // clips 138, 139 and 140
// The smother (clip 2): at its contact the keeper's root lies no farther
// than this along or across his facing; a larger word is cut to 0 at load.
inline constexpr std::int32_t kSmotherRootLimit = 1024;

struct MotionCaptureBlock {
  void* MotionCaptureFile = nullptr;
  std::uint32_t file_size = 0;
  std::int32_t MotionClipCount = 0;
};
inline MotionCaptureBlock MotionCapture;

// Loads and links the bank; a bank that cannot serve every clip of the table
// is a fatal error of the game's data.
void LoadMotionCapture();
// Frees the bank: a fresh game loads it again. The clip table keeps its
// links until it is reset too.
void FreeMotionCapture();
// Adds `amount` to the root height of every frame of the clip.
void AdjustClipHeight(std::int32_t clip, std::int32_t amount);

// Links and corrects a bank already in memory (the loader's work after the
// read); false with nothing changed when the bank is too short for the table.
bool LinkMotionCapture(void* file, std::uint32_t size);
