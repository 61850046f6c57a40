/*
 * Hashes the match state field by field, giving either one checksum per group or a digest that
 * keeps each field's hash. A digest stores neither names nor groups, so its entries are matched to
 * fields purely by their position in the ForEachHashedField walk.
 */
#include "match/match_checksum.h"

#include <cstddef>

namespace {

// Each field's hash goes into its group's hash in the table's order.
class GroupHashes {
 public:
  void Add(ChecksumGroup group, std::uint64_t field_hash) {
    // The enum value is the array index, so it must stay below kChecksumGroups.
    groups_[static_cast<int>(group)].Add(static_cast<std::int64_t>(field_hash));
  }
  MatchChecksum Checksum() const {
    MatchChecksum c;
    c.random = Of(ChecksumGroup::kRandom);
    c.ball = Of(ChecksumGroup::kBall);
    c.players = Of(ChecksumGroup::kPlayers);
    c.words = Of(ChecksumGroup::kWords);
    c.controls = Of(ChecksumGroup::kControls);
    return c;
  }

 private:
  std::uint64_t Of(ChecksumGroup group) const { return groups_[static_cast<int>(group)].value(); }
  MatchStateHash groups_[kChecksumGroups];
};

}  // namespace

MatchChecksum ComputeMatchChecksum() {
  GroupHashes groups;
  ForEachHashedField([&](const HashedField& field) { groups.Add(field.Group(), field.Hash()); });
  return groups.Checksum();
}

// Test order decides the answer: if ball and words both differ, the result is "ball". Equal
// checksums give nullptr.
const char* FirstDifferingGroup(const MatchChecksum& a, const MatchChecksum& b) {
  if (a.random != b.random) return "random generator";
  if (a.ball != b.ball) return "ball";
  if (a.players != b.players) return "player records";
  if (a.words != b.words) return "match words";
  if (a.controls != b.controls) return "controls";
  return nullptr;
}

MatchStateDigest TakeMatchStateDigest() {
  MatchStateDigest digest;
  ForEachHashedField([&](const HashedField& field) { digest.fields.push_back(field.Hash()); });
  return digest;
}

MatchChecksum ChecksumOf(const MatchStateDigest& digest) {
  GroupHashes groups;
  std::size_t n = 0;
  ForEachHashedField([&](const HashedField& field) {
    // Fields beyond a short digest add nothing to their group.
    if (n < digest.fields.size()) groups.Add(field.Group(), digest.fields[n]);
    ++n;
  });
  return groups.Checksum();
}

std::string FirstDifferingField(const MatchStateDigest& a, const MatchStateDigest& b) {
  std::string name;
  std::size_t n = 0;
  ForEachHashedField([&](const HashedField& field) {
    const bool in_a = n < a.fields.size(), in_b = n < b.fields.size();
    // The empty name marks that no difference was found yet. With equal hashes but sizes 3 and 2,
    // n = 2 names the third field.
    if (name.empty() && (in_a != in_b || (in_a && a.fields[n] != b.fields[n]))) name = field.Name();
    ++n;
  });
  return name;
}
