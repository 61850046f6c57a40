// The MAD file family's directory records, shared by the game's readers and
// the data builder's writers. A MAD file begins with its directory; the first
// record's offset is the directory's size, so readers take the record count
// from it and no count is stored. Sections follow in directory order.
// An archive is a pair: the .MAD holds its members back to back and the .OFF
// is a plain array of MadEntry records, one per member, with no header.
#pragma once

#include <cstdint>

struct MadEntry {
  std::uint32_t offset;  // +0: from the start of the file (in a .OFF: of the .MAD)
  std::uint32_t size;    // +4
};
static_assert(sizeof(MadEntry) == 8);

// One model of a model bank: its vertex, normal and primitive sections.
struct ModelBankEntry {
  MadEntry vertices;    // +0
  MadEntry normals;     // +8
  MadEntry primitives;  // +16
};
static_assert(sizeof(ModelBankEntry) == 24);

// One head of the head bank: its model bank and its TIM bank.
struct HeadBankEntry {
  MadEntry models;  // +0
  MadEntry tims;    // +8
};
static_assert(sizeof(HeadBankEntry) == 16);

// The named directory record of the sample banks and the stadium's TIM bank.
inline constexpr int kMadEntryNameLength = 16;
struct MadNamedEntry {
  char name[kMadEntryNameLength];  // +0: zero-padded, not always terminated
  std::uint32_t offset;            // +16
  std::uint32_t size;              // +20
};
static_assert(sizeof(MadNamedEntry) == 24);
