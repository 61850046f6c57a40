// The names of the keys by their key codes, as the controls screen shows a
// key and as a typed name takes a key's character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frontend/typed_codes.h"

inline constexpr int kKeyCodeCount = 256;
inline constexpr std::int32_t kEscapeKeyCode = 0x01;
inline constexpr std::int32_t kBackspaceKeyCode = 0x0E;
inline constexpr std::int32_t kReturnKeyCode = 0x1C;
inline constexpr std::int32_t kSpaceKeyCode = 0x39;
inline constexpr std::int32_t kFirstDigitKeyCode = 0x02;  // "1"; "0" is 0x0B
inline constexpr std::int32_t kLastDigitKeyCode = 0x0B;

namespace key_names_data {
inline constexpr const char* kLetters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                             "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                             "S", "T", "U", "V", "W", "X", "Y", "Z"};
inline constexpr const char* kDigits[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
constexpr std::array<const char*, kKeyCodeCount> Build() {
  std::array<const char*, kKeyCodeCount> names{};
  for (const char*& name : names) name = "";
  for (std::size_t i = 0; i < 26; ++i) names[static_cast<std::size_t>(LetterScanCodes[i])] = kLetters[i];
  for (std::size_t i = 0; i < 10; ++i) names[kFirstDigitKeyCode + i] = kDigits[i];
  names[kEscapeKeyCode] = "Escape";
  names[kBackspaceKeyCode] = "Backspace";
  names[kReturnKeyCode] = "Return";
  names[kSpaceKeyCode] = "Space";
  return names;
}
}  // namespace key_names_data

// The least table until the controls screen names every key: the letters,
// the digits of the top row, the space bar, Escape, Backspace and Return;
// every other code has the empty name.
inline constexpr std::array<const char*, kKeyCodeCount> KeyNames = key_names_data::Build();
