// The stadium banks' check: what the game's stadium building takes of one
// transform's buffers.
#pragma once

#include <string>
#include <vector>

#include "tools/data_builder/installed_files.h"

namespace data_builder {

// Every stadium variant of the STADIA archive: at most 40 rolling panels a
// stand part, and a part's vertices plus two slots per panel within the
// 4,096 entries of one transform. Each broken limit adds one line.
void CheckStadiumBanks(const InstalledArchive& stadia, std::vector<std::string>& faults);

}  // namespace data_builder
