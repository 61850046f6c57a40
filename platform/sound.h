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

  std::int32_t Start(dsound::IDirectSoundBuffer* source, std::int32_t volume,
                     std::uint32_t frequency, std::int32_t pan, std::int32_t loop);
  std::int32_t Release();
  std::int32_t IsPlaying();
  std::int32_t Stop();
  std::int32_t SetVolume(std::int32_t volume);
  std::int32_t SetFrequency(std::uint32_t frequency);
  std::int32_t SetPan(std::int32_t pan);
  std::int32_t Prepare(dsound::IDirectSoundBuffer* source, std::int32_t volume,
                       std::uint32_t frequency);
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

std::int32_t ExEnumerateSoundDevices();
dsound::BOOL ExSoundDeviceEnumCallback(dsound::GUID* guid, const char* description,
                                       const char* module, void* context);
std::int32_t ExFreeSoundDevices();
std::int32_t ExInitialiseSound(std::int32_t samples_per_second, std::int32_t bits,
                               std::int32_t channels, std::int32_t device);
std::int32_t ExShutdownSound();
std::int32_t ExLoadSample(std::int32_t slot, const char* file_name, std::int32_t start_offset);
std::int32_t ExFreeSample(std::int32_t slot);
std::int32_t ExPlaySample(std::int32_t slot, std::int32_t volume, std::int32_t frequency,
                          std::int32_t pan, std::int32_t loop);
std::int32_t ExSetReverbEnvironment(std::int32_t code);
std::int32_t ExSetBufferReverbMix(dsound::IDirectSoundBuffer* buffer, float mix);
std::int32_t ExSetVoiceReverbMix(std::int32_t voice, float mix);
std::int32_t ExIsVoicePlaying(std::int32_t voice);
std::int32_t ExStopVoice(std::int32_t voice);
std::int32_t ExStopAllVoices();
std::int32_t ExSetVoiceVolume(std::int32_t voice, std::int32_t volume);
std::int32_t ExSetVoiceFrequency(std::int32_t voice, std::int32_t frequency);
std::int32_t ExSetVoicePan(std::int32_t voice, std::int32_t pan);
std::int32_t ExSetVoiceLoop(std::int32_t voice, std::uint32_t flags);
std::int32_t ExCreateSampleBuffer(SampleRecord* record);

// Releases an object until nothing holds it any more.
template <typename T>
void ExReleaseFully(T*& object) {
  if (!object) return;
  while (object->Release() > 0) {
  }
  object = nullptr;
}
