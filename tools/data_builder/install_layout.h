// The folders and the install description of a default installation.
#pragma once

#include <string>

namespace data_builder {

// Writes every file of the installation below `folder`; false with a reason.
bool WriteInstallation(const std::string& folder, std::string& error);

// The install description: kind "Maximum", the CD data path on drive D:,
// English texts.
std::string InstallDescription();

}  // namespace data_builder
