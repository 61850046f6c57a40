// The kits of the match's figures: the shirt numbers drawn onto each side's
// shirt backs, and the team editor's kit composer.
#pragma once

#include <cstdint>

// Draws shirt number `number` of `team` in number style `style` onto the
// team's shirt back `slot`.
void DrawShirtNumber(std::int32_t team, std::int32_t number, std::int32_t slot,
                     std::int32_t style);
