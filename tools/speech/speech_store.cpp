/*
 * Names a language's speech banks by a digest of their sources, keeps them in a store and places
 * them in program folders. The key from SpeechKey and the language give the store folder's name;
 * StoreLanguageBanks fills that folder, and LinkLanguageBanks then takes it as its source. The
 * functions share no state beyond the files on disk, and the steps that touch files report failure
 * as false with a reason in `error`.
 */
#include "tools/speech/speech_store.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "tools/data_builder/file_output.h"

namespace speech {
namespace fs = std::filesystem;
namespace {

// 64-bit FNV-1a, fed piece by piece with each piece's length first.
struct Digest {
  std::uint64_t value = 0xcbf29ce484222325ull;
};

// The byte is mixed in before the multiplication, as FNV-1a asks, and the product wraps at 64
// bits. Reading as unsigned char keeps bytes from 0x80 up from being sign-extended.
void Mix(Digest& digest, std::string_view bytes) {
  for (unsigned char c : bytes) digest.value = (digest.value ^ c) * 0x100000001b3ull;
}

// The length keeps the borders between pieces: "ab", "c" is mixed as "2:ab1:c", but "a", "bc" as
// "1:a2:bc".
void AddPiece(Digest& digest, std::string_view bytes) {
  Mix(digest, std::to_string(bytes.size()) + ":");
  Mix(digest, bytes);
}

std::string HexOf(const Digest& digest) {
  // Sixteen digits and the closing zero. The padding to a fixed width matters, as
  // StoreLanguageBanks knows older banks by that length.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest.value));
  return text;
}

// Bumped when the banks' layout changes in a way no source shows.
constexpr const char* kStoreLayout = "speech banks 1";

// The random number and the clock keep builds running side by side apart. The leading ".making-"
// keeps the folder out of the clean-up of older banks, which looks for names starting with the
// language.
std::string ScratchName(int language) {
  std::random_device device;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return std::string(".making-") + kSpeechLanguages[static_cast<std::size_t>(language)] + "-" +
         std::to_string(device()) + "-" + std::to_string(now);
}

bool WriteWhole(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  return data_builder::WriteFileReplacing(path, data_builder::BytesOf(bytes), error);
}

}  // namespace

std::string SpeechKey(const SpeechSource& source, int language) {
  Digest digest;
  AddPiece(digest, kStoreLayout);
  AddPiece(digest, kSpeechLanguages[static_cast<std::size_t>(language)]);
  AddPiece(digest, source.catalogue);
  AddPiece(digest, source.code_digest);
  AddPiece(digest, source.synthesiser);
  // The order of the names counts too. A null list adds nothing and so gives the same key as an
  // empty one.
  if (source.names)
    for (const SpokenName& name : *source.names) AddPiece(digest, std::to_string(name.id) + "=" + name.name);
  return HexOf(digest);
}

fs::path MadeSpeechFolder(const fs::path& store, int language, const std::string& key) {
  return store / (std::string(kSpeechLanguages[static_cast<std::size_t>(language)]) + "-" + key);
}

bool StoreLanguageBanks(const fs::path& store, int language, const std::string& key,
                        const LanguageBanks& banks, std::string& error) {
  std::error_code failure;
  fs::create_directories(store, failure);
  const fs::path scratch = store / ScratchName(language);
  // This also makes missing parents, so a store that could not be made above is reported here.
  fs::create_directories(scratch, failure);
  if (failure) {
    error = "cannot make " + scratch.string() + ": " + failure.message();
    return false;
  }
  if (!WriteWhole(scratch / kNameBankFile, banks.names, error) ||
      !WriteWhole(scratch / kPhraseBankFile, banks.phrases, error)) {
    fs::remove_all(scratch, failure);
    return false;
  }
  const fs::path made = MadeSpeechFolder(store, language, key);
  // Both files are written by now, so the folder appears under its final name complete. The rename
  // fails when a filled folder already has that name.
  fs::rename(scratch, made, failure);
  if (failure) {
    // Another build put the same banks there first: keep those.
    std::error_code ignored;
    // A separate error code keeps the rename's reason for the message below.
    fs::remove_all(scratch, ignored);
    if (!fs::is_directory(made)) {
      error = "cannot name " + made.string() + ": " + failure.message();
      return false;
    }
  }
  // The language's older banks go; the program folders keep their links.
  const std::string prefix = std::string(kSpeechLanguages[static_cast<std::size_t>(language)]) + "-";
  for (const fs::directory_entry& entry : fs::directory_iterator(store, failure)) {
    const std::string name = entry.path().filename().string();
    // For French this takes names of "fr-" and 16 more characters, 19 in all, except the folder
    // just made. A folder that cannot be removed does not fail the store.
    if (name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 16 && entry.path() != made) {
      std::error_code ignored;
      fs::remove_all(entry.path(), ignored);
    }
  }
  return true;
}

bool LinkOrCopy(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code failure;
  // A hard link cannot be made over an existing file. Removing the old name first also keeps the
  // copy below from writing into a bank the store still shares.
  fs::remove(to, failure);
  failure.clear();
  fs::create_hard_link(from, to, failure);
  if (!failure) return true;
  failure.clear();
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, failure);
  if (failure) error = "cannot link or copy " + from.string() + " to " + to.string() + ": " +
                       failure.message();
  return !failure;
}

bool LinkLanguageBanks(const fs::path& made, const fs::path& game, int language,
                       std::string& error) {
  const fs::path folder = game / kAudioFolder / kSpeechLanguages[static_cast<std::size_t>(language)];
  std::error_code failure;
  fs::create_directories(folder, failure);
  if (failure) {
    error = "cannot make " + folder.string() + ": " + failure.message();
    return false;
  }
  return LinkOrCopy(made / kNameBankFile, folder / kNameBankFile, error) &&
         LinkOrCopy(made / kPhraseBankFile, folder / kPhraseBankFile, error);
}

bool DropLanguageBanks(const fs::path& game, int language, std::string& error) {
  const fs::path folder = game / kAudioFolder / kSpeechLanguages[static_cast<std::size_t>(language)];
  std::error_code failure;
  for (const char* file : {kNameBankFile, kPhraseBankFile}) {
    // Removing a file that is not there sets no error, so dropping a language twice succeeds.
    fs::remove(folder / file, failure);
    if (failure) {
      error = "cannot remove " + (folder / file).string() + ": " + failure.message();
      return false;
    }
  }
  return true;
}

}  // namespace speech
