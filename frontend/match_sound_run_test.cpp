// The sound of a whole match, from the real program: "-KVNX" started from
// a scratch folder with its recording and its sound log. The log says what
// started when (phrases, names, effects, the crowd); the recording must hold
// each phrase at its time, a crowd heard through the play, and no clipping.
// An installation in French speaks from the French banks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"
#include "records/commentary_phrases.h"
#include "session/audio_banks.h"

namespace {

constexpr int kRecordingRate = 44100;
constexpr int kCompareRate = 11025;  // the phrases and the recording are compared at this rate

std::uint32_t Le32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  if (at + 4 <= s.size()) std::memcpy(&v, s.data() + at, 4);
  return v;
}
std::uint16_t Le16(const std::string& s, std::size_t at) {
  std::uint16_t v = 0;
  if (at + 2 <= s.size()) std::memcpy(&v, s.data() + at, 2);
  return v;
}

// ---- The sound log ----

struct Started {
  std::uint64_t ms = 0;
  std::string kind;  // "sample" or "stream"
  std::map<std::string, std::string> fields;
  long Number(const std::string& name) const {
    const auto at = fields.find(name);
    return at == fields.end() ? -1 : std::stol(at->second);
  }
  std::string File() const {
    const auto at = fields.find("file");
    return at == fields.end() ? "" : at->second;
  }
};

// The log's lines of sounds that start; `end_ms` gets the run's end and
// `match_ms` the first opening of the match's sound output (22050 Hz).
std::vector<Started> ReadLog(const std::string& text, std::uint64_t* end_ms, std::uint64_t* match_ms) {
  std::vector<Started> started;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    Started s;
    words >> s.ms >> s.kind;
    if (s.kind == "end") *end_ms = s.ms;
    if (s.kind == "output" && *match_ms == 0 && line.find("rate=22050") != std::string::npos)
      *match_ms = s.ms;
    if (s.kind != "sample" && s.kind != "stream") continue;
    for (std::string word; words >> word;) {
      const std::size_t eq = word.find('=');
      if (eq != std::string::npos) s.fields[word.substr(0, eq)] = word.substr(eq + 1);
    }
    started.push_back(s);
  }
  return started;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// ---- Waves ----

// A wave file's samples as floats from -1 to 1 (8-bit unsigned or 16-bit,
// the first channel), and its rate; empty when it is no wave.
struct Wave {
  std::uint32_t rate = 0;
  std::vector<float> samples;
};

Wave ReadWave(const std::string& bytes, std::size_t at) {
  Wave wave;
  if (bytes.compare(at, 4, "RIFF") != 0 || bytes.compare(at + 8, 4, "WAVE") != 0) return wave;
  const std::size_t end = std::min<std::size_t>(bytes.size(), at + 8 + Le32(bytes, at + 4));
  std::uint16_t channels = 1, bits = 16;
  for (std::size_t chunk = at + 12; chunk + 8 <= end;) {
    const std::uint32_t size = Le32(bytes, chunk + 4);
    if (bytes.compare(chunk, 4, "fmt ") == 0) {
      channels = Le16(bytes, chunk + 10);
      wave.rate = Le32(bytes, chunk + 12);
      bits = Le16(bytes, chunk + 22);
    } else if (bytes.compare(chunk, 4, "data") == 0) {
      const std::size_t step = static_cast<std::size_t>(channels) * (bits / 8);
      const std::size_t data_end = std::min<std::size_t>(end, chunk + 8 + size);
      for (std::size_t p = chunk + 8; step > 0 && p + step <= data_end; p += step) {
        if (bits == 8)
          wave.samples.push_back((static_cast<unsigned char>(bytes[p]) - 128) / 128.0f);
        else
          wave.samples.push_back(static_cast<std::int16_t>(Le16(bytes, p)) / 32768.0f);
      }
    }
    chunk += 8 + size + (size & 1);
  }
  return wave;
}

// A wave at the compare rate: each stretch of samples averaged.
std::vector<float> AtCompareRate(const Wave& wave) {
  std::vector<float> out;
  const std::uint32_t step = wave.rate / kCompareRate;
  if (step == 0) return out;
  for (std::size_t i = 0; i + step <= wave.samples.size(); i += step) {
    float sum = 0;
    for (std::uint32_t k = 0; k < step; ++k) sum += wave.samples[i + k];
    out.push_back(sum / static_cast<float>(step));
  }
  return out;
}

// The recording (44100 Hz 16-bit stereo): both channels together, and the
// count of samples at full scale.
struct Recording {
  std::vector<float> mono;  // at 44100 Hz
  std::uint64_t clipped = 0, samples = 0;
};

Recording ReadRecording(const std::string& bytes) {
  Recording r;
  const Wave left_only = ReadWave(bytes, 0);  // checks the header
  EXPECT_EQ(left_only.rate, static_cast<std::uint32_t>(kRecordingRate));
  std::size_t data = 12;
  while (data + 8 <= bytes.size() && bytes.compare(data, 4, "data") != 0) data += 8 + Le32(bytes, data + 4);
  const std::size_t end = std::min<std::size_t>(bytes.size(), data + 8 + Le32(bytes, data + 4));
  for (std::size_t p = data + 8; p + 4 <= end; p += 4) {
    const auto l = static_cast<std::int16_t>(Le16(bytes, p)), rr = static_cast<std::int16_t>(Le16(bytes, p + 2));
    r.clipped += (l >= 32767 || l <= -32768) + (rr >= 32767 || rr <= -32768);
    r.samples += 2;
    r.mono.push_back((l + rr) / 65536.0f);
  }
  return r;
}

std::vector<float> RecordingAtCompareRate(const Recording& r) {
  std::vector<float> out;
  for (std::size_t i = 0; i + 4 <= r.mono.size(); i += 4)
    out.push_back((r.mono[i] + r.mono[i + 1] + r.mono[i + 2] + r.mono[i + 3]) / 4);
  return out;
}

// The best normalised correlation of `phrase` with the recording from
// `start` on, over lags of up to `lag` samples.
double BestCorrelation(const std::vector<float>& phrase, const std::vector<float>& recording,
                       std::size_t start, std::size_t lag) {
  double energy = 0;
  for (const float v : phrase) energy += static_cast<double>(v) * v;
  if (energy == 0) return 0;
  double best = 0;
  for (std::size_t d = 0; d <= lag; ++d) {
    const std::size_t at = start + d;
    if (at + phrase.size() > recording.size()) break;
    double dot = 0, heard = 0;
    for (std::size_t i = 0; i < phrase.size(); ++i) {
      const double r = recording[at + i];
      dot += phrase[i] * r;
      heard += r * r;
    }
    if (heard > 0) best = std::max(best, dot / std::sqrt(energy * heard));
  }
  return best;
}

// ---- The phrase bank ----

// Which events each of the phrase bank's offsets may speak for.
struct PhraseBank {
  std::string bytes;
  std::map<std::int32_t, std::set<int>> events_at;  // offset -> events
  std::vector<std::int32_t> offsets;               // by entry
};

void AddEntries(PhraseBank& bank, int event, int first, int last) {
  for (int entry = first; entry <= last; ++entry) {
    if (entry < 0 || entry >= kPhraseEntryCount) continue;
    const std::int32_t offset = bank.offsets[static_cast<std::size_t>(entry)];
    if (offset >= 0) bank.events_at[offset].insert(event);
  }
}

PhraseBank ReadPhraseBank(const std::string& path) {
  PhraseBank bank;
  EXPECT_TRUE(testkit::ReadFile(path, bank.bytes)) << path;
  AudioBanks.PhraseBankPath = path;
  LoadPhraseDirectory();
  bank.offsets.assign(AudioBanks.PhraseOffsets, AudioBanks.PhraseOffsets + kPhraseEntryCount);
  AudioBanks = AudioBanksBlock{};
  for (int event = 1; event <= kLastPhraseEvent; ++event) {
    const int first = PhraseFirstEntry(event);
    if (first >= 0) AddEntries(bank, event, first, first + PhraseRowOf(event).count - 1);
  }
  // The score lines and the weathers are said from their blocks.
  AddEntries(bank, kScoreRemarkEvent, kScoreRemarkBlock.first_entry, kScoreRemarkBlock.last_entry);
  AddEntries(bank, kClockRemarkEvent, kClockRemarkBlock.first_entry, kClockRemarkBlock.last_entry);
  AddEntries(bank, kWeatherRemarkEvent, kWeatherRemarkBlock.first_entry, kWeatherRemarkBlock.last_entry);
  return bank;
}

// ---- A run ----

struct SoundRun {
  testkit::RunResult run;
  std::string log, wav;
};

// "-KVNX" from the folder `dir` (not the program folder), with its
// recording and log named from there.
SoundRun RunKvnx(testkit::TempDir& dir, const std::string& game) {
  SoundRun r;
  r.run = testkit::Run({game + "/velto3", "-KVNX"},
                       {{"VELTO3_BACKEND", "headless"},
                        {"VELTO3_AUDIO_OUT", "m.wav"},
                        {"VELTO3_AUDIO_LOG", "m.log"},
                        {"XDG_RUNTIME_DIR", dir.path()}},
                       dir.path(), 600);
  testkit::ReadFile(dir / "m.log", r.log);
  testkit::ReadFile(dir / "m.wav", r.wav);
  return r;
}

std::string ResultLine(const std::string& output) {
  // The last line the program printed.
  std::string last;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) last = line;
  return last;
}

bool Speaks(const PhraseBank& bank, const Started& s, int event) {
  const auto at = bank.events_at.find(static_cast<std::int32_t>(s.Number("offset")));
  return at != bank.events_at.end() && at->second.count(event) != 0;
}

// The first phrases of a run, with the events each may speak for.
std::string Describe(const PhraseBank& bank, const std::vector<Started>& phrases, std::size_t most) {
  std::string text;
  for (std::size_t i = 0; i < phrases.size() && i < most; ++i) {
    text += std::to_string(phrases[i].ms) + " ms (";
    const auto at = bank.events_at.find(static_cast<std::int32_t>(phrases[i].Number("offset")));
    if (at != bank.events_at.end())
      for (const int e : at->second) text += std::to_string(e) + " ";
    text += ") ";
  }
  return text;
}

bool SpeaksAnyOf(const PhraseBank& bank, const Started& s, int from, int to) {
  for (int e = from; e <= to; ++e)
    if (Speaks(bank, s, e)) return true;
  return false;
}

TEST(MatchSound, AKvnxRecordingHoldsWhatItsLogSays) {
  testkit::TempDir dir, plain;
  const std::string game = dir / "game";
  testkit::LinkGameFolder(game);
  testkit::LinkGameFolder(plain / "game");
  // The same match without a recording, beside it.
  testkit::StartGate gate;
  const int without = gate.Start({plain / "game/velto3", "-KVNX"},
                                 {{"VELTO3_BACKEND", "headless"}, {"XDG_RUNTIME_DIR", plain.path()}},
                                 plain / "output.txt");
  gate.Open();
  const SoundRun run = RunKvnx(dir, game);
  ASSERT_EQ(run.run.exit_code, 0) << run.run.output;
  ASSERT_EQ(testkit::Wait(without, 600), 0);
  std::string plain_output;
  ASSERT_TRUE(testkit::ReadFile(plain / "output.txt", plain_output));
  // The recording changes nothing of the match.
  EXPECT_EQ(ResultLine(run.run.output), ResultLine(plain_output));

  std::uint64_t end_ms = 0, match_ms = 0;
  const std::vector<Started> log = ReadLog(run.log, &end_ms, &match_ms);
  ASSERT_FALSE(log.empty());
  const PhraseBank bank = ReadPhraseBank(game + "/GAMEDATA/AUDIO/en/ph.mad");
  ASSERT_FALSE(bank.events_at.empty());

  std::vector<Started> phrases, names, whistles, ambience;
  for (const Started& s : log) {
    const std::string file = s.File();
    if (s.kind == "stream" && EndsWith(file, "en\\ph.mad")) phrases.push_back(s);
    if (s.kind == "sample" && EndsWith(file, "en\\nm.mad")) names.push_back(s);
    const long slot = s.Number("slot");
    if (s.kind == "sample" && (slot == 0 || slot == 1)) whistles.push_back(s);
    if (s.kind == "sample" && s.Number("loop") == 1 &&
        (slot == 17 || slot == 18 || slot == 19 || slot == 23))
      ambience.push_back(s);
  }
  ASSERT_FALSE(phrases.empty()) << run.log.substr(0, 2000);
  EXPECT_FALSE(names.empty());
  EXPECT_FALSE(whistles.empty());
  EXPECT_FALSE(ambience.empty());

  // The weather as the match starts, the half- and the full-time pairs.
  ASSERT_GT(match_ms, 0u);
  EXPECT_TRUE(std::any_of(phrases.begin(), phrases.end(), [&](const Started& s) {
    return s.ms >= match_ms && s.ms < match_ms + 20000 && Speaks(bank, s, kWeatherRemarkEvent);
  })) << "the weather as the match starts: " << Describe(bank, phrases, 8);
  const auto pair = [&](int first, int from, int to) {
    for (std::size_t i = 0; i + 1 < phrases.size(); ++i)
      if (Speaks(bank, phrases[i], first) && SpeaksAnyOf(bank, phrases[i + 1], from, to)) return true;
    return false;
  };
  EXPECT_TRUE(pair(72, 162, 167)) << "the half-time score";
  EXPECT_TRUE(pair(22, 168, 173)) << "the full-time score";

  // Each phrase is heard at its time, over the crowd.
  const Recording recording = ReadRecording(run.wav);
  EXPECT_NEAR(static_cast<double>(recording.mono.size()), end_ms * 44.1, 44.1 * 50);
  const std::vector<float> heard = RecordingAtCompareRate(recording);
  int compared = 0, found = 0;
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    const Wave wave = ReadWave(bank.bytes, static_cast<std::size_t>(phrases[i].Number("offset")));
    std::vector<float> phrase = AtCompareRate(wave);
    // Up to a second of it, and not past the next phrase (which may cut it).
    std::size_t length = std::min<std::size_t>(phrase.size(), kCompareRate);
    if (i + 1 < phrases.size())
      length = std::min<std::size_t>(length, (phrases[i + 1].ms - phrases[i].ms) * kCompareRate / 1000);
    if (length < kCompareRate / 4) continue;  // a silence or a phrase cut at once
    phrase.resize(length);
    double energy = 0;
    for (const float v : phrase) energy += v * v;
    if (energy / static_cast<double>(length) < 1e-5) continue;
    ++compared;
    const double c = BestCorrelation(phrase, heard, phrases[i].ms * kCompareRate / 1000, kCompareRate / 10);
    if (c >= 0.5) ++found;
    EXPECT_GE(c, 0.5) << "the phrase at " << phrases[i].ms << " ms (offset " << phrases[i].Number("offset") << ")";
  }
  EXPECT_GT(compared, 10);
  RecordProperty("phrases", std::to_string(found) + " of " + std::to_string(compared));

  // The crowd is heard through the play: every second from the first phrase
  // to the last whistle is above a floor; almost nothing reaches full scale.
  const std::uint64_t last_whistle = whistles.empty() ? 0 : whistles.back().ms;
  for (std::uint64_t ms = phrases.front().ms; ms + 1000 < last_whistle; ms += 1000) {
    double sum = 0;
    const std::size_t from = ms * kRecordingRate / 1000;
    for (std::size_t k = from; k < from + kRecordingRate && k < recording.mono.size(); ++k)
      sum += static_cast<double>(recording.mono[k]) * recording.mono[k];
    const double rms = std::sqrt(sum / kRecordingRate);
    if (rms < 0.003) {
      ADD_FAILURE() << "silent second at " << ms << " ms: rms " << rms;
      break;
    }
  }
  EXPECT_LT(static_cast<double>(recording.clipped), 0.001 * static_cast<double>(recording.samples));

}

// An installation in French speaks from the French banks: the weather at
// the kick-off comes from fr\ph.mad, the names from fr\nm.mad.
TEST(MatchSound, AFrenchInstallationSpeaksFromTheFrenchBanks) {
  testkit::TempDir dir;
  const std::string game = dir / "game";
  testkit::LinkGameFolder(game);
  std::string install;
  ASSERT_TRUE(testkit::ReadFile(game + "/install.txt", install));
  const std::size_t at = install.find("Language ENG");
  ASSERT_NE(at, std::string::npos) << install;
  install.replace(at, 12, "Language FRE");
  std::filesystem::remove(game + "/install.txt");
  ASSERT_TRUE(testkit::WriteFile(game + "/install.txt", install));
  testkit::RunResult run = testkit::Run({game + "/velto3", "-KVNX"},
                                        {{"VELTO3_BACKEND", "headless"},
                                         {"VELTO3_AUDIO_LOG", "m.log"},
                                         {"VELTO3_QUIT_AFTER", "40000"},
                                         {"XDG_RUNTIME_DIR", dir.path()}},
                                        dir.path(), 300);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  std::string text;
  ASSERT_TRUE(testkit::ReadFile(dir / "m.log", text));
  std::uint64_t end_ms = 0, match_ms = 0;
  int french = 0, names = 0, other = 0;
  for (const Started& s : ReadLog(text, &end_ms, &match_ms)) {
    const std::string file = s.File();
    if (EndsWith(file, "fr\\ph.mad")) ++french;
    if (EndsWith(file, "fr\\nm.mad")) ++names;
    if (EndsWith(file, "en\\ph.mad") || EndsWith(file, "en\\nm.mad")) ++other;
  }
  EXPECT_GT(french, 0) << text.substr(0, 2000);
  EXPECT_GT(names, 0);
  EXPECT_EQ(other, 0);
  const PhraseBank bank = ReadPhraseBank(game + "/GAMEDATA/AUDIO/fr/ph.mad");
  EXPECT_FALSE(bank.events_at.empty());
}

}  // namespace
