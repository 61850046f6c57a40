// Least forms until the settings file comes in.
#include "frontend/settings_file.h"

void ReadSettings() {}
void WriteSettings() {}
