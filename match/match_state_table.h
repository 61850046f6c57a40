// The one list of the match's state: every block the match reads or writes
// (the engine's blocks, the controls, and the camera, pitch, stadium and
// session words the engine reads), each with what the match set-up does to
// it, what a fresh game does to it, and the fields that are hashed. The
// set-up's reset, a fresh game's, the checksum peers compare and the
// field-by-field digest that names where two states part are all walks
// over this table, so a block is in all of them or in none.
//
// A field is hashed when every machine playing the same match from the same
// start and the same input holds the same value in it after each tick. Left
// out, each with its reason beside its row: addresses (a pointer to a player
// record is hashed as the record's index), a machine's own devices, camera
// and panels, and data loaded once that no tick changes.
//
// The set-up leaves some words as the last match left them (each row's
// reset says what it gives): two machines agree from the first tick when
// both start from a fresh game (ResetMatchStateToFreshGame) or from the same
// matches before.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "match/match_state.h"

// The hash of the match's state, the same on every machine: each value is
// widened to 64 bits and mixed in with one rotation, exclusive or and
// multiplication (each step a one-to-one map, so a change of any one value
// always changes the hash), and the result is finished so that every bit of
// every value reaches every bit of it. One step a value keeps the hash of
// every field of the match cheap enough for every tick.
class MatchStateHash {
 public:
  void Add(std::int64_t value) {
    hash_ = (std::rotl(hash_, 5) ^ static_cast<std::uint64_t>(value)) * 0x517CC1B727220A95ull;
  }
  void Add(const Point3& p) {
    Add(p.x);
    Add(p.y);
    Add(p.z);
  }
  std::uint64_t value() const {
    std::uint64_t h = hash_;
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
  }

 private:
  std::uint64_t hash_ = 0x9E3779B97F4A7C15ull;
};

// The checksum's field groups.
enum class ChecksumGroup : std::uint8_t { kRandom, kBall, kPlayers, kWords, kControls };
inline constexpr int kChecksumGroups = 5;

// One hashed field of a block: its name, and what it adds to a hash. A row
// of player records is hashed field by field of the record instead (each
// record field in turn over every record of the row), in the players group.
struct StateField {
  const char* name;
  void (*add)(MatchStateHash&) = nullptr;
  std::span<const PlayerRecord> (*records)() = nullptr;
};

// One field of a player record, over a row of records.
struct RecordField {
  const char* name;
  void (*add)(MatchStateHash&, std::span<const PlayerRecord>);
};

struct MatchStateRow {
  const char* block;  // the inline global's name
  ChecksumGroup group;
  // What the match set-up does to the block before the first tick; null
  // when the set-up leaves it as it is (the row says why).
  void (*reset)();
  // The block as a game has it before its first match.
  void (*fresh)();
  std::span<const StateField> fields;  // empty: nothing of it is hashed
};

// The rows, the generator first: once it differs every other field follows
// it, so it is the likeliest cause of any difference.
std::span<const MatchStateRow> MatchStateTable();
std::span<const RecordField> PlayerRecordFields();

// Every row's reset, in the table's order: the first step of the match
// set-up. Each reset writes only its own block (clearing the controller
// slots also gives the players they steered back to the computer).
void ResetMatchStateBlocks();
// Every block as a game has it before its first match, the motion bank
// freed: for the programs and tests that play many matches in one run.
void ResetMatchStateToFreshGame();

// One hashed field as the walk meets it: a field of a block, or one field of
// the player records of a block's row of records.
struct HashedField {
  const MatchStateRow* row;
  const StateField* field;
  const RecordField* part;  // null unless `field` is a row of records

  ChecksumGroup Group() const { return part ? ChecksumGroup::kPlayers : row->group; }
  std::uint64_t Hash() const {
    MatchStateHash h;
    if (part) {
      part->add(h, field->records());
    } else {
      field->add(h);
    }
    return h.value();
  }
  // "Ball.BallState.position", "Match.MatchPlayers.clip".
  std::string Name() const;
};

// Every hashed field, in the table's order.
template <class Visit>
void ForEachHashedField(Visit&& visit) {
  for (const MatchStateRow& row : MatchStateTable()) {
    for (const StateField& field : row.fields) {
      if (!field.records) {
        visit(HashedField{&row, &field, nullptr});
        continue;
      }
      for (const RecordField& part : PlayerRecordFields()) visit(HashedField{&row, &field, &part});
    }
  }
}
