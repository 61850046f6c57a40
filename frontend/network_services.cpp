// Least form until network play comes in: there are no services to start.
#include "frontend/network_services.h"

std::int32_t InitialiseNetworkServices() { return 0; }
