/*
 * Lays out the motion bank as a directory followed by all frames, and installs it through a
 * temporary file. Offsets come from the clip table and frames from the synthesis, so the two must
 * agree on clip order and frame counts.
 */
#include "tools/data_builder/motion_bank.h"
#include "tools/data_builder/file_output.h"

#include <cstring>

#include "match/clip_table.h"
#include "match/motion_frame.h"
#include "records/mad_files.h"
#include "tools/data_builder/motion_check.h"
#include "tools/data_builder/motion_synthesis.h"

namespace data_builder {

std::vector<std::uint8_t> BuildMotionBank() {
  std::vector<MadEntry> directory(kClipCount);
  // Offsets count from the start of the file: with 195 entries of 8 bytes, clip 0 starts at 1560.
  // After the loop this is the whole file's size.
  std::uint32_t offset = kClipCount * sizeof(MadEntry);
  for (int c = 0; c < kClipCount; ++c) {
    const std::uint32_t size = kClipStatics[c].frame_count * sizeof(MotionFrame);
    directory[c] = MadEntry{offset, size};
    offset += size;
  }
  std::vector<std::uint8_t> bytes(offset);
  std::memcpy(bytes.data(), directory.data(), directory.size() * sizeof(MadEntry));
  const std::vector<MotionFrame> frames = SynthesiseBank();
  // The copy takes its length from the frames, so they must not exceed the table's total.
  std::memcpy(bytes.data() + directory.size() * sizeof(MadEntry), frames.data(),
              frames.size() * sizeof(MotionFrame));
  return bytes;
}

bool WriteMotionBank(const std::filesystem::path& gamedata, std::string& error) {
  const std::vector<std::uint8_t> bytes = BuildMotionBank();
  const std::filesystem::path path = gamedata / "MCAPF.MAD";
  if (!WriteTemporary(path, BytesOf(bytes), error)) return false;
  // A bank that breaks the clip table never replaces the one in place.
  if (!CheckMotionBankFile(TemporaryPathOf(path), error)) {
    std::filesystem::remove(TemporaryPathOf(path));
    return false;
  }
  return CommitTemporary(path, error);
}

}  // namespace data_builder
