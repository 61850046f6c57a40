// The match's sound banks: the effects, the crowd, the spoken names and
// the commentary phrases; and the named directory every sample bank
// begins with, which the front end's sounds share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The offset of the RIFF WAVE data of the entry called `name` (letter case
// aside; names are compared within their 16 bytes) in an open bank file,
// the file rewound; -1 when the name is not there, or the directory cannot
// be read or reaches past the end of the file.
std::int32_t FindMadEntry(std::FILE* bank, const char* name);
// Why an open bank cannot be used, or empty: its directory must be whole
// and every entry a RIFF WAVE image inside the file that the sample loader
// can load. The file is rewound.
std::string NamedBankFault(std::FILE* bank);
// The loading-bar steps that the match's audio load adds.
std::int32_t CountAudioLoadSteps();
// Undoes the match's audio load.
void FreeAudioBanks();
