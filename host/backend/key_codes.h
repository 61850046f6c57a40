// Key codes as the game reads them: keyboard scan codes of set 1, with 0x80
// added for the extended keys (the cursor block, right Alt and Control ...).
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

inline constexpr int kKeyCount = 256;

// The name of a key code without any prefix ("RETURN", "LMENU"), or "" when
// the code has no name.
std::string_view KeyName(int code);

// The code of a name (case does not matter), a decimal or 0x number, or -1.
int KeyCodeFromName(std::string_view name);

// The Windows virtual-key code of a key code and the character that key types
// (lower case, 0 when it types none); used to build window messages.
int VirtualKeyOf(int code);
char CharacterOf(int code, bool shift);

namespace key {
inline constexpr int ESCAPE = 0x01;
inline constexpr int RETURN = 0x1C;
inline constexpr int LCONTROL = 0x1D;
inline constexpr int S = 0x1F;
inline constexpr int LSHIFT = 0x2A;
inline constexpr int RSHIFT = 0x36;
inline constexpr int LMENU = 0x38;
inline constexpr int SPACE = 0x39;
inline constexpr int F4 = 0x3E;
inline constexpr int F10 = 0x44;
inline constexpr int RCONTROL = 0x9D;
inline constexpr int RMENU = 0xB8;
}  // namespace key

}  // namespace host
