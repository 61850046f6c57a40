/*
 * Plays wave files of any length through short looping DirectSound buffers. Starting a stream
 * makes a record, fills its buffer from the file and puts the record on a list; a worker thread
 * then goes over the list at intervals and writes new sound where the play cursor has already
 * been. The list, its records and the thread's flags are shared under ExStreamLock, which
 * functions here take again while holding it. The worker is suspended when the list runs empty and
 * woken when a stream is listed. ExInitialiseStreams must come first because it makes the lock,
 * and ExShutdownStreams ends the thread before deleting it.
 */
#include "platform/streams.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <vector>

#include "host/backend/audio_log.h"
#include "host/backend/clock.h"
#include "platform/errors.h"
#include "platform/sound.h"

using namespace dsound;

// The worker thread with what it waits on. It lives on the heap: a worker
// that does not end in time is left to the process's end with it.
struct ExStreamWorker {
  std::thread thread;
  host::clock::Participant participant;
  // Guards finished and pairs with exited. ExStopStreamThread can thus wait for the end with a
  // time limit, which joining a std::thread does not offer.
  std::mutex exit_lock;
  std::condition_variable exited;
  bool finished = false;
  // Atomic because ExStreamWorkerParked reads it from other threads without the stream lock.
  std::atomic<bool> parked{false};
};

namespace {

// Holds ExStreamLock until the end of the scope, so early returns give it back too. A thread may
// enter a critical section it already holds, and StopListed relies on that when it calls
// ExSuspendStreamThread.
class StreamLockGuard {
 public:
  StreamLockGuard() { win32::EnterCriticalSection(&ExStreamLock); }
  ~StreamLockGuard() { win32::LeaveCriticalSection(&ExStreamLock); }
  StreamLockGuard(const StreamLockGuard&) = delete;
  StreamLockGuard& operator=(const StreamLockGuard&) = delete;
};

// 8-bit PCM is unsigned with its middle at 0x80, while 16-bit PCM is signed and rests at 0.
std::uint8_t SilenceByte(const StreamRecord& r) {
  return r.Format && r.Format->wBitsPerSample == 8 ? 0x80 : 0x00;
}

// Compares addresses and does not read through the pointer, so it can be asked about a record the
// worker may have freed. The caller holds the lock.
bool IsListed(const StreamRecord* record) {
  for (StreamRecord* r = ExStreams.ExStreamList; r; r = r->Next)
    if (r == record) return true;
  return false;
}

// Walks the pointers rather than the records, so an empty list needs no case of its own. The
// record must not be listed already: clearing its Next would cut off those behind it, and the walk
// would then link it to itself.
void Append(StreamRecord* record) {
  record->Next = nullptr;
  StreamRecord** link = &ExStreams.ExStreamList;
  while (*link) link = &(*link)->Next;
  *link = record;
}

// Overwrites whichever pointer led to the record, the head included. Next is cleared as well, so a
// loop over the list must fetch the next record before it unlinks one.
bool Unlink(StreamRecord* record) {
  for (StreamRecord** link = &ExStreams.ExStreamList; *link; link = &(*link)->Next) {
    if (*link == record) {
      *link = record->Next;
      record->Next = nullptr;
      return true;
    }
  }
  return false;
}

// A 32-bit number for a handle variable in the debug notes.
std::uint32_t HandleId(const void* address) {
  // Folds the high half into the low one: 0x00007F0012345678 gives 0x12345678 ^ 0x00007F00 =
  // 0x12342978. The widening to 64 bits keeps the shift by 32 valid where pointers have 32.
  auto v = reinterpret_cast<std::uintptr_t>(address);
  return static_cast<std::uint32_t>(v ^ (static_cast<std::uint64_t>(v) >> 32));
}
std::uint32_t StreamId(const StreamRecord* record) { return record ? record->Id : 0; }

StreamRecord* NewRecord(ExStreamHandle* handle, const char* file_name) {
  void* memory = ExAlloc(sizeof(StreamRecord));
  if (!memory) ExReportOutOfMemory();
  auto* record = new (memory) StreamRecord{};
  record->FileName = ExCopyText(file_name);
  record->Owner = handle;
  StreamLockGuard guard;
  // The counter is shared between streams, so the number is taken under the lock.
  record->Id = ExStreams.NextStreamId++;
  return record;
}

// The record was built in place in ExAlloc memory, so its destructor is called by hand before
// ExFree. Buffer and File are not touched: callers must have released and closed them.
void DeleteRecord(StreamRecord* record) {
  ExFree(record->FileName);
  record->~StreamRecord();
  ExFree(record);
}

// Reads `bytes` of sound into `out`; a looping stream starts its data again
// when it runs out. Returns the bytes of real sound written; fewer than
// `bytes` only when a stream that does not loop has ended.
std::uint32_t ReadSound(StreamRecord& r, std::uint8_t* out, std::uint32_t bytes) {
  std::uint32_t done = 0;
  bool rewound = false;
  while (done < bytes) {
    std::uint32_t got = 0;
    // With 300 bytes left of a looping 400-byte sound, a request for 1000 reads 300, rewinds,
    // reads 400, rewinds again and reads the last 300.
    WaveReadData(r.File, bytes - done, out + done, &r.DataChunk, &got);
    done += got;
    if (done == bytes) break;
    // A data chunk that gives nothing after a rewind (its file cut short
    // since it was opened) ends the stream: it would otherwise be read round
    // and round for ever.
    if (!r.Loop || (rewound && got == 0)) break;
    if (WaveSeekData(&r.File, &r.DataChunk, &r.RiffChunk) != 0 || r.DataChunk.cksize == 0) break;
    rewound = true;
  }
  return done;
}

void Silence(const StreamRecord& r, std::uint8_t* out, std::uint32_t bytes) {
  std::memset(out, SilenceByte(r), bytes);
}

// The way forward round the ring: from 900 to 100 in 1000 bytes is 200. Equal positions give 0, so
// a full lap looks the same as no movement.
std::uint32_t Distance(std::uint32_t from, std::uint32_t to, std::uint32_t size) {
  return to >= from ? to - from : to + size - from;
}

// Stops a listed record, takes it off the list and frees it; under the lock.
void StopListed(StreamRecord* record) {
  // Unlinked first, so that the test for an empty list below sees the list without it.
  // ExFreeStreamRecord comes last because it deletes the record unless it is a prepared one.
  Unlink(record);
  if (record->Buffer) {
    record->Buffer->Stop();
    ExReleaseFully(record->Buffer);
  }
  if (!ExStreams.ExStreamList) ExSuspendStreamThread();
  ExFreeStreamRecord(record);
}

// Plays a record's buffer from the start, wakes the worker and lists it.
std::int32_t PlayAndList(StreamRecord* record, ExStreamHandle* handle) {
  StreamLockGuard guard;
  record->Buffer->SetCurrentPosition(0);
  // The buffer loops whatever the stream's own Loop says, as it is a ring that the worker keeps
  // refilling. Repeating the file is the work of ReadSound.
  if (record->Buffer->Play(0, 0, DSBPLAY_LOOPING) != DS_OK) return 0;
  ExResumeStreamThread();
  Append(record);
  record->Owner = handle;
  // Stored before the lock is given back. Otherwise the worker could finish the stream and clear
  // the handle first, and this store would then leave it pointing to a freed record.
  if (handle) handle->store(record);
  return 1;
}

// The sound log's line for a stream that starts to play.
void LogStreamStart(const char* file_name, std::int32_t offset, std::int32_t volume,
                    std::uint32_t frequency, std::int32_t loop) {
  host::audio_log::Line("stream file=%s offset=%d volume=%d rate=%u loop=%d",
                        file_name ? file_name : "", offset, volume, frequency, loop ? 1 : 0);
}

// A new stream of a file: listed, it plays and the worker refills it; unlisted,
// its buffer is only made, filled and handed to its owner.
enum class Listing : std::uint8_t { Listed, Unlisted };

// Makes a record for the file, its buffer filled and set to the volume and
// frequency, and lists it or not. 1 when every step worked; else 0, and
// nothing of the stream is left.
std::int32_t PlayNewStream(ExStreamHandle* handle, const char* file_name, std::int32_t volume,
                           std::uint32_t frequency, std::int32_t loop, std::int32_t start_offset,
                           Listing listing) {
  if (!ExSound.ExDirectSound.open) return 0;
  StreamRecord* record = NewRecord(handle, file_name);
  // Must be set before the buffer is made, since the first fill and the check for an empty looping
  // sound both read it.
  record->Loop = loop ? 1 : 0;
  if (!ExCreateStreamBuffer(record, start_offset)) {
    DeleteRecord(record);
    return 0;
  }
  record->Playing = 1;
  // PlayAndList comes last and fails before it appends, so on this path the record is not on the
  // list and can be deleted directly.
  if (record->Buffer->SetVolume(volume) != DS_OK ||
      record->Buffer->SetFrequency(frequency) != DS_OK ||
      (listing == Listing::Listed && !PlayAndList(record, handle))) {
    ExReleaseFully(record->Buffer);
    WaveCloseFile(&record->File, &record->Format);
    DeleteRecord(record);
    return 0;
  }
  // PlayAndList stores the handle for a listed stream; an unlisted one does not pass through it.
  if (listing == Listing::Unlisted && handle) handle->store(record);
  if (listing == Listing::Listed) LogStreamStart(file_name, start_offset, volume, frequency, loop);
  return 1;
}

// Copies the flags under the lock but parks and sleeps without it, so that other threads can
// change them meanwhile. After a park it starts over and reads them again, which is how a quit
// request reaches a suspended worker.
void WorkerMain(ExStreamWorker* worker) {
  for (;;) {
    bool quit, suspended;
    {
      StreamLockGuard guard;
      quit = ExStreams.ExStreamThreadState.QuitRequest != 0;
      suspended = ExStreams.ExStreamThreadState.Suspended != 0;
    }
    if (quit) break;
    if (suspended) {
      worker->parked = true;
      worker->participant.Park();
      worker->parked = false;
      continue;
    }
    std::uint32_t started = winmm::timeGetTime();
    std::uint32_t took = ExStreamWorkerPass();
    // Keeps the passes kStreamPassMs apart from start to start. If that were 100, a pass of 30 ms
    // would be followed by 70 ms of sleep, and one of 100 ms or more by 1 ms.
    std::uint32_t delay = took < kStreamPassMs ? kStreamPassMs - took : 1;
    worker->participant.SleepUntil(started + took + delay);
  }
  // The clock is left before finished is set, because after that the stopping thread may join and
  // delete the worker.
  worker->participant.Leave();
  std::lock_guard<std::mutex> guard(worker->exit_lock);
  worker->finished = true;
  worker->exited.notify_all();
}

}  // namespace

// ---- The worker -------------------------------------------------------------

std::uint32_t ExStreamWorkerPass() {
  StreamLockGuard guard;
  std::uint32_t start = winmm::timeGetTime();
  ++ExStreams.PassCount;
  StreamRecord* r = ExStreams.ExStreamList;
  while (r) {
    // Fetched now, since the record may be unlinked and deleted before the end of this round.
    StreamRecord* next = r->Next;
    std::int32_t restart = 0;
    // Set by ExRecreateStreamBuffers: the new buffer is empty and not playing, so it is filled
    // from its start and played below.
    if (r->Restart) {
      r->WritePosition = 0;
      r->Restart = 0;
      restart = 1;
    }
    if (!r->Buffer) {
      r = next;
      continue;
    }
    DWORD status = 0;
    if (r->Buffer->GetStatus(&status) != DS_OK) {
      r = next;
      continue;
    }
    if (status & DSBSTATUS_BUFFERLOST) {
      if (r->Buffer->Restore() != DS_OK) {
        r = next;  // tried again in the next pass
        continue;
      }
      // A restored buffer has its memory back but not its sound, so it is treated like a new one.
      restart = 1;
      r->WritePosition = 0;
    }
    DWORD play = 0;
    if (r->Buffer->GetCurrentPosition(&play, nullptr) != DS_OK) {
      r = next;
      continue;
    }
    // The cursor has not moved since the last refill, so no byte has been played that could be
    // replaced.
    if (play == r->WritePosition && !restart) {
      r = next;
      continue;
    }
    // The last real sound has been played in full. The record leaves the list, and unless it is a
    // prepared one it is deleted and its owner's handle cleared.
    if (r->Ending && r->SoundLeft == 0) {
      Unlink(r);
      r->Buffer->Stop();
      ExReleaseFully(r->Buffer);
      ExFreeStreamRecord(r);
      r = next;
      continue;
    }
    std::uint32_t size = r->BufferSize;
    std::uint32_t played = Distance(r->WritePosition, play, size);
    // A restart writes the first third of the buffer, 4000 bytes of 12000; otherwise just the part
    // already played is replaced.
    std::uint32_t amount = restart ? size * 2 / 6 : played;
    // Cut down to whole frames: 1003 bytes with 4-byte frames become 1000. WritePosition moves by
    // the cut amount, so the other 3 are picked up in the next pass.
    amount -= amount % (r->Format && r->Format->nBlockAlign ? r->Format->nBlockAlign : 1);
    r->BytesPlayed += played;
    if (amount == 0) {
      r = next;
      continue;
    }
    void* parts[2] = {nullptr, nullptr};
    DWORD lengths[2] = {0, 0};
    // DirectSound gives a second part when the range runs past the buffer's end and goes on at its
    // start.
    if (r->Buffer->Lock(r->WritePosition, amount, &parts[0], &lengths[0], &parts[1], &lengths[1],
                        0) != DS_OK) {
      r = next;
      continue;
    }
    if (r->Ending && r->SoundLeft > 0) {
      r->SoundLeft = r->SoundLeft > played ? r->SoundLeft - played : 0;
      // Silence replaces the sound already played; without it the looping buffer would play the
      // old sound again.
      for (int i = 0; i < 2; ++i)
        if (parts[i]) Silence(*r, static_cast<std::uint8_t*>(parts[i]), lengths[i]);
    } else {
      std::uint32_t offset = 0;  // bytes of this refill already written
      for (int i = 0; i < 2; ++i) {
        if (!parts[i] || !lengths[i]) continue;
        auto* out = static_cast<std::uint8_t*>(parts[i]);
        // Ending may have been set by the first part of this same refill, in which case the second
        // part is silence throughout.
        if (r->StopRequest || r->Ending) {
          Silence(*r, out, lengths[i]);
        } else {
          std::uint32_t got = ReadSound(*r, out, lengths[i]);
          if (got < lengths[i]) {
            Silence(*r, out + got, lengths[i] - got);
            r->Ending = 1;
            // The sound left runs from the play cursor to where the real
            // sound ends.
            std::uint32_t end = (r->WritePosition + offset + got) % size;
            // With a size of 12000, WritePosition 9000 and play at 1000, the parts are 3000 and
            // 1000 bytes. If the second yields 500, the sound ends at 12500 % 12000 = 500, and the
            // cursor has 11500 bytes to go.
            r->SoundLeft = Distance(play, end, size);
          }
        }
        offset += lengths[i];
      }
    }
    r->Buffer->Unlock(parts[0], lengths[0], parts[1], lengths[1]);
    r->WritePosition += amount;
    // amount is less than size, so one subtraction is enough to wrap.
    if (r->WritePosition >= size) r->WritePosition -= size;
    if (restart) r->Buffer->Play(0, 0, DSBPLAY_LOOPING);
    r = next;
  }
  std::uint32_t end = winmm::timeGetTime();
  return end - start;
}

bool ExStreamWorkerParked() {
  ExStreamWorker* w = ExStreams.ExStreamThreadState.Thread;
  return w && w->parked.load();
}

void ExInitialiseStreams() {
  win32::InitializeCriticalSection(&ExStreamLock);
  // The main thread moves virtual time; the worker only takes part in it.
  host::clock::ClaimOwner();
  {
    StreamLockGuard guard;
    // Set before the thread starts, so the worker parks at once; the first listed stream wakes it
    // through ExResumeStreamThread.
    ExStreams.ExStreamThreadState.Suspended = 1;  // the list is empty
  }
  ExStartStreamThread();
}

void ExShutdownStreams() {
  // The worker takes the lock in each round, so it has to be stopped before the lock is deleted.
  ExStopStreamThread();
  win32::DeleteCriticalSection(&ExStreamLock);
}

std::int32_t ExStartStreamThread() {
  ExStreamThreadStateBlock& t = ExStreams.ExStreamThreadState;
  if (t.Started) return 1;
  // A worker the system has no memory for (its record, its thread's stack)
  // is the game's out-of-memory: no stream could ever be refilled.
  auto* worker = new (std::nothrow) ExStreamWorker;
  if (!worker) ExReportOutOfMemory();
  {
    // The state is complete before the thread exists, because the worker reads these flags as its
    // first act.
    StreamLockGuard guard;
    t.QuitRequest = 0;
    t.Thread = worker;
    t.Started = 1;
    if (!t.Suspended) worker->participant.WakeAt(winmm::timeGetTime());
  }
  try {
    worker->thread = std::thread(WorkerMain, worker);
  } catch (const std::exception&) {
    {
      // std::thread throws when the system cannot start one. The shared state lets go of the
      // worker before it is deleted, so no other thread finds the old pointer.
      StreamLockGuard guard;
      t.Thread = nullptr;
      t.Started = 0;
    }
    delete worker;
    ExReportOutOfMemory();
  }
  // A hash cut to 32 bits, not the system's own thread number.
  t.ThreadId = static_cast<std::uint32_t>(std::hash<std::thread::id>{}(worker->thread.get_id()));
  return 1;
}

std::int32_t ExStopStreamThread() {
  ExStreamThreadStateBlock& t = ExStreams.ExStreamThreadState;
  if (!t.Started || !t.Thread) return 0;
  ExStreamWorker* worker = t.Thread;
  {
    StreamLockGuard guard;
    // The request is set before the wake and under the same lock. A suspended worker has to be
    // resumed, or it would stay parked and not see it.
    t.QuitRequest = 1;
    if (t.Suspended) ExResumeStreamThread();
  }
  worker->participant.Interrupt();
  bool ended;
  {
    // The stream lock has been given back by now, since the worker needs it to read QuitRequest.
    // The limit counts real time, not the host clock's.
    std::unique_lock<std::mutex> guard(worker->exit_lock);
    ended = worker->exited.wait_for(guard, std::chrono::milliseconds(kStreamThreadWaitMs),
                                    [&] { return worker->finished; });
  }
  if (ended) {
    worker->thread.join();
    delete worker;
  } else {
    // It is stuck (or, in a forked copy of the process, was never there):
    // it is left behind, untouched, and ends with the process.
    static std::vector<ExStreamWorker*> abandoned;
    // Not deleted, because destroying a std::thread that is still joinable ends the whole program.
    abandoned.push_back(worker);
  }
  StreamLockGuard guard;
  // Clears the suspend and pause flags too, so ExInitialiseStreams has to set Suspended again
  // before the next start.
  t = ExStreamThreadStateBlock{};
  return 1;
}

std::int32_t ExSuspendStreamThread() {
  ExStreamThreadStateBlock& t = ExStreams.ExStreamThreadState;
  StreamLockGuard guard;
  if (t.Suspended) return 1;
  if (!t.Started) return 0;
  t.Suspended = 1;  // the worker parks after its current pass
  return 1;
}

std::int32_t ExResumeStreamThread() {
  ExStreamThreadStateBlock& t = ExStreams.ExStreamThreadState;
  StreamLockGuard guard;
  if (!t.Suspended) return 1;
  if (!t.Thread) return 0;
  // Cleared before the wake, or the worker would find itself still suspended and park again.
  t.Suspended = 0;
  t.Thread->participant.WakeAt(winmm::timeGetTime());
  return 1;
}

// ---- Making and freeing streams ---------------------------------------------

std::int32_t ExFillStreamBuffer(StreamRecord* record) {
  StreamRecord& r = *record;
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0, bytes2 = 0;
  if (r.Buffer->Lock(0, r.BufferSize, &part1, &bytes1, &part2, &bytes2, 0) != DS_OK) return 0;
  auto* out = static_cast<std::uint8_t*>(part1);
  // A lock of the whole buffer from 0 does not wrap, so part1 covers all of it.
  std::uint32_t got = ReadSound(r, out, bytes1);
  if (got < bytes1) {
    // A sound shorter than the buffer is already at its end: 5000 bytes in a buffer of 12000 leave
    // SoundLeft at 5000, followed by 7000 of silence.
    r.Ending = 1;
    r.SoundLeft = got;
    Silence(r, out + got, bytes1 - got);
  }
  r.Buffer->Unlock(part1, bytes1, part2, bytes2);
  r.WritePosition = 0;
  r.BytesPlayed = 0;
  return 1;
}

// A prepared record already has its file open and just seeks in it; others are opened by name
// here. On failure a prepared file stays open for another try, while the others are closed again.
// Any buffer and format from an earlier start are dropped first.
std::int32_t ExCreateStreamBuffer(StreamRecord* record, std::int32_t start_offset) {
  StreamRecord& r = *record;
  ExReleaseFully(r.Buffer);
  if (r.Format) {
    ExFree(r.Format);
    r.Format = nullptr;
  }
  std::int32_t opened = r.Prepared ? WaveSeekFile(&r.File, &r.Format, &r.RiffChunk, start_offset)
                                   : WaveOpenFile(r.FileName, &r.File, &r.Format, &r.RiffChunk,
                                                  start_offset);
  if (opened != 0) {
    if (!r.Prepared) WaveCloseFile(&r.File, &r.Format);
    return 0;
  }
  bool made = false;
  IDirectSound* sound = ExSound.ExDirectSound.Object;
  if (sound && r.Format->wFormatTag == winmm::WAVE_FORMAT_PCM &&
      WaveSeekData(&r.File, &r.DataChunk, &r.RiffChunk) == 0) {
    // Room for 1.2 seconds: 176400 bytes a second for 44100 Hz 16-bit stereo give 211680. The
    // 64-bit product cannot overflow whatever rate the file states.
    std::uint64_t size = static_cast<std::uint64_t>(r.Format->nAvgBytesPerSec) * 3 * 40 / 100;
    std::uint32_t align = r.Format->nBlockAlign ? r.Format->nBlockAlign : 1;
    size -= size % align;
    // A stream of no bytes per second has no buffer, and a looping stream
    // with no sound would be read round for ever: both are refused.
    bool playable = size >= 4 * align && size <= 0x00FFFFFF &&
                    !(r.Loop && r.DataChunk.cksize == 0);
    if (playable) {
      r.BufferSize = static_cast<std::uint32_t>(size);
      DSBUFFERDESC desc;
      desc.dwBufferBytes = r.BufferSize;
      desc.lpwfxFormat = r.Format;
      desc.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLFREQUENCY | DSBCAPS_GETCURRENTPOSITION2 |
                     (ExSound.ExReverbAvailable ? DSBCAPS_CTRL3D : DSBCAPS_CTRLPAN);
      if (sound->CreateSoundBuffer(&desc, &r.Buffer, nullptr) != DS_OK) {
        r.Buffer = nullptr;
        // The second try does without 3D control, which reverb needs. The flags belong to the
        // whole sound output, so voices and later streams lose their reverb as well.
        ExSound.ExReverbAvailable = 0;
        ExSound.ExReverbEnabled = 0;
        desc.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
        if (sound->CreateSoundBuffer(&desc, &r.Buffer, nullptr) != DS_OK) r.Buffer = nullptr;
      }
      made = r.Buffer != nullptr;
    }
  }
  if (!made) {
    if (!r.Prepared) WaveCloseFile(&r.File, &r.Format);
    return 0;
  }
  // Reset before the fill, because the fill sets Ending and SoundLeft itself when the sound is
  // short.
  r.Ending = 0;
  r.SoundLeft = 0;
  r.Restart = 0;
  ExFillStreamBuffer(&r);
  r.StopRequest = 0;
  return 1;
}

// A prepared record outlives its playing: it gives up just its format, while the file and the
// handle stay for the next ExStartStream, until ExCloseStream. Callers release the buffer
// beforehand.
void ExFreeStreamRecord(StreamRecord* record) {
  if (record->Prepared) {
    if (record->Format) {
      ExFree(record->Format);
      record->Format = nullptr;
    }
    return;
  }
  ExStreamHandle* owner = record->Owner;
  StreamRecord* held = owner ? owner->load() : nullptr;
  ExDebugLogWrite("Streams: Clearing Pointer at: (%u)->(%u)\n", HandleId(owner), StreamId(held));
  if (held != record) {
    ExDebugLogWrite("PPP   AAA  N   N III  CCC \n");
    ExDebugLogWrite("P  P A   A NN  N  I  C    \n");
    ExDebugLogWrite("PPP  AAAAA N N N  I  C    \n");
    ExDebugLogWrite("P    A   A N  NN  I  C    \n");
    ExDebugLogWrite("P    A   A N   N III  CCC \n\n");
    ExDebugLogWrite("Stream Clear Pointer: Pointers don't match!\n");
    ExDebugLogWrite(" *TempPtr = %u, *SPtr = %u\n\n", StreamId(held), StreamId(record));
  }
  WaveCloseFile(&record->File, &record->Format);
  DeleteRecord(record);
  if (owner) owner->store(nullptr);
}

std::int32_t ExPlayStream(ExStreamHandle* handle, const char* file_name, std::int32_t volume,
                          std::uint32_t frequency, std::int32_t, std::int32_t loop,
                          std::int32_t start_offset) {
  return PlayNewStream(handle, file_name, volume, frequency, loop, start_offset,
                       Listing::Listed);
}

// The buffer is ready but silent, and the worker does not know the stream until ExRestartStream
// plays and lists it.
std::int32_t ExPlayStreamUnlisted(ExStreamHandle* handle, const char* file_name,
                                  std::int32_t volume, std::uint32_t frequency, std::int32_t,
                                  std::int32_t loop, std::int32_t start_offset) {
  return PlayNewStream(handle, file_name, volume, frequency, loop, start_offset,
                       Listing::Unlisted);
}

std::int32_t ExOpenStream(ExStreamHandle* handle, const char* file_name) {
  StreamRecord* record = NewRecord(handle, file_name);
  record->Prepared = 1;
  // Stored before the file is opened, because ExCloseStream finds the record through the handle
  // when the open fails.
  if (handle) handle->store(record);
  record->File = winmm::mmioOpenA(file_name, nullptr, winmm::MMIO_ALLOCBUF | winmm::MMIO_READ);
  if (!record->File) {
    ExCloseStream(handle);
    return 0;
  }
  record->Playing = 1;
  return 1;
}

std::int32_t ExStartStream(ExStreamHandle* handle, std::int32_t volume, std::uint32_t frequency,
                           std::int32_t, std::int32_t loop, std::int32_t start_offset) {
  if (!ExSound.ExDirectSound.open || !handle) return 0;
  StreamRecord* record = handle->load();
  if (!record || !record->Prepared) return 0;
  {
    // Started again while it still plays: the old playing stops first.
    StreamLockGuard guard;
    // The record is a prepared one, so StopListed leaves it in place and it can still be used
    // below.
    if (IsListed(record)) StopListed(record);
  }
  record->Loop = loop ? 1 : 0;
  if (!ExCreateStreamBuffer(record, start_offset)) return 0;
  if (record->Buffer->SetVolume(volume) != DS_OK ||
      record->Buffer->SetFrequency(frequency) != DS_OK || !PlayAndList(record, handle)) {
    // Just the buffer goes; the record, its file and the handle stay for another start.
    ExReleaseFully(record->Buffer);
    return 0;
  }
  LogStreamStart(record->FileName, start_offset, volume, frequency, loop);
  return 1;
}

std::int32_t ExCloseStream(ExStreamHandle* handle) {
  if (!handle) return 1;
  StreamRecord* record = handle->load();
  if (!record) return 1;
  {
    StreamLockGuard guard;
    if (IsListed(record)) {
      // Once it is off the list the worker cannot reach the record, so the rest can be done
      // without the lock.
      Unlink(record);
      if (!ExStreams.ExStreamList) ExSuspendStreamThread();
    }
  }
  if (record->Buffer) {
    record->Buffer->Stop();
    ExReleaseFully(record->Buffer);
  }
  WaveCloseFile(&record->File, &record->Format);
  DeleteRecord(record);
  handle->store(nullptr);
  return 1;
}

std::int32_t ExStopStream(ExStreamHandle* handle) {
  // The handle is read, and the stop request set, under the lock: the worker
  // frees finished streams and clears their handles under it too.
  if (!handle) return 0;
  StreamLockGuard guard;
  StreamRecord* record = handle->load();
  if (!record) return 0;
  // Also stays set on a record that is not listed. If that one is listed later, the worker writes
  // silence into it until ExRewindStream clears the request.
  record->StopRequest = 1;
  if (!IsListed(record)) return 0;
  StopListed(record);
  return 1;
}

std::int32_t ExStopAllStreams() {
  // Resumed first so that StreamsPaused is cleared; left set, it would make the next
  // ExPauseStreams refuse.
  if (ExStreams.ExStreamThreadState.StreamsPaused) ExResumeStreams();
  StreamLockGuard guard;
  // StopListed takes the head off the list, so the loop ends, and the last one also suspends the
  // worker.
  while (StreamRecord* head = ExStreams.ExStreamList) {
    head->StopRequest = 1;
    StopListed(head);
  }
  return 1;
}

std::int32_t ExPauseStreams() {
  StreamLockGuard guard;
  if (ExStreams.ExStreamThreadState.StreamsPaused) return 0;
  // The lock is held throughout, so no pass can run between this and the stopping of the buffers.
  ExSuspendStreamThread();
  for (StreamRecord* r = ExStreams.ExStreamList; r; r = r->Next)
    if (r->Buffer) r->Buffer->Stop();
  ExStreams.ExStreamThreadState.StreamsPaused = 1;
  return 1;
}

std::int32_t ExResumeStreams() {
  StreamLockGuard guard;
  if (!ExStreams.ExStreamThreadState.StreamsPaused) return 0;
  // Stop leaves the play cursor where it was, so the sound goes on from there and WritePosition
  // still fits.
  for (StreamRecord* r = ExStreams.ExStreamList; r; r = r->Next)
    if (r->Buffer) r->Buffer->Play(0, 0, DSBPLAY_LOOPING);
  ExResumeStreamThread();
  ExStreams.ExStreamThreadState.StreamsPaused = 0;
  return 1;
}

std::int32_t ExIsStreamActive(const StreamRecord* record) {
  StreamLockGuard guard;
  return record && IsListed(record) ? 1 : 0;
}

std::int32_t ExSetStreamVolume(StreamRecord* record, std::int32_t volume) {
  StreamLockGuard guard;
  // The list is asked before Buffer is read, because the worker may already have freed the record.
  if (!record || !IsListed(record) || !record->Buffer) return 0;
  return record->Buffer->SetVolume(volume) == DS_OK ? 1 : 0;
}

std::int32_t ExSetStreamReverbMix(StreamRecord* record, float mix) {
  if (!ExSound.ExReverbAvailable || !ExSound.ExReverbEnabled) return 0;
  StreamLockGuard guard;
  if (!record || !IsListed(record) || !record->Buffer) return 0;
  return ExSetBufferReverbMix(record->Buffer, mix);
}

// Works on unlisted streams too, so the list is not asked and the caller must pass a record that
// still exists. The flags are cleared before the fill, which sets Ending again for a short sound.
std::int32_t ExRewindStream(StreamRecord* record) {
  StreamLockGuard guard;
  if (!record || !record->Buffer || !record->File) return 0;
  if (WaveSeekData(&record->File, &record->DataChunk, &record->RiffChunk) != 0) return 0;
  record->Ending = 0;
  record->SoundLeft = 0;
  record->StopRequest = 0;
  return ExFillStreamBuffer(record);
}

std::int32_t ExRestartStream(ExStreamHandle* handle) {
  if (!handle) return 0;
  // Under the lock: the worker frees a finished stream and clears its handle.
  StreamLockGuard guard;
  StreamRecord* record = handle->load();
  // Prepared streams are refused, as ExStartStream is what makes their buffer anew.
  if (!record || record->Prepared || !record->Playing || !record->Buffer) return 0;
  // Already playing counts as success, and a second Append would damage the list.
  if (IsListed(record)) return 1;
  if (record->Buffer->Play(0, 0, DSBPLAY_LOOPING) != DS_OK) return 0;
  ExResumeStreamThread();
  Append(record);
  return 1;
}

// The records stay listed with their files, formats and sizes, which is what
// ExRecreateStreamBuffers needs to make the buffers again. The worker is suspended meanwhile.
std::int32_t ExReleaseStreamBuffers() {
  StreamLockGuard guard;
  ExSuspendStreamThread();
  for (StreamRecord* r = ExStreams.ExStreamList; r; r = r->Next) {
    if (!r->Buffer) continue;
    r->Buffer->Stop();
    ExReleaseFully(r->Buffer);
  }
  return 1;
}

std::int32_t ExRecreateStreamBuffers() {
  StreamLockGuard guard;
  IDirectSound* sound = ExSound.ExDirectSound.Object;
  if (!sound) return 0;
  for (StreamRecord* r = ExStreams.ExStreamList; r; r = r->Next) {
    if (r->Buffer || !r->Format) continue;
    DSBUFFERDESC desc;
    desc.dwBufferBytes = r->BufferSize;
    desc.lpwfxFormat = r->Format;
    desc.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                   DSBCAPS_GETCURRENTPOSITION2;
    if (sound->CreateSoundBuffer(&desc, &r->Buffer, nullptr) != DS_OK) r->Buffer = nullptr;
    // Tells the worker to fill the new buffer from its start and play it, with sound from where
    // the file was last read.
    r->Restart = 1;
  }
  if (ExStreams.ExStreamList) ExResumeStreamThread();
  return 1;
}

// Gives out the list's own head pointer, so the caller must hold ExStreamLock while using it.
StreamRecord** ExGetStreamList() { return &ExStreams.ExStreamList; }
