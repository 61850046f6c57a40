// Made-up player names in the style of each nation.
#pragma once

#include <string>

#include "tools/data_builder/database_nations.h"
#include "tools/data_builder/database_random.h"

namespace data_builder {

struct PersonName {
  std::string first;
  std::string surname;
};

PersonName MakePersonName(Random& random, NameStyle style);

// The skin tone (0..3) most players of a style have, and how often another
// tone turns up (out of 100).
int StyleSkinTone(NameStyle style);
int StyleMixedTonePercent(NameStyle style);

}  // namespace data_builder
