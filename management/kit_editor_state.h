// The team editor's hold on its kits: the colours it chooses for each part
// of the home and away kit, and its page counter while it is open. The
// state itself lives below the scene (records/kit_editor_state.h), where
// the kit composer reads it.
#pragma once

#include <cstdint>

#include "records/kit_editor_state.h"

// Colour `which` (0 main, 1 second) of kit part `part` (0..4) of kit `side`
// (0 home, 1 away) takes kit colour `colour_index` (0..224); unless
// `skip_compose`, the side's palettes are composed again. Values outside
// their ranges change nothing.
void SetKitColour(std::int32_t part, std::int32_t side, std::int32_t which,
                  std::int32_t colour_index, std::int32_t skip_compose);
// The editor opens (its page counter 1) and closes (0); both free what the
// kit composer loaded.
void BeginTeamEditorKits();
void EndTeamEditorKits();
