#include "platform/streams.h"

void ExInitialiseStreams() {}
void ExShutdownStreams() {}
void ExStopAllStreams() {}
