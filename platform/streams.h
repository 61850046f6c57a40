// Streamed wave playback and the stream worker.
#pragma once

void ExInitialiseStreams();
void ExShutdownStreams();
void ExStopAllStreams();
