// The software renderer's loading screen and loading bar.
#include "render/software_driver.h"

// Least forms until the loading screen is built.
void swLoadingScreen() {}
void swLoadingBarStart(std::int32_t) {}
void swLoadingBarStep(std::int32_t) {}
