// Least form until the team editor's pages come in: what they will drive of
// the kits, driven by tests until then.
#include "management/kit_editor_state.h"

#include "scene/kit_colours.h"
#include "scene/kits.h"

void SetKitColour(std::int32_t part, std::int32_t side, std::int32_t which,
                  std::int32_t colour_index, std::int32_t skip_compose) {
  if (part < 0 || part >= kKitColourSlots || side < 0 || side > 1 || which < 0 ||
      which >= kKitSlotColours || colour_index < 0 || colour_index >= kKitColourCount)
    return;
  KitEditorSide& kit = KitEditorState.sides[side];
  const KitColourRgb& colour = KitColourFactors[colour_index];
  kit.red[part][which] = colour.red;
  kit.green[part][which] = colour.green;
  kit.blue[part][which] = colour.blue;
  if (!skip_compose) ComposeKit(side, 0);
}

void BeginTeamEditorKits() {
  FreeKitEditorBuffers();
  KitEditorState.PageCounter = 1;
}

void EndTeamEditorKits() {
  FreeKitEditorBuffers();
  KitEditorState.PageCounter = 0;
}
