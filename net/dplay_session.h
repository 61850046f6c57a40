// The network session wrapper.
#pragma once

// Releases the network session object if there is one; returns 1.
int DPlayRelease();
