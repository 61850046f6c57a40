// The writers of the MAD family: a MAD image under any of its directory
// kinds, and an archive pair (.MAD members back to back, .OFF their records).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace data_builder {

using Bytes = std::vector<std::uint8_t>;

// A directory of `entries_per_record` MadEntry records per item (1 for TIM
// banks and stadium model banks, 3 for model banks, 2 for head banks), then
// the sections in order; `sections` holds entries_per_record sections per
// item.
Bytes MadImage(const std::vector<Bytes>& sections, int entries_per_record = 1);
// A directory of named records (the stadium's TIM bank, the sample banks).
Bytes NamedMadImage(const std::vector<std::pair<std::string, Bytes>>& sections);
// The same where names share sections: entry i is called names[i] and
// holds sections[section_of[i]]; each section is stored once, so entries
// that share one have the same offset, in the order the entries first name
// them (a section no entry names is left out).
Bytes SharedNamedMadImage(const std::vector<std::string>& names, const std::vector<int>& section_of,
                          const std::vector<Bytes>& sections);

struct ArchiveImages {
  Bytes mad;
  Bytes off;
};
ArchiveImages ArchivePair(const std::vector<Bytes>& members);
// Writes base + ".MAD" and base + ".OFF"; false with a reason.
bool WriteArchivePair(const std::filesystem::path& base, const std::vector<Bytes>& members,
                      std::string& error);

// Appends a value's little-endian bytes.
template <class T>
void Append(Bytes& out, const T& value) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
  out.insert(out.end(), p, p + sizeof value);
}

}  // namespace data_builder
