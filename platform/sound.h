// Sound devices, samples and voices: the sound devices listed at start, the
// output opened on one of them, 150 sample slots each holding a whole sound
// in its own buffer, and 8 voices that play duplicates of those buffers.
// Reverb is used where the device offers it. Main thread only.
#pragma once

#include <cstdint>

#include "host/dsound/dsound.h"
#include "platform/wave_files.h"

inline constexpr int kSoundDeviceCount = 16;
inline constexpr int kSampleSlotCount = 150;
inline constexpr int kVoiceCount = 8;
inline constexpr std::size_t kSampleNameLength = 255;

struct SoundDeviceInfo {
  char* ModuleName = nullptr;    // an ExAlloc copy
  char* Description = nullptr;   // an ExAlloc copy
  dsound::DSCAPS Caps;
  std::int32_t HasGuid = 0;
  dsound::GUID Guid;             // all zero when the device has none
};

struct SampleRecord {
  std::int32_t State = 0;        // 1 loaded, 0 failed
  char FileName[kSampleNameLength + 1] = {};
  dsound::IDirectSoundBuffer* Buffer = nullptr;
  WAVEFORMATEX* Format = nullptr;
  std::uint8_t* Data = nullptr;  // cleared once the sound is in the buffer
  std::uint32_t DataSize = 0;
  std::int32_t StartOffset = 0;  // where the sound lies in its file (the sound log says)

  std::int32_t Load(const char* file_name, std::int32_t start_offset);
  void Free();
};

// One voice: a duplicate of a sample's buffer.
class ExSoundBuffer {
 public:
  ExSoundBuffer() = default;
  ~ExSoundBuffer();
  ExSoundBuffer(const ExSoundBuffer&) = delete;
  ExSoundBuffer& operator=(const ExSoundBuffer&) = delete;

  // 0 (DS_OK) when the duplicate plays; else the error code of the step that
  // failed (DSERR_GENERIC without a sound object). The pan is not applied.
  std::int32_t Start(dsound::IDirectSoundBuffer* source, std::int32_t volume,
                     std::uint32_t frequency, std::int32_t pan, std::int32_t loop);
  // Always 1.
  std::int32_t Release();
  // 1 while it plays; 0 when it does not.
  std::int32_t IsPlaying();
  // 1 when stopped and released (or nothing to stop); 0 when the stop fails.
  std::int32_t Stop();
  // Both give 1 when set; 0 when the voice does not play or it is refused.
  std::int32_t SetVolume(std::int32_t volume);
  std::int32_t SetFrequency(std::uint32_t frequency);
  // Always 0: the pan is never applied.
  std::int32_t SetPan(std::int32_t pan);
  // 0 (DS_OK) when the duplicate is made and set; else the error code of the
  // step that failed (DSERR_GENERIC without a sound object).
  std::int32_t Prepare(dsound::IDirectSoundBuffer* source, std::int32_t volume,
                       std::uint32_t frequency);
  // 1 when it plays; 0 without a buffer or when the play fails.
  std::int32_t Play(std::uint32_t flags);

  dsound::IDirectSoundBuffer* Buffer = nullptr;
  std::int32_t Loop = 0;
};

struct ExDirectSoundState {
  dsound::IDirectSound* Object = nullptr;
  dsound::IDirectSoundBuffer* Primary = nullptr;
  dsound::IDirectSound3DListener* Listener = nullptr;
  dsound::IDirectSoundBuffer* ReverbCarrier = nullptr;
  bool open = false;
};

struct ExSoundBlock {
  SoundDeviceInfo ExSoundDevices[kSoundDeviceCount];
  std::int32_t ExSoundDeviceCount = 0;
  std::int32_t ExChosenSoundDevice = 0;
  ExDirectSoundState ExDirectSound;
  std::int32_t ExReverbAvailable = 1;
  std::int32_t ExReverbEnabled = 1;
  SampleRecord* ExSamples[kSampleSlotCount] = {};
  ExSoundBuffer* ExVoices[kVoiceCount] = {};
  std::int32_t ExLastVoice = 0;
};
inline ExSoundBlock ExSound;

// 1 when the devices are listed; 0 when the enumeration fails.
std::int32_t ExEnumerateSoundDevices();
// Always 1 (go on); a device that cannot be opened is not counted.
dsound::BOOL ExSoundDeviceEnumCallback(dsound::GUID* guid, const char* description,
                                       const char* module, void* context);
// Always 1.
std::int32_t ExFreeSoundDevices();
// 1 when the output is open; 0 for a format or device it cannot have, or a
// step that fails (everything made is released).
std::int32_t ExInitialiseSound(std::int32_t samples_per_second, std::int32_t bits,
                               std::int32_t channels, std::int32_t device);
// 1 when the output is shut; 0 when it was not open.
std::int32_t ExShutdownSound();
// 1 when the sample is loaded into its slot; 0 when sound is not open, the
// slot is out of range, memory is short, or the file or its buffer fails.
std::int32_t ExLoadSample(std::int32_t slot, const char* file_name, std::int32_t start_offset);
// 1 when the slot is empty now; 0 when sound is not open or the slot is out
// of range.
std::int32_t ExFreeSample(std::int32_t slot);
// The voice that plays it (0 .. 7); -1 for a bad argument, an empty slot, no
// free voice, or a voice that cannot be asked or started.
std::int32_t ExPlaySample(std::int32_t slot, std::int32_t volume, std::int32_t frequency,
                          std::int32_t pan, std::int32_t loop);
// 1 when the environment is set; 0 without reverb, for an unknown code, or
// when the device refuses it; -1 when sound is not open.
std::int32_t ExSetReverbEnvironment(std::int32_t code);
// 1 when the mix is set; 0 without reverb or a buffer, or when refused.
std::int32_t ExSetBufferReverbMix(dsound::IDirectSoundBuffer* buffer, float mix);
// 1 when the mix is set; 0 without reverb, for a voice not started, or when
// refused.
std::int32_t ExSetVoiceReverbMix(std::int32_t voice, float mix);
// 1 while the voice plays; 0 when it does not or was never started.
std::int32_t ExIsVoicePlaying(std::int32_t voice);
// 1 when the voice is stopped (or holds nothing); 0 when sound is not open,
// the voice is out of range, or the stop fails.
std::int32_t ExStopVoice(std::int32_t voice);
// 1 when every voice stopped; 0 when sound is not open or one did not stop.
std::int32_t ExStopAllVoices();
// Both give 1 when set; 0 for a voice not playing, a value out of range, or
// a refusal.
std::int32_t ExSetVoiceVolume(std::int32_t voice, std::int32_t volume);
std::int32_t ExSetVoiceFrequency(std::int32_t voice, std::int32_t frequency);
// Always 0: the pan is never applied.
std::int32_t ExSetVoicePan(std::int32_t voice, std::int32_t pan);
// 1 when the voice was started (the loop is set and it plays again); 0 for a
// voice not started.
std::int32_t ExSetVoiceLoop(std::int32_t voice, std::uint32_t flags);
// 0 (DS_OK) when the sample's buffer is made and filled; DSERR_GENERIC for any
// failure (no sound object, no sound data, or a step that fails).
std::int32_t ExCreateSampleBuffer(SampleRecord* record);

// Releases an object until nothing holds it any more.
template <typename T>
void ExReleaseFully(T*& object) {
  if (!object) return;
  while (object->Release() > 0) {
  }
  object = nullptr;
}
