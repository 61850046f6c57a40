/*
 * Plays wave files through DirectSound by slot and voice number, with optional EAX reverb.
 * ExInitialiseSound opens the output, ExLoadSample fills a slot with a sound buffer, and
 * ExPlaySample duplicates that buffer into a free voice, whose number the later voice calls take.
 * All of it works on the shared ExSound state, and the open flag there gates the slot, voice and
 * reverb environment calls. Devices are listed before the output is opened, and samples are loaded
 * after it. The two reverb flags in ExSound are cleared as soon as the card fails a step, after
 * which sounds play without reverb.
 */
#include "platform/sound.h"

#include <cstring>
#include <new>

#include "host/backend/audio_log.h"
#include "platform/errors.h"
#include "platform/window.h"

using namespace dsound;

namespace {

// The general COM failure code, returned where a check here fails without a DirectSound result to
// pass on.
constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005);

// Pairs an environment code with the property block sent to the card. The block's first field
// repeats the code.
struct ReverbPreset {
  std::int32_t code;
  EAX_REVERBPROPERTIES properties;
};
// The codes have gaps, so the table is searched by code and never indexed.
constexpr ReverbPreset kReverbPresets[] = {
    {0, {0, 0.0f, 0.1f, 0.0f}},
    {6, {6, 0.403f, 4.279f, 0.5f}},
    {9, {9, 0.361f, 7.284f, 0.332f}},
    {21, {21, 0.652f, 2.886f, 0.25f}},
    {22, {22, 1.0f, 1.499f, 0.0f}},
};

// Nulling the pointers lets a record be freed again, or reused by the next device, without freeing
// the same names twice.
void FreeDeviceNames(SoundDeviceInfo& d) {
  ExFree(d.ModuleName);
  ExFree(d.Description);
  d.ModuleName = nullptr;
  d.Description = nullptr;
}

bool VoiceInRange(std::int32_t voice) { return voice >= 0 && voice < kVoiceCount; }

// A voice that has been started: its object and its duplicate exist.
ExSoundBuffer* StartedVoice(std::int32_t voice) {
  // A stopped voice yields null too, because Stop releases its duplicate. One that played to its
  // end still has its buffer and passes here.
  if (!ExSound.ExDirectSound.open || !VoiceInRange(voice)) return nullptr;
  ExSoundBuffer* v = ExSound.ExVoices[voice];
  return v && v->Buffer ? v : nullptr;
}

// Gives back whatever a failed ExInitialiseSound had made, the parts before the object that
// created them. Without this a second attempt would be refused, since ExInitialiseSound returns 0
// while Object is set.
void ReleaseOnFailure() {
  ExDirectSoundState& d = ExSound.ExDirectSound;
  ExReleaseFully(d.Listener);
  ExReleaseFully(d.Primary);
  ExReleaseFully(d.Object);
  d.open = false;
}

}  // namespace

// ---- Devices ----------------------------------------------------------------

std::int32_t ExEnumerateSoundDevices() {
  // The pointers are dropped, not freed: names from an earlier listing must have gone through
  // ExFreeSoundDevices first.
  for (SoundDeviceInfo& d : ExSound.ExSoundDevices) {
    d.ModuleName = nullptr;
    d.Description = nullptr;
  }
  ExSound.ExSoundDeviceCount = 0;
  // The callback counts through this pointer, so the count has to be zero before the call.
  HRESULT result = DirectSoundEnumerateA(ExSoundDeviceEnumCallback, &ExSound.ExSoundDeviceCount);
  // Slots are emptied without freeing their records, so this call belongs before the first
  // ExLoadSample.
  for (SampleRecord*& slot : ExSound.ExSamples) slot = nullptr;
  return result == DS_OK ? 1 : 0;
}

// Fills the record at the current count and keeps it only if the device opens and reports its
// capabilities. It returns 1 on each path so that one bad device does not end the enumeration.
BOOL ExSoundDeviceEnumCallback(GUID* guid, const char* description, const char* module,
                               void* context) {
  auto* count = static_cast<std::int32_t*>(context);
  // Only the first sixteen devices are kept.
  if (*count >= kSoundDeviceCount) return 1;
  SoundDeviceInfo& d = ExSound.ExSoundDevices[*count];
  d.ModuleName = ExCopyText(module);
  d.Description = ExCopyText(description);
  // DirectSound gives no GUID for the default device. The flag remembers this, so that null is
  // passed again when the device is opened.
  d.HasGuid = guid ? 1 : 0;
  d.Guid = guid ? *guid : GUID{};
  d.Caps = DSCAPS{};
  bool counted = false;
  // The trial opening is skipped while the output is open, and a device without it is not counted;
  // the list must be made beforehand.
  if (!ExSound.ExDirectSound.open) {
    IDirectSound* test = nullptr;
    if (DirectSoundCreate(d.HasGuid ? &d.Guid : nullptr, &test, nullptr) == DS_OK) {
      d.Caps.dwSize = sizeof(DSCAPS);
      counted = test->GetCaps(&d.Caps) == DS_OK;
      ExReleaseFully(test);
    }
  }
  if (counted) {
    ++*count;
  } else {
    // The record is reused by the next device: its names go now.
    FreeDeviceNames(d);
  }
  return 1;
}

// Goes through every record, not just the counted ones. The count, GUIDs and capabilities stay, so
// ExInitialiseSound can still open a listed device afterwards.
std::int32_t ExFreeSoundDevices() {
  for (SoundDeviceInfo& d : ExSound.ExSoundDevices) FreeDeviceNames(d);
  return 1;
}

// ---- Output -----------------------------------------------------------------

std::int32_t ExInitialiseSound(std::int32_t rate, std::int32_t bits, std::int32_t channels,
                               std::int32_t device) {
  // Arguments are checked before anything is created, so these early returns need no clean-up.
  // From DirectSoundCreate on, each failing return goes through ReleaseOnFailure.
  ExDirectSoundState& d = ExSound.ExDirectSound;
  if (d.Object || d.open || (channels != 1 && channels != 2)) return 0;
  if (bits != 8 && bits != 16) return 0;
  // The casts keep the comparison signed, so a negative rate falls below the minimum instead of
  // turning into a huge one.
  if (rate < static_cast<std::int32_t>(DSBFREQUENCY_MIN) ||
      rate > static_cast<std::int32_t>(DSBFREQUENCY_MAX))
    return 0;
  // -1 stands for the device chosen last. With three devices listed, 2 is accepted and 3 refused;
  // 0 is accepted even when none is listed.
  if (device == -1) device = ExSound.ExChosenSoundDevice;
  // Only a listed device (or the default one when none was listed).
  if (device < 0 || device >= kSoundDeviceCount ||
      (device > 0 && device >= ExSound.ExSoundDeviceCount))
    return 0;
  const SoundDeviceInfo& info = ExSound.ExSoundDevices[device];
  if (DirectSoundCreate(info.HasGuid ? &info.Guid : nullptr, &d.Object, nullptr) != DS_OK) {
    ReleaseOnFailure();
    return 0;
  }
  DSCAPS caps;
  if (d.Object->GetCaps(&caps) != DS_OK) {
    ReleaseOnFailure();
    return 0;
  }
  DWORD needed = (channels == 1 ? DSCAPS_PRIMARYMONO : DSCAPS_PRIMARYSTEREO) |
                 (bits == 8 ? DSCAPS_PRIMARY8BIT : DSCAPS_PRIMARY16BIT);
  // Both bits must be present: 16-bit stereo needs PRIMARYSTEREO and PRIMARY16BIT together, and a
  // card with just one of them is refused.
  if ((caps.dwFlags & needed) != needed ||
      static_cast<DWORD>(rate) < caps.dwMinSecondarySampleRate) {
    ReleaseOnFailure();
    return 0;
  }
  // The cooperative level has to come before the buffers, and SetFormat on the primary buffer
  // needs more than the normal level. The window must therefore exist by now.
  if (d.Object->SetSpeakerConfig(channels == 1 ? DSSPEAKER_MONO : DSSPEAKER_STEREO) != DS_OK ||
      d.Object->SetCooperativeLevel(ExWindow.ExWindowHandle, DSSCL_EXCLUSIVE) != DS_OK) {
    ReleaseOnFailure();
    return 0;
  }
  DSBUFFERDESC desc;
  // Starting as a failure sends the case without reverb down the same path as a refused 3D buffer:
  // a plain primary buffer.
  HRESULT made = kFail;
  if (ExSound.ExReverbAvailable) {
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    made = d.Object->CreateSoundBuffer(&desc, &d.Primary, nullptr);
  }
  if (made != DS_OK) {
    // Cleared here so that ExCreateSampleBuffer does not ask for 3D control and the reverb calls
    // return early.
    ExSound.ExReverbAvailable = 0;
    ExSound.ExReverbEnabled = 0;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    made = d.Object->CreateSoundBuffer(&desc, &d.Primary, nullptr);
  }
  if (made != DS_OK) {
    ReleaseOnFailure();
    return 0;
  }
  // A plain primary buffer has no listener; sound plays without one.
  void* listener = nullptr;
  if (d.Primary->QueryInterface(InterfaceId::DirectSound3DListener, &listener) == DS_OK)
    d.Listener = static_cast<IDirectSound3DListener*>(listener);
  WAVEFORMATEX format{};
  format.wFormatTag = winmm::WAVE_FORMAT_PCM;
  format.nChannels = static_cast<std::uint16_t>(channels);
  format.nSamplesPerSec = static_cast<DWORD>(rate);
  format.wBitsPerSample = static_cast<std::uint16_t>(bits);
  // For 16-bit stereo at 22050 this gives 16 / 8 * 2 = 4 bytes a frame, and 88200 bytes a second
  // below.
  format.nBlockAlign = static_cast<std::uint16_t>(bits / 8 * channels);
  format.nAvgBytesPerSec = format.nBlockAlign * static_cast<DWORD>(rate);
  if (d.Primary->SetFormat(&format) != DS_OK) {
    ReleaseOnFailure();
    return 0;
  }
  // Remembered only once the device has fully opened, for a later call with -1.
  ExSound.ExChosenSoundDevice = device;
  for (ExSoundBuffer*& v : ExSound.ExVoices) v = nullptr;
  // Set last, since the other calls take this flag as proof that the object and primary buffer
  // exist.
  d.open = true;
  return 1;
}

std::int32_t ExShutdownSound() {
  ExDirectSoundState& d = ExSound.ExDirectSound;
  if (!d.open) return 0;
  // Voices and samples go while open is still true: ExStopVoice and ExFreeSample do nothing once
  // it is false.
  ExStopAllVoices();
  for (int slot = 0; slot < kSampleSlotCount; ++slot) ExFreeSample(slot);
  for (ExSoundBuffer*& v : ExSound.ExVoices) {
    delete v;
    v = nullptr;
  }
  // The buffers and the listener are released before the object they came from.
  ExReleaseFully(d.Listener);
  ExReleaseFully(d.ReverbCarrier);
  ExReleaseFully(d.Primary);
  ExReleaseFully(d.Object);
  d.open = false;
  return 1;
}

// ---- Samples ----------------------------------------------------------------

std::int32_t SampleRecord::Load(const char* file_name, std::int32_t start_offset) {
  // Returns the final State: 1 when the file was read and its buffer filled, otherwise 0. Format
  // is kept until Free.
  State = 1;
  // The name is kept to its 255 characters.
  std::strncpy(FileName, file_name ? file_name : "", kSampleNameLength);
  FileName[kSampleNameLength] = '\0';
  StartOffset = start_offset;
  if (WaveLoadFile(file_name, &DataSize, &Format, &Data, start_offset) != 0) {
    State = 0;
  } else if (ExCreateSampleBuffer(this) != DS_OK) {
    State = 0;
  }
  // Needed on both paths. After success the DirectSound buffer holds its own copy of the samples.
  ExFree(Data);
  Data = nullptr;
  return State;
}

// Data is not handled here because Load has already freed it.
void SampleRecord::Free() {
  ExFree(Format);
  Format = nullptr;
  ExReleaseFully(Buffer);
  State = 0;
}

std::int32_t ExCreateSampleBuffer(SampleRecord* record) {
  IDirectSound* sound = ExSound.ExDirectSound.Object;
  if (!sound || !record->Format || !record->Data) return kFail;
  DSBUFFERDESC desc;
  desc.dwBufferBytes = record->DataSize;
  desc.lpwfxFormat = record->Format;
  // DirectSound refuses volume and frequency changes on a buffer made without these controls, and
  // duplicates inherit them from this one.
  desc.dwFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  HRESULT made;
  if (ExSound.ExReverbAvailable) {
    desc.dwFlags |= DSBCAPS_CTRL3D;
    made = sound->CreateSoundBuffer(&desc, &record->Buffer, nullptr);
    if (made != DS_OK) {
      // A second try without 3D control. Reverb is given up only if this one succeeds, which shows
      // that 3D was the obstacle; if both fail, the flag stays.
      desc.dwFlags &= ~DSBCAPS_CTRL3D;
      made = sound->CreateSoundBuffer(&desc, &record->Buffer, nullptr);
      if (made == DS_OK) ExSound.ExReverbAvailable = 0;
    }
  } else {
    made = sound->CreateSoundBuffer(&desc, &record->Buffer, nullptr);
  }
  if (made != DS_OK) return kFail;
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0, bytes2 = 0;
  // A lock on a circular buffer may come back in two parts; the second continues the data where
  // the first ended, at bytes1.
  if (record->Buffer->Lock(0, record->DataSize, &part1, &bytes1, &part2, &bytes2, 0) != DS_OK)
    return kFail;
  std::memcpy(part1, record->Data, bytes1);
  if (part2 && bytes2) std::memcpy(part2, record->Data + bytes1, bytes2);
  if (record->Buffer->Unlock(part1, bytes1, part2, bytes2) != DS_OK) return kFail;
  // In DirectSound 0 is full volume, and lower values are attenuation.
  if (record->Buffer->SetVolume(0) != DS_OK) return kFail;
  return DS_OK;
}

// Returns the record's State. After a failed load the record stays in its slot until the next load
// or ExFreeSample.
std::int32_t ExLoadSample(std::int32_t slot, const char* file_name, std::int32_t start_offset) {
  if (!ExSound.ExDirectSound.open || slot < 0 || slot >= kSampleSlotCount) return 0;
  // A slot that holds a sample gives it up first.
  if (ExSound.ExSamples[slot]) ExFreeSample(slot);
  void* memory = ExAlloc(sizeof(SampleRecord));
  if (!memory) return 0;
  // The memory comes from ExAlloc, so the record is built in place, and ExFreeSample calls the
  // destructor by hand before ExFree.
  auto* record = new (memory) SampleRecord{};
  ExSound.ExSamples[slot] = record;
  return record->Load(file_name, start_offset);
}

std::int32_t ExFreeSample(std::int32_t slot) {
  // An empty slot counts as freed and gives 1; only a closed output or a bad slot number gives 0.
  if (!ExSound.ExDirectSound.open || slot < 0 || slot >= kSampleSlotCount) return 0;
  SampleRecord* record = ExSound.ExSamples[slot];
  if (record) {
    record->Free();
    record->~SampleRecord();
    ExFree(record);
    ExSound.ExSamples[slot] = nullptr;
  }
  return 1;
}

// ---- Voices -----------------------------------------------------------------

ExSoundBuffer::~ExSoundBuffer() {
  // Stop keeps the buffer when DirectSound fails to stop it, so Release follows in any case.
  Stop();
  Release();
}

// Plays a duplicate, which shares the sample's memory but has its own position and settings, so
// one sample can sound on several voices. Returns a DirectSound result, DS_OK for success, unlike
// the 1 or 0 of most methods here.
std::int32_t ExSoundBuffer::Start(IDirectSoundBuffer* source, std::int32_t volume,
                                  std::uint32_t frequency, std::int32_t, std::int32_t loop) {
  Release();
  IDirectSound* sound = ExSound.ExDirectSound.Object;
  if (!sound) return kFail;
  HRESULT r = sound->DuplicateSoundBuffer(source, &Buffer);
  if (r != DS_OK) {
    Buffer = nullptr;
    return r;
  }
  Loop = loop != 0 ? 1 : 0;
  if ((r = Buffer->SetVolume(volume)) != DS_OK) return r;
  if ((r = Buffer->SetFrequency(frequency)) != DS_OK) return r;
  // The pan is accepted by the callers but never applied.
  return Buffer->Play(0, 0, Loop ? DSBPLAY_LOOPING : 0);
}

std::int32_t ExSoundBuffer::Release() {
  ExReleaseFully(Buffer);
  return 1;
}

std::int32_t ExSoundBuffer::IsPlaying() {
  DWORD status = 0;
  return Buffer && Buffer->GetStatus(&status) == DS_OK && (status & DSBSTATUS_PLAYING) ? 1 : 0;
}

// A voice without a buffer counts as stopped. Success also releases the duplicate, so the voice
// cannot be resumed, only started anew.
std::int32_t ExSoundBuffer::Stop() {
  if (!Buffer) return 1;
  if (Buffer->Stop() != DS_OK) return 0;
  Release();
  Loop = 0;
  return 1;
}

// A voice that has played to its end is refused with 0, though its buffer still exists.
std::int32_t ExSoundBuffer::SetVolume(std::int32_t volume) {
  if (!IsPlaying()) return 0;
  return Buffer->SetVolume(volume) == DS_OK ? 1 : 0;
}

std::int32_t ExSoundBuffer::SetFrequency(std::uint32_t frequency) {
  if (!IsPlaying()) return 0;
  return Buffer->SetFrequency(frequency) == DS_OK ? 1 : 0;
}

std::int32_t ExSoundBuffer::SetPan(std::int32_t) {
  DWORD status = 0;
  if (Buffer) Buffer->GetStatus(&status);
  return 0;
}

// Does the work of Start up to the playing, which is left to Play. It too returns a DirectSound
// result.
std::int32_t ExSoundBuffer::Prepare(IDirectSoundBuffer* source, std::int32_t volume,
                                    std::uint32_t frequency) {
  Release();
  IDirectSound* sound = ExSound.ExDirectSound.Object;
  if (!sound) return kFail;
  HRESULT r = sound->DuplicateSoundBuffer(source, &Buffer);
  if (r != DS_OK) {
    Buffer = nullptr;
    return r;
  }
  if ((r = Buffer->SetVolume(volume)) != DS_OK) return r;
  return Buffer->SetFrequency(frequency);
}

std::int32_t ExSoundBuffer::Play(std::uint32_t flags) {
  return Buffer && Buffer->Play(0, 0, flags) == DS_OK ? 1 : 0;
}

// Returns the number of the voice now playing, or -1 when an argument is out of range, the slot
// has no sound, no voice is free or DirectSound fails.
std::int32_t ExPlaySample(std::int32_t slot, std::int32_t volume, std::int32_t frequency,
                          std::int32_t pan, std::int32_t loop) {
  if (!ExSound.ExDirectSound.open || slot < 0 || slot >= kSampleSlotCount) return -1;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return -1;
  if (frequency < static_cast<std::int32_t>(DSBFREQUENCY_MIN) ||
      frequency > static_cast<std::int32_t>(DSBFREQUENCY_MAX))
    return -1;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return -1;
  // An empty slot (or one whose sound did not load) is refused before any
  // voice is claimed.
  SampleRecord* record = ExSound.ExSamples[slot];
  if (!record || !record->Buffer) return -1;
  std::int32_t chosen = -1;
  for (int i = 0; i < kVoiceCount; ++i) {
    // The search starts at the voice used last and wraps round. With 8 voices and the last one 6,
    // the order would be 6, 7, 0, 1 and so on.
    std::int32_t v = (ExSound.ExLastVoice + i) % kVoiceCount;
    ExSoundBuffer* voice = ExSound.ExVoices[v];
    if (!voice || !voice->Buffer) {
      chosen = v;
      break;
    }
    DWORD status = 0;
    if (voice->Buffer->GetStatus(&status) != DS_OK) return -1;
    // A voice whose sound has ended is taken over, and Start releases its old duplicate. If all
    // are busy the new sound is refused; none is cut off.
    if (!(status & (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING))) {
      chosen = v;
      break;
    }
  }
  if (chosen < 0) return -1;
  ExSound.ExLastVoice = chosen;
  if (!ExSound.ExVoices[chosen]) ExSound.ExVoices[chosen] = new ExSoundBuffer;
  ExSoundBuffer* voice = ExSound.ExVoices[chosen];
  if (voice->Start(record->Buffer, volume, static_cast<std::uint32_t>(frequency), pan, loop) !=
      DS_OK)
    return -1;
  // Each sound starts without reverb; ExSetVoiceReverbMix can raise the mix later. The result is
  // ignored, as the sound is already playing.
  ExSetBufferReverbMix(voice->Buffer, 0.0f);
  host::audio_log::Line("sample slot=%d file=%s offset=%d volume=%d rate=%d loop=%d", slot,
                        record->FileName, record->StartOffset, volume, frequency, loop ? 1 : 0);
  return chosen;
}

std::int32_t ExIsVoicePlaying(std::int32_t voice) {
  ExSoundBuffer* v = StartedVoice(voice);
  return v ? v->IsPlaying() : 0;
}

std::int32_t ExStopVoice(std::int32_t voice) {
  if (!ExSound.ExDirectSound.open || !VoiceInRange(voice)) return 0;
  // StartedVoice is not used here, because it gives null both for a bad number, which must return
  // 0, and for an unused voice, which counts as stopped.
  ExSoundBuffer* v = ExSound.ExVoices[voice];
  if (!v) return 1;
  return v->Stop();
}

std::int32_t ExStopAllVoices() {
  if (!ExSound.ExDirectSound.open) return 0;
  std::int32_t all = 1;
  // A failure does not end the loop, so the remaining voices are still stopped.
  for (int v = 0; v < kVoiceCount; ++v)
    if (!ExStopVoice(v)) all = 0;
  return all;
}

std::int32_t ExSetVoiceVolume(std::int32_t voice, std::int32_t volume) {
  ExSoundBuffer* v = StartedVoice(voice);
  if (!v || volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return 0;
  return v->SetVolume(volume);
}

// The range check comes before the cast to unsigned, so a negative frequency never reaches
// DirectSound.
std::int32_t ExSetVoiceFrequency(std::int32_t voice, std::int32_t frequency) {
  ExSoundBuffer* v = StartedVoice(voice);
  if (!v || frequency < static_cast<std::int32_t>(DSBFREQUENCY_MIN) ||
      frequency > static_cast<std::int32_t>(DSBFREQUENCY_MAX))
    return 0;
  return v->SetFrequency(static_cast<std::uint32_t>(frequency));
}

std::int32_t ExSetVoicePan(std::int32_t voice, std::int32_t pan) {
  ExSoundBuffer* v = StartedVoice(voice);
  if (!v || pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return 0;
  return v->SetPan(pan);
}

std::int32_t ExSetVoiceLoop(std::int32_t voice, std::uint32_t flags) {
  ExSoundBuffer* v = StartedVoice(voice);
  if (!v) return 0;
  // Bit 0 is DSBPLAY_LOOPING. Play on a buffer that is already playing changes its looping without
  // restarting it, while a voice that has ended sounds again.
  v->Loop = (flags & 1) ? 1 : 0;
  v->Play(flags);
  return 1;
}

// ---- Reverb -----------------------------------------------------------------

namespace {

// Sets one reverb property through the property set behind a buffer's 3D
// interface; 1 when it was set. A card without the interfaces has no reverb;
// one that refuses the property turns reverb off.
std::int32_t SetReverbProperty(IDirectSoundBuffer* buffer, const GUID& set, DWORD property,
                               void* value, DWORD size) {
  void* interface3d = nullptr;
  if (buffer->QueryInterface(InterfaceId::DirectSound3DBuffer, &interface3d) != DS_OK) {
    ExSound.ExReverbAvailable = 0;
    return 0;
  }
  auto* buffer3d = static_cast<IDirectSound3DBuffer*>(interface3d);
  void* interface_set = nullptr;
  if (buffer3d->QueryInterface(InterfaceId::KsPropertySet, &interface_set) != DS_OK) {
    // Each successful QueryInterface adds a reference; at this point only the 3D interface is
    // held.
    buffer3d->Release();
    ExSound.ExReverbAvailable = 0;
    return 0;
  }
  auto* properties = static_cast<IKsPropertySet*>(interface_set);
  std::int32_t result = 0;
  DWORD support = 0;
  // A failed query clears both flags, whereas a property that cannot be set clears only
  // ExReverbEnabled. Either one makes later reverb calls return at once.
  if (properties->QuerySupport(set, property, &support) != DS_OK) {
    ExSound.ExReverbAvailable = 0;
    ExSound.ExReverbEnabled = 0;
  } else if (!(support & KSPROPERTY_SUPPORT_SET) ||
             properties->Set(set, property, nullptr, 0, value, size) != DS_OK) {
    ExSound.ExReverbEnabled = 0;
  } else {
    result = 1;
  }
  properties->Release();
  buffer3d->Release();
  return result;
}

}  // namespace

// Returns -1 when the output is closed, 1 when the environment was set and 0 otherwise.
std::int32_t ExSetReverbEnvironment(std::int32_t code) {
  ExDirectSoundState& d = ExSound.ExDirectSound;
  if (!d.open) return -1;
  if (!ExSound.ExReverbAvailable || !ExSound.ExReverbEnabled) return 0;
  // The environment applies to the whole listener, but its property set is reached through a
  // buffer. A small one that is never played serves for this, made on first use and kept until
  // ExShutdownSound.
  if (!d.ReverbCarrier) {
    WAVEFORMATEX format{winmm::WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
    DSBUFFERDESC desc;
    desc.dwFlags = DSBCAPS_CTRL3D;
    // 16 bytes are four frames of this format, at 4 bytes each.
    desc.dwBufferBytes = 16;
    desc.lpwfxFormat = &format;
    if (d.Object->CreateSoundBuffer(&desc, &d.ReverbCarrier, nullptr) != DS_OK) {
      d.ReverbCarrier = nullptr;
      ExSound.ExReverbAvailable = 0;
      return 0;
    }
  }
  // Being in range is not enough: 7 passes here but has no preset, so it returns 0 below.
  if (code < 0 || code > 22) return 0;
  const EAX_REVERBPROPERTIES* preset = nullptr;
  for (const ReverbPreset& p : kReverbPresets)
    if (p.code == code) preset = &p.properties;
  if (!preset) return 0;
  // Set takes a pointer to writable data, so it gets a copy of the constant preset.
  EAX_REVERBPROPERTIES value = *preset;
  return SetReverbProperty(d.ReverbCarrier, DSPROPSETID_EAX_ReverbProperties, DSPROPERTY_EAX_ALL,
                           &value, sizeof value);
}

std::int32_t ExSetBufferReverbMix(IDirectSoundBuffer* buffer, float mix) {
  if (!ExSound.ExReverbAvailable || !ExSound.ExReverbEnabled || !buffer) return 0;
  return SetReverbProperty(buffer, DSPROPSETID_EAXBUFFER_ReverbProperties,
                           DSPROPERTY_EAXBUFFER_REVERBMIX, &mix, sizeof mix);
}

std::int32_t ExSetVoiceReverbMix(std::int32_t voice, float mix) {
  if (!ExSound.ExReverbAvailable || !ExSound.ExReverbEnabled) return 0;
  ExSoundBuffer* v = StartedVoice(voice);
  return v ? ExSetBufferReverbMix(v->Buffer, mix) : 0;
}
