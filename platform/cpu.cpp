#include "platform/cpu.h"

void ExDetectCpu() {}
