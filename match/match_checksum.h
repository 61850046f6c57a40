// The checksum of the live match state, and the field-by-field digest that
// says where two states part. Both walk the one list of the match's state
// (match/match_state_table.h): every field hashed there is in them, by the
// group of its row (the generator, the ball, the player records, the match
// words and the controls). Two runs that should be the same compare their
// checksums tick by tick; peers playing in lock-step compare the same
// checksum, and a digest of the tick they part at names the first field
// that differs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/match_state_table.h"

struct MatchChecksum {
  std::uint64_t random = 0;
  std::uint64_t ball = 0;
  std::uint64_t players = 0;
  std::uint64_t words = 0;
  std::uint64_t controls = 0;
};

MatchChecksum ComputeMatchChecksum();

// The name of the first group in which two checksums differ, or null when
// they agree. The generator is looked at first: once it differs every other
// group follows it, so it is the likeliest cause.
const char* FirstDifferingGroup(const MatchChecksum& a, const MatchChecksum& b);

// Each hashed field's own hash, in the table's order.
struct MatchStateDigest {
  std::vector<std::uint64_t> fields;
};

MatchStateDigest TakeMatchStateDigest();
// The checksum the digest's fields make: ComputeMatchChecksum's of the state
// the digest was taken of.
MatchChecksum ChecksumOf(const MatchStateDigest& digest);
// "Ball.BallState.position" for the first field in which two digests
// differ, in the table's order (the generator first); empty when they
// agree.
std::string FirstDifferingField(const MatchStateDigest& a, const MatchStateDigest& b);
