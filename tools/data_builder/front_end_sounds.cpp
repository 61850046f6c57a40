#include "tools/data_builder/front_end_sounds.h"

#include <filesystem>
#include <utility>

#include "frontend/front_end_sounds.h"
#include "tools/data_builder/file_output.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/sound_synthesis.h"
#include "tools/data_builder/wave_writer.h"

namespace data_builder {
namespace {

constexpr double kRate = kFrontEndSoundRate;

using synth::Sound;

Sound MakeSound(int slot) {
  switch (slot) {
    case 0: {  // icons: a wooden tick
      Sound s(0.06, kRate);
      s.Tone(0, 0.06, 1400, 1100, 60, 0.7);
      return s;
    }
    case 1: {  // select: a bright blip
      Sound s(0.08, kRate);
      s.Tone(0, 0.08, 880, 990, 25, 0.6);
      return s;
    }
    case 2: {  // bigteam: a rising chime
      Sound s(0.45, kRate);
      s.Chime({72, 76, 79}, 0.07, 0.3, 0.45);
      return s;
    }
    case 3: {  // unselect: a falling blip
      Sound s(0.1, kRate);
      s.Tone(0, 0.1, 700, 420, 20, 0.6);
      return s;
    }
    case 4: {  // button: a click with a soft thump under it
      Sound s(0.07, kRate);
      s.Tone(0, 0.03, 1700, 1500, 90, 0.6);
      s.Tone(0, 0.07, 180, 120, 45, 0.5);
      return s;
    }
    case 5: {  // movehigh: a faint high tick
      Sound s(0.03, kRate);
      s.Tone(0, 0.03, 2400, 2300, 120, 0.35);
      return s;
    }
    case 6: {  // back: two notes down
      Sound s(0.2, kRate);
      s.Tone(0, 0.09, 784, 784, 20, 0.5);
      s.Tone(0.08, 0.12, 523, 523, 20, 0.5);
      return s;
    }
    case 7: {  // swish
      Sound s(0.32, kRate);
      s.Swish(0.9);
      return s;
    }
    case 8: {  // ok: a major chime
      Sound s(0.55, kRate);
      s.Chime({67, 72, 76, 79}, 0.06, 0.35, 0.4);
      return s;
    }
    case 9: {  // div: a mid blip
      Sound s(0.09, kRate);
      s.Tone(0, 0.09, 520, 560, 22, 0.55);
      return s;
    }
    case 10: {  // click: the shortest tick
      Sound s(0.02, kRate);
      s.Tone(0, 0.02, 3000, 2600, 150, 0.5);
      return s;
    }
    case 11: {  // cheat: an arpeggio up
      Sound s(0.6, kRate);
      s.Chime({60, 64, 67, 72, 76}, 0.07, 0.3, 0.4);
      return s;
    }
    default: {  // cheat2: an arpeggio down
      Sound s(0.6, kRate);
      s.Chime({76, 72, 67, 64, 60}, 0.07, 0.3, 0.4);
      return s;
    }
  }
}

}  // namespace

// Each sound mono, its peak at 70 per cent of full scale.
std::vector<std::uint8_t> FrontEndSoundWave(int slot) {
  return PcmWaveFile(MakeSound(slot).samples, 1, kFrontEndSoundRate, 0.7);
}

std::vector<std::uint8_t> FrontEndSoundBank() {
  std::vector<std::pair<std::string, Bytes>> sections;
  for (int slot = 0; slot < kFrontEndSoundCount; ++slot)
    sections.emplace_back(FrontEndSoundNames[slot], FrontEndSoundWave(slot));
  return NamedMadImage(sections);
}

bool WriteFrontEndSounds(const std::string& folder, std::string& error) {
  const std::vector<std::uint8_t> bank = FrontEndSoundBank();
  return WriteFileReplacing(std::filesystem::path(folder) / kFrontEndSoundBankPath, BytesOf(bank),
                            error);
}

}  // namespace data_builder
