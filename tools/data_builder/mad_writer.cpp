#include "tools/data_builder/mad_writer.h"

#include <cstring>

#include "records/mad_files.h"
#include "tools/data_builder/file_output.h"

namespace data_builder {

Bytes MadImage(const std::vector<Bytes>& sections, int entries_per_record) {
  (void)entries_per_record;  // the records of one item are simply consecutive entries
  Bytes out;
  auto offset = static_cast<std::uint32_t>(sections.size() * sizeof(MadEntry));
  for (const Bytes& s : sections) {
    Append(out, MadEntry{offset, static_cast<std::uint32_t>(s.size())});
    offset += static_cast<std::uint32_t>(s.size());
  }
  for (const Bytes& s : sections) out.insert(out.end(), s.begin(), s.end());
  return out;
}

Bytes NamedMadImage(const std::vector<std::pair<std::string, Bytes>>& sections) {
  Bytes out;
  auto offset = static_cast<std::uint32_t>(sections.size() * sizeof(MadNamedEntry));
  for (const auto& [name, bytes] : sections) {
    MadNamedEntry entry{};
    std::memcpy(entry.name, name.data(), name.size() < sizeof entry.name ? name.size()
                                                                          : sizeof entry.name);
    entry.offset = offset;
    entry.size = static_cast<std::uint32_t>(bytes.size());
    Append(out, entry);
    offset += entry.size;
  }
  for (const auto& section : sections) out.insert(out.end(), section.second.begin(),
                                                  section.second.end());
  return out;
}

ArchiveImages ArchivePair(const std::vector<Bytes>& members) {
  ArchiveImages pair;
  for (const Bytes& m : members) {
    Append(pair.off, MadEntry{static_cast<std::uint32_t>(pair.mad.size()),
                              static_cast<std::uint32_t>(m.size())});
    pair.mad.insert(pair.mad.end(), m.begin(), m.end());
  }
  return pair;
}

bool WriteArchivePair(const std::filesystem::path& base, const std::vector<Bytes>& members,
                      std::string& error) {
  const ArchiveImages pair = ArchivePair(members);
  std::filesystem::path mad = base, off = base;
  mad += ".MAD";
  off += ".OFF";
  return WriteFileReplacing(mad, BytesOf(pair.mad), error) &&
         WriteFileReplacing(off, BytesOf(pair.off), error);
}

}  // namespace data_builder
