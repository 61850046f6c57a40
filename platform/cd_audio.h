// Music from the CD drive's audio tracks and from MIDI files through the
// media control commands, with their volumes on mixer device 0. The game
// itself opens neither; the front end's music uses them only once the CD is
// open. Main thread only.
#pragma once

#include <cstdint>

#include "host/winmm/winmm.h"

inline constexpr int kCdTrackTableSize = 100;

struct CdTrackEntry {
  std::uint32_t Audio = 0;   // 1 = an audio track
  std::uint32_t Length = 0;  // byte 0 minutes, byte 1 seconds, byte 2 frames
};
static_assert(sizeof(CdTrackEntry) == 8);

struct ExCDBlock {
  winmm::MCIDEVICEID DeviceId = 0;
  winmm::MCIERROR LastError = 0;
  std::int32_t Open = 0;
  CdTrackEntry CdTrackTable[kCdTrackTableSize];
};
inline ExCDBlock ExCD;

struct ExMIDIBlock {
  winmm::MCIDEVICEID DeviceId = 0;
  winmm::MCIERROR LastError = 0;
  std::int32_t Open = 0;
};
inline ExMIDIBlock ExMIDI;

struct ExMixerStateBlock {
  winmm::HMIXER Mixer = nullptr;
  winmm::MIXERCONTROLA CdVolumeControl;
  std::int32_t CdControlFound = 0;
  winmm::MIXERCONTROLA MidiVolumeControl;
  std::int32_t MidiControlFound = 0;
};
inline ExMixerStateBlock ExMixerState;

std::int32_t ExCDOpen();
std::uint32_t ExCDClose();
std::int32_t ExCDMediaPresent();
std::int32_t ExCDIsPlaying();
std::int32_t ExCDGetCurrentTrack();
std::int32_t ExCDGetPosition(std::uint32_t* position);
std::uint32_t ExCDOpenDoor();
std::uint32_t ExCDCloseDoor();
std::int32_t ExCDReadTracks();
std::int32_t ExCDGetTrackCount();
std::int32_t ExCDIsAudioTrack(std::int32_t track);
std::int32_t ExCDGetTrackLength(std::int32_t track, std::uint32_t* length);
std::uint32_t ExCDPlay(std::int32_t first, std::int32_t end);
std::uint32_t ExCDStop();
std::uint32_t ExCDPause();
std::uint32_t ExCDResume();
void ExCDErrorBox();
std::int32_t ExCDOpenMixer();
std::int32_t ExCDCloseMixer();
std::int32_t ExCDSetVolume(std::uint32_t volume);
std::int32_t ExCDGetVolume(std::uint32_t* volume);

std::uint32_t ExMIDIInitialise();
std::uint32_t ExMIDIClose();
std::uint32_t ExMIDIPlayFile(const char* file_name);
std::uint32_t ExMIDIStop();
std::uint32_t ExMIDIPause();
std::uint32_t ExMIDIResume();
std::int32_t ExMIDIIsPlaying();
void ExMIDIErrorBox();
std::int32_t ExMIDIOpenMixer();
std::int32_t ExMIDICloseMixer();
std::int32_t ExMIDISetVolume(std::uint32_t volume);
std::int32_t ExMIDIGetVolume(std::uint32_t* volume);
