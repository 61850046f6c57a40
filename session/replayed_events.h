// The events the action replay repeats when it plays the match back.
#pragma once

#include <cstdint>

// Appends an event (kind 1: a substitution, with the leaving record's index
// and the bench slot) unless the list is being replayed.
void AddReplayedEvent(std::int32_t kind, std::int32_t arg1, std::int32_t arg2);
