// Streamed wave playback: long sounds play from a looping buffer of 1.2
// seconds that the stream worker, the program's one second thread, refills
// from the wave file every 250 ms. Every listed record, its buffer and file
// are touched only under ExStreamLock.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "host/dsound/dsound.h"
#include "host/win32/win32.h"
#include "platform/wave_files.h"

struct StreamRecord;

// An owner's handle variable: the record it owns, or null. The worker clears
// it when it frees a finished stream, so it is atomic; owners read it on the
// main thread.
using ExStreamHandle = std::atomic<StreamRecord*>;

struct StreamRecord {
  WAVEFORMATEX* Format = nullptr;
  HMMIO File = nullptr;
  MMCKINFO DataChunk;                  // its size counts the bytes not yet read
  MMCKINFO RiffChunk;
  dsound::IDirectSoundBuffer* Buffer = nullptr;
  std::uint32_t BufferSize = 0;        // average bytes per second x 3 x 40 / 100
  std::uint32_t WritePosition = 0;
  std::uint32_t BytesPlayed = 0;
  std::uint32_t SoundLeft = 0;
  std::int32_t StopRequest = 0;
  std::int32_t Loop = 0;
  std::int32_t Ending = 0;
  std::int32_t Restart = 0;
  std::int32_t Playing = 0;
  char* FileName = nullptr;            // an ExAlloc copy
  StreamRecord* Next = nullptr;
  std::int32_t Prepared = 0;
  ExStreamHandle* Owner = nullptr;
  std::uint32_t Id = 0;                // the stream's number in the debug notes
};

struct ExStreamWorker;  // the thread and what it waits on

struct ExStreamThreadStateBlock {
  std::int32_t QuitRequest = 0;
  std::int32_t StreamsPaused = 0;
  ExStreamWorker* Thread = nullptr;
  std::uint32_t ThreadId = 0;
  std::int32_t Suspended = 0;
  std::int32_t Started = 0;
};

struct ExStreamsBlock {
  StreamRecord* ExStreamList = nullptr;
  ExStreamThreadStateBlock ExStreamThreadState;
  std::uint32_t NextStreamId = 1;
  std::uint32_t PassCount = 0;         // worker passes run (tests)
};
inline ExStreamsBlock ExStreams;
inline win32::CRITICAL_SECTION ExStreamLock;

inline constexpr std::uint32_t kStreamPassMs = 250;
inline constexpr std::uint32_t kStreamThreadWaitMs = 2000;

void ExInitialiseStreams();
void ExShutdownStreams();
std::int32_t ExStartStreamThread();
std::int32_t ExStopStreamThread();
std::int32_t ExSuspendStreamThread();
std::int32_t ExResumeStreamThread();
std::int32_t ExPlayStream(ExStreamHandle* handle, const char* file_name, std::int32_t volume,
                          std::uint32_t frequency, std::int32_t unused, std::int32_t loop,
                          std::int32_t start_offset);
std::int32_t ExOpenStream(ExStreamHandle* handle, const char* file_name);
std::int32_t ExStartStream(ExStreamHandle* handle, std::int32_t volume, std::uint32_t frequency,
                           std::int32_t unused, std::int32_t loop, std::int32_t start_offset);
std::int32_t ExCloseStream(ExStreamHandle* handle);
std::int32_t ExStopStream(ExStreamHandle* handle);
std::int32_t ExStopAllStreams();
void ExFreeStreamRecord(StreamRecord* record);
std::int32_t ExPauseStreams();
std::int32_t ExResumeStreams();
std::int32_t ExIsStreamActive(const StreamRecord* record);
std::int32_t ExSetStreamVolume(StreamRecord* record, std::int32_t volume);
std::int32_t ExSetStreamReverbMix(StreamRecord* record, float mix);
std::int32_t ExCreateStreamBuffer(StreamRecord* record, std::int32_t start_offset);
std::int32_t ExRewindStream(StreamRecord* record);
std::int32_t ExFillStreamBuffer(StreamRecord* record);
std::int32_t ExPlayStreamUnlisted(ExStreamHandle* handle, const char* file_name,
                                  std::int32_t volume, std::uint32_t frequency,
                                  std::int32_t unused, std::int32_t loop,
                                  std::int32_t start_offset);
std::int32_t ExRestartStream(ExStreamHandle* handle);
std::int32_t ExReleaseStreamBuffers();
std::int32_t ExRecreateStreamBuffers();
StreamRecord** ExGetStreamList();

// One pass of the worker over the list (what the thread runs every 250 ms);
// returns the milliseconds it took. Tests run it alone.
std::uint32_t ExStreamWorkerPass();
// Whether the worker is parked for lack of streams (tests).
bool ExStreamWorkerParked();
