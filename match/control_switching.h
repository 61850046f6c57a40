// Which player each controller steers.
#pragma once

void UpdateControlSwitching();
