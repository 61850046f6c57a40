// What the sound objects and the mixer share: the objects behind the
// interfaces, the stand-in's one state and the play-cursor arithmetic. Every
// object's state is guarded by one mutex, the state's lock, shared by the
// game's threads and the backend's sound thread; everything here is called
// with it held unless its comment says otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "host/dsound/dsound.h"

namespace dsound {

struct SoundData {
  std::vector<std::uint8_t> bytes;
  WAVEFORMATEX format{};
};

// One reverberator per output channel: four feedback combs in parallel, then
// two all-pass stages. Decay time sets the combs' feedback, damping the
// low-pass inside their loops.
struct Reverberator {
  struct Line {
    std::vector<float> data;
    std::size_t at = 0;
    float filter = 0;
  };
  Line combs[2][4];
  Line passes[2][2];
  int rate = 0;
  float feedback[4] = {};
  float damp = 0;

  void Prepare(int output_rate, const EAX_REVERBPROPERTIES& p);
  float Process(int channel, float in);
};

struct IDirectSound::Impl {
  IDirectSound face;
  int refs = 1;
  int device_index = 0;
  DSCAPS caps;
  DWORD level = 0;
  DWORD speakers = DSSPEAKER_STEREO;
  void* window = nullptr;
  bool has_primary_format = false;
  int out_rate = 22050;
  int out_channels = 2;
  EAX_REVERBPROPERTIES reverb{0, 0.0f, 1.0f, 1.0f};
  bool reverb_set = false;
  Reverberator reverberator;
};

struct IDirectSound3DListener::Impl {
  IDirectSound3DListener face;
  int refs = 1;
  D3DVECTOR position;
};

struct IKsPropertySet::Impl {
  IKsPropertySet face;
  int refs = 1;
  IDirectSoundBuffer::Impl* buffer = nullptr;
};

struct IDirectSound3DBuffer::Impl {
  IDirectSound3DBuffer face;
  int refs = 1;
  IDirectSoundBuffer::Impl* buffer = nullptr;
  D3DVECTOR position;
};

struct IDirectSoundBuffer::Impl {
  IDirectSoundBuffer face;
  int refs = 1;
  IDirectSound::Impl* device = nullptr;
  bool primary = false;
  DWORD flags = 0;
  std::shared_ptr<SoundData> data;
  bool playing = false;
  bool looping = false;
  bool lost = false;
  LONG volume = 0;
  DWORD frequency = 22050;
  LONG pan = 0;
  std::uint64_t base_frame = 0;  // frames played before base_time (not wrapped)
  std::uint32_t base_time = 0;
  double mix_frame = 0;          // where the mixer reads, on the same axis
  float reverb_mix = 0;
  std::vector<std::uint8_t> scratch;
  DWORD lock_offset = 0;
  bool locked = false;
  int children = 0;  // 3D buffer, listener and property-set objects alive
};

// The devices listed when a test has not set its own: the primary driver and
// the software mixer.
std::vector<testing::Device> DefaultDevices();

struct State {
  std::mutex lock;
  std::vector<testing::Device> devices = DefaultDevices();
  bool fail_enumeration = false;
  bool fail_3d = false;
  bool fail_next_buffer = false;
  bool no_property_sets = false;
  bool no_reverb = false;
  bool fail_restore = false;
  bool fail_next_status = false;
  std::vector<IDirectSoundBuffer::Impl*> buffers;
  std::vector<IDirectSound::Impl*> sounds;
  IDirectSound::Impl* output_device = nullptr;  // the one the mixer feeds out
  bool output_open = false;
  std::vector<float> mix;
  std::vector<float> wet;
  bool mixed = false;             // the output has asked for sound
  std::uint32_t last_mix = 0;     // when it last did
};

State& S();

// ---- Play cursors -----------------------------------------------------------

inline DWORD BlockAlign(const IDirectSoundBuffer::Impl& b) {
  return b.data && b.data->format.nBlockAlign ? b.data->format.nBlockAlign : 1;
}
inline std::uint64_t TotalFrames(const IDirectSoundBuffer::Impl& b) {
  return b.data ? b.data->bytes.size() / BlockAlign(b) : 0;
}
inline double ExactFrame(const IDirectSoundBuffer::Impl& b, std::uint32_t now) {
  if (!b.playing) return static_cast<double>(b.base_frame);
  std::uint32_t elapsed = now - b.base_time;
  return static_cast<double>(b.base_frame) +
         static_cast<double>(elapsed) * static_cast<double>(b.frequency) / 1000.0;
}
inline std::uint64_t CurrentFrame(const IDirectSoundBuffer::Impl& b, std::uint32_t now) {
  if (!b.playing) return b.base_frame;
  std::uint32_t elapsed = now - b.base_time;
  return b.base_frame + static_cast<std::uint64_t>(elapsed) * b.frequency / 1000;
}

// A buffer played once stops at its end.
void Settle(IDirectSoundBuffer::Impl& b, std::uint32_t now);

// ---- The mixer's side (mixer.cpp) -------------------------------------------

// Whether the backend's output is taking this buffer's sound now.
bool IsMixed(const IDirectSoundBuffer::Impl& b);
// Opens or reopens the backend's output for a device's format; called
// without the state lock (the backend's sound thread takes it to mix).
void OpenOutput(IDirectSound::Impl* device);
// Closes the output if this device has it; called without the state lock.
void CloseOutput(IDirectSound::Impl* device);

}  // namespace dsound
