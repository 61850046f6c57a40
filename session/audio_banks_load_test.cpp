// The match's banks loaded from small fixture banks in a scratch program
// folder and played on the sound stand-in: where each bank is looked for,
// what lands in which slot, which phrase a speech item streams, and the
// volumes every sound is heard at.
#include "session/audio_banks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "database/match_teams.h"
#include "host/testkit/testkit.h"
#include "match/match_state.h"
#include "platform/data_files.h"
#include "platform/sound.h"
#include "platform/streams.h"
#include "platform/wave_test_support.h"
#include "records/mad_files.h"
#include "records/match_settings.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "session/match_loading.h"
#include "tools/data_builder/mad_writer.h"

namespace {

namespace fake = dsound::testing;
using dsound::DS_OK;
using dsound::DWORD;
using dsound::LONG;
using data_builder::Bytes;

// Each row gives an install kind, a language and the four paths expected from them. Compact takes
// all four banks from the CD path, standard takes just the names and phrases from it, and maximum
// takes every bank from the program folder. The language picks the folder of the names and phrases
// alone, so a wrong language never moves the effects or the crowd.
TEST(AudioBankPaths, TheInstallKindSaysWhichBanksComeFromTheCd) {
  struct Case {
    std::int32_t kind, language;
    const char *effects, *crowd, *names, *phrases;
  };
  const Case cases[] = {
      {INSTALL_COMPACT, LANGUAGE_ENGLISH, "D:\\\\gamedata\\audio\\fx.mad",
       "D:\\\\gamedata\\audio\\cr.mad", "D:\\\\gamedata\\audio\\en\\nm.mad",
       "D:\\\\gamedata\\audio\\en\\ph.mad"},
      {INSTALL_STANDARD, LANGUAGE_FRENCH, "gamedata\\audio\\fx.mad", "gamedata\\audio\\cr.mad",
       "D:\\\\gamedata\\audio\\fr\\nm.mad", "D:\\\\gamedata\\audio\\fr\\ph.mad"},
      {INSTALL_MAXIMUM, LANGUAGE_GERMAN, "gamedata\\audio\\fx.mad", "gamedata\\audio\\cr.mad",
       "gamedata\\audio\\de\\nm.mad", "gamedata\\audio\\de\\ph.mad"},
      {INSTALL_MAXIMUM, LANGUAGE_ITALIAN, "gamedata\\audio\\fx.mad", "gamedata\\audio\\cr.mad",
       "gamedata\\audio\\it\\nm.mad", "gamedata\\audio\\it\\ph.mad"},
      {INSTALL_COMPACT, LANGUAGE_ITALIAN, "D:\\\\gamedata\\audio\\fx.mad",
       "D:\\\\gamedata\\audio\\cr.mad", "D:\\\\gamedata\\audio\\it\\nm.mad",
       "D:\\\\gamedata\\audio\\it\\ph.mad"},
      // A language the game does not know speaks English.
      {INSTALL_STANDARD, 7, "gamedata\\audio\\fx.mad", "gamedata\\audio\\cr.mad",
       "D:\\\\gamedata\\audio\\en\\nm.mad", "D:\\\\gamedata\\audio\\en\\ph.mad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", language " << c.language);
    ExDataFiles = ExDataFilesBlock{};
    // The data path already ends in a backslash and the builder joins with another, which is why
    // the CD rows expect two after the drive. The program folder's paths carry no prefix and
    // resolve against the current directory.
    std::snprintf(ExDataFiles.DataPath, sizeof ExDataFiles.DataPath, "D:\\");
    ExDataFiles.InstallKind = c.kind;
    ExDataFiles.GameLanguage = c.language;
    BuildAudioBankPaths();
    EXPECT_EQ(AudioBanks.EffectBankPath, c.effects);
    EXPECT_EQ(AudioBanks.CrowdBankPath, c.crowd);
    EXPECT_EQ(AudioBanks.NameBankPath, c.names);
    EXPECT_EQ(AudioBanks.PhraseBankPath, c.phrases);
  }
  // Both blocks are globals that outlive the test, so they go back to their defaults before
  // another test reads them.
  ExDataFiles = ExDataFilesBlock{};
  AudioBanks = AudioBanksBlock{};
}

// The levels of the settings through the one law; a kind too quiet to hear
// is muted for the match, and the crowd's working volumes keep to their
// range below full.
TEST(AudioBankVolumes, LevelsBecomeVolumesAndTheQuietestAreMuted) {
  struct Case {
    std::int32_t level, volume, muted;
  };
  // Levels 6 and 5 stand on either side of the muting limit of -7499: 1000 ln 1.5 / ln(124/131) is
  // about -7383 and is kept, while ln(125/131) gives about -8648 and is muted. Level 0 would come
  // to about -52900 and is held at -10000; level 129 gives 405.47 / ln(1/131), cut towards zero to
  // -83.
  const Case cases[] = {{130, 0, 0},    {65, -578, 0},  {6, -7383, 0},
                        {5, -8648, 1},  {0, -10000, 1}, {129, -83, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    MatchSettings settings;
    settings.CrowdVolume = settings.EffectsVolume = settings.CommentaryVolume = c.level;
    // The music stays at the loudest level in every row, so its volume must be 0 whatever the
    // other three levels are.
    settings.MusicVolume = 130;
    AudioBanks = AudioBanksBlock{};
    SetMatchVolumes(settings);
    const AudioBanksBlock& a = AudioBanks;
    EXPECT_EQ(SoundLevelAttenuation(c.level), c.volume);
    EXPECT_EQ(a.CrowdVolume, c.volume);
    EXPECT_EQ(a.EffectsVolume, c.volume);
    EXPECT_EQ(a.CommentaryVolume, c.volume);
    EXPECT_EQ(a.MusicVolume, 0);
    EXPECT_EQ(a.CrowdMuted, c.muted);
    EXPECT_EQ(a.EffectsMuted, c.muted);
    EXPECT_EQ(a.CommentaryMuted, c.muted);
    // At level 65 the volume is -578, so the ceiling is -578, the floor -1178 and the reaction
    // -678. At level 6 all three would fall below the range and stop at -1800. At level 130 they
    // are 0, -600 and -100.
    EXPECT_EQ(a.CrowdCeiling, std::max(c.volume, -1800));
    EXPECT_EQ(a.CrowdFloor, std::clamp(c.volume - 600, -1800, 0));
    EXPECT_EQ(a.ReactionVolume, std::clamp(c.volume - 100, -1800, 0));
    EXPECT_EQ(a.CurrentCrowdVolume, c.volume) << "the ambience starts at the crowd's own volume";
  }
  AudioBanks = AudioBanksBlock{};
}

// A wave of `bytes` sound bytes at `rate`: its length tells which entry a
// slot or a stream took.
std::string Wave(std::size_t bytes, std::uint32_t rate = 11025) {
  wave_fixture::Format format;
  format.rate = rate;
  return wave_fixture::Image(format, wave_fixture::Pattern(bytes));
}

// Copying by iterators keeps the zero bytes of a wave image, which a copy through a C string would
// cut short.
Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Packs name and wave pairs into one named bank image, in the order given. The result is a byte
// string that may hold zeros, so it is to be written by its size.
std::string Bank(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<std::pair<std::string, Bytes>> sections;
  for (const auto& [name, wave] : entries) sections.emplace_back(name, AsBytes(wave));
  const Bytes image = data_builder::NamedMadImage(sections);
  return std::string(image.begin(), image.end());
}

// A player's speech id: team, squad slot.
std::uint32_t SpeechId(int team, int slot) { return static_cast<std::uint32_t>(0x100 * (team + 1) + slot); }

std::string NameOf(char variant, std::uint32_t id) {
  // Sixteen characters and the terminator fit, the most a bank entry's name can hold. The names
  // made here take twelve: variant X of id 0x10a becomes "NMBX010a.WAV", with the hex digits in
  // lower case.
  char name[17];
  std::snprintf(name, sizeof name, "NMB%c%04x.WAV", variant, id);
  return name;
}

// The sound bytes each recording of a fixture name bank has.
std::size_t NameBytes(int variant, int team, int slot) {
  // Gives each of the 96 recordings its own even length, from 200 to 390 bytes: variant 2, team 1,
  // slot 15 is 200 + 2 * (64 + 16 + 15) = 390. An even length needs no RIFF pad byte, and a
  // recording in the wrong slot shows at once by its size.
  return static_cast<std::size_t>(200 + 2 * (kNamesPerVariant * variant + kNamesPerTeam * team + slot));
}
// Below the shortest player recording of 200 bytes, so a name slot holding 100 bytes can only have
// taken the fallback.
constexpr std::size_t kFallbackBytes = 100;

// At namespace scope, so that the lambda set in SetUp can count into it without a capture. A test
// that loads more than once must set it back to 0 itself.
int loading_steps = 0;

// Gives each test freshly reset sound, stream and bank state, two full squads and real bank files
// in a folder of its own. The phrase bank is left to the tests, since several need a faulty or
// short one; a test writes it, sets the enabled switches, then calls LoadAudioBanks.
class AudioBankLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Reset();
    ExSound = ExSoundBlock{};
    ExStreams = ExStreamsBlock{};
    AudioBanks = AudioBanksBlock{};
    PhraseStream = nullptr;
    ASSERT_EQ(ExEnumerateSoundDevices(), 1);
    ExDataFiles = ExDataFilesBlock{};
    // A maximum install looks for every bank under the relative folder "gamedata", which here_
    // makes the scratch folder's. With any other kind some of the fixtures would be sought on the
    // CD path.
    ExDataFiles.InstallKind = INSTALL_MAXIMUM;
    ExDataFiles.GameLanguage = LANGUAGE_FRENCH;
    MatchSettings& settings = CurrentFrontEndSettings();
    settings = MatchSettings{};
    // At the loudest level each volume is 0, so no kind is muted and what a load brings in depends
    // on the enabled switches and the files.
    settings.CrowdVolume = settings.EffectsVolume = settings.CommentaryVolume = 130;
    settings.MatchFlags = MATCH_FULL;
    // The match points at the front end's own settings record, so a test that later changes
    // MatchFlags through CurrentFrontEndSettings changes it for the match too.
    Match.CurrentMatchSettings = &settings;
    SetUpSquads();
    testkit::MakeFolders(dir_ / "gamedata/audio/fr");
    WriteEffectAndCrowdBanks();
    WriteNameBank();
    loading_steps = 0;
    Renderer.hwfpLoadingBarStep = [](std::int32_t) { ++loading_steps; };
  }
  // Undoes the state from the banks down to the devices, so no stream or voice outlives the output
  // under it. Tests that have already freed their banks come through here again, so FreeAudioBanks
  // must bear a second call.
  void TearDown() override {
    FreeAudioBanks();
    ExStopAllStreams();
    ExShutdownStreams();
    // A test may have closed the output already, or never have got one, so the shutdown depends on
    // its being open.
    if (ExSound.ExDirectSound.open) ExShutdownSound();
    ExFreeSoundDevices();
    // Checked after everything is released: a buffer that any test's load or playback left behind
    // fails that test here.
    EXPECT_EQ(fake::LiveBuffers(), 0);
    AudioBanks = AudioBanksBlock{};
    PhraseStream = nullptr;
    ExDataFiles = ExDataFilesBlock{};
    Match.CurrentMatchSettings = nullptr;
    MatchTeams = MatchSquadBlock{};
    MatchLoadingState = MatchLoadingBlock{};
  }

  static void SetUpSquads() {
    MatchTeams = MatchSquadBlock{};
    for (int team = 0; team < 2; ++team) {
      for (int s = 0; s < 11; ++s) {
        // The squad array holds both teams' starters first, then the substitutes, so its index is
        // not the name index. Team 1's starter 3 is entry 14, but its name index is 16 + 3 = 19,
        // which comes from the team and the slot field.
        MatchSquadEntry& e = MatchTeams.MatchSquads[11 * team + s];
        e.slot = static_cast<std::uint8_t>(s);
        e.speech = SpeechId(team, s);
      }
      for (int s = 0; s < 5; ++s) {
        MatchSquadEntry& e = MatchTeams.MatchSquads[kFirstSubstituteEntry + 5 * team + s];
        // Substitutes carry on the team's slots at 11..15, so team 1's last one has slot 15 and
        // speech id 0x20f.
        e.slot = static_cast<std::uint8_t>(11 + s);
        e.speech = SpeechId(team, 11 + s);
      }
    }
    // These three entries get slots 22..24, beyond the 0..15 of a team's names, and no speech id
    // of their own.
    for (int k = 0; k < 3; ++k) MatchTeams.MatchSquads[kRefereeEntry + k].slot = 22 + k;
  }

  // Every effect but "bad.wav", each of its own length; the crowd whole.
  void WriteEffectAndCrowdBanks() {
    std::vector<std::pair<std::string, std::string>> effects, crowd;
    // Index 7 is the second use of "silence.wav". The bank holds that name once, with the 48 bytes
    // of index 4, and both slots must find it. With "bad.wav" left out too, the bank has 15
    // entries for 17 slots.
    for (int i = 0; i < kEffectSampleCount; ++i)
      if (std::string(kEffectSampleNames[i]) != "bad.wav" && (i != 7))
        effects.emplace_back(kEffectSampleNames[i], Wave(40 + 2 * i));
    for (int i = 0; i < kCrowdSampleCount; ++i)
      crowd.emplace_back(kCrowdSampleNames[i], Wave(80 + 2 * i));
    ASSERT_TRUE(testkit::WriteFile(dir_ / "gamedata/audio/fx.mad", Bank(effects)));
    ASSERT_TRUE(testkit::WriteFile(dir_ / "gamedata/audio/cr.mad", Bank(crowd)));
  }

  // Every player's three names, in lower case for team 1's, but the Y
  // recording of team 0's slot 3.
  void WriteNameBank() {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.emplace_back(kFallbackNameSample, Wave(kFallbackBytes));
    for (int team = 0; team < 2; ++team) {
      for (int slot = 0; slot < kNamesPerTeam; ++slot) {
        for (int v = 0; v < kNameVariants; ++v) {
          // Leaves out "NMBY0103.WAV" alone; the same player's X and Z recordings are there, so a
          // fallback spreading to the other variants would show.
          if (team == 0 && slot == 3 && v == 1) continue;
          std::string name = NameOf(kNameVariantLetters[v], SpeechId(team, slot));
          // Half of the bank is stored in lower case while the loader asks in its own case, so
          // team 1's names are found only if the lookup ignores case.
          if (team == 1)
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          entries.emplace_back(name, Wave(NameBytes(v, team, slot)));
        }
      }
    }
    ASSERT_TRUE(testkit::WriteFile(dir_ / "gamedata/audio/fr/nm.mad", Bank(entries)));
  }

  // A phrase bank of `entries` directory records; record i holds a wave at
  // rate 8000 + i, unless `offset_of` gives it another offset.
  void WritePhraseBank(int entries, const std::map<int, std::uint32_t>& offset_of = {}) {
    std::vector<std::pair<std::string, Bytes>> sections;
    // All these waves are 64 bytes long, so length cannot tell them apart; the rate does, from
    // 8000 for entry 0 to 10052 for entry 2052.
    for (int i = 0; i < entries; ++i)
      sections.emplace_back("p" + std::to_string(i) + ".wav",
                            AsBytes(Wave(64, static_cast<std::uint32_t>(8000 + i))));
    Bytes image = data_builder::NamedMadImage(sections);
    // The offset is overwritten in the finished image, so just the directory record is wrong: the
    // wave itself stays in the file and its neighbours keep their true offsets.
    for (const auto& [entry, offset] : offset_of)
      std::memcpy(image.data() + entry * sizeof(MadNamedEntry) + offsetof(MadNamedEntry, offset),
                  &offset, sizeof offset);
    ASSERT_TRUE(testkit::WriteFile(dir_ / "gamedata/audio/fr/ph.mad",
                                   std::string(image.begin(), image.end())));
  }

  // Sets the switches that InitialiseCommentary would set before the load. LoadAudioBanks reads
  // them, so this must come first; the muted flags are already clear from the reset in SetUp.
  void EnableAll() {
    AudioBanks.MatchAudioEnabled = AudioBanks.EffectsEnabled = AudioBanks.CrowdEnabled =
        AudioBanks.SpeechEnabled = 1;
  }

  // Returns 0 both for a slot without a record and for a record without a buffer, so the tests can
  // treat either as silent.
  static std::uint32_t SlotBytes(int slot) {
    const SampleRecord* record = ExSound.ExSamples[slot];
    return record && record->Buffer ? record->DataSize : 0;
  }
  // The rate of the wave the phrase stream plays, 0 when none plays.
  static std::uint32_t StreamingRate() {
    // The handle is read once into a local, because the stream worker can clear it between two
    // reads. The rate returned is the one in the wave's own format, not the playback rate asked
    // for, and so it names the directory entry.
    StreamRecord* record = PhraseStream.load();
    if (!record || !ExIsStreamActive(record) || !record->Format) return 0;
    return record->Format->nSamplesPerSec;
  }

  // The order of these two matters: the folder must exist before the program enters it, and
  // members are destroyed in reverse, so the old directory is restored before the folder goes.
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir here_{dir_.path()};
};

TEST_F(AudioBankLoadTest, EverySampleGoesToItsSlotAndAMissingOneStaysSilent) {
  WritePhraseBank(kPhraseDirectoryEntries);
  EnableAll();
  MatchLoadingState.MatchLoading = 1;
  LoadAudioBanks();
  ASSERT_EQ(AudioBanks.MatchAudioEnabled, 1);
  EXPECT_EQ(AudioBanks.NameBankPath, "gamedata\\audio\\fr\\nm.mad");
  for (int i = 0; i < kEffectSampleCount; ++i) {
    SCOPED_TRACE(kEffectSampleNames[i]);
    if (std::string(kEffectSampleNames[i]) == "bad.wav") {
      EXPECT_EQ(SlotBytes(i), 0u) << "missing from the bank: silent";
    } else if (i == EFFECT_SILENT_8 - 1) {
      // Slot 4 is itself checked as 48 bytes by the last branch, so this comparison cannot pass on
      // two empty slots.
      EXPECT_EQ(SlotBytes(i), SlotBytes(EFFECT_SILENT_5 - 1)) << "one silent sample for 5 and 8";
    } else {
      EXPECT_EQ(SlotBytes(i), 40u + 2 * i);
    }
  }
  for (int i = 0; i < kCrowdSampleCount; ++i) EXPECT_EQ(SlotBytes(kCrowdSlotBase + i), 80u + 2 * i);
  for (int team = 0; team < 2; ++team) {
    for (int slot = 0; slot < kNamesPerTeam; ++slot) {
      for (int v = 0; v < kNameVariants; ++v) {
        SCOPED_TRACE(testing::Message() << "team " << team << " slot " << slot << " variant " << v);
        // The variants are 32 slots apart and the teams 16. Team 0's slot 3 has its X at 40, its Y
        // at 72 and its Z at 104, and 72 is the one expected to hold the fallback's 100 bytes.
        const int sample = kNameSlotBase + kNamesPerVariant * v + kNamesPerTeam * team + slot;
        const bool missing = team == 0 && slot == 3 && v == 1;
        EXPECT_EQ(SlotBytes(sample), missing ? kFallbackBytes : NameBytes(v, team, slot))
            << "a missing recording takes the fallback's, for that variant only";
      }
    }
  }
  // 17 effects, 20 crowd sounds and 96 names make 133. A step skipped for a missing sample would
  // leave the loading bar short of its end.
  EXPECT_EQ(loading_steps, kAudioSlotCount) << "a step a sample, the missing effect's too";
  EXPECT_NE(PhraseStream.load(), nullptr) << "the phrase stream is prepared";
  EXPECT_EQ(AudioBanks.PhraseUseCounts, AudioBanks.OwnPhraseUsage);

  FreeAudioBanks();
  for (int slot = 0; slot < kAudioSlotCount; ++slot) EXPECT_EQ(ExSound.ExSamples[slot], nullptr);
  EXPECT_EQ(PhraseStream.load(), nullptr);
  EXPECT_FALSE(ExSound.ExDirectSound.open);
}

TEST_F(AudioBankLoadTest, TheMatchKindSaysWhatIsLoadedAndCounted) {
  WritePhraseBank(kPhraseDirectoryEntries);
  struct Case {
    std::uint16_t flags;
    std::int32_t effects, crowd, speech, steps, rate, channels;
  };
  // The last two columns are the output format: a full match and practice open it in stereo at
  // 22050 with reverb, the attract match in mono at 44100 without. Practice loads the effects
  // alone, hence 17 steps.
  const Case cases[] = {{MATCH_FULL, 1, 1, 1, 133, 22050, 2},
                        {MATCH_PRACTICE, 1, 0, 0, 17, 22050, 2},
                        {MATCH_ATTRACT, 0, 0, 0, 0, 44100, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags);
    CurrentFrontEndSettings().MatchFlags = c.flags;
    EXPECT_EQ(CountAudioLoadSteps(), c.steps);
    AudioBanks.MatchAudioEnabled = 1;
    // The load follows these switches and the test sets them by hand for each row, while
    // CountAudioLoadSteps goes by the match flags. The two must agree, or the bar's total would
    // not match its steps.
    AudioBanks.EffectsEnabled = c.effects;
    AudioBanks.CrowdEnabled = c.crowd;
    AudioBanks.SpeechEnabled = c.speech;
    loading_steps = 0;
    MatchLoadingState.MatchLoading = 1;
    LoadAudioBanks();
    EXPECT_EQ(loading_steps, c.steps) << "the bar's count is what the load steps";
    WAVEFORMATEX format{};
    ASSERT_EQ(ExSound.ExDirectSound.Primary->GetFormat(&format, sizeof format, nullptr), DS_OK);
    EXPECT_EQ(format.nSamplesPerSec, static_cast<std::uint32_t>(c.rate));
    EXPECT_EQ(format.nChannels, c.channels);
    EXPECT_EQ(AudioBanks.ReverbAvailable, c.flags == MATCH_ATTRACT ? 0 : 1);
    EXPECT_EQ(SlotBytes(kCrowdSlotBase) != 0, c.crowd == 1);
    EXPECT_EQ(PhraseStream.load() != nullptr, c.speech == 1);
    // Frees within the loop, so that the next row starts with empty slots and opens the output in
    // its own format.
    FreeAudioBanks();
  }
}

// Without a sound output the match audio is off for the whole match: the
// use counts point nowhere and nothing plays.
TEST_F(AudioBankLoadTest, NoSoundOutputDisablesTheMatchAudio) {
  WritePhraseBank(kPhraseDirectoryEntries);
  fake::Device broken;
  broken.fail_create = true;
  fake::SetDevices({broken});
  // SetUp has already listed a working device, so that list is dropped and the devices are counted
  // again for the broken one to be the one tried.
  ExFreeSoundDevices();
  ExSound = ExSoundBlock{};
  ExEnumerateSoundDevices();
  // Every switch starts at 1, so a 0 afterwards is the load's own doing.
  EnableAll();
  LoadAudioBanks();
  EXPECT_EQ(AudioBanks.MatchAudioEnabled, 0);
  EXPECT_EQ(AudioBanks.PhraseUseCounts, nullptr);
  SpeechHandle handle;
  // Event 1, variant 0 is entry 0, which the phrase bank does hold; it stays unheard because the
  // match audio is off.
  PlaySpeechItem(&handle, 1, 0, 0, kPhraseRate, 0, 0);
  EXPECT_TRUE(handle.IsNone());
  EXPECT_TRUE(PlayEffectSample(0, 0, kMatchSampleRate, 0, 0).IsNone());
}

// Only the records the directory holds are read, and an offset is taken
// only where a wave can lie.
TEST_F(AudioBankLoadTest, AShortOrFaultyPhraseDirectoryGivesMinusOneWhereNothingLies) {
  // 30 falls inside the directory, since five names of 16 bytes already take 80, and 1 << 30 is
  // far beyond the end of so small a file.
  const std::uint32_t past_end = 1u << 30, in_directory = 30;
  WritePhraseBank(5, {{1, past_end}, {3, in_directory}});
  EnableAll();
  testing::internal::CaptureStderr();
  LoadAudioBanks();
  // The count covers the two records with bad offsets. Entries 5..2052, which this short directory
  // does not have, become -1 without being counted.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "gamedata\\audio\\fr\\ph.mad: 2 phrases lying outside the file; left out\n");
  const std::int32_t* offsets = AudioBanks.PhraseOffsets;
  EXPECT_GT(offsets[0], 0);
  EXPECT_EQ(offsets[1], -1) << "past the end of the file";
  EXPECT_GT(offsets[2], offsets[0]);
  EXPECT_EQ(offsets[3], -1) << "inside the directory";
  EXPECT_GT(offsets[4], offsets[2]);
  for (int i = 5; i < kPhraseDirectoryEntries; ++i) ASSERT_EQ(offsets[i], -1) << "entry " << i;
  // Nothing is streamed from where nothing lies.
  SpeechHandle handle;
  PlaySpeechItem(&handle, 1, 1, 0, kPhraseRate, 0, 0);
  EXPECT_TRUE(handle.IsNone());
  EXPECT_EQ(StreamingRate(), 0u);
  // Event 1 starts at entry 0, so variant 2 is entry 2 and its wave's rate is 8002. The bad entry
  // 1 before it spoils neither the handle nor the stream for this call.
  PlaySpeechItem(&handle, 1, 2, 0, kPhraseRate, 0, 0);
  EXPECT_EQ(handle.kind, SpeechHandle::Kind::Phrase);
  EXPECT_EQ(StreamingRate(), 8002u);
}

// A damaged bank is left out whole, as a missing one is, with a line that
// names it; the other banks load.
TEST_F(AudioBankLoadTest, ADamagedBankIsLeftOutWithALineAndAMissingOneSilently) {
  WritePhraseBank(kPhraseDirectoryEntries);
  std::string effects;
  ASSERT_TRUE(testkit::ReadFile(dir_ / "gamedata/audio/fx.mad", effects));
  // With half its bytes gone the directory's last entries reach past the end of the file. The
  // early ones may still be whole, yet none of the 17 slots may be filled from them.
  ASSERT_TRUE(testkit::WriteFile(dir_ / "gamedata/audio/fx.mad", effects.substr(0, effects.size() / 2)));
  std::filesystem::remove(dir_ / "gamedata/audio/fr/nm.mad");
  EnableAll();
  testing::internal::CaptureStderr();
  LoadAudioBanks();
  const std::string said = testing::internal::GetCapturedStderr();
  // Searching backwards from position 0 can match at the start alone, so this asks that the line
  // begin with the bank's path.
  EXPECT_EQ(said.rfind("gamedata\\audio\\fx.mad: ", 0), 0u) << said;
  EXPECT_NE(said.find("; left out\n"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: the missing names say nothing";
  for (int slot = 0; slot < kEffectSampleCount; ++slot) EXPECT_EQ(SlotBytes(slot), 0u);
  // The fallback recording was in the removed file as well, so the name slots have nothing to take
  // and stay empty.
  for (int slot = kNameSlotBase; slot < kAudioSlotCount; ++slot) EXPECT_EQ(SlotBytes(slot), 0u);
  EXPECT_EQ(SlotBytes(kCrowdSlotBase + 3), 86u) << "the crowd's bank is whole";
}

TEST_F(AudioBankLoadTest, ASpeechItemStreamsItsEntryWithTheStadiumsEchoForThreeEvents) {
  WritePhraseBank(kPhraseDirectoryEntries);
  EnableAll();
  LoadAudioBanks();
  ASSERT_EQ(AudioBanks.ReverbAvailable, 1);
  struct Case {
    std::int32_t event, variant, entry;  // -1: nothing plays
    float mix;
  };
  // An entry is the event's first entry plus the variant: event 179 starts at 2043, so variant 9
  // is 2052, the last there is, and variant 10 would be 2053. Events 175, 176 and 179 go half to
  // the reverb; 177 and 178, which lie between them, stay dry, so the rule is no plain range.
  const Case cases[] = {
      {179, 9, 2052, 0.5f}, {179, 0, 2043, 0.5f}, {175, 3, 2020, 0.5f}, {176, 1, 2033, 0.5f},
      {178, 0, 2035, 0.0f}, {177, 0, 2034, 0.0f}, {1, 0, 0, 0.0f},      {40, 46, 389, 0.0f},
      {179, 10, -1, 0.0f},  // past the directory
      {7, 0, -1, 0.0f},     // an event without phrases
      {1, -1, -1, 0.0f},    // no variant
      {0, 0, -1, 0.0f},     {183, 0, -1, 0.0f}, {-4, 0, -1, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "event " << c.event << " variant " << c.variant);
    // Without this the stream of the row before could still be running, and StreamingRate would
    // report it for a row that plays nothing.
    ExStopAllStreams();
    SpeechHandle handle;
    PlaySpeechItem(&handle, c.event, c.variant, -300, kPhraseRate, 0, 0);
    if (c.entry < 0) {
      EXPECT_TRUE(handle.IsNone());
      EXPECT_EQ(StreamingRate(), 0u);
      continue;
    }
    ASSERT_EQ(handle.kind, SpeechHandle::Kind::Phrase);
    EXPECT_EQ(handle.stream, PhraseStream.load());
    EXPECT_EQ(StreamingRate(), 8000u + static_cast<std::uint32_t>(c.entry));
    EXPECT_EQ(IsSpeechPlaying(handle), 1);
    EXPECT_FLOAT_EQ(fake::BufferReverbMix(handle.stream->Buffer), c.mix);
    LONG volume = 0;
    handle.stream->Buffer->GetVolume(&volume);
    EXPECT_EQ(volume, -300);
    StopSpeech(handle);
    EXPECT_EQ(IsSpeechPlaying(handle), 0);
  }
}

// A name event plays the holder's sample of its variant; its handle is a
// name's, with no stream behind it.
TEST_F(AudioBankLoadTest, ANameEventPlaysTheNameSampleOfItsVariant) {
  WritePhraseBank(kPhraseDirectoryEntries);
  EnableAll();
  LoadAudioBanks();
  struct Case {
    std::int32_t event, index, slot;  // slot -1: nothing plays
  };
  // The slot is 37 + 32 * (event - 180) + index, so event 182 with index 20 is 37 + 64 + 20 = 121.
  // Index 32 must be refused, since for event 180 it would land on slot 69, the first sample of
  // the next variant.
  const Case cases[] = {{180, 5, 42},  {181, 0, 69},  {182, 20, 121}, {182, 31, 132},
                        {180, 32, -1}, {181, -2, -1}, {180, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "event " << c.event << " index " << c.index);
    SpeechHandle handle;
    PlaySpeechItem(&handle, c.event, c.index, -200, kPhraseRate, 0, 0);
    if (c.slot < 0) {
      EXPECT_TRUE(handle.IsNone());
      EXPECT_TRUE(AudioBanks.NameVoice.IsNone());
      continue;
    }
    EXPECT_EQ(handle.kind, SpeechHandle::Kind::Name);
    EXPECT_EQ(handle.stream, nullptr);
    ASSERT_FALSE(AudioBanks.NameVoice.IsNone());
    const ExSoundBuffer* voice = ExSound.ExVoices[AudioBanks.NameVoice.index];
    DWORD frequency = 0;
    voice->Buffer->GetFrequency(&frequency);
    // The item was asked for at 22050, but a name sample plays at the rate it was recorded at,
    // 11025; at the phrase rate it would run twice as fast.
    EXPECT_EQ(frequency, static_cast<DWORD>(kMatchSampleRate));
    EXPECT_EQ(IsSpeechPlaying(handle), 1);
    StopSpeech(handle);
    EXPECT_TRUE(AudioBanks.NameVoice.IsNone()) << "stopped and forgotten";
    EXPECT_EQ(IsSpeechPlaying(handle), 0);
  }
}

// The menu sounds are heard at full volume whatever the effects level; the
// crowd's voices send half their sound to the reverb.
TEST_F(AudioBankLoadTest, EffectsAndCrowdPlayAtTheirVolumes) {
  WritePhraseBank(kPhraseDirectoryEntries);
  EnableAll();
  LoadAudioBanks();
  auto volume_of = [](SampleVoice v) {
    // DirectSound volumes are never above 0, so the starting 1 would show if GetVolume wrote
    // nothing.
    LONG volume = 1;
    ExSound.ExVoices[v.index]->Buffer->GetVolume(&volume);
    return volume;
  };
  for (int slot = 0; slot < kEffectSampleCount; ++slot) {
    SCOPED_TRACE(kEffectSampleNames[slot]);
    // There are eight voices for 17 effects, so each round starts with all of them free.
    ExStopAllVoices();
    const SampleVoice v = PlayEffectSample(slot, -2500, kMatchSampleRate, 0, 0);
    if (SlotBytes(slot) == 0) {
      EXPECT_TRUE(v.IsNone());
      continue;
    }
    ASSERT_FALSE(v.IsNone());
    // Slots 13..16 ignore the -2500 and play at 0; the click in slot 12 is the last that keeps the
    // volume it is given.
    EXPECT_EQ(volume_of(v), slot >= 13 ? 0 : -2500);
    EXPECT_EQ(IsVoiceActive(v), 1);
    StopSampleVoice(v);
    EXPECT_EQ(IsVoiceActive(v), 0);
  }
  const SampleVoice crowd = PlayCrowdSample(12, -600, kMatchSampleRate, 0, 1);
  ASSERT_FALSE(crowd.IsNone());
  EXPECT_FLOAT_EQ(fake::BufferReverbMix(ExSound.ExVoices[crowd.index]->Buffer), 0.5f);
  SetCrowdVoiceVolume(crowd, -1200);
  EXPECT_EQ(volume_of(crowd), -1200);
  // Index 20 would be slot 37, the first player name, and effect 17 below would be the first crowd
  // sound. Both slots are loaded, so it is the range check that must refuse them.
  EXPECT_TRUE(PlayCrowdSample(20, 0, kMatchSampleRate, 0, 0).IsNone());
  EXPECT_TRUE(PlayEffectSample(17, 0, kMatchSampleRate, 0, 0).IsNone());
  EXPECT_EQ(IsVoiceActive(kNoVoice), 0);
}

}  // namespace
