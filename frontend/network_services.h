// Starting the network services before the network lobby opens.
#pragma once

#include <cstdint>

// 1 when the services started, 0 when they cannot.
std::int32_t InitialiseNetworkServices();
