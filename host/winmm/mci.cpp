// The media control stand-ins: a CD audio device whose disc is a track table
// (no disc unless a test puts one in), a MIDI sequencer that opens MIDI files
// and keeps its play state, and mixer device 0 with a compact-disc and a
// synthesizer source line, each with one volume control. None makes sound.
#include <cstdio>
#include <cstring>

#include "host/crt/crt.h"
#include "host/winmm/winmm.h"

namespace winmm {

// The type behind HMIXER. The handle is the address of the one instance inside MciState, and the
// mixer calls compare that address with what they are given, so the address matters and the
// content does not.
struct MixerDevice {
  int unused = 0;
};

namespace {

// MCI_OPEN hands these ids out and mciSendCommandA routes by them. With one fixed id for each
// device, a device can be open only once at a time.
constexpr MCIDEVICEID kCdDeviceId = 1;
constexpr MCIDEVICEID kSequencerDeviceId = 2;
constexpr DWORD kCdLineId = 0x10;
constexpr DWORD kSynthLineId = 0x20;
constexpr DWORD kCdVolumeControlId = 0x11;
constexpr DWORD kSynthVolumeControlId = 0x21;

// Both MCI devices and the mixer keep their whole state here, which lets Reset restore it with a
// single assignment. A new piece of state belongs here too, or it would outlive a reset.
struct MciState {
  std::vector<testing::CdTrack> tracks;  // tracks[0] is track 1
  testing::CdPlayState cd;
  // Zero means no failure is planned; CdCommand returns any other value once and clears it.
  MCIERROR fail_next_cd = 0;
  testing::SequencerState sequencer;
  bool mixer_present = true;
  // Despite the name it fails reads as well as sets, since both go through FindRequestedValue.
  bool mixer_fail_set = false;
  MixerDevice mixer;
  bool mixer_open = false;
  // Both volumes start at the maximum and do not depend on the handle: closing and reopening the
  // mixer keeps them.
  DWORD cd_volume = 0xFFFF;
  DWORD synth_volume = 0xFFFF;
};

// The object is built on the first call and never moves. Reset assigns into it, so the mixer
// handle keeps the same address from one test to the next.
MciState& State() {
  static MciState state;
  return state;
}

// Matches only when the caller set MCI_OPEN_TYPE. Names are compared exactly, so "CDAudio" is not
// "cdaudio".
bool IsType(const MCI_OPEN_PARMS* p, DWORD flags, UINT type, const char* name) {
  if (!p || !(flags & MCI_OPEN_TYPE)) return false;
  // With a type id the pointer's own value is the number, such as 516 for CD audio. This test must
  // come before strcmp, which would otherwise read memory at address 516.
  if (flags & MCI_OPEN_TYPE_ID)
    return reinterpret_cast<std::uintptr_t>(p->lpstrDeviceType) == type;
  return p->lpstrDeviceType && std::strcmp(p->lpstrDeviceType, name) == 0;
}

// Track numbers count from 1, so 0 is refused. After a true result, tracks[track - 1] is a valid
// index.
bool TrackExists(DWORD track) {
  return track >= 1 && track <= State().tracks.size();
}

MCIERROR CdCommand(UINT message, DWORD flags, void* params) {
  MciState& s = State();
  // A planned failure is used up before the message is looked at, so it can hit any command, even
  // MCI_CLOSE, which then leaves the device open. MCI_OPEN does not pass here and leaves the
  // failure waiting.
  if (s.fail_next_cd) {
    MCIERROR e = s.fail_next_cd;
    s.fail_next_cd = 0;
    return e;
  }
  // An open door hides the disc but keeps its tracks, so closing the door brings the same disc
  // back.
  bool disc = !s.tracks.empty() && !s.cd.door_open;
  switch (message) {
    // The door, time format and last start stay visible through CdState until the next open resets
    // them.
    case MCI_CLOSE:
      s.cd.open = false;
      s.cd.playing = false;
      return 0;
    case MCI_SET: {
      auto* p = static_cast<MCI_SET_PARMS*>(params);
      // The door flags act before the time format is checked, so they hold even when a null params
      // then gives an error. With both door flags set, play stops and the door ends up closed.
      if (flags & MCI_SET_DOOR_OPEN) {
        s.cd.door_open = true;
        s.cd.playing = false;
      }
      if (flags & MCI_SET_DOOR_CLOSED) s.cd.door_open = false;
      if (flags & MCI_SET_TIME_FORMAT) {
        if (!p) return MCIERR_MISSING_PARAMETER;
        s.cd.time_format = p->dwTimeFormat;
      }
      return 0;
    }
    case MCI_STATUS: {
      auto* p = static_cast<MCI_STATUS_PARMS*>(params);
      if (!p || !(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
      switch (p->dwItem) {
        case MCI_STATUS_MEDIA_PRESENT: p->dwReturn = disc ? 1 : 0; return 0;
        case MCI_STATUS_MODE:
          // The mode can be asked for without a disc: the call succeeds and answers MCI_MODE_OPEN,
          // while track and position items fail with MCIERR_DEVICE_NOT_READY.
          p->dwReturn = !disc ? MCI_MODE_OPEN : s.cd.playing ? MCI_MODE_PLAY : MCI_MODE_STOP;
          return 0;
        case MCI_STATUS_NUMBER_OF_TRACKS:
          if (!disc) return MCIERR_DEVICE_NOT_READY;
          p->dwReturn = s.tracks.size();
          return 0;
        case MCI_STATUS_CURRENT_TRACK:
          if (!disc) return MCIERR_DEVICE_NOT_READY;
          // Play does not advance with time. After a play from MakeTmsf(3, 0, 0, 0) this stays 3
          // until a stop or pause, and then it is 1.
          p->dwReturn = s.cd.playing ? TmsfTrack(s.cd.from) : 1;
          return 0;
        case MCI_STATUS_POSITION:
          if (!disc) return MCIERR_DEVICE_NOT_READY;
          p->dwReturn = s.cd.playing ? s.cd.from : MakeTmsf(1, 0, 0, 0);
          return 0;
        case MCI_STATUS_LENGTH:
          if (!disc) return MCIERR_DEVICE_NOT_READY;
          // Only the length of a single track is known; a request without MCI_TRACK is refused
          // like a track that is not on the disc.
          if (!(flags & MCI_TRACK) || !TrackExists(p->dwTrack)) return MCIERR_OUTOFRANGE;
          p->dwReturn = s.tracks[p->dwTrack - 1].length;
          return 0;
        case MCI_CDA_STATUS_TYPE_TRACK:
          if (!disc) return MCIERR_DEVICE_NOT_READY;
          if (!(flags & MCI_TRACK) || !TrackExists(p->dwTrack)) return MCIERR_OUTOFRANGE;
          p->dwReturn = s.tracks[p->dwTrack - 1].audio ? MCI_CDA_TRACK_AUDIO : MCI_CDA_TRACK_OTHER;
          return 0;
        default: return MCIERR_UNRECOGNIZED_COMMAND;
      }
    }
    case MCI_PLAY: {
      if (!disc) return MCIERR_DEVICE_NOT_READY;
      auto* p = static_cast<MCI_PLAY_PARMS*>(params);
      // Without MCI_FROM the start of the previous play stays in force, and params may be null
      // when neither MCI_FROM nor MCI_TO is given.
      if (flags & MCI_FROM) {
        if (!p || !TrackExists(TmsfTrack(p->dwFrom))) return MCIERR_OUTOFRANGE;
        s.cd.from = p->dwFrom;
      }
      if (flags & MCI_TO) {
        if (!p) return MCIERR_MISSING_PARAMETER;
        s.cd.to = p->dwTo;
      }
      s.cd.playing = true;
      return 0;
    }
    // Pause and stop do the same here and succeed even without a disc. The CD has no MCI_RESUME; a
    // play without MCI_FROM goes on with the kept start.
    case MCI_STOP:
    case MCI_PAUSE:
      s.cd.playing = false;
      return 0;
    default: return MCIERR_UNRECOGNIZED_COMMAND;
  }
}

// Keeps playing and paused from being true together: each transition that sets one clears the
// other.
MCIERROR SequencerCommand(UINT message, DWORD flags, void* params) {
  testing::SequencerState& q = State().sequencer;
  switch (message) {
    // Clearing the whole state also clears the open flag, so mciSendCommandA refuses the id from
    // now on.
    case MCI_CLOSE: q = testing::SequencerState{}; return 0;
    case MCI_PLAY:
      q.playing = true;
      q.paused = false;
      // The wish is only recorded for tests to see; no notification is sent.
      q.notify = (flags & MCI_NOTIFY) != 0;
      return 0;
    case MCI_STOP: q.playing = false; q.paused = false; return 0;
    // Pause acts only on a playing song and resume only on a paused one. In other states they
    // succeed and change nothing, so a resume after a stop does not start the song.
    case MCI_PAUSE: if (q.playing) { q.playing = false; q.paused = true; } return 0;
    case MCI_RESUME: if (q.paused) { q.playing = true; q.paused = false; } return 0;
    case MCI_SET: return 0;
    case MCI_STATUS: {
      auto* p = static_cast<MCI_STATUS_PARMS*>(params);
      if (!p || !(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
      if (p->dwItem != MCI_STATUS_MODE) return MCIERR_UNRECOGNIZED_COMMAND;
      p->dwReturn = q.playing ? MCI_MODE_PLAY : q.paused ? MCI_MODE_PAUSE : MCI_MODE_STOP;
      return 0;
    }
    default: return MCIERR_UNRECOGNIZED_COMMAND;
  }
}

// A MIDI file starts with its "MThd" header chunk.
bool IsMidiFile(const char* name) {
  // A null name, a file that does not open and a file shorter than four bytes all give false.
  std::FILE* f = name ? crt::fopen(name, "rb") : nullptr;
  if (!f) return false;
  char header[4] = {};
  bool ok = std::fread(header, 1, 4, f) == 4 && std::memcmp(header, "MThd", 4) == 0;
  std::fclose(f);
  return ok;
}

}  // namespace

// An open ignores the device id and goes by the type in params. Any other message goes by the id,
// which counts only while that device is open; a closed device gives MCIERR_INVALID_DEVICE_ID.
MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD flags, void* params) {
  MciState& s = State();
  if (message == MCI_OPEN) {
    auto* p = static_cast<MCI_OPEN_PARMS*>(params);
    if (!p) return MCIERR_MISSING_PARAMETER;
    if (IsType(p, flags, MCI_DEVTYPE_CD_AUDIO, "cdaudio")) {
      if (s.cd.open) return MCIERR_HARDWARE;
      // A new open forgets door, time format and position, but the disc stays, since the tracks
      // are kept outside CdPlayState.
      s.cd = testing::CdPlayState{};
      s.cd.open = true;
      p->wDeviceID = kCdDeviceId;
      return 0;
    }
    if (IsType(p, flags, MCI_DEVTYPE_SEQUENCER, "sequencer")) {
      if (s.sequencer.open) return MCIERR_HARDWARE;
      if (!(flags & MCI_OPEN_ELEMENT) || !p->lpstrElementName) return MCIERR_MISSING_PARAMETER;
      // This first open tells a missing file from one of the wrong format; IsMidiFile answers
      // false for both.
      std::FILE* f = crt::fopen(p->lpstrElementName, "rb");
      if (!f) return MCIERR_FILE_NOT_FOUND;
      std::fclose(f);
      if (!IsMidiFile(p->lpstrElementName)) return MCIERR_INVALID_FILE;
      // State and device id are written only after every check has passed, so a refused open
      // leaves the sequencer closed.
      s.sequencer = testing::SequencerState{};
      s.sequencer.open = true;
      s.sequencer.file = p->lpstrElementName;
      p->wDeviceID = kSequencerDeviceId;
      return 0;
    }
    return MCIERR_INVALID_DEVICE_NAME;
  }
  if (device == kCdDeviceId && s.cd.open) return CdCommand(message, flags, params);
  if (device == kSequencerDeviceId && s.sequencer.open)
    return SequencerCommand(message, flags, params);
  return MCIERR_INVALID_DEVICE_ID;
}

bool mciGetErrorStringA(MCIERROR error, char* text, UINT size) {
  // With no room for even a terminator nothing is written; past this line text[0] may be set.
  if (!text || size == 0) return false;
  const char* message = nullptr;
  switch (error) {
    case MCIERR_INVALID_DEVICE_ID: message = "Invalid device identifier."; break;
    case MCIERR_UNRECOGNIZED_COMMAND: message = "The driver cannot recognize the command."; break;
    case MCIERR_HARDWARE: message = "The device is busy or reports a hardware problem."; break;
    case MCIERR_INVALID_DEVICE_NAME: message = "The specified device is not open or not known."; break;
    case MCIERR_FILE_NOT_FOUND: message = "The specified file cannot be found."; break;
    case MCIERR_OUTOFRANGE: message = "The specified parameter is out of range."; break;
    case MCIERR_MISSING_PARAMETER: message = "A parameter is missing."; break;
    case MCIERR_DEVICE_NOT_READY: message = "The device is not ready (no disc?)."; break;
    case MCIERR_INVALID_FILE: message = "The file is not in a format the device can play."; break;
    default: break;
  }
  if (!message) {
    text[0] = '\0';
    return false;
  }
  // A long text is cut to fit and still terminated: size 8 turns "Invalid device identifier." into
  // "Invalid".
  std::snprintf(text, size, "%s", message);
  return true;
}

// ---- Mixer ------------------------------------------------------------------

UINT mixerGetNumDevs() { return State().mixer_present ? 1 : 0; }

// Opens are not counted. A second open returns the same handle, and one mixerClose ends both.
MMRESULT mixerOpen(HMIXER* mixer, UINT device, std::uintptr_t, std::uintptr_t, DWORD) {
  MciState& s = State();
  if (!mixer) return MMSYSERR_INVALPARAM;
  if (!s.mixer_present || device != 0) return MMSYSERR_BADDEVICEID;
  s.mixer_open = true;
  *mixer = &s.mixer;
  return MMSYSERR_NOERROR;
}

MMRESULT mixerClose(HMIXER mixer) {
  MciState& s = State();
  // Presence is not checked here or in the other calls that take a handle, so a mixer opened
  // before SetMixerPresent(false) goes on working.
  if (mixer != &s.mixer || !s.mixer_open) return MMSYSERR_INVALHANDLE;
  s.mixer_open = false;
  return MMSYSERR_NOERROR;
}

MMRESULT mixerGetDevCapsA(UINT device, MIXERCAPSA* caps, UINT) {
  if (!caps) return MMSYSERR_INVALPARAM;
  if (!State().mixer_present || device != 0) return MMSYSERR_BADDEVICEID;
  *caps = MIXERCAPSA{};
  std::snprintf(caps->szPname, sizeof caps->szPname, "Software mixer");
  caps->cDestinations = 1;
  return MMSYSERR_NOERROR;
}

// The component type is the search key and is read from the caller's structure; the answer goes
// into the same structure.
MMRESULT mixerGetLineInfoA(HMIXER mixer, MIXERLINEA* line, DWORD flags) {
  MciState& s = State();
  if (mixer != &s.mixer || !s.mixer_open) return MMSYSERR_INVALHANDLE;
  if (!line || flags != MIXER_GETLINEINFOF_COMPONENTTYPE) return MMSYSERR_INVALPARAM;
  if (line->dwComponentType == MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC) {
    line->dwLineID = kCdLineId;
    std::snprintf(line->szName, sizeof line->szName, "CD Audio");
  } else if (line->dwComponentType == MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER) {
    line->dwLineID = kSynthLineId;
    std::snprintf(line->szName, sizeof line->szName, "Synthesizer");
  } else {
    return MIXERR_INVALLINE;
  }
  line->cChannels = 2;
  line->cControls = 1;
  return MMSYSERR_NOERROR;
}

MMRESULT mixerGetLineControlsA(HMIXER mixer, MIXERLINECONTROLSA* controls, DWORD flags) {
  MciState& s = State();
  if (mixer != &s.mixer || !s.mixer_open) return MMSYSERR_INVALHANDLE;
  if (!controls || flags != MIXER_GETLINECONTROLSF_ONEBYTYPE || !controls->pamxctrl)
    return MMSYSERR_INVALPARAM;
  if (controls->dwControlType != MIXERCONTROL_CONTROLTYPE_VOLUME) return MIXERR_INVALCONTROL;
  MIXERCONTROLA& c = *controls->pamxctrl;
  // Cleared before the line id is checked, so an unknown line still resets the caller's control.
  c = MIXERCONTROLA{};
  if (controls->dwLineID == kCdLineId) c.dwControlID = kCdVolumeControlId;
  else if (controls->dwLineID == kSynthLineId) c.dwControlID = kSynthVolumeControlId;
  else return MIXERR_INVALLINE;
  c.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
  c.dwMinimum = 0;
  // Must agree with the limit that mixerSetControlDetails applies.
  c.dwMaximum = 0xFFFF;
  std::snprintf(c.szName, sizeof c.szName, "Volume");
  return MMSYSERR_NOERROR;
}

namespace {
DWORD* ControlValue(DWORD id) {
  MciState& s = State();
  if (id == kCdVolumeControlId) return &s.cd_volume;
  if (id == kSynthVolumeControlId) return &s.synth_volume;
  return nullptr;
}

// The value a set or a read of control details reaches, into `value`,
// checked the same way for both: the open mixer, one unsigned value, a known
// control, and the failure a test asked for. The error when it is refused.
MMRESULT FindRequestedValue(HMIXER mixer, const MIXERCONTROLDETAILS* details, DWORD** value) {
  MciState& s = State();
  if (mixer != &s.mixer || !s.mixer_open) return MMSYSERR_INVALHANDLE;
  if (!details || !details->paDetails ||
      details->cbDetails != sizeof(MIXERCONTROLDETAILS_UNSIGNED))
    return MMSYSERR_INVALPARAM;
  *value = ControlValue(details->dwControlID);
  // The control is checked before the planned failure, so an unknown one is reported as such even
  // then. On MMSYSERR_ERROR the pointer is already set; callers must go by the result.
  if (!*value) return MIXERR_INVALCONTROL;
  if (s.mixer_fail_set) return MMSYSERR_ERROR;
  return MMSYSERR_NOERROR;
}
}  // namespace

MMRESULT mixerSetControlDetails(HMIXER mixer, const MIXERCONTROLDETAILS* details, DWORD) {
  DWORD* value = nullptr;
  if (MMRESULT error = FindRequestedValue(mixer, details, &value)) return error;
  // Larger values are held at the maximum, not masked: 0x12345 is stored as 0xFFFF, not 0x2345.
  DWORD v = static_cast<const MIXERCONTROLDETAILS_UNSIGNED*>(details->paDetails)->dwValue;
  *value = v > 0xFFFF ? 0xFFFF : v;
  return MMSYSERR_NOERROR;
}

MMRESULT mixerGetControlDetails(HMIXER mixer, MIXERCONTROLDETAILS* details, DWORD) {
  DWORD* value = nullptr;
  if (MMRESULT error = FindRequestedValue(mixer, details, &value)) return error;
  static_cast<MIXERCONTROLDETAILS_UNSIGNED*>(details->paDetails)->dwValue = *value;
  return MMSYSERR_NOERROR;
}

namespace testing {

void SetCdDisc(const std::vector<CdTrack>& tracks) {
  MciState& s = State();
  s.tracks = tracks;
  // TMSF times hold the track in one byte, so track 255 is the last one a play could name; a list
  // of 300 is cut to 255.
  if (s.tracks.size() > 255) s.tracks.resize(255);
  // The door is left as it is: a disc put in while it is open shows up only once it closes.
  s.cd.playing = false;
}
CdPlayState CdState() { return State().cd; }
void FailNextCdCommand(MCIERROR error) { State().fail_next_cd = error; }
SequencerState Sequencer() { return State().sequencer; }
void SetMixerPresent(bool present) { State().mixer_present = present; }
void FailMixerSet(bool fail) { State().mixer_fail_set = fail; }
DWORD MixerVolume(DWORD component_type) {
  // Any type other than the compact disc gives the synthesizer's volume.
  return component_type == MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC ? State().cd_volume
                                                                   : State().synth_volume;
}
bool MixerOpen() { return State().mixer_open; }
// Also marks the mixer closed, so a handle from before is refused until the next mixerOpen.
void Reset() { State() = MciState{}; }

}  // namespace testing

}  // namespace winmm
