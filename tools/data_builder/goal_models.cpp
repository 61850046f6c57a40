#include "tools/data_builder/goal_models.h"

namespace data_builder {

Bytes GoalModelBank() { return {}; }
Bytes NetTextureBank() { return {}; }

}  // namespace data_builder
