// A record of the steps the program's start and shutdown take, kept only
// while a test asks for it.
#pragma once

#include <string>
#include <vector>

namespace startup_trace {

void Note(const char* step);
void Begin();                    // start recording
std::vector<std::string> End();  // stop and hand over what was recorded

}  // namespace startup_trace
