// Our stand-in for the Windows multimedia services the game uses: RIFF file
// reading through buffered file handles (mmio), the millisecond timer, the
// command interface of a CD audio device and a MIDI sequencer, and the mixer
// lines whose volumes the game sets. Neither the CD nor the sequencer makes
// sound; they keep the state a player of them would have.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace winmm {

using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using WORD = std::uint16_t;
using LONG = std::int32_t;
using MMRESULT = std::uint32_t;
using FOURCC = std::uint32_t;

constexpr FOURCC MakeFourCC(char a, char b, char c, char d) {
  return static_cast<FOURCC>(static_cast<std::uint8_t>(a)) |
         (static_cast<FOURCC>(static_cast<std::uint8_t>(b)) << 8) |
         (static_cast<FOURCC>(static_cast<std::uint8_t>(c)) << 16) |
         (static_cast<FOURCC>(static_cast<std::uint8_t>(d)) << 24);
}

// The format of a wave image: the 16 bytes of a "fmt " chunk, then the count
// of extra bytes. Byte-exact, as in the file.
#pragma pack(push, 2)
struct WAVEFORMATEX {
  WORD wFormatTag;        // +0  1 = PCM
  WORD nChannels;         // +2
  DWORD nSamplesPerSec;   // +4
  DWORD nAvgBytesPerSec;  // +8
  WORD nBlockAlign;       // +12
  WORD wBitsPerSample;    // +14
  WORD cbSize;            // +16 extra bytes that follow
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);
inline constexpr WORD WAVE_FORMAT_PCM = 1;

// Results.
inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_ERROR = 1;
inline constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
inline constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT MMIOERR_FILENOTFOUND = 257;
inline constexpr MMRESULT MMIOERR_CANNOTREAD = 261;
inline constexpr MMRESULT MMIOERR_CANNOTSEEK = 263;
inline constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;

// ---- RIFF file reading ------------------------------------------------------

struct MmioFile;
using HMMIO = MmioFile*;

struct MMCKINFO {
  FOURCC ckid = 0;
  DWORD cksize = 0;       // bounded by the file and by the parent chunk
  FOURCC fccType = 0;     // form type of "RIFF" and "LIST" chunks
  DWORD dwDataOffset = 0; // file offset of the chunk's data (the form type for RIFF)
  DWORD dwFlags = 0;
};

// The buffer state a reader may take over (mmioGetInfo), walk byte by byte
// and give back (mmioSetInfo); mmioAdvance refills it.
struct MMIOINFO {
  DWORD dwFlags = 0;
  LONG cchBuffer = 0;
  char* pchBuffer = nullptr;
  char* pchNext = nullptr;     // next byte to read
  char* pchEndRead = nullptr;  // one past the last valid byte
  char* pchEndWrite = nullptr;
  LONG lBufOffset = 0;         // file offset of pchBuffer
  LONG lDiskOffset = 0;        // file offset the next refill reads from
  HMMIO hmmio = nullptr;
};

inline constexpr DWORD MMIO_READ = 0x00000000;
inline constexpr DWORD MMIO_ALLOCBUF = 0x00010000;
inline constexpr UINT MMIO_FINDCHUNK = 0x0010;
inline constexpr UINT MMIO_FINDRIFF = 0x0020;
inline constexpr UINT MMIO_FINDLIST = 0x0040;
inline constexpr int kSeekSet = 0;
inline constexpr int kSeekCur = 1;
inline constexpr int kSeekEnd = 2;

// Opens a file by its game path (through the one path resolver) for reading.
HMMIO mmioOpenA(const char* name, MMIOINFO* info, DWORD flags);
MMRESULT mmioClose(HMMIO file, UINT flags);
// The new position, or -1 (a position before the start or behind the end).
LONG mmioSeek(HMMIO file, LONG offset, int origin);
// Bytes read (0 at the end), or -1.
LONG mmioRead(HMMIO file, char* buffer, LONG count);
MMRESULT mmioDescend(HMMIO file, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags);
MMRESULT mmioAscend(HMMIO file, MMCKINFO* chunk, UINT flags);
MMRESULT mmioGetInfo(HMMIO file, MMIOINFO* info, UINT flags);
MMRESULT mmioSetInfo(HMMIO file, const MMIOINFO* info, UINT flags);
MMRESULT mmioAdvance(HMMIO file, MMIOINFO* info, UINT flags);

// ---- The millisecond timer (the one clock) -----------------------------------

DWORD timeGetTime();

// ---- Media control commands -------------------------------------------------

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

inline constexpr UINT MCI_OPEN = 0x0803;
inline constexpr UINT MCI_CLOSE = 0x0804;
inline constexpr UINT MCI_PLAY = 0x0806;
inline constexpr UINT MCI_STOP = 0x0808;
inline constexpr UINT MCI_PAUSE = 0x0809;
inline constexpr UINT MCI_SET = 0x080D;
inline constexpr UINT MCI_STATUS = 0x0814;
inline constexpr UINT MCI_RESUME = 0x0855;

inline constexpr DWORD MCI_NOTIFY = 0x00000001;
inline constexpr DWORD MCI_WAIT = 0x00000002;
inline constexpr DWORD MCI_FROM = 0x00000004;
inline constexpr DWORD MCI_TO = 0x00000008;
inline constexpr DWORD MCI_TRACK = 0x00000010;
inline constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
inline constexpr DWORD MCI_OPEN_TYPE_ID = 0x00001000;
inline constexpr DWORD MCI_OPEN_TYPE = 0x00002000;
inline constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
inline constexpr DWORD MCI_SET_DOOR_OPEN = 0x00000100;
inline constexpr DWORD MCI_SET_DOOR_CLOSED = 0x00000200;
inline constexpr DWORD MCI_SET_TIME_FORMAT = 0x00000400;

inline constexpr DWORD MCI_STATUS_LENGTH = 0x00000001;
inline constexpr DWORD MCI_STATUS_POSITION = 0x00000002;
inline constexpr DWORD MCI_STATUS_NUMBER_OF_TRACKS = 0x00000003;
inline constexpr DWORD MCI_STATUS_MODE = 0x00000004;
inline constexpr DWORD MCI_STATUS_MEDIA_PRESENT = 0x00000005;
inline constexpr DWORD MCI_STATUS_CURRENT_TRACK = 0x00000008;
inline constexpr DWORD MCI_CDA_STATUS_TYPE_TRACK = 0x00004001;
inline constexpr DWORD MCI_CDA_TRACK_AUDIO = 1088;
inline constexpr DWORD MCI_CDA_TRACK_OTHER = 1089;

inline constexpr DWORD MCI_MODE_NOT_READY = 524;
inline constexpr DWORD MCI_MODE_STOP = 525;
inline constexpr DWORD MCI_MODE_PLAY = 526;
inline constexpr DWORD MCI_MODE_PAUSE = 529;
inline constexpr DWORD MCI_MODE_OPEN = 530;

inline constexpr DWORD MCI_FORMAT_MILLISECONDS = 0;
inline constexpr DWORD MCI_FORMAT_MSF = 2;
inline constexpr DWORD MCI_FORMAT_TMSF = 10;

inline constexpr UINT MCI_DEVTYPE_CD_AUDIO = 516;
inline constexpr UINT MCI_DEVTYPE_SEQUENCER = 523;

inline constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
inline constexpr MCIERROR MCIERR_HARDWARE = 262;
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
inline constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
inline constexpr MCIERROR MCIERR_OUTOFRANGE = 282;
inline constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
inline constexpr MCIERROR MCIERR_DEVICE_NOT_READY = 276;
inline constexpr MCIERROR MCIERR_INVALID_FILE = 296;

// Times in the tracks/minutes/seconds/frames form: byte 0 track, 1 minutes,
// 2 seconds, 3 frames; track lengths in minutes/seconds/frames.
constexpr DWORD MakeTmsf(DWORD t, DWORD m, DWORD s, DWORD f) {
  return (t & 0xFF) | ((m & 0xFF) << 8) | ((s & 0xFF) << 16) | ((f & 0xFF) << 24);
}
constexpr DWORD TmsfTrack(DWORD v) { return v & 0xFF; }
constexpr DWORD TmsfMinute(DWORD v) { return (v >> 8) & 0xFF; }
constexpr DWORD TmsfSecond(DWORD v) { return (v >> 16) & 0xFF; }
constexpr DWORD MakeMsf(DWORD m, DWORD s, DWORD f) {
  return (m & 0xFF) | ((s & 0xFF) << 8) | ((f & 0xFF) << 16);
}
constexpr DWORD MsfMinute(DWORD v) { return v & 0xFF; }
constexpr DWORD MsfSecond(DWORD v) { return (v >> 8) & 0xFF; }

struct MCI_OPEN_PARMS {
  std::uintptr_t dwCallback = 0;
  MCIDEVICEID wDeviceID = 0;       // out
  const char* lpstrDeviceType = nullptr;  // a name, or the type id with MCI_OPEN_TYPE_ID
  const char* lpstrElementName = nullptr;
  const char* lpstrAlias = nullptr;
};
struct MCI_GENERIC_PARMS {
  std::uintptr_t dwCallback = 0;
};
struct MCI_SET_PARMS {
  std::uintptr_t dwCallback = 0;
  DWORD dwTimeFormat = 0;
  DWORD dwAudio = 0;
};
struct MCI_STATUS_PARMS {
  std::uintptr_t dwCallback = 0;
  std::uintptr_t dwReturn = 0;
  DWORD dwItem = 0;
  DWORD dwTrack = 0;
};
struct MCI_PLAY_PARMS {
  std::uintptr_t dwCallback = 0;
  DWORD dwFrom = 0;
  DWORD dwTo = 0;
};

// Device type ids travel in the name pointer's place, as the interface does.
inline const char* DeviceTypeId(UINT type) {
  return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(type));
}

MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD flags, void* params);
// The text of an error; false for 0 or an unknown code.
bool mciGetErrorStringA(MCIERROR error, char* text, UINT size);

// ---- Mixer ------------------------------------------------------------------

struct MixerDevice;
using HMIXER = MixerDevice*;

inline constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER = 0x1004;
inline constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC = 0x1005;
inline constexpr DWORD MIXERCONTROL_CONTROLTYPE_VOLUME = 0x50030001;
inline constexpr DWORD MIXER_GETLINEINFOF_COMPONENTTYPE = 0x00000003;
inline constexpr DWORD MIXER_GETLINECONTROLSF_ONEBYTYPE = 0x00000002;
inline constexpr DWORD MIXER_SETCONTROLDETAILSF_VALUE = 0x00000000;
inline constexpr DWORD MIXER_GETCONTROLDETAILSF_VALUE = 0x00000000;
inline constexpr MMRESULT MIXERR_INVALLINE = 1024;
inline constexpr MMRESULT MIXERR_INVALCONTROL = 1025;

struct MIXERCAPSA {
  WORD wMid = 0;
  WORD wPid = 0;
  DWORD vDriverVersion = 0;
  char szPname[32] = {};
  DWORD fdwSupport = 0;
  DWORD cDestinations = 0;
};
struct MIXERLINEA {
  DWORD cbStruct = sizeof(MIXERLINEA);
  DWORD dwDestination = 0;
  DWORD dwSource = 0;
  DWORD dwLineID = 0;
  DWORD fdwLine = 0;
  DWORD dwComponentType = 0;
  DWORD cChannels = 0;
  DWORD cControls = 0;
  char szName[64] = {};
};
struct MIXERCONTROLA {
  DWORD cbStruct = sizeof(MIXERCONTROLA);
  DWORD dwControlID = 0;
  DWORD dwControlType = 0;
  DWORD fdwControl = 0;
  DWORD cMultipleItems = 0;
  char szName[64] = {};
  DWORD dwMinimum = 0;
  DWORD dwMaximum = 0;
};
struct MIXERLINECONTROLSA {
  DWORD cbStruct = sizeof(MIXERLINECONTROLSA);
  DWORD dwLineID = 0;
  DWORD dwControlType = 0;
  DWORD cControls = 0;
  DWORD cbmxctrl = sizeof(MIXERCONTROLA);
  MIXERCONTROLA* pamxctrl = nullptr;
};
struct MIXERCONTROLDETAILS_UNSIGNED {
  DWORD dwValue = 0;
};
struct MIXERCONTROLDETAILS {
  DWORD cbStruct = sizeof(MIXERCONTROLDETAILS);
  DWORD dwControlID = 0;
  DWORD cChannels = 0;
  DWORD cMultipleItems = 0;
  DWORD cbDetails = 0;
  void* paDetails = nullptr;
};

UINT mixerGetNumDevs();
MMRESULT mixerOpen(HMIXER* mixer, UINT device, std::uintptr_t callback, std::uintptr_t instance,
                   DWORD flags);
MMRESULT mixerClose(HMIXER mixer);
MMRESULT mixerGetDevCapsA(UINT device, MIXERCAPSA* caps, UINT size);
MMRESULT mixerGetLineInfoA(HMIXER mixer, MIXERLINEA* line, DWORD flags);
MMRESULT mixerGetLineControlsA(HMIXER mixer, MIXERLINECONTROLSA* controls, DWORD flags);
MMRESULT mixerSetControlDetails(HMIXER mixer, const MIXERCONTROLDETAILS* details, DWORD flags);
MMRESULT mixerGetControlDetails(HMIXER mixer, MIXERCONTROLDETAILS* details, DWORD flags);

// ---- For tests --------------------------------------------------------------
namespace testing {

struct CdTrack {
  bool audio = true;
  DWORD length = 0;  // minutes/seconds/frames
};
// Puts a disc with these tracks (track 1 first) in the drive; an empty list
// takes the disc out. No disc at start.
void SetCdDisc(const std::vector<CdTrack>& tracks);
struct CdPlayState {
  bool playing = false;
  DWORD from = 0;  // TMSF
  DWORD to = 0;    // TMSF
  bool door_open = false;
  DWORD time_format = MCI_FORMAT_MILLISECONDS;
  bool open = false;
};
CdPlayState CdState();
// The next command to the CD device fails with this error.
void FailNextCdCommand(MCIERROR error);

struct SequencerState {
  bool open = false;
  bool playing = false;
  bool paused = false;
  std::string file;
  bool notify = false;
};
SequencerState Sequencer();

// The mixer: no device at all, or a failing set; the volumes last set.
void SetMixerPresent(bool present);
void FailMixerSet(bool fail);
DWORD MixerVolume(DWORD component_type);
bool MixerOpen();

void Reset();

}  // namespace testing

}  // namespace winmm
