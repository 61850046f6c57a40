// Processor identification.
#pragma once

void ExDetectCpu();
