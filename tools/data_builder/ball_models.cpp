#include "tools/data_builder/ball_models.h"

namespace data_builder {

std::vector<Bytes> BallArchiveMembers() { return {}; }

}  // namespace data_builder
