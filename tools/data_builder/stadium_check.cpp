/*
 * Walks the STADIA archive two members at a time, a model bank and then its TIM bank, and reports
 * stand parts that break the limits of one transform. The TIM bank gives the index of the rolling
 * advert, and a part's quads with that texture and an advert's size count as panels. Faults are
 * appended to the caller's vector as text, so one bad part doesn't stop the check of the next.
 */
#include "tools/data_builder/stadium_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "records/mad_files.h"
#include "render/vertex_buffers.h"
#include "scene/mad_archives.h"
#include "scene/model_bank.h"
#include "scene/stadium.h"

namespace data_builder {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Member(std::size_t k) {
  return std::string(kInitialMadArchives.archives[MAD_STADIA].base_path) + ".MAD member " +
         std::to_string(k);
}

// The bank TIM the game takes as ADVERT04 (the first name holding it), or
// -1.
std::int64_t RollingAdvertTim(const Bytes& tims) {
  if (tims.size() < sizeof(std::uint32_t)) return -1;
  std::uint32_t directory = 0;
  std::memcpy(&directory, tims.data(), sizeof directory);
  // The first word serves as the directory's length in bytes; capping it at the member's size
  // keeps the entry reads inside the buffer.
  const std::size_t count = std::min<std::size_t>(directory, tims.size()) / sizeof(MadNamedEntry);
  for (std::size_t i = 0; i < count; ++i) {
    MadNamedEntry e;
    std::memcpy(&e, tims.data() + i * sizeof e, sizeof e);
    std::string name;
    // Ends at the terminator or, for a name that fills its field, with the array. Folding to upper
    // case lets "advert04" match.
    for (const char c : e.name) {
      if (c == '\0') break;
      name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (name.find("ADVERT04") != std::string::npos) return static_cast<std::int64_t>(i);
  }
  return -1;
}

void CheckStandPart(const std::string& what, const std::uint8_t* bank, const MadEntry& vertices,
                    const MadEntry& primitives, std::int64_t rolling_tim,
                    std::vector<std::string>& faults) {
  const std::uint32_t count = vertices.size / 16;
  PrimitiveBlock block;
  std::string error;
  if (!ParsePrimitiveBlock(bank + primitives.offset, primitives.size, count, block, error)) {
    faults.push_back(what + ": " + error + " (the game refuses the bank)");
    return;
  }
  // Without the test for -1, the cast would make it 4294967295 and compare that with the texture.
  std::uint32_t panels = 0;
  for (const PrimFST4& r : block.fst4)
    if (rolling_tim >= 0 && r.texture == static_cast<std::uint32_t>(rolling_tim) &&
        IsAdvertSized(r))
      ++panels;
  if (panels > static_cast<std::uint32_t>(kRollingPanelLimit))
    faults.push_back(what + ": " + std::to_string(panels) + " rolling panels, more than " +
                     std::to_string(kRollingPanelLimit));
  // Independent of the panel limit, so one part can add both lines. With 10 panels, 4,076 vertices
  // just fit: 4,076 + 20 = 4,096.
  if (count + 2 * panels > static_cast<std::uint32_t>(kTransformVertexLimit))
    faults.push_back(what + ": " + std::to_string(count) + " vertices and " +
                     std::to_string(2 * panels) + " panel slots, more than the " +
                     std::to_string(kTransformVertexLimit) + " of one transform");
}

void CheckVariant(const InstalledArchive& stadia, std::size_t member,
                  std::vector<std::string>& faults) {
  const Bytes bank = stadia.member(member);
  const std::int64_t rolling_tim = RollingAdvertTim(stadia.member(member + 1));
  if (bank.size() < sizeof(MadEntry)) return;  // the archive's check reports it
  std::uint32_t directory = 0;
  std::memcpy(&directory, bank.data(), sizeof directory);
  const std::size_t sections = std::min<std::size_t>(directory, bank.size()) / sizeof(MadEntry);
  // The last section belongs to no part and the others pair up as vertices and primitives, so 17
  // sections give 8 objects.
  const std::size_t objects = sections == 0 ? 0 : (sections - 1) / 2;
  for (std::size_t k = 0; k < objects && k < static_cast<std::size_t>(kStandParts); ++k) {
    MadEntry v, p;
    std::memcpy(&v, bank.data() + 2 * k * sizeof v, sizeof v);
    std::memcpy(&p, bank.data() + (2 * k + 1) * sizeof p, sizeof p);
    const std::string what = Member(member) + " stand part " + std::to_string(k);
    // Summed in 64 bits, because a large offset plus size could wrap in 32 and seem to fit.
    if (std::uint64_t{v.offset} + v.size > bank.size() ||
        std::uint64_t{p.offset} + p.size > bank.size()) {
      faults.push_back(what + ": a section lies past the member's end");
      continue;
    }
    CheckStandPart(what, bank.data(), v, p, rolling_tim, faults);
  }
}

}  // namespace

void CheckStadiumBanks(const InstalledArchive& stadia, std::vector<std::string>& faults) {
  // Testing member + 1 leaves out an unpaired last member and copes with an empty archive.
  for (std::size_t member = 0; member + 1 < stadia.members(); member += 2)
    CheckVariant(stadia, member, faults);
}

}  // namespace data_builder
