// Our stand-in for the sound-buffer interface the game uses: devices and
// their capabilities, the primary buffer and its format, secondary buffers
// (locked in two parts across the wrap, played once or looping, with volume,
// frequency and pan), duplicates sharing their sound data, lost buffers, the
// 3D listener and buffer interfaces and a property set carrying reverb
// settings. A software mixer sums the playing buffers into the backend's
// sound output. The play cursor moves with the one clock at the buffer's
// byte rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/winmm/winmm.h"

namespace dsound {

using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;
using HRESULT = std::int32_t;
using winmm::WAVEFORMATEX;

inline constexpr HRESULT DS_OK = 0;
inline constexpr HRESULT DSERR_GENERIC = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT DSERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT DSERR_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT DSERR_ALLOCATED = static_cast<HRESULT>(0x8878000A);
inline constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x8878001E);
inline constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032);
inline constexpr HRESULT DSERR_PRIOLEVELNEEDED = static_cast<HRESULT>(0x88780046);
inline constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064);
inline constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078);
inline constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096);

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};
};
bool operator==(const GUID& a, const GUID& b);

// Device capabilities (dwSize 96).
struct DSCAPS {
  DWORD dwSize = sizeof(DSCAPS);
  DWORD dwFlags = 0;
  DWORD dwMinSecondarySampleRate = 0;
  DWORD dwMaxSecondarySampleRate = 0;
  DWORD dwPrimaryBuffers = 0;
  DWORD dwMaxHwMixingAllBuffers = 0;
  DWORD dwMaxHwMixingStaticBuffers = 0;
  DWORD dwMaxHwMixingStreamingBuffers = 0;
  DWORD dwFreeHwMixingAllBuffers = 0;
  DWORD dwFreeHwMixingStaticBuffers = 0;
  DWORD dwFreeHwMixingStreamingBuffers = 0;
  DWORD dwMaxHw3DAllBuffers = 0;
  DWORD dwMaxHw3DStaticBuffers = 0;
  DWORD dwMaxHw3DStreamingBuffers = 0;
  DWORD dwFreeHw3DAllBuffers = 0;
  DWORD dwFreeHw3DStaticBuffers = 0;
  DWORD dwFreeHw3DStreamingBuffers = 0;
  DWORD dwTotalHwMemBytes = 0;
  DWORD dwFreeHwMemBytes = 0;
  DWORD dwMaxContigFreeHwMemBytes = 0;
  DWORD dwUnlockTransferRateHwBuffers = 0;
  DWORD dwPlayCpuOverheadSwBuffers = 0;
  DWORD dwReserved1 = 0;
  DWORD dwReserved2 = 0;
};
static_assert(sizeof(DSCAPS) == 96);

inline constexpr DWORD DSCAPS_PRIMARYMONO = 0x00000001;
inline constexpr DWORD DSCAPS_PRIMARYSTEREO = 0x00000002;
inline constexpr DWORD DSCAPS_PRIMARY8BIT = 0x00000004;
inline constexpr DWORD DSCAPS_PRIMARY16BIT = 0x00000008;
inline constexpr DWORD DSCAPS_CONTINUOUSRATE = 0x00000010;
inline constexpr DWORD DSCAPS_EMULDRIVER = 0x00000020;
inline constexpr DWORD DSCAPS_SECONDARYMONO = 0x00000100;
inline constexpr DWORD DSCAPS_SECONDARYSTEREO = 0x00000200;
inline constexpr DWORD DSCAPS_SECONDARY8BIT = 0x00000400;
inline constexpr DWORD DSCAPS_SECONDARY16BIT = 0x00000800;

struct DSBUFFERDESC {
  DWORD dwSize = sizeof(DSBUFFERDESC);
  DWORD dwFlags = 0;
  DWORD dwBufferBytes = 0;   // 0 for the primary buffer
  DWORD dwReserved = 0;
  const WAVEFORMATEX* lpwfxFormat = nullptr;  // null for the primary buffer
};

inline constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
inline constexpr DWORD DSBCAPS_STATIC = 0x00000002;
inline constexpr DWORD DSBCAPS_LOCHARDWARE = 0x00000004;
inline constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x00000008;
inline constexpr DWORD DSBCAPS_CTRL3D = 0x00000010;
inline constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
inline constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
inline constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
inline constexpr DWORD DSBCAPS_CTRLPOSITIONNOTIFY = 0x00000100;
inline constexpr DWORD DSBCAPS_STICKYFOCUS = 0x00004000;
inline constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x00008000;
inline constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

inline constexpr DWORD DSBPLAY_LOOPING = 0x00000001;
inline constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
inline constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
inline constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;
inline constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
inline constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

inline constexpr DWORD DSSCL_NORMAL = 1;
inline constexpr DWORD DSSCL_PRIORITY = 2;
inline constexpr DWORD DSSCL_EXCLUSIVE = 3;
inline constexpr DWORD DSSCL_WRITEPRIMARY = 4;

inline constexpr DWORD DSSPEAKER_HEADPHONE = 1;
inline constexpr DWORD DSSPEAKER_MONO = 2;
inline constexpr DWORD DSSPEAKER_QUAD = 3;
inline constexpr DWORD DSSPEAKER_STEREO = 4;

inline constexpr LONG DSBVOLUME_MIN = -10000;
inline constexpr LONG DSBVOLUME_MAX = 0;
inline constexpr DWORD DSBFREQUENCY_MIN = 100;
inline constexpr DWORD DSBFREQUENCY_MAX = 100000;
inline constexpr LONG DSBPAN_LEFT = -10000;
inline constexpr LONG DSBPAN_RIGHT = 10000;

// Interfaces a buffer can be asked for.
enum class InterfaceId : std::uint8_t {
  DirectSound3DListener,  // of a primary buffer made with 3D control
  DirectSound3DBuffer,    // of a secondary buffer made with 3D control
  KsPropertySet,          // of a 3D buffer
};

// Reverb settings: the listener's environment and a buffer's reverb mix.
inline const GUID DSPROPSETID_EAX_ReverbProperties = {
    0x7E1A3C01, 0x5B2D, 0x4E6F, {0x8A, 0x01, 0x56, 0x45, 0x4C, 0x54, 0x4F, 0x33}};
inline const GUID DSPROPSETID_EAXBUFFER_ReverbProperties = {
    0x7E1A3C02, 0x5B2D, 0x4E6F, {0x8A, 0x02, 0x56, 0x45, 0x4C, 0x54, 0x4F, 0x33}};
inline constexpr DWORD DSPROPERTY_EAX_ALL = 0;          // the 16-byte record below
inline constexpr DWORD DSPROPERTY_EAXBUFFER_ALL = 0;
inline constexpr DWORD DSPROPERTY_EAXBUFFER_REVERBMIX = 1;  // a float 0.0 .. 1.0
inline constexpr DWORD KSPROPERTY_SUPPORT_GET = 1;
inline constexpr DWORD KSPROPERTY_SUPPORT_SET = 2;

struct EAX_REVERBPROPERTIES {
  DWORD environment;     // 0 generic .. 25
  float fVolume;         // 0.0 .. 1.0 of reverberated sound
  float fDecayTime_sec;  // 0.1 .. 20.0
  float fDamping;        // 0.0 .. 2.0 (high frequencies decay faster above 1)
};
static_assert(sizeof(EAX_REVERBPROPERTIES) == 16);

struct D3DVECTOR {
  float x = 0, y = 0, z = 0;
};

class IDirectSoundBuffer;

class IDirectSound3DListener {
 public:
  DWORD AddRef();
  DWORD Release();
  HRESULT SetPosition(float x, float y, float z, DWORD apply);
  HRESULT GetPosition(D3DVECTOR* out);
  HRESULT SetOrientation(float fx, float fy, float fz, float tx, float ty, float tz, DWORD apply);
  HRESULT CommitDeferredSettings();

  struct Impl;
  Impl* impl = nullptr;
};

class IKsPropertySet {
 public:
  DWORD AddRef();
  DWORD Release();
  HRESULT QuerySupport(const GUID& set, DWORD id, DWORD* support);
  HRESULT Set(const GUID& set, DWORD id, void* instance, DWORD instance_bytes, void* data,
              DWORD bytes);
  HRESULT Get(const GUID& set, DWORD id, void* instance, DWORD instance_bytes, void* data,
              DWORD bytes, DWORD* returned);

  struct Impl;
  Impl* impl = nullptr;
};

class IDirectSound3DBuffer {
 public:
  DWORD AddRef();
  DWORD Release();
  HRESULT QueryInterface(InterfaceId id, void** out);
  HRESULT SetPosition(float x, float y, float z, DWORD apply);
  HRESULT GetPosition(D3DVECTOR* out);

  struct Impl;
  Impl* impl = nullptr;
};

class IDirectSoundBuffer {
 public:
  DWORD AddRef();
  DWORD Release();
  HRESULT QueryInterface(InterfaceId id, void** out);
  HRESULT GetStatus(DWORD* status);
  HRESULT GetCurrentPosition(DWORD* play, DWORD* write);
  HRESULT SetCurrentPosition(DWORD position);
  HRESULT GetFormat(WAVEFORMATEX* format, DWORD bytes, DWORD* written);
  HRESULT SetFormat(const WAVEFORMATEX* format);
  // Up to two parts: from `offset` to the end, and from the start on.
  HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
               DWORD* bytes2, DWORD flags);
  HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2);
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
  HRESULT Stop();
  HRESULT SetVolume(LONG volume);
  HRESULT GetVolume(LONG* volume);
  HRESULT SetFrequency(DWORD frequency);
  HRESULT GetFrequency(DWORD* frequency);
  HRESULT SetPan(LONG pan);
  HRESULT GetPan(LONG* pan);
  HRESULT Restore();

  struct Impl;
  Impl* impl = nullptr;
};

class IDirectSound {
 public:
  DWORD AddRef();
  DWORD Release();
  HRESULT GetCaps(DSCAPS* caps);
  HRESULT SetCooperativeLevel(void* window, DWORD level);
  HRESULT SetSpeakerConfig(DWORD config);
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer** out, void* outer);
  HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* source, IDirectSoundBuffer** out);

  struct Impl;
  Impl* impl = nullptr;
};

using LPDSENUMCALLBACKA = BOOL (*)(GUID* guid, const char* description, const char* module,
                                   void* context);
HRESULT DirectSoundEnumerateA(LPDSENUMCALLBACKA callback, void* context);
HRESULT DirectSoundCreate(const GUID* device, IDirectSound** out, void* outer);

// The software mixer: sums every playing secondary buffer of the open device
// into interleaved 16-bit frames of the primary format. The backend calls it.
void MixInto(std::int16_t* out, int frames, int channels, int rate);

// ---- For tests --------------------------------------------------------------
namespace testing {

struct Device {
  bool has_guid = true;
  GUID guid;
  std::string description;
  std::string module;
  DWORD caps_flags = DSCAPS_PRIMARYMONO | DSCAPS_PRIMARYSTEREO | DSCAPS_PRIMARY8BIT |
                     DSCAPS_PRIMARY16BIT | DSCAPS_CONTINUOUSRATE | DSCAPS_SECONDARYMONO |
                     DSCAPS_SECONDARYSTEREO | DSCAPS_SECONDARY8BIT | DSCAPS_SECONDARY16BIT;
  DWORD min_rate = 100;
  bool fail_create = false;
  bool fail_caps = false;
};
// Replaces the device list (the default lists the primary driver and the
// software mixer).
void SetDevices(const std::vector<Device>& devices);
void FailEnumeration(bool fail);
// Buffers with 3D control cannot be made (primary or secondary).
void Fail3DBuffers(bool fail);
// The next secondary buffer creation fails.
void FailNextBufferCreation();
// The property set is missing from 3D buffers; or it does not offer reverb.
void NoPropertySets(bool none);
void NoReverbSupport(bool none);
// Marks a buffer lost (stops it, as a lost device would); restoring can fail.
void LoseBuffer(IDirectSoundBuffer* buffer);
void FailRestore(bool fail);
// The next GetStatus of any buffer fails.
void FailNextGetStatus();
int ReferenceCount(IDirectSoundBuffer* buffer);
int ReferenceCount(IDirectSound* sound);
// The live objects (a leak check).
int LiveBuffers();
int LiveDevices();
// The reverb the listener is set to; the mix of a buffer.
EAX_REVERBPROPERTIES ListenerReverb();
float BufferReverbMix(IDirectSoundBuffer* buffer);
DWORD CooperativeLevel();
DWORD SpeakerConfig();
// Whether the mixer feeds the backend's sound output.
bool OutputOpen();
void Reset();

}  // namespace testing

}  // namespace dsound
