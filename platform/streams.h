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
// 1 when the worker runs, started now or before.
std::int32_t ExStartStreamThread();
// 1 when the worker is stopped (joined, or left behind when it does not end
// in time); 0 when none was started.
std::int32_t ExStopStreamThread();
// 1 when the worker is suspended (now or before); 0 when none was started.
std::int32_t ExSuspendStreamThread();
// 1 when the worker runs on (now or before); 0 when there is none.
std::int32_t ExResumeStreamThread();
// 1 when the stream plays and is listed; 0 when sound is not open or any
// step fails (nothing of the stream is left).
std::int32_t ExPlayStream(ExStreamHandle* handle, const char* file_name, std::int32_t volume,
                          std::uint32_t frequency, std::int32_t unused, std::int32_t loop,
                          std::int32_t start_offset);
// 1 when the file is open for starts; 0 when it cannot be opened (the record
// is freed and the handle cleared).
std::int32_t ExOpenStream(ExStreamHandle* handle, const char* file_name);
// 1 when the opened stream plays from `start_offset`; 0 when sound is not
// open, the handle holds no opened stream, or a step fails (the record stays).
std::int32_t ExStartStream(ExStreamHandle* handle, std::int32_t volume, std::uint32_t frequency,
                           std::int32_t unused, std::int32_t loop, std::int32_t start_offset);
// Always 1: the stream, if any, is stopped and freed and the handle cleared.
std::int32_t ExCloseStream(ExStreamHandle* handle);
// 1 when a listed stream was stopped and freed; 0 when the handle holds none
// or its stream is not listed (its stop request is set all the same).
std::int32_t ExStopStream(ExStreamHandle* handle);
// Always 1.
std::int32_t ExStopAllStreams();
void ExFreeStreamRecord(StreamRecord* record);
// 1 when paused; 0 when the streams were paused already.
std::int32_t ExPauseStreams();
// 1 when resumed; 0 when the streams were not paused.
std::int32_t ExResumeStreams();
// 1 when the record is listed (playing); 0 when it is not.
std::int32_t ExIsStreamActive(const StreamRecord* record);
// 1 when set; 0 for a stream not listed or without a buffer, or a refusal.
std::int32_t ExSetStreamVolume(StreamRecord* record, std::int32_t volume);
// 1 when set; 0 without reverb, for a stream not listed or without a buffer,
// or a refusal.
std::int32_t ExSetStreamReverbMix(StreamRecord* record, float mix);
// 1 when the buffer is made and filled from the file; 0 when the file, its
// format or the buffer fails (a file this opened is closed again).
std::int32_t ExCreateStreamBuffer(StreamRecord* record, std::int32_t start_offset);
// 1 when the stream is back at its start and its buffer filled; 0 without a
// buffer or a file, or when the seek or the fill fails.
std::int32_t ExRewindStream(StreamRecord* record);
// 1 when the buffer is filled; 0 when it cannot be locked.
std::int32_t ExFillStreamBuffer(StreamRecord* record);
// 1 when the stream is made, filled and handed to its owner without playing
// or being listed; 0 when sound is not open or any step fails (nothing of the
// stream is left).
std::int32_t ExPlayStreamUnlisted(ExStreamHandle* handle, const char* file_name,
                                  std::int32_t volume, std::uint32_t frequency,
                                  std::int32_t unused, std::int32_t loop,
                                  std::int32_t start_offset);
// 1 when the stream plays and is listed (now or before); 0 when the handle
// holds no such stream (none, an opened one, or one without a buffer) or the
// play fails.
std::int32_t ExRestartStream(ExStreamHandle* handle);
// Always 1.
std::int32_t ExReleaseStreamBuffers();
// 1 when the buffers were made again (one that cannot be made stays without);
// 0 without a sound object.
std::int32_t ExRecreateStreamBuffers();
// The address of the list's head; never null.
StreamRecord** ExGetStreamList();

// One pass of the worker over the list (what the thread runs every 250 ms);
// returns the milliseconds it took. Tests run it alone.
std::uint32_t ExStreamWorkerPass();
// Whether the worker is parked for lack of streams (tests).
bool ExStreamWorkerParked();
