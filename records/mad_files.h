// The section record that begins every MAD file: the directory's first
// record's offset is the directory's size.
#pragma once

#include <cstdint>

struct MadEntry {
  std::uint32_t offset;  // +0: from the start of the file
  std::uint32_t size;    // +4
};
static_assert(sizeof(MadEntry) == 8);
