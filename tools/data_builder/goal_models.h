// The goals, nets and pitch-side objects: the int16 model bank NEWNET.MAD
// of twelve models and the net textures NETTIMS.MAD.
#pragma once

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

Bytes GoalModelBank();
Bytes NetTextureBank();

}  // namespace data_builder
