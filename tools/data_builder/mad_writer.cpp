/*
 * Builds MAD images in memory: a directory of offsets and sizes, then the sections' bytes back to
 * back. Offsets count from the start of the image, so a builder starts at the directory's size and
 * adds up the section sizes in the same order in which it later appends the bytes. An archive pair
 * keeps its records apart from the members, so there the offsets start at 0.
 */
#include "tools/data_builder/mad_writer.h"

#include <cstring>

#include "records/mad_files.h"
#include "tools/data_builder/file_output.h"

namespace data_builder {

Bytes MadImage(const std::vector<Bytes>& sections, int entries_per_record) {
  (void)entries_per_record;  // the records of one item are simply consecutive entries
  Bytes out;
  // Two sections of 10 and 6 bytes behind two 8-byte records get the offsets 16 and 26.
  auto offset = static_cast<std::uint32_t>(sections.size() * sizeof(MadEntry));
  for (const Bytes& s : sections) {
    Append(out, MadEntry{offset, static_cast<std::uint32_t>(s.size())});
    offset += static_cast<std::uint32_t>(s.size());
  }
  for (const Bytes& s : sections) out.insert(out.end(), s.begin(), s.end());
  return out;
}

Bytes NamedMadImage(const std::vector<std::pair<std::string, Bytes>>& sections) {
  std::vector<std::string> names;
  std::vector<int> section_of;
  std::vector<Bytes> bytes;
  for (const auto& [name, section] : sections) {
    // Taken before the name is added, so it is the index of this very entry: every name gets a
    // section of its own.
    section_of.push_back(static_cast<int>(names.size()));
    names.push_back(name);
    bytes.push_back(section);
  }
  return SharedNamedMadImage(names, section_of, bytes);
}

Bytes SharedNamedMadImage(const std::vector<std::string>& names, const std::vector<int>& section_of,
                          const std::vector<Bytes>& sections) {
  // The sections lie in the order the entries first name them: the first
  // entry's offset is the directory's size, which is how a reader counts
  // the entries.
  std::vector<std::uint32_t> offsets(sections.size(), 0);
  std::vector<bool> placed(sections.size(), false);
  std::vector<std::size_t> order;
  auto offset = static_cast<std::uint32_t>(names.size() * sizeof(MadNamedEntry));
  // Each name needs one index here, and each index must lie within sections. For {2, 0, 2} section
  // 2 is stored first, then 0; the third entry reuses the first one's offset, and section 1 is
  // left out.
  for (int s : section_of) {
    const auto section = static_cast<std::size_t>(s);
    if (placed[section]) continue;
    placed[section] = true;
    order.push_back(section);
    offsets[section] = offset;
    offset += static_cast<std::uint32_t>(sections[section].size());
  }
  Bytes out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto section = static_cast<std::size_t>(section_of[i]);
    MadNamedEntry entry{};
    // A shorter name is padded with the zeros of entry{}; one that fills the field or is longer is
    // cut to it and has no ending 0.
    std::memcpy(entry.name, names[i].data(),
                names[i].size() < sizeof entry.name ? names[i].size() : sizeof entry.name);
    entry.offset = offsets[section];
    entry.size = static_cast<std::uint32_t>(sections[section].size());
    Append(out, entry);
  }
  for (std::size_t section : order) out.insert(out.end(), sections[section].begin(), sections[section].end());
  return out;
}

ArchiveImages ArchivePair(const std::vector<Bytes>& members) {
  ArchiveImages pair;
  for (const Bytes& m : members) {
    // The size before the member is appended is where it will start.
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
  // += adds to the file name itself and replaces no extension, so a dot in base is kept.
  mad += ".MAD";
  off += ".OFF";
  return WriteFileReplacing(mad, BytesOf(pair.mad), error) &&
         WriteFileReplacing(off, BytesOf(pair.off), error);
}

}  // namespace data_builder
