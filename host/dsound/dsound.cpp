// The sound objects: devices, their primary and secondary buffers with the
// play cursors, duplicates, the 3D listener and buffers, and the property
// set. A lock hands out a private copy of the locked bytes, written back at
// unlock, so a writer never touches bytes the mixer is reading.
#include "host/dsound/dsound.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "host/backend/clock.h"
#include "host/dsound/dsound_internal.h"

namespace dsound {

bool operator==(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

namespace {

// A zero GUID means the same as a null pointer to DirectSoundCreate: the default device.
bool IsNullGuid(const GUID& g) { return g == GUID{}; }

// Where the sound has got to: the clock's cursor, but never ahead of what the
// mixer has taken from the buffer (the sound device asks for sound at its
// own pace, a little behind the clock), so nothing not yet mixed is
// overwritten behind the cursor.
std::uint64_t HeardFrame(const IDirectSoundBuffer::Impl& b, std::uint32_t now) {
  // Takes the smaller of two positions: the clock's and, once the buffer is being mixed, the
  // mixer's. With the clock at frame 1010 and the mixer at 990, the answer is 990. The caller
  // holds the state lock.
  std::uint64_t clock_frame = CurrentFrame(b, now);
  if (!IsMixed(b)) return clock_frame;
  // The small nudge keeps a fractional place such as 99.9999999, left by repeated additions, from
  // being cut down to 99.
  double mixed = b.mix_frame + 1e-6;
  // Rebase can take mix_frame below zero when the clock has begun a new lap and the mixer has not.
  // Converting a negative double to an unsigned integer is undefined, so it is caught here.
  if (mixed < 0) return 0;
  auto mixed_frame = static_cast<std::uint64_t>(mixed);
  return mixed_frame < clock_frame ? mixed_frame : clock_frame;
}

// Makes the present moment the new starting point of a playing buffer, so that a later change of
// rate or a stop does not reinterpret the time already played. It must run before such a change. A
// stopped buffer keeps its base as it is.
void Rebase(IDirectSoundBuffer::Impl& b, std::uint32_t now) {
  Settle(b, now);
  if (!b.playing) return;
  std::uint64_t frame = CurrentFrame(b, now);
  std::uint64_t total = TotalFrames(b);
  // Whole laps of a looping buffer are dropped from both places together, so the distance between
  // clock and mixer is kept. With 1000 frames, clock 2050 and mixer 2040 become 50 and 40. The
  // test also avoids dividing by zero for a buffer without frames.
  if (total) {
    std::uint64_t wraps = frame / total;
    frame -= wraps * total;
    b.mix_frame -= static_cast<double>(wraps * total);
  }
  b.base_frame = frame;
  b.base_time = now;
}

// The caller holds the state lock. The game is handed the address of face, and its impl pointer
// leads back to the object. The list holds plain pointers, so the object lives until DestroyBuffer
// takes it off the list and deletes it.
IDirectSoundBuffer::Impl* NewBuffer(IDirectSound::Impl* device) {
  auto* b = new IDirectSoundBuffer::Impl;
  b->face.impl = b;
  b->device = device;
  S().buffers.push_back(b);
  return b;
}

// The caller holds the state lock. The pointer leaves the list before the delete so that no walk
// over the buffers meets a dead one. The sound data is shared, so it stays while a duplicate still
// uses it.
void DestroyBuffer(IDirectSoundBuffer::Impl* b) {
  auto& list = S().buffers;
  list.erase(std::remove(list.begin(), list.end(), b), list.end());
  delete b;
}

}  // namespace

// The order matters: DirectSoundCreate takes entry 0 as the default device. That entry has no
// GUID, so enumeration reports it with a null pointer and it can't be picked by GUID.
std::vector<testing::Device> DefaultDevices() {
  testing::Device primary;
  primary.has_guid = false;
  primary.description = "Primary Sound Driver";
  primary.module = "";
  testing::Device mixer;
  mixer.guid = GUID{0x56454C54, 0x4F33, 0x4D49, {'S', 'O', 'F', 'T', 'M', 'I', 'X', '1'}};
  mixer.description = "Software mixer";
  mixer.module = "velto3mix";
  return {primary, mixer};
}

// Made on first use and never destroyed. Its lock is a plain mutex that the public calls take
// themselves, so code already holding it must not call another function that takes it.
State& S() {
  static State* state = new State;  // outlives every thread that may mix
  return *state;
}

// A buffer played once stops at its end.
void Settle(IDirectSoundBuffer::Impl& b, std::uint32_t now) {
  // Looping buffers and the primary buffer have no end to reach. The caller holds the state lock.
  if (!b.playing || b.looping || b.primary) return;
  std::uint64_t total = TotalFrames(b);
  // The end is judged by what has been heard, so a buffer whose last frames still wait for the
  // mixer counts as playing even if the clock is past its end. Both places go back to 0, so the
  // next Play begins at the start.
  if (HeardFrame(b, now) >= total) {
    b.playing = false;
    b.base_frame = 0;
    b.mix_frame = 0;
  }
}

// ---- Enumeration and creation -----------------------------------------------

HRESULT DirectSoundEnumerateA(LPDSENUMCALLBACKA callback, void* context) {
  std::vector<testing::Device> devices;
  {
    // The list is copied and the lock let go before the callback runs, so the callback may itself
    // call DirectSoundCreate, which takes the same lock.
    std::lock_guard<std::mutex> g(S().lock);
    if (S().fail_enumeration) return DSERR_NODRIVER;
    devices = S().devices;
  }
  if (!callback) return DSERR_INVALIDPARAM;
  for (testing::Device& d : devices) {
    // The callback gets pointers into local copies, good only for this enumeration. A false return
    // ends the walk early and still counts as success.
    GUID guid = d.guid;
    if (!callback(d.has_guid ? &guid : nullptr, d.description.c_str(), d.module.c_str(), context))
      break;
  }
  return DS_OK;
}

HRESULT DirectSoundCreate(const GUID* device, IDirectSound** out, void*) {
  if (!out) return DSERR_INVALIDPARAM;
  *out = nullptr;
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  int index = -1;
  // With no devices the index stays at -1, which the check below turns into DSERR_NODRIVER, as it
  // does for a GUID that matches nothing.
  if (!device || IsNullGuid(*device)) {
    index = s.devices.empty() ? -1 : 0;
  } else {
    for (std::size_t i = 0; i < s.devices.size(); ++i)
      if (s.devices[i].has_guid && s.devices[i].guid == *device) index = static_cast<int>(i);
  }
  // The index is tested first, since -1 must not be used to look into the list.
  if (index < 0 || s.devices[static_cast<std::size_t>(index)].fail_create) return DSERR_NODRIVER;
  auto* d = new IDirectSound::Impl;
  d->face.impl = d;
  d->device_index = index;
  const testing::Device& dev = s.devices[static_cast<std::size_t>(index)];
  d->caps.dwFlags = dev.caps_flags | DSCAPS_EMULDRIVER;
  d->caps.dwMinSecondarySampleRate = dev.min_rate;
  d->caps.dwMaxSecondarySampleRate = DSBFREQUENCY_MAX;
  d->caps.dwPrimaryBuffers = 1;
  d->caps.dwPlayCpuOverheadSwBuffers = 1;
  // New devices go to the end of the list, which is how the test helpers find the latest one.
  s.sounds.push_back(d);
  *out = &d->face;
  return DS_OK;
}

DWORD IDirectSound::AddRef() {
  std::lock_guard<std::mutex> g(S().lock);
  return static_cast<DWORD>(++impl->refs);
}

// Runs in two locked steps with CloseOutput between them, called while the lock is free. The
// device stays on the list until the second step, which detaches its buffers before deleting it.
DWORD IDirectSound::Release() {
  State& s = S();
  Impl* d = impl;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (--d->refs > 0) return static_cast<DWORD>(d->refs);
  }
  CloseOutput(d);
  std::lock_guard<std::mutex> g(s.lock);
  // Buffers that outlive their device go silent; their handles stay valid.
  for (IDirectSoundBuffer::Impl* b : s.buffers)
    if (b->device == d) {
      // A null device is what later calls test: Play then fails with DSERR_GENERIC, and the
      // property set refuses to read or write.
      b->device = nullptr;
      b->playing = false;
    }
  s.sounds.erase(std::remove(s.sounds.begin(), s.sounds.end(), d), s.sounds.end());
  delete d;
  return 0;
}

HRESULT IDirectSound::GetCaps(DSCAPS* caps) {
  // The caller must fill in dwSize beforehand, and only an exact match is accepted.
  if (!caps || caps->dwSize != sizeof(DSCAPS)) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  // A test may have replaced the device list with a shorter one since this device was made, so the
  // stored index is checked before use.
  if (S().devices.size() > static_cast<std::size_t>(impl->device_index) &&
      S().devices[static_cast<std::size_t>(impl->device_index)].fail_caps)
    return DSERR_GENERIC;
  *caps = impl->caps;
  return DS_OK;
}

HRESULT IDirectSound::SetCooperativeLevel(void* window, DWORD level) {
  // Zero is refused here, which lets CreateSoundBuffer read a level of 0 as never having been set.
  if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  impl->window = window;
  impl->level = level;
  return DS_OK;
}

HRESULT IDirectSound::SetSpeakerConfig(DWORD config) {
  // The range ends one past DSSPEAKER_STEREO. A stereo value with a speaker geometry packed into
  // its high bits is larger than that and is refused.
  if (config < DSSPEAKER_HEADPHONE || config > DSSPEAKER_STEREO + 1) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  impl->speakers = config;
  return DS_OK;
}

namespace {
// Accepts only mono or stereo PCM at 8 or 16 bits, with a block size that agrees: 2 channels of 16
// bits need 4 bytes. The average byte rate is not checked. A null format is simply invalid, so
// callers need no test of their own.
bool ValidFormat(const WAVEFORMATEX* f) {
  return f && f->wFormatTag == winmm::WAVE_FORMAT_PCM && (f->nChannels == 1 || f->nChannels == 2) &&
         (f->wBitsPerSample == 8 || f->wBitsPerSample == 16) &&
         f->nBlockAlign == f->nChannels * f->wBitsPerSample / 8 &&
         f->nSamplesPerSec >= DSBFREQUENCY_MIN && f->nSamplesPerSec <= DSBFREQUENCY_MAX;
}
}  // namespace

HRESULT IDirectSound::CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** out,
                                        void*) {
  if (!desc || !out || desc->dwSize != sizeof(DSBUFFERDESC)) return DSERR_INVALIDPARAM;
  *out = nullptr;
  // Set under the lock and acted on after it, because OpenOutput is called with the lock free.
  bool open_output = false;
  // A secondary buffer's sound data is made before the lock is taken: the
  // game's out-of-memory report, called from a failing allocation, shuts the
  // sound down, which takes the lock itself.
  std::shared_ptr<SoundData> data;
  const bool secondary = !(desc->dwFlags & DSBCAPS_PRIMARYBUFFER);
  // These are the same conditions that are tested again under the lock. A request failing them
  // allocates nothing and gets its error there, after the cooperative level has been checked; one
  // that passes is sure to have its data.
  if (secondary && ValidFormat(desc->lpwfxFormat) && desc->dwBufferBytes >= 4 &&
      desc->dwBufferBytes <= 0x0FFFFFFF) {
    data = std::make_shared<SoundData>();
    data->format = *desc->lpwfxFormat;
    data->format.cbSize = 0;
    const DWORD align = data->format.nBlockAlign;
    // The size is rounded down to whole frames, so 1001 bytes at 4 bytes a frame become 1000. The
    // minimum of 4 bytes leaves at least one frame in the largest format. Silence is 0x80 for
    // unsigned 8-bit samples and 0 for 16-bit ones.
    data->bytes.assign(desc->dwBufferBytes - desc->dwBufferBytes % align,
                       data->format.wBitsPerSample == 8 ? 0x80 : 0x00);
  }
  {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    if (impl->level == 0) return DSERR_PRIOLEVELNEEDED;
    if ((desc->dwFlags & DSBCAPS_CTRL3D) && s.fail_3d) return DSERR_CONTROLUNAVAIL;
    if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
      // The primary buffer takes neither size nor format from the caller; its format is changed
      // through SetFormat.
      if (desc->dwBufferBytes != 0 || desc->lpwfxFormat) return DSERR_INVALIDPARAM;
      IDirectSoundBuffer::Impl* b = NewBuffer(impl);
      b->primary = true;
      b->flags = desc->dwFlags;
      // The primary counts as playing and looping from the start, and Play and Stop leave it so.
      b->playing = true;
      b->looping = true;
      b->data = std::make_shared<SoundData>();
      // The starting format is 16-bit stereo at 22050 Hz: 4 bytes a frame, so 88200 bytes a
      // second.
      b->data->format = WAVEFORMATEX{winmm::WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
      *out = &b->face;
      open_output = !s.output_device;
    } else {
      // This test failure is used up by one secondary buffer; creating a primary leaves it
      // waiting.
      if (s.fail_next_buffer) {
        s.fail_next_buffer = false;
        return DSERR_OUTOFMEMORY;
      }
      if (!ValidFormat(desc->lpwfxFormat)) return DSERR_BADFORMAT;
      if (desc->dwBufferBytes < 4 || desc->dwBufferBytes > 0x0FFFFFFF) return DSERR_INVALIDPARAM;
      IDirectSoundBuffer::Impl* b = NewBuffer(impl);
      b->flags = desc->dwFlags;
      b->data = std::move(data);
      b->frequency = b->data->format.nSamplesPerSec;
      *out = &b->face;
    }
  }
  if (open_output) OpenOutput(impl);
  return DS_OK;
}

// The copy shares the source's sound but has its own play cursor. Volume, frequency and pan are
// copied once and then change separately.
HRESULT IDirectSound::DuplicateSoundBuffer(IDirectSoundBuffer* source, IDirectSoundBuffer** out) {
  if (!source || !out || !source->impl) return DSERR_INVALIDPARAM;
  *out = nullptr;
  std::lock_guard<std::mutex> g(S().lock);
  IDirectSoundBuffer::Impl* from = source->impl;
  // Only a secondary buffer made by this same device can be duplicated. A buffer that outlived its
  // device has a null device and fails here too.
  if (from->primary || from->device != impl) return DSERR_INVALIDCALL;
  IDirectSoundBuffer::Impl* b = NewBuffer(impl);
  b->flags = from->flags;
  // Only the pointer is shared, so bytes written through either buffer's lock are heard from both.
  b->data = from->data;
  b->volume = from->volume;
  b->frequency = from->frequency;
  b->pan = from->pan;
  *out = &b->face;
  return DS_OK;
}

// ---- Buffers ----------------------------------------------------------------

DWORD IDirectSoundBuffer::AddRef() {
  std::lock_guard<std::mutex> g(S().lock);
  return static_cast<DWORD>(++impl->refs);
}

DWORD IDirectSoundBuffer::Release() {
  std::lock_guard<std::mutex> g(S().lock);
  Impl* b = impl;
  if (--b->refs > 0) return static_cast<DWORD>(b->refs);
  // The object stays on the buffer list with a count of 0 until DropChild sees the last child go.
  // For example, after the buffer and then its 3D interface are released, the second release
  // deletes it.
  if (b->children > 0) {
    // Interfaces queried from it still live; it goes silent and waits for them.
    b->playing = false;
    b->refs = 0;
    return 0;
  }
  DestroyBuffer(b);
  return 0;
}

namespace {
// A child interface went away; its buffer may have been released already.
void DropChild(IDirectSoundBuffer::Impl* b) {
  // The caller holds the state lock. With references left on the buffer itself, losing its last
  // child does not destroy it.
  if (!b) return;
  if (--b->children == 0 && b->refs <= 0) DestroyBuffer(b);
}
}  // namespace

HRESULT IDirectSoundBuffer::QueryInterface(InterfaceId id, void** out) {
  if (!out) return DSERR_INVALIDPARAM;
  *out = nullptr;
  std::lock_guard<std::mutex> g(S().lock);
  // Both 3D interfaces need a buffer made with DSBCAPS_CTRL3D. The listener comes only from the
  // primary, the 3D buffer only from a secondary.
  if (!(impl->flags & DSBCAPS_CTRL3D)) return DSERR_NOINTERFACE;
  if (id == InterfaceId::DirectSound3DListener && impl->primary) {
    // Each query makes a new listener with its own position and count. It keeps no link to the
    // buffer, so it is not counted among its children.
    auto* l = new IDirectSound3DListener::Impl;
    l->face.impl = l;
    *out = &l->face;
    return DS_OK;
  }
  if (id == InterfaceId::DirectSound3DBuffer && !impl->primary) {
    auto* b3 = new IDirectSound3DBuffer::Impl;
    b3->face.impl = b3;
    b3->buffer = impl;
    // The child count, not the reference count, keeps the buffer alive for this interface.
    ++impl->children;
    *out = &b3->face;
    return DS_OK;
  }
  return DSERR_NOINTERFACE;
}

HRESULT IDirectSoundBuffer::GetStatus(DWORD* status) {
  if (!status) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  if (S().fail_next_status) {
    S().fail_next_status = false;
    return DSERR_GENERIC;
  }
  // A buffer that has run out is switched off here first, or it would still be reported as
  // playing.
  Settle(*impl, host::clock::Now());
  DWORD v = 0;
  if (impl->lost) v |= DSBSTATUS_BUFFERLOST;
  // A lost buffer is reported only as lost, without the playing or looping flags.
  if (impl->playing && !impl->lost) {
    v |= DSBSTATUS_PLAYING;
    if (impl->looping) v |= DSBSTATUS_LOOPING;
  }
  *status = v;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetCurrentPosition(DWORD* play, DWORD* write) {
  std::lock_guard<std::mutex> g(S().lock);
  if (impl->primary) {
    if (play) *play = 0;
    if (write) *write = 0;
    return DS_OK;
  }
  std::uint32_t now = host::clock::Now();
  Settle(*impl, now);
  std::uint64_t total = TotalFrames(*impl);
  DWORD align = BlockAlign(*impl);
  // The modulo folds the laps of a looping buffer back into its length, and an empty buffer reads
  // as 0.
  std::uint64_t frame = total ? HeardFrame(*impl, now) % total : 0;
  DWORD p = static_cast<DWORD>(frame * align);
  if (play) *play = p;
  // At 22050 Hz the lead is 330 frames. In a buffer of 1000 frames with play at 900, write wraps
  // to frame 230, or byte 920 at 4 bytes a frame. A stopped buffer has both cursors at the same
  // place.
  if (write) {
    // The mixer reads 15 ms ahead of the play cursor.
    std::uint64_t ahead = impl->playing ? impl->frequency * 15 / 1000 : 0;
    *write = total ? static_cast<DWORD>(((frame + ahead) % total) * align) : 0;
  }
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetCurrentPosition(DWORD position) {
  std::lock_guard<std::mutex> g(S().lock);
  if (impl->primary) return DSERR_INVALIDCALL;
  if (position >= impl->data->bytes.size()) return DSERR_INVALIDPARAM;
  // The byte position is rounded down to a whole frame: 1003 at 4 bytes a frame gives frame 250.
  impl->base_frame = position / BlockAlign(*impl);
  impl->base_time = host::clock::Now();
  // The mixer's place moves too, or HeardFrame would go on limiting the cursor by the old one.
  impl->mix_frame = static_cast<double>(impl->base_frame);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetFormat(WAVEFORMATEX* format, DWORD bytes, DWORD* written) {
  std::lock_guard<std::mutex> g(S().lock);
  if (written) *written = sizeof(WAVEFORMATEX);
  // A null format with a place for the size is a valid way to ask how much room is needed.
  if (!format) return written ? DS_OK : DSERR_INVALIDPARAM;
  if (bytes < sizeof(WAVEFORMATEX)) return DSERR_INVALIDPARAM;
  *format = impl->data->format;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFormat(const WAVEFORMATEX* format) {
  IDirectSound::Impl* device;
  {
    std::lock_guard<std::mutex> g(S().lock);
    if (!impl->primary) return DSERR_INVALIDCALL;
    if (!ValidFormat(format)) return DSERR_BADFORMAT;
    // Changing the output format needs at least the priority level, and a primary whose device is
    // gone fails the same way.
    if (!impl->device || impl->device->level < DSSCL_PRIORITY) return DSERR_PRIOLEVELNEEDED;
    impl->data->format = *format;
    impl->data->format.cbSize = 0;
    device = impl->device;
    device->out_rate = static_cast<int>(format->nSamplesPerSec);
    device->out_channels = format->nChannels;
    device->has_primary_format = true;
  }
  // The new rate and channel count are stored first, then the output is opened with the lock free.
  OpenOutput(device);
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1,
                                 void** part2, DWORD* bytes2, DWORD flags) {
  if (!part1 || !bytes1) return DSERR_INVALIDPARAM;
  // Room for the lock's copy of the whole buffer is made before the lock is
  // taken, as the buffers' data are: the game's out-of-memory report, called
  // from a failing allocation, shuts the sound down, which takes the lock.
  std::vector<std::uint8_t> room;
  if (impl->data && impl->scratch.capacity() < impl->data->bytes.size())
    room.resize(impl->data->bytes.size());
  std::lock_guard<std::mutex> g(S().lock);
  Impl& b = *impl;
  // Once a buffer has been locked, its scratch keeps that capacity and room stays empty on later
  // calls. After a swap, room holds the old storage and frees it only after the lock is let go,
  // being declared before the guard.
  if (!room.empty()) b.scratch.swap(room);
  if (b.primary) return DSERR_PRIOLEVELNEEDED;
  if (b.lost) return DSERR_BUFFERLOST;
  if (b.locked) return DSERR_INVALIDCALL;
  DWORD size = static_cast<DWORD>(b.data->bytes.size());
  if (flags & DSBLOCK_FROMWRITECURSOR) {
    DWORD write = 0;
    std::uint64_t total = TotalFrames(b);
    if (total) write = static_cast<DWORD>((CurrentFrame(b, host::clock::Now()) % total) * BlockAlign(b));
    offset = write;
  }
  // Only the length is replaced. The offset stays, so an entire-buffer lock from the middle still
  // wraps into two parts.
  if (flags & DSBLOCK_ENTIREBUFFER) bytes = size;
  if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
  // With a size of 1000, an offset of 900 and 300 bytes, the first part is the last 100 bytes and
  // the second is 200 bytes from the start.
  DWORD first = std::min(bytes, size - offset);
  DWORD second = bytes - first;
  // A caller that gave no place for a second part is refused before the buffer is marked locked.
  if (second && (!part2 || !bytes2)) return DSERR_INVALIDPARAM;
  try {
    b.scratch.resize(bytes);
  } catch (const std::bad_alloc&) {
    // No memory for the lock's copy: the lock fails, as a sound card's does.
    return DSERR_OUTOFMEMORY;
  }
  // The copy begins with the present sound, so bytes the caller leaves alone go back unchanged.
  // Both parts lie one after the other in scratch.
  std::memcpy(b.scratch.data(), b.data->bytes.data() + offset, first);
  if (second) std::memcpy(b.scratch.data() + first, b.data->bytes.data(), second);
  b.lock_offset = offset;
  b.locked = true;
  *part1 = b.scratch.data();
  *bytes1 = first;
  if (part2) *part2 = second ? b.scratch.data() + first : nullptr;
  if (bytes2) *bytes2 = second;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Unlock(void* part1, DWORD bytes1, void*, DWORD bytes2) {
  std::lock_guard<std::mutex> g(S().lock);
  Impl& b = *impl;
  // The first pointer must be the one Lock returned. A refused unlock leaves the buffer locked and
  // its sound unchanged.
  if (!b.locked || part1 != b.scratch.data() || bytes1 + bytes2 > b.scratch.size())
    return DSERR_INVALIDPARAM;
  DWORD size = static_cast<DWORD>(b.data->bytes.size());
  // The parts go back where Lock took them from: for 100 and 200 bytes at offset 900 of 1000,
  // bytes 900 to 999 and then 0 to 199.
  DWORD first = std::min(bytes1, size - b.lock_offset);
  std::memcpy(b.data->bytes.data() + b.lock_offset, b.scratch.data(), first);
  if (bytes2) std::memcpy(b.data->bytes.data(), b.scratch.data() + bytes1, bytes2);
  b.locked = false;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Play(DWORD, DWORD, DWORD flags) {
  std::lock_guard<std::mutex> g(S().lock);
  Impl& b = *impl;
  if (b.lost) return DSERR_BUFFERLOST;
  if (!b.device) return DSERR_GENERIC;
  if (b.primary) return DS_OK;
  std::uint32_t now = host::clock::Now();
  if (b.playing) {
    Rebase(b, now);
  } else {
    // A stopped buffer goes on from base_frame, where Stop or SetCurrentPosition left it. The
    // mixer is put at the same frame so that both start together.
    b.base_time = now;
    b.mix_frame = static_cast<double>(b.base_frame);
  }
  b.playing = true;
  b.looping = (flags & DSBPLAY_LOOPING) != 0;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Stop() {
  std::lock_guard<std::mutex> g(S().lock);
  Impl& b = *impl;
  if (b.primary) return DS_OK;
  // The place must be worked out while the buffer still counts as playing, because Rebase does
  // nothing for a stopped one. The frame it stores is where the next Play resumes.
  Rebase(b, host::clock::Now());
  b.playing = false;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetVolume(LONG volume) {
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  // Changing the volume needs the control flag given at creation; reading it back does not.
  if (!(impl->flags & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  impl->volume = volume;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetVolume(LONG* volume) {
  if (!volume) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  *volume = impl->volume;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetFrequency(DWORD frequency) {
  std::lock_guard<std::mutex> g(S().lock);
  Impl& b = *impl;
  if (!(b.flags & DSBCAPS_CTRLFREQUENCY) || b.primary) return DSERR_CONTROLUNAVAIL;
  // Zero asks for the rate of the sound's own format, and is replaced before the range is checked.
  if (frequency == 0) frequency = b.data->format.nSamplesPerSec;
  if (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX) return DSERR_INVALIDPARAM;
  std::uint32_t now = host::clock::Now();
  // Time already played must be counted at the old rate, so the base is moved to now before the
  // frequency changes.
  Rebase(b, now);
  // The mixer keeps its place relative to the new base.
  double offset = b.mix_frame - ExactFrame(b, now);
  b.frequency = frequency;
  // A mixer 30 frames behind the clock before the change is still 30 frames behind after it.
  b.mix_frame = ExactFrame(b, now) + offset;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetFrequency(DWORD* frequency) {
  if (!frequency) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  *frequency = impl->frequency;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::SetPan(LONG pan) {
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  // As with volume, only setting needs the flag from creation.
  if (!(impl->flags & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
  impl->pan = pan;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::GetPan(LONG* pan) {
  if (!pan) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  *pan = impl->pan;
  return DS_OK;
}

HRESULT IDirectSoundBuffer::Restore() {
  std::lock_guard<std::mutex> g(S().lock);
  Impl& b = *impl;
  if (!b.lost) return DS_OK;
  // The buffer stays lost on this path, so the caller can try again.
  if (S().fail_restore) return DSERR_BUFFERLOST;
  // The buffer comes back stopped and must be filled again. Duplicates share the same bytes, so
  // their sound is silenced too.
  b.lost = false;
  // The memory came back, its sound did not.
  std::fill(b.data->bytes.begin(), b.data->bytes.end(),
            b.data->format.wBitsPerSample == 8 ? 0x80 : 0x00);
  return DS_OK;
}

// ---- 3D and property-set interfaces -----------------------------------------

DWORD IDirectSound3DListener::AddRef() {
  std::lock_guard<std::mutex> g(S().lock);
  return static_cast<DWORD>(++impl->refs);
}
DWORD IDirectSound3DListener::Release() {
  std::lock_guard<std::mutex> g(S().lock);
  if (--impl->refs > 0) return static_cast<DWORD>(impl->refs);
  delete impl;
  return 0;
}
// The last argument, which chooses deferred or immediate, is ignored: the position takes effect at
// once.
HRESULT IDirectSound3DListener::SetPosition(float x, float y, float z, DWORD) {
  std::lock_guard<std::mutex> g(S().lock);
  impl->position = D3DVECTOR{x, y, z};
  return DS_OK;
}
HRESULT IDirectSound3DListener::GetPosition(D3DVECTOR* out) {
  if (!out) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  *out = impl->position;
  return DS_OK;
}
// Orientation is accepted and dropped.
HRESULT IDirectSound3DListener::SetOrientation(float, float, float, float, float, float, DWORD) {
  return DS_OK;
}
// Nothing is ever held back for a commit, so there is nothing to do.
HRESULT IDirectSound3DListener::CommitDeferredSettings() { return DS_OK; }

DWORD IDirectSound3DBuffer::AddRef() {
  std::lock_guard<std::mutex> g(S().lock);
  return static_cast<DWORD>(++impl->refs);
}
DWORD IDirectSound3DBuffer::Release() {
  std::lock_guard<std::mutex> g(S().lock);
  if (--impl->refs > 0) return static_cast<DWORD>(impl->refs);
  // The sound buffer is let go first, while impl can still be read. This may destroy it if the
  // game has already released it.
  DropChild(impl->buffer);
  delete impl;
  return 0;
}
HRESULT IDirectSound3DBuffer::QueryInterface(InterfaceId id, void** out) {
  if (!out) return DSERR_INVALIDPARAM;
  *out = nullptr;
  std::lock_guard<std::mutex> g(S().lock);
  if (id != InterfaceId::KsPropertySet || S().no_property_sets) return DSERR_NOINTERFACE;
  auto* p = new IKsPropertySet::Impl;
  p->face.impl = p;
  p->buffer = impl->buffer;
  // The property set holds on to the sound buffer itself, so it goes on working after this 3D
  // interface is released.
  ++impl->buffer->children;
  *out = &p->face;
  return DS_OK;
}
HRESULT IDirectSound3DBuffer::SetPosition(float x, float y, float z, DWORD) {
  std::lock_guard<std::mutex> g(S().lock);
  impl->position = D3DVECTOR{x, y, z};
  return DS_OK;
}
HRESULT IDirectSound3DBuffer::GetPosition(D3DVECTOR* out) {
  if (!out) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  *out = impl->position;
  return DS_OK;
}

DWORD IKsPropertySet::AddRef() {
  std::lock_guard<std::mutex> g(S().lock);
  return static_cast<DWORD>(++impl->refs);
}
DWORD IKsPropertySet::Release() {
  std::lock_guard<std::mutex> g(S().lock);
  if (--impl->refs > 0) return static_cast<DWORD>(impl->refs);
  DropChild(impl->buffer);
  delete impl;
  return 0;
}

HRESULT IKsPropertySet::QuerySupport(const GUID& set, DWORD id, DWORD* support) {
  if (!support) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  *support = 0;
  // Without reverb the query succeeds and reports no support, while an unknown property is an
  // error.
  if (S().no_reverb) return DS_OK;
  if ((set == DSPROPSETID_EAX_ReverbProperties && id <= 4) ||
      (set == DSPROPSETID_EAXBUFFER_ReverbProperties && id <= DSPROPERTY_EAXBUFFER_REVERBMIX))
    *support = KSPROPERTY_SUPPORT_GET | KSPROPERTY_SUPPORT_SET;
  else
    return DSERR_UNSUPPORTED;
  return DS_OK;
}

HRESULT IKsPropertySet::Set(const GUID& set, DWORD id, void*, DWORD, void* data, DWORD bytes) {
  if (!data) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  if (S().no_reverb) return DSERR_UNSUPPORTED;
  IDirectSoundBuffer::Impl* b = impl->buffer;
  // The reverb is stored on the device, so a buffer that has outlived its device has nowhere to
  // put it.
  if (!b || !b->device) return DSERR_GENERIC;
  if (set == DSPROPSETID_EAX_ReverbProperties && id == DSPROPERTY_EAX_ALL) {
    if (bytes < sizeof(EAX_REVERBPROPERTIES)) return DSERR_INVALIDPARAM;
    EAX_REVERBPROPERTIES p;
    // Copied by bytes because the caller's pointer need not be aligned for the structure.
    std::memcpy(&p, data, sizeof p);
    // The range test is written as a negated acceptance so that NaN, which fails every comparison,
    // is refused as well.
    if (p.environment > 25 || !(p.fVolume >= 0.0f && p.fVolume <= 1.0f)) return DSERR_INVALIDPARAM;
    // These settings belong to the whole device, whichever buffer's property set they came
    // through.
    b->device->reverb = p;
    b->device->reverb_set = true;
    return DS_OK;
  }
  if (set == DSPROPSETID_EAXBUFFER_ReverbProperties && id == DSPROPERTY_EAXBUFFER_REVERBMIX) {
    if (bytes < sizeof(float)) return DSERR_INVALIDPARAM;
    float mix;
    std::memcpy(&mix, data, sizeof mix);
    if (!(mix >= 0.0f && mix <= 1.0f)) return DSERR_INVALIDPARAM;
    // The mix, in contrast, belongs to this one buffer.
    b->reverb_mix = mix;
    return DS_OK;
  }
  return DSERR_UNSUPPORTED;
}

HRESULT IKsPropertySet::Get(const GUID& set, DWORD id, void*, DWORD, void* data, DWORD bytes,
                            DWORD* returned) {
  if (!data) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> g(S().lock);
  IDirectSoundBuffer::Impl* b = impl->buffer;
  // Too small a result area is also answered with DSERR_UNSUPPORTED, by falling through both cases
  // below.
  if (!b || !b->device || S().no_reverb) return DSERR_UNSUPPORTED;
  if (set == DSPROPSETID_EAX_ReverbProperties && id == DSPROPERTY_EAX_ALL &&
      bytes >= sizeof(EAX_REVERBPROPERTIES)) {
    std::memcpy(data, &b->device->reverb, sizeof(EAX_REVERBPROPERTIES));
    if (returned) *returned = sizeof(EAX_REVERBPROPERTIES);
    return DS_OK;
  }
  if (set == DSPROPSETID_EAXBUFFER_ReverbProperties && id == DSPROPERTY_EAXBUFFER_REVERBMIX &&
      bytes >= sizeof(float)) {
    std::memcpy(data, &b->reverb_mix, sizeof(float));
    if (returned) *returned = sizeof(float);
    return DS_OK;
  }
  return DSERR_UNSUPPORTED;
}

// ---- For tests --------------------------------------------------------------
namespace testing {

// Devices already created keep their index into the list, which now refers to the new entries.
void SetDevices(const std::vector<Device>& devices) {
  std::lock_guard<std::mutex> g(S().lock);
  S().devices = devices;
}
void FailEnumeration(bool fail) {
  std::lock_guard<std::mutex> g(S().lock);
  S().fail_enumeration = fail;
}
void Fail3DBuffers(bool fail) {
  std::lock_guard<std::mutex> g(S().lock);
  S().fail_3d = fail;
}
void FailNextBufferCreation() {
  std::lock_guard<std::mutex> g(S().lock);
  S().fail_next_buffer = true;
}
void NoPropertySets(bool none) {
  std::lock_guard<std::mutex> g(S().lock);
  S().no_property_sets = none;
}
void NoReverbSupport(bool none) {
  std::lock_guard<std::mutex> g(S().lock);
  S().no_reverb = none;
}
void LoseBuffer(IDirectSoundBuffer* buffer) {
  std::lock_guard<std::mutex> g(S().lock);
  IDirectSoundBuffer::Impl& b = *buffer->impl;
  // The place is recorded before playing is cleared, as in Stop.
  Rebase(b, host::clock::Now());
  b.lost = true;
  b.playing = false;
}
void FailRestore(bool fail) {
  std::lock_guard<std::mutex> g(S().lock);
  S().fail_restore = fail;
}
void FailNextGetStatus() {
  std::lock_guard<std::mutex> g(S().lock);
  S().fail_next_status = true;
}
int ReferenceCount(IDirectSoundBuffer* buffer) {
  std::lock_guard<std::mutex> g(S().lock);
  // Interfaces queried from the buffer are counted separately and do not show here.
  return buffer->impl->refs;
}
int ReferenceCount(IDirectSound* sound) {
  std::lock_guard<std::mutex> g(S().lock);
  return sound->impl->refs;
}
int LiveBuffers() {
  std::lock_guard<std::mutex> g(S().lock);
  // Includes released buffers that are kept only by their child interfaces.
  return static_cast<int>(S().buffers.size());
}
int LiveDevices() {
  std::lock_guard<std::mutex> g(S().lock);
  return static_cast<int>(S().sounds.size());
}
EAX_REVERBPROPERTIES ListenerReverb() {
  std::lock_guard<std::mutex> g(S().lock);
  // Answers for the oldest living device that has had its reverb set, or with zeros if there is
  // none.
  for (IDirectSound::Impl* d : S().sounds)
    if (d->reverb_set) return d->reverb;
  return EAX_REVERBPROPERTIES{0, 0.0f, 0.0f, 0.0f};
}
float BufferReverbMix(IDirectSoundBuffer* buffer) {
  std::lock_guard<std::mutex> g(S().lock);
  return buffer->impl->reverb_mix;
}
DWORD CooperativeLevel() {
  std::lock_guard<std::mutex> g(S().lock);
  // Reads the most recently created device, or gives 0 when none is left.
  return S().sounds.empty() ? 0 : S().sounds.back()->level;
}
DWORD SpeakerConfig() {
  std::lock_guard<std::mutex> g(S().lock);
  return S().sounds.empty() ? 0 : S().sounds.back()->speakers;
}
bool OutputOpen() {
  std::lock_guard<std::mutex> g(S().lock);
  return S().output_open;
}
// Restores the default device list and clears the test switches. Living devices and buffers are
// left alone, so a test must release its own.
void Reset() {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  s.devices = DefaultDevices();
  s.fail_enumeration = s.fail_3d = s.fail_next_buffer = false;
  s.no_property_sets = s.no_reverb = s.fail_restore = s.fail_next_status = false;
  s.mixed = false;
}

}  // namespace testing

}  // namespace dsound
