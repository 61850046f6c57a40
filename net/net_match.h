// What network play does at a match's start and when the controllers are
// set up: every match, networked or not, reads its input through the stage
// stored here.
#pragma once

#include <cstdint>

// The slots that network play binds; none until the network session's
// players are exchanged.
inline constexpr std::int32_t kNetworkSlotCount = 0;

// The input stage into the tick's input hook; in a network game the slots
// are the network's and no team has a local controller yet.
void NetStartMatch();
// The controllers were set up in a network game: nothing to do.
void NetOnControlsReset();
