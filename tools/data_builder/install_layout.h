// The folders and the install description of a default installation.
#pragma once

#include <string>

namespace data_builder {

// The sample banks' folder (gamedata\audio) below the program folder:
// fx.mad and cr.mad, and each language's nm.mad and ph.mad in a folder of
// its own ("en", "fr", "de", "it").
inline constexpr const char* kAudioBankFolder = "GAMEDATA/AUDIO";

// Writes every file of the installation below `folder`; false with a reason.
bool WriteInstallation(const std::string& folder, std::string& error);

// The install description: kind "Maximum", the CD data path on drive D:,
// English texts.
std::string InstallDescription();

}  // namespace data_builder
