// The match balls: six pairs of a model bank and its TIM bank, pair 5 the
// snow ball.
#pragma once

#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

inline constexpr int kBallPairs = 6;

// The BALLS archive's members: 2k the ball's model bank, 2k + 1 its TIMs.
std::vector<Bytes> BallArchiveMembers();

}  // namespace data_builder
