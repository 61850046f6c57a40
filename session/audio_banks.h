// The match's sound banks: the effects, the crowd, the spoken names and
// the commentary phrases; the named directory every sample bank begins
// with, and the one law that turns a sound level into a volume, both of
// which the front end's sounds share.
//
// A match loads three banks into the platform's sample slots (effects
// 0..16, crowd 17..36, names 37..132) and streams the fourth, the phrases,
// from their file at the directory's offsets as each is spoken. The load
// runs once a match from InitialiseCommentary while the loading bar shows;
// FreeAudioBanks undoes it after the session.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/streams.h"
#include "records/commentary_phrases.h"

struct MatchSettings;

// ---- Sample slots ----

inline constexpr std::int32_t kEffectSlotBase = 0;
inline constexpr std::int32_t kEffectSampleCount = 17;
inline constexpr std::int32_t kCrowdSlotBase = 17;
inline constexpr std::int32_t kCrowdSampleCount = 20;
inline constexpr std::int32_t kNameSlotBase = 37;
inline constexpr std::int32_t kNameVariants = 3;        // X, Y and Z
inline constexpr std::int32_t kNamesPerVariant = 32;    // two teams of 16
inline constexpr std::int32_t kNamesPerTeam = 16;       // 11 starters, 5 substitutes
inline constexpr std::int32_t kNameSampleCount = kNameVariants * kNamesPerVariant;
inline constexpr std::int32_t kAudioSlotCount = kNameSlotBase + kNameSampleCount;  // 133

// The effect ids of QueueSoundEffect (1..17); an effect plays from slot id - 1.
enum EffectSound : std::int32_t {
  EFFECT_SHORT_WHISTLE = 1,
  EFFECT_LONG_WHISTLE = 2,
  EFFECT_KICK = 3,
  EFFECT_PASS = 4,
  EFFECT_SILENT_5 = 5,
  EFFECT_BOUNCE = 6,
  EFFECT_FOUL = 7,
  EFFECT_SILENT_8 = 8,
  EFFECT_POST = 9,
  EFFECT_NET = 10,
  EFFECT_CATCH = 11,
  EFFECT_SLIDE = 12,
  EFFECT_CLICK = 13,
  EFFECT_OK = 14,
  EFFECT_BAD = 15,
  EFFECT_IN = 16,
  EFFECT_OUT = 17,
};
// Slots of the menu sounds, played at full volume whatever the level.
inline constexpr std::int32_t kFirstFullVolumeEffectSlot = EFFECT_OK - 1;
inline constexpr std::int32_t kLastFullVolumeEffectSlot = EFFECT_OUT - 1;

// The names in fx.mad, in effect order; 5 and 8 are one silent sample.
inline constexpr const char* kEffectSampleNames[kEffectSampleCount] = {
    "shrtref.wav", "lngref.wav", "newkick2.wav", "pass.wav",  "silence.wav", "bounce.wav",
    "foul.wav",    "silence.wav", "post.wav",    "netting.wav", "catch.wav", "slide.wav",
    "click.wav",   "ok.wav",     "bad.wav",     "in.wav",     "out.wav"};
// The names in cr.mad, in crowd order (slot 17 + index).
inline constexpr const char* kCrowdSampleNames[kCrowdSampleCount] = {
    "ambi2.wav",   "ambi4.wav",   "ambi6.wav",   "chant1.wav",  "united.wav",
    "tannoy1.wav", "ambi8.wav",   "foul2.wav",   "restless.wav", "nearmiss.wav",
    "laugh.wav",   "save.wav",    "goal.wav",    "goal2.wav",   "goal3.wav",
    "itssaved.wav", "clear.wav",  "goodclea.wav", "crowdboo.wav", "endgame.wav"};
// A player's three recordings: "NMBX%04x.WAV" and the others by speech id;
// the first id's X recording stands in for any that is missing.
inline constexpr char kNameVariantLetters[kNameVariants] = {'X', 'Y', 'Z'};
inline constexpr const char* kFallbackNameSample = "NMBX0000.WAV";

// The phrase bank's directory: 2053 entries in groups of 32 for every
// language (records/commentary_phrases.h gives the layout); the phrase
// events are 1..179, the name events 180..182.
inline constexpr std::int32_t kPhraseDirectoryEntries = kPhraseEntryCount;
inline constexpr std::int32_t kFirstPhraseEvent = 1;
// The bytes of the settings' phrase-usage area the use counts live in.
inline constexpr std::int32_t kPhraseUsageAreaBytes = 2052;

// ---- Rates, formats and volumes ----

inline constexpr std::int32_t kMatchSampleRate = 11025;  // effects, crowd and names
inline constexpr std::int32_t kPhraseRate = 22050;
inline constexpr std::int32_t kMatchOutputRate = 22050;  // stereo, reverb environment 9
inline constexpr std::int32_t kAttractOutputRate = 44100;  // mono, no reverb
inline constexpr std::int32_t kMatchReverbEnvironment = 9;
inline constexpr float kCrowdReverbMix = 0.5f;

// Sound levels of the settings run 0..130; volumes are hundredths of a
// decibel, 0 loudest.
inline constexpr std::int32_t kLoudestSoundLevel = 130;
inline constexpr std::int32_t kSilentVolume = -10000;
// A kind of sound whose volume is below this is muted for the match.
inline constexpr std::int32_t kMutedBelowVolume = -7499;
// The crowd's volumes stay within this much of full.
inline constexpr std::int32_t kQuietestCrowdVolume = -1800;
inline constexpr std::int32_t kCrowdFloorBelow = 600;
inline constexpr std::int32_t kReactionBelow = 100;

// A sample voice that plays, or none. The platform's voices are 0..7.
struct SampleVoice {
  std::int32_t index = -1;
  bool IsNone() const { return index < 0; }
  friend bool operator==(SampleVoice, SampleVoice) = default;
};
inline constexpr SampleVoice kNoVoice{};

// What a speech channel plays: nothing, the phrase stream (its record), or
// a name sample, whose voice the banks keep (NameVoice).
struct SpeechHandle {
  enum class Kind : std::uint8_t { None, Phrase, Name };
  Kind kind = Kind::None;
  StreamRecord* stream = nullptr;  // Phrase only
  bool IsNone() const { return kind == Kind::None; }
  friend bool operator==(const SpeechHandle&, const SpeechHandle&) = default;
};

struct AudioBanksBlock {
  // The four bank files, built at every match start.
  std::string EffectBankPath;
  std::string CrowdBankPath;
  std::string NameBankPath;
  std::string PhraseBankPath;

  // The engine's switches for this match. InitialiseCommentary sets the
  // enabled ones (the match's kind decides) and clears the muted ones
  // before LoadAudioBanks; the load mutes a kind too quiet to hear, and
  // disables the match audio when no sound output can be had.
  std::int32_t MatchAudioEnabled = 0;
  std::int32_t EffectsEnabled = 0;
  std::int32_t CrowdEnabled = 0;
  std::int32_t SpeechEnabled = 0;
  std::int32_t EffectsMuted = 0;
  std::int32_t CrowdMuted = 0;
  std::int32_t CommentaryMuted = 0;
  // Whether the output took reverb environment 9.
  std::int32_t ReverbAvailable = 0;

  // Volumes of the match, from the settings' levels.
  std::int32_t CrowdVolume = kSilentVolume;
  std::int32_t EffectsVolume = kSilentVolume;
  std::int32_t CommentaryVolume = kSilentVolume;
  std::int32_t MusicVolume = kSilentVolume;
  std::int32_t CrowdCeiling = kQuietestCrowdVolume;
  std::int32_t CrowdFloor = kQuietestCrowdVolume;
  std::int32_t ReactionVolume = kQuietestCrowdVolume;
  // Where the crowd's ambience stands now; the crowd engine moves it.
  std::int32_t CurrentCrowdVolume = kSilentVolume;

  // The phrase bank's directory offsets; -1 for an entry not read.
  std::int32_t PhraseOffsets[kPhraseDirectoryEntries] = {};
  // The commentary's phrase variant use counts: null until a load with the
  // match audio enabled points them at the phrase-usage area.
  std::uint8_t* PhraseUseCounts = nullptr;
  // The area the front end hands down before a match (its settings image's
  // phrase usage, so that the counts outlast the run); when none was
  // handed down the banks count in an area of their own.
  std::uint8_t* PhraseUsageArea = nullptr;
  std::uint8_t OwnPhraseUsage[kPhraseUsageAreaBytes] = {};

  // The name sample playing as speech, if any.
  SampleVoice NameVoice;
};
inline AudioBanksBlock AudioBanks;
// The phrase bank, opened for starts at each offset (the stream worker
// clears it when it frees the stream); kept apart, as a handle is not copied.
inline ExStreamHandle PhraseStream{nullptr};

// ---- The bank directory ----

// The offset of the RIFF WAVE data of the entry called `name` (letter case
// aside; names are compared within their 16 bytes) in an open bank file,
// the file rewound; -1 when the name is not there, or the directory cannot
// be read or reaches past the end of the file.
std::int32_t FindMadEntry(std::FILE* bank, const char* name);
// Why an open bank cannot be used, or empty: its directory must be whole
// and every entry a RIFF WAVE image inside the file that the sample loader
// can load. The file is rewound.
std::string NamedBankFault(std::FILE* bank);

// ---- Volumes ----

// The volume of a sound level (0..130): trunc(1000 ln 1.5 / ln((130 - L) /
// 131)), 0 at 130 and above, never below -10000. The front end and the
// match both hear through it.
std::int32_t SoundLevelAttenuation(std::int32_t level);
// The match's volumes and muted flags from the settings' four levels.
void SetMatchVolumes(const MatchSettings& settings);

// ---- Paths ----

enum class AudioBank : std::uint8_t { Effects, Crowd, Names, Phrases };
// The bank's file for an install kind and language (platform/data_files.h)
// with the CD data path `data_path`.
std::string AudioBankPath(AudioBank bank, std::int32_t install_kind, std::int32_t language,
                          const char* data_path);
// The four paths of this installation into AudioBanks.
void BuildAudioBankPaths();

// ---- The load ----

// Paths, volumes, the sound output in the match's format, and the loads of
// the banks InitialiseCommentary enabled.
void LoadAudioBanks();
// The 17 effects into slots 0..16 and the 20 crowd sounds into 17..36, a
// loading-bar step each; a missing file or entry leaves its slot silent.
void LoadEffectBank();
void LoadCrowdBank();
// The three names of every player of the two squads into 37..132, a step
// each; a missing recording takes the fallback's.
void LoadPlayerNameBank();
// The 2053 offsets of the phrase directory into PhraseOffsets; an entry the
// file does not hold, or one outside the file, is -1.
void LoadPhraseDirectory();
// Prepares the phrase stream on the phrase bank without playing it; the
// close frees it when there is one.
void OpenPhraseStream();
void ClosePhraseStream();
// Undoes the load.
void FreeAudioBanks();
// The loading-bar steps that the match's audio load adds: 0 in the attract
// match, the 17 effects in practice, else 133.
std::int32_t CountAudioLoadSteps();

// ---- Playing ----

// Plays one speech item into `out`: a phrase event's variant from the
// phrase stream, or for 180..182 the name sample of name index `variant`
// (team x 16 + squad slot). Variant -1, an event without phrases, or an
// entry the directory could not give plays nothing.
void PlaySpeechItem(SpeechHandle* out, std::int32_t event, std::int32_t variant,
                    std::int32_t volume, std::int32_t rate, std::int32_t pan, std::int32_t loop);
// Stops what the handle plays (and a name voice playing as speech).
void StopSpeech(const SpeechHandle& handle);
// 1 while the handle's item still sounds.
std::int32_t IsSpeechPlaying(const SpeechHandle& handle);
// The phrase stream from `offset` in its bank; 1 when it plays.
std::int32_t StartPhraseStream(SpeechHandle* out, std::int32_t volume, std::int32_t rate,
                               std::int32_t pan, std::int32_t loop, std::int32_t offset);
void SetPhraseStreamVolume(std::int32_t volume);

// An effect slot (0..16); the menu sounds (13..16) always at volume 0.
SampleVoice PlayEffectSample(std::int32_t slot, std::int32_t volume, std::int32_t rate,
                             std::int32_t pan, std::int32_t loop);
// A crowd sound (0..19) from slot 17 + index, with half its sound to the
// reverb.
SampleVoice PlayCrowdSample(std::int32_t crowd, std::int32_t volume, std::int32_t rate,
                            std::int32_t pan, std::int32_t loop);
// 1 while the voice plays; no voice reports 0.
std::int32_t IsVoiceActive(SampleVoice voice);
void StopSampleVoice(SampleVoice voice);
void SetSampleVoiceVolume(SampleVoice voice, std::int32_t volume);
void SetCrowdVoiceVolume(SampleVoice voice, std::int32_t volume);
