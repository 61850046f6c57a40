// Fuzz target: the motion-capture bank, linked to the clip table from any
// bytes. The first four bytes give the bank's size (up to 4 MB, the real
// bank is about 2.4 MB); the rest is laid over the start of a bank of that
// size, where its directory lies. A bank too short for the table ends the
// game with a fatal report by design, so the target runs the linking step
// the loader checks with: it must refuse such a bank with the table
// unchanged, or link every clip inside the bank.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "match/animation_clips.h"
#include "match/motion_capture.h"

namespace {

constexpr std::uint32_t kLargestBank = 4u << 20;

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::uint32_t bank_size =
      (data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24) %
      (kLargestBank + 1);
  data += 4;
  size -= 4;
  // The loader's whole-file buffer: exactly the file's bytes.
  std::unique_ptr<std::uint8_t, FreeDeleter> bank(
      static_cast<std::uint8_t*>(std::malloc(bank_size ? bank_size : 1)));
  if (!bank) std::abort();
  std::memset(bank.get(), 0, bank_size);
  std::memcpy(bank.get(), data, size < bank_size ? size : bank_size);

  Clips = StaticAnimationClips();
  MotionCapture = MotionCaptureBlock{};
  if (!LinkMotionCapture(bank.get(), bank_size)) {
    if (MotionCapture.MotionCaptureFile) __builtin_trap();
    for (const AnimationClip& clip : Clips.AnimationClips)
      if (clip.frames) __builtin_trap();
    return 0;
  }
  for (std::int32_t clip : {138, 139, 140}) AdjustClipHeight(clip, -kLyingClipLowering);
  const auto first = reinterpret_cast<std::uintptr_t>(bank.get());
  for (const AnimationClip& clip : Clips.AnimationClips) {
    const auto frames = reinterpret_cast<std::uintptr_t>(clip.frames);
    if (frames < first ||
        frames - first + static_cast<std::uint64_t>(clip.frame_count) * sizeof(MotionFrame) >
            bank_size)
      __builtin_trap();
  }
  MotionCapture = MotionCaptureBlock{};
  return 0;
}
