// Least forms until the front-end loop comes in.
#include "frontend/front_end_loop.h"

std::int32_t RunFrontEnd() { return 0; }
void CheckTypedCodes() {}
std::int32_t ReadTypedCode() { return -1; }
void PumpFrontEndMessages() {}
void DarkenMenuPanel() {}
void DrawFrontEndFrame() {}
