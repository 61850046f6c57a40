/*
 * Plays CD audio and MIDI files through Windows MCI commands and sets their volumes through the
 * mixer API. Commands for an open device use the id kept in ExCD or ExMIDI and leave their result
 * in LastError, from which the error boxes take their text. A CD is opened first, then its tracks
 * are read into a table, and playing relies on that table to tell audio from data. A MIDI device
 * is instead opened for each file played and closed again by the stop. Both sides share one mixer
 * handle, which stays open while either still holds a volume control.
 */
#include "platform/cd_audio.h"

#include "host/win32/win32.h"
#include "platform/errors.h"
#include "platform/window.h"

using namespace winmm;

namespace {

// Success overwrites LastError as well, so an error box has to come before the next command, even
// a mere status query.
MCIERROR CdCommand(UINT message, DWORD flags, void* params) {
  ExCD.LastError = mciSendCommandA(ExCD.DeviceId, message, flags, params);
  return ExCD.LastError;
}

MCIERROR MidiCommand(UINT message, DWORD flags, void* params) {
  ExMIDI.LastError = mciSendCommandA(ExMIDI.DeviceId, message, flags, params);
  return ExMIDI.LastError;
}

// Track 0 asks about the disc as a whole; any other number adds the track flag. On failure the
// value is left as the caller set it.
bool CdStatus(DWORD item, std::uintptr_t& value, DWORD track = 0) {
  MCI_STATUS_PARMS p;
  p.dwItem = item;
  p.dwTrack = track;
  DWORD flags = MCI_STATUS_ITEM | (track ? MCI_TRACK : 0);
  if (CdCommand(MCI_STATUS, flags, &p) != 0) return false;
  value = p.dwReturn;
  return true;
}

// Finds a source line's volume control on mixer device 0.
std::int32_t OpenMixerControl(DWORD component, MIXERCONTROLA& control, std::int32_t& found) {
  // Whichever of CD and MIDI comes first opens the mixer, and the other reuses the handle. A
  // failed lookup leaves the handle open, and a later close call releases it.
  ExMixerStateBlock& m = ExMixerState;
  if (!m.Mixer) {
    if (mixerGetNumDevs() == 0) return 0;
    MIXERCAPSA caps;
    if (mixerGetDevCapsA(0, &caps, sizeof caps) != 0) return 0;
    if (mixerOpen(&m.Mixer, 0, 0, 0, 0) != 0) {
      // A null handle is the sign for "not open" throughout, so a failed open must not leave
      // anything in it.
      m.Mixer = nullptr;
      return 0;
    }
  }
  if (found) return 1;
  MIXERLINEA line;
  line.dwComponentType = component;
  if (mixerGetLineInfoA(m.Mixer, &line, MIXER_GETLINEINFOF_COMPONENTTYPE) != 0) return 0;
  MIXERLINECONTROLSA controls;
  // Asks for just one control of the volume type on that line. The answer is written straight into
  // the caller's block, whose control id the later reads and writes use.
  controls.dwLineID = line.dwLineID;
  controls.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  controls.cControls = 1;
  controls.pamxctrl = &control;
  if (mixerGetLineControlsA(m.Mixer, &controls, MIXER_GETLINECONTROLSF_ONEBYTYPE) != 0) return 0;
  found = 1;
  return 1;
}

// Gives up one side's control and closes the mixer only when the other side has none. With both
// found, closing the CD side leaves the handle open and closing the MIDI side then releases it.
std::int32_t CloseMixerControl(std::int32_t& found, std::int32_t other_found) {
  ExMixerStateBlock& m = ExMixerState;
  found = 0;
  if (other_found || !m.Mixer) return 1;
  MMRESULT r = mixerClose(m.Mixer);
  m.Mixer = nullptr;
  return r == 0 ? 1 : 0;
}

bool SetControl(const MIXERCONTROLA& control, std::int32_t found, std::uint32_t volume) {
  if (!found || !ExMixerState.Mixer) return false;
  MIXERCONTROLDETAILS_UNSIGNED value{volume};
  MIXERCONTROLDETAILS details;
  details.dwControlID = control.dwControlID;
  // One channel means that a single value is applied to all channels of the line alike, and the
  // detail size is that of one value.
  details.cChannels = 1;
  details.cbDetails = sizeof value;
  details.paDetails = &value;
  return mixerSetControlDetails(ExMixerState.Mixer, &details, MIXER_SETCONTROLDETAILSF_VALUE) == 0;
}

bool GetControl(const MIXERCONTROLA& control, std::int32_t found, std::uint32_t& volume) {
  if (!found || !ExMixerState.Mixer) return false;
  MIXERCONTROLDETAILS_UNSIGNED value;
  MIXERCONTROLDETAILS details;
  details.dwControlID = control.dwControlID;
  details.cChannels = 1;
  details.cbDetails = sizeof value;
  details.paDetails = &value;
  if (mixerGetControlDetails(ExMixerState.Mixer, &details, MIXER_GETCONTROLDETAILSF_VALUE) != 0)
    return false;
  volume = value.dwValue;
  return true;
}

// Sets a volume control; when it cannot be set, a box says so.
std::int32_t SetVolumeOrSay(const MIXERCONTROLA& control, std::int32_t found,
                            std::uint32_t volume, const char* caption, const char* text) {
  if (!SetControl(control, found, volume)) {
    ExMessageBox(caption, text);
    return 0;
  }
  return 1;
}

// Reads a volume control into `volume`; when it cannot be read, a box says
// so and the volume given is 0.
std::int32_t GetVolumeOrSay(const MIXERCONTROLA& control, std::int32_t found,
                            std::uint32_t* volume, const char* caption, const char* text) {
  std::uint32_t v = 0;
  if (!GetControl(control, found, v)) {
    ExMessageBox(caption, text);
    // The caller may pass null when it wants only the result.
    if (volume) *volume = 0;
    return 0;
  }
  if (volume) *volume = v;
  return 1;
}

void ErrorBox(MCIERROR error, const char* title) {
  win32::MessageBeep(win32::MB_ICONHAND);
  char text[128];
  // If MCI has no text for the code, the buffer is emptied, so the box still appears with its
  // title.
  if (!mciGetErrorStringA(error, text, sizeof text)) text[0] = '\0';
  ExMessageBox(title, text);
}

// The range test lets callers pass any number. The answer comes from the table, so it is no before
// ExCDReadTracks has found an audio track there.
bool IsAudio(std::int32_t track) {
  return track >= 0 && track < kCdTrackTableSize && ExCD.CdTrackTable[track].Audio;
}

}  // namespace

// ---- CD audio ---------------------------------------------------------------

std::int32_t ExCDOpen() {
  MCI_OPEN_PARMS open;
  open.lpstrDeviceType = DeviceTypeId(MCI_DEVTYPE_CD_AUDIO);
  // Sent to device 0 because no id exists yet, so LastError is set here by hand instead of through
  // CdCommand.
  ExCD.LastError = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID, &open);
  if (ExCD.LastError != 0) return 0;
  ExCD.DeviceId = open.wDeviceID;
  MCI_SET_PARMS set;
  // Positions become track, minute, second and frame. ExCDPlay builds its start and stop in this
  // format, so playing depends on it.
  set.dwTimeFormat = MCI_FORMAT_TMSF;
  if (CdCommand(MCI_SET, MCI_SET_TIME_FORMAT, &set) != 0) {
    // Sent directly rather than through CdCommand, so that LastError keeps the reason the format
    // was refused.
    mciSendCommandA(ExCD.DeviceId, MCI_CLOSE, 0, nullptr);
    ExCD.DeviceId = 0;
    return 0;
  }
  // The result is not checked: a CD can play without a volume control, and only the volume calls
  // then report trouble.
  ExCDOpenMixer();
  ExCD.Open = 1;
  return 1;
}

std::uint32_t ExCDClose() {
  ExCDCloseMixer();
  // The result is kept for the caller, but the state is cleared even when the close fails.
  MCIERROR r = CdCommand(MCI_CLOSE, 0, nullptr);
  ExCD.DeviceId = 0;
  ExCD.Open = 0;
  return r;
}

std::int32_t ExCDMediaPresent() {
  std::uintptr_t v = 0;
  return CdStatus(MCI_STATUS_MEDIA_PRESENT, v) && v ? 1 : 0;
}

std::int32_t ExCDIsPlaying() {
  std::uintptr_t v = 0;
  return CdStatus(MCI_STATUS_MODE, v) && v == MCI_MODE_PLAY ? 1 : 0;
}

// Tracks count from 1, so 0 can stand for "not playing" and for a failed query.
std::int32_t ExCDGetCurrentTrack() {
  if (!ExCDIsPlaying()) return 0;
  std::uintptr_t v = 0;
  return CdStatus(MCI_STATUS_CURRENT_TRACK, v) ? static_cast<std::int32_t>(v) : 0;
}

std::int32_t ExCDGetPosition(std::uint32_t* position) {
  if (!ExCDIsPlaying()) return 0;
  std::uintptr_t v = 0;
  if (CdStatus(MCI_STATUS_POSITION, v) && position) *position = static_cast<std::uint32_t>(v);
  return 1;
}

std::uint32_t ExCDOpenDoor() { return CdCommand(MCI_SET, MCI_SET_DOOR_OPEN, nullptr); }
std::uint32_t ExCDCloseDoor() { return CdCommand(MCI_SET, MCI_SET_DOOR_CLOSED, nullptr); }

std::int32_t ExCDGetTrackCount() {
  std::uintptr_t v = 0;
  return CdStatus(MCI_STATUS_NUMBER_OF_TRACKS, v) ? static_cast<std::int32_t>(v) : 0;
}

std::int32_t ExCDIsAudioTrack(std::int32_t track) {
  std::uintptr_t v = 0;
  // Track 0 would make CdStatus leave out the track flag and ask about the disc, so it is refused
  // here.
  if (track <= 0) return 0;
  return CdStatus(MCI_CDA_STATUS_TYPE_TRACK, v, static_cast<DWORD>(track)) &&
                 v == MCI_CDA_TRACK_AUDIO
             ? 1
             : 0;
}

std::int32_t ExCDGetTrackLength(std::int32_t track, std::uint32_t* length) {
  std::uintptr_t v = 0;
  if (track > 0 && CdStatus(MCI_STATUS_LENGTH, v, static_cast<DWORD>(track)) && length)
    *length = static_cast<std::uint32_t>(v);
  return 1;
}

std::int32_t ExCDReadTracks() {
  // Cleared before the disc check, so a removed disc leaves no old tracks for ExCDPlay to find.
  for (CdTrackEntry& e : ExCD.CdTrackTable) e = CdTrackEntry{};
  if (!ExCDMediaPresent()) return 0;
  std::int32_t count = ExCDGetTrackCount();
  // The table holds tracks up to 99; a drive reporting more is cut there.
  for (std::int32_t t = 0; t <= count && t < kCdTrackTableSize; ++t) {
    // Entry 0 is passed through too, but both calls turn track 0 away, so it stays non-audio with
    // length 0.
    ExCD.CdTrackTable[t].Audio = static_cast<std::uint32_t>(ExCDIsAudioTrack(t));
    ExCDGetTrackLength(t, &ExCD.CdTrackTable[t].Length);
  }
  return 1;
}

// Plays from `first` up to, but not including, `end`; -1 for either looks it up in the table. On a
// disc with data in track 1 and audio in 2 to 5, (-1, -1) gives first 2 and end 6, while (3, 4)
// plays track 3 alone.
std::uint32_t ExCDPlay(std::int32_t first, std::int32_t end) {
  if (first == -1) {
    first = 1;
    while (first < kCdTrackTableSize - 1 && !IsAudio(first)) ++first;
    // The search stops at the table's last entry whether or not that is audio, so the result is
    // tested once more.
    if (!IsAudio(first)) return 0;
  }
  if (first < 1 || first >= kCdTrackTableSize) return 0;
  if (end == -1) {
    // The run of audio tracks is walked from the first track played.
    end = first;
    while (end < kCdTrackTableSize - 1 && IsAudio(end)) ++end;
  }
  // Keeps `end - 1` a valid index for the length lookup below.
  if (end < 1 || end >= kCdTrackTableSize) return 0;
  MCI_PLAY_PARMS play;
  play.dwFrom = MakeTmsf(static_cast<DWORD>(first), 0, 0, 0);
  if (IsAudio(end)) {
    play.dwTo = MakeTmsf(static_cast<DWORD>(end), 0, 0, 0);
  } else {
    // With no audio track at `end` to stop at, the stop is the end of the track before. In the
    // example that is track 5 at its own length: 3 minutes 20 seconds gives 5:03:20, with the
    // frames dropped.
    std::uint32_t length = ExCD.CdTrackTable[end - 1].Length;
    play.dwTo = MakeTmsf(static_cast<DWORD>(end - 1), MsfMinute(length), MsfSecond(length), 0);
  }
  return CdCommand(MCI_PLAY, MCI_FROM | MCI_TO, &play);
}

std::uint32_t ExCDStop() { return CdCommand(MCI_STOP, 0, nullptr); }
std::uint32_t ExCDPause() { return CdCommand(MCI_PAUSE, 0, nullptr); }
// A play command without from and to flags goes on from where the pause left the disc; the MCI CD
// driver has no resume command of its own.
std::uint32_t ExCDResume() {
  MCI_PLAY_PARMS play;
  return CdCommand(MCI_PLAY, 0, &play);
}

void ExCDErrorBox() { ErrorBox(ExCD.LastError, "CD Error!"); }

std::int32_t ExCDOpenMixer() {
  return OpenMixerControl(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, ExMixerState.CdVolumeControl,
                          ExMixerState.CdControlFound);
}

std::int32_t ExCDCloseMixer() {
  // Passing the MIDI flag keeps the mixer open while MIDI still uses it.
  return CloseMixerControl(ExMixerState.CdControlFound, ExMixerState.MidiControlFound);
}

std::int32_t ExCDSetVolume(std::uint32_t volume) {
  return SetVolumeOrSay(ExMixerState.CdVolumeControl, ExMixerState.CdControlFound, volume,
                        "ExCDSetVolume: Error", "Couldn't set CD volume level");
}

std::int32_t ExCDGetVolume(std::uint32_t* volume) {
  return GetVolumeOrSay(ExMixerState.CdVolumeControl, ExMixerState.CdControlFound, volume,
                        "ExCDGetVolume: Error", "Couldn't CD volume level");
}

// ---- MIDI -------------------------------------------------------------------

std::uint32_t ExMIDIInitialise() {
  // Only the volume control is prepared here; the sequencer itself is opened by ExMIDIPlayFile,
  // file by file.
  ExMIDIOpenMixer();
  return 0;
}

std::uint32_t ExMIDIClose() {
  ExMIDICloseMixer();
  // Nothing may have been played yet, so the close is sent only when there is a device id.
  MCIERROR r = ExMIDI.DeviceId ? MidiCommand(MCI_CLOSE, 0, nullptr) : 0;
  ExMIDI.DeviceId = 0;
  ExMIDI.Open = 0;
  return r;
}

// Opens the sequencer on the file and starts it. The device stays open after the music ends, so
// ExMIDIStop or ExMIDIClose has to follow before another file is played, as the new id replaces
// the old one.
std::uint32_t ExMIDIPlayFile(const char* file_name) {
  MCI_OPEN_PARMS open;
  open.lpstrDeviceType = DeviceTypeId(MCI_DEVTYPE_SEQUENCER);
  open.lpstrElementName = file_name;
  ExMIDI.LastError =
      mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_OPEN_ELEMENT, &open);
  if (ExMIDI.LastError != 0) return ExMIDI.LastError;
  ExMIDI.DeviceId = open.wDeviceID;
  ExMIDI.Open = 1;
  MCI_PLAY_PARMS play;
  // MCI posts its notification to this window when the playing ends, so the window must exist by
  // now.
  play.dwCallback = reinterpret_cast<std::uintptr_t>(ExWindow.ExWindowHandle);
  return MidiCommand(MCI_PLAY, MCI_NOTIFY, &play);
}

std::uint32_t ExMIDIStop() {
  MCIERROR r = MidiCommand(MCI_STOP, 0, nullptr);
  // A failed stop keeps the id, so the call can be repeated. After a good one the device is closed
  // as well, and a resume is no longer possible.
  if (r != 0) return r;
  r = MidiCommand(MCI_CLOSE, 0, nullptr);
  ExMIDI.DeviceId = 0;
  ExMIDI.Open = 0;
  return r;
}

std::uint32_t ExMIDIPause() { return MidiCommand(MCI_PAUSE, 0, nullptr); }
std::uint32_t ExMIDIResume() { return MidiCommand(MCI_RESUME, 0, nullptr); }

std::int32_t ExMIDIIsPlaying() {
  MCI_STATUS_PARMS p;
  p.dwItem = MCI_STATUS_MODE;
  // A failed query, as with no file open, counts as not playing. It also replaces LastError, so
  // polling hides an earlier error.
  if (MidiCommand(MCI_STATUS, MCI_STATUS_ITEM, &p) != 0) return 0;
  return p.dwReturn == MCI_MODE_PLAY ? 1 : 0;
}

void ExMIDIErrorBox() { ErrorBox(ExMIDI.LastError, "MIDI Error!"); }

std::int32_t ExMIDIOpenMixer() {
  return OpenMixerControl(MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER,
                          ExMixerState.MidiVolumeControl, ExMixerState.MidiControlFound);
}

std::int32_t ExMIDICloseMixer() {
  // The mirror of the CD side: the mixer stays open while the CD control is held.
  return CloseMixerControl(ExMixerState.MidiControlFound, ExMixerState.CdControlFound);
}

std::int32_t ExMIDISetVolume(std::uint32_t volume) {
  return SetVolumeOrSay(ExMixerState.MidiVolumeControl, ExMixerState.MidiControlFound, volume,
                        "ExMIDISetVolume: Error", "Couldn't set MIDI volume level");
}

std::int32_t ExMIDIGetVolume(std::uint32_t* volume) {
  return GetVolumeOrSay(ExMixerState.MidiVolumeControl, ExMixerState.MidiControlFound, volume,
                        "ExMIDIGetVolume: Error", "Couldn't get MIDI volume level");
}
