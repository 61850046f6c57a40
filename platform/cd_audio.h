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

// The MCI calls (the std::uint32_t results) give the command's error code,
// 0 on success; the others give 1 or a value on success and 0 on failure.

// 1 when the drive is open in track time; 0 when it cannot be opened or set.
std::int32_t ExCDOpen();
// The close command's error: 0 when closed.
std::uint32_t ExCDClose();
// 1 when a disc is in; 0 when none is or the drive cannot say.
std::int32_t ExCDMediaPresent();
// 1 while the disc plays; 0 when it does not or the drive cannot say.
std::int32_t ExCDIsPlaying();
// The track playing; 0 when nothing plays or the drive cannot say.
std::int32_t ExCDGetCurrentTrack();
// 1 while the disc plays (the position stays as it was if it cannot be read);
// 0 when nothing plays.
std::int32_t ExCDGetPosition(std::uint32_t* position);
// Each gives the door command's error: 0 when the door moved.
std::uint32_t ExCDOpenDoor();
std::uint32_t ExCDCloseDoor();
// 1 when a disc is in and its tracks are read; 0 when none is (the table is
// left empty).
std::int32_t ExCDReadTracks();
// The number of tracks; 0 when the drive cannot say.
std::int32_t ExCDGetTrackCount();
// 1 for an audio track; 0 for any other, a track below 1, or no answer.
std::int32_t ExCDIsAudioTrack(std::int32_t track);
// Always 1; the length stays as it was when it cannot be read.
std::int32_t ExCDGetTrackLength(std::int32_t track, std::uint32_t* length);
// The play command's error: 0 when it plays. Also 0, with nothing sent, when
// there is no audio track to start from or a track number is out of range.
std::uint32_t ExCDPlay(std::int32_t first, std::int32_t end);
// Each gives its command's error: 0 when it was done.
std::uint32_t ExCDStop();
std::uint32_t ExCDPause();
std::uint32_t ExCDResume();
void ExCDErrorBox();
// 1 when the CD volume control is found (now or before); 0 without a mixer
// or without that control.
std::int32_t ExCDOpenMixer();
// 1 when the control is let go (the mixer closes unless the MIDI control
// still needs it); 0 when closing the mixer fails.
std::int32_t ExCDCloseMixer();
// 1 when the volume is set; 0 (after a box) when it cannot be.
std::int32_t ExCDSetVolume(std::uint32_t volume);
// 1 when the volume is read; 0 (after a box, the volume given as 0) when not.
std::int32_t ExCDGetVolume(std::uint32_t* volume);

// Always 0 (it only opens the MIDI volume control).
std::uint32_t ExMIDIInitialise();
// The close command's error: 0 when closed or when no file was open.
std::uint32_t ExMIDIClose();
// The open or the play command's error: 0 when the file plays.
std::uint32_t ExMIDIPlayFile(const char* file_name);
// The stop or the close command's error: 0 when stopped and closed.
std::uint32_t ExMIDIStop();
// Each gives its command's error: 0 when it was done.
std::uint32_t ExMIDIPause();
std::uint32_t ExMIDIResume();
// 1 while the file plays; 0 when it does not or the device cannot say.
std::int32_t ExMIDIIsPlaying();
void ExMIDIErrorBox();
// 1 when the synthesiser volume control is found (now or before); 0 without
// a mixer or without that control.
std::int32_t ExMIDIOpenMixer();
// 1 when the control is let go (the mixer closes unless the CD control still
// needs it); 0 when closing the mixer fails.
std::int32_t ExMIDICloseMixer();
// 1 when the volume is set; 0 (after a box) when it cannot be.
std::int32_t ExMIDISetVolume(std::uint32_t volume);
// 1 when the volume is read; 0 (after a box, the volume given as 0) when not.
std::int32_t ExMIDIGetVolume(std::uint32_t* volume);
