/*
 * Translates between key codes, names, Windows virtual keys and typed characters, all from one
 * constant table. FindRow serves the lookups that start from a code, and KeyCodeFromName walks the
 * same rows by name, so a row added to the table is known to every lookup. The searches are linear
 * and the first match wins. There is no changing state, so the functions can be called in any
 * order.
 */
#include "host/backend/key_codes.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace host {
namespace {

// plain and shifted are what the key types on a US layout. Different codes may share a virtual
// key, as RETURN and NUMPADENTER share 0x0D, so a virtual key does not lead back to one row.
struct KeyRow {
  int code;
  const char* name;
  int virtual_key;
  char plain;
  char shifted;
};

// Every key of a classic 102-key keyboard and the extended block.
constexpr KeyRow kKeys[] = {
    {0x01, "ESCAPE", 0x1B, 0, 0},     {0x02, "1", '1', '1', '!'},
    {0x03, "2", '2', '2', '@'},       {0x04, "3", '3', '3', '#'},
    {0x05, "4", '4', '4', '$'},       {0x06, "5", '5', '5', '%'},
    {0x07, "6", '6', '6', '^'},       {0x08, "7", '7', '7', '&'},
    {0x09, "8", '8', '8', '*'},       {0x0A, "9", '9', '9', '('},
    {0x0B, "0", '0', '0', ')'},       {0x0C, "MINUS", 0xBD, '-', '_'},
    {0x0D, "EQUALS", 0xBB, '=', '+'}, {0x0E, "BACK", 0x08, 8, 8},
    {0x0F, "TAB", 0x09, 9, 9},        {0x10, "Q", 'Q', 'q', 'Q'},
    {0x11, "W", 'W', 'w', 'W'},       {0x12, "E", 'E', 'e', 'E'},
    {0x13, "R", 'R', 'r', 'R'},       {0x14, "T", 'T', 't', 'T'},
    {0x15, "Y", 'Y', 'y', 'Y'},       {0x16, "U", 'U', 'u', 'U'},
    {0x17, "I", 'I', 'i', 'I'},       {0x18, "O", 'O', 'o', 'O'},
    {0x19, "P", 'P', 'p', 'P'},       {0x1A, "LBRACKET", 0xDB, '[', '{'},
    {0x1B, "RBRACKET", 0xDD, ']', '}'}, {0x1C, "RETURN", 0x0D, 13, 13},
    {0x1D, "LCONTROL", 0x11, 0, 0},   {0x1E, "A", 'A', 'a', 'A'},
    {0x1F, "S", 'S', 's', 'S'},       {0x20, "D", 'D', 'd', 'D'},
    {0x21, "F", 'F', 'f', 'F'},       {0x22, "G", 'G', 'g', 'G'},
    {0x23, "H", 'H', 'h', 'H'},       {0x24, "J", 'J', 'j', 'J'},
    {0x25, "K", 'K', 'k', 'K'},       {0x26, "L", 'L', 'l', 'L'},
    {0x27, "SEMICOLON", 0xBA, ';', ':'}, {0x28, "APOSTROPHE", 0xDE, '\'', '"'},
    {0x29, "GRAVE", 0xC0, '`', '~'},  {0x2A, "LSHIFT", 0x10, 0, 0},
    {0x2B, "BACKSLASH", 0xDC, '\\', '|'}, {0x2C, "Z", 'Z', 'z', 'Z'},
    {0x2D, "X", 'X', 'x', 'X'},       {0x2E, "C", 'C', 'c', 'C'},
    {0x2F, "V", 'V', 'v', 'V'},       {0x30, "B", 'B', 'b', 'B'},
    {0x31, "N", 'N', 'n', 'N'},       {0x32, "M", 'M', 'm', 'M'},
    {0x33, "COMMA", 0xBC, ',', '<'},  {0x34, "PERIOD", 0xBE, '.', '>'},
    {0x35, "SLASH", 0xBF, '/', '?'},  {0x36, "RSHIFT", 0x10, 0, 0},
    {0x37, "MULTIPLY", 0x6A, '*', '*'}, {0x38, "LMENU", 0x12, 0, 0},
    {0x39, "SPACE", 0x20, ' ', ' '},  {0x3A, "CAPITAL", 0x14, 0, 0},
    {0x3B, "F1", 0x70, 0, 0},         {0x3C, "F2", 0x71, 0, 0},
    {0x3D, "F3", 0x72, 0, 0},         {0x3E, "F4", 0x73, 0, 0},
    {0x3F, "F5", 0x74, 0, 0},         {0x40, "F6", 0x75, 0, 0},
    {0x41, "F7", 0x76, 0, 0},         {0x42, "F8", 0x77, 0, 0},
    {0x43, "F9", 0x78, 0, 0},         {0x44, "F10", 0x79, 0, 0},
    {0x45, "NUMLOCK", 0x90, 0, 0},    {0x46, "SCROLL", 0x91, 0, 0},
    {0x47, "NUMPAD7", 0x67, '7', '7'}, {0x48, "NUMPAD8", 0x68, '8', '8'},
    {0x49, "NUMPAD9", 0x69, '9', '9'}, {0x4A, "SUBTRACT", 0x6D, '-', '-'},
    {0x4B, "NUMPAD4", 0x64, '4', '4'}, {0x4C, "NUMPAD5", 0x65, '5', '5'},
    {0x4D, "NUMPAD6", 0x66, '6', '6'}, {0x4E, "ADD", 0x6B, '+', '+'},
    {0x4F, "NUMPAD1", 0x61, '1', '1'}, {0x50, "NUMPAD2", 0x62, '2', '2'},
    {0x51, "NUMPAD3", 0x63, '3', '3'}, {0x52, "NUMPAD0", 0x60, '0', '0'},
    {0x53, "DECIMAL", 0x6E, '.', '.'}, {0x56, "OEM_102", 0xE2, '\\', '|'},
    {0x57, "F11", 0x7A, 0, 0},        {0x58, "F12", 0x7B, 0, 0},
    {0x9C, "NUMPADENTER", 0x0D, 13, 13}, {0x9D, "RCONTROL", 0x11, 0, 0},
    {0xB5, "DIVIDE", 0x6F, '/', '/'}, {0xB7, "SYSRQ", 0x2C, 0, 0},
    {0xB8, "RMENU", 0x12, 0, 0},      {0xC5, "PAUSE", 0x13, 0, 0},
    {0xC7, "HOME", 0x24, 0, 0},       {0xC8, "UP", 0x26, 0, 0},
    {0xC9, "PRIOR", 0x21, 0, 0},      {0xCB, "LEFT", 0x25, 0, 0},
    {0xCD, "RIGHT", 0x27, 0, 0},      {0xCF, "END", 0x23, 0, 0},
    {0xD0, "DOWN", 0x28, 0, 0},       {0xD1, "NEXT", 0x22, 0, 0},
    {0xD2, "INSERT", 0x2D, 0, 0},     {0xD3, "DELETE", 0x2E, 0, 0},
    {0xDB, "LWIN", 0x5B, 0, 0},       {0xDC, "RWIN", 0x5C, 0, 0},
    {0xDD, "APPS", 0x5D, 0, 0},
};

// The codes have gaps, such as the one from 0x58 to 0x9C, so rows are searched and not indexed.
// The pointer is into the constant table and stays valid; null means the code has no row.
const KeyRow* FindRow(int code) {
  for (const KeyRow& row : kKeys)
    if (row.code == code) return &row;
  return nullptr;
}

// Equal lengths are checked first, which keeps b[i] in range. The casts matter because toupper is
// undefined for a negative char.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// The view is of a string literal, so it outlives the call.
std::string_view KeyName(int code) {
  const KeyRow* row = FindRow(code);
  return row ? row->name : "";
}

int KeyCodeFromName(std::string_view name) {
  // Names are tried before numbers, so "1" is the key 1 with code 0x02, not code 1. "10" is no
  // name and is read as code 10, which is the key 9.
  for (const KeyRow& row : kKeys)
    if (SameName(row.name, name)) return row.code;
  if (name.empty()) return -1;
  // strtol needs a terminated string, which a string_view does not promise. Base 0 takes 0x as hex
  // and a leading 0 as octal, so "010" is code 8.
  std::string text(name);
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 0);
  // Refuses text with no number, anything left after it and values outside 0 to 255; a number too
  // big for long comes back as its limit and falls out here too. A code that passes need not have
  // a row.
  if (end == text.c_str() || *end != '\0' || value < 0 || value >= kKeyCount) return -1;
  return static_cast<int>(value);
}

// Left and right modifiers give the same value, as both shifts give 0x10; a code without a row
// gives 0.
int VirtualKeyOf(int code) {
  const KeyRow* row = FindRow(code);
  return row ? row->virtual_key : 0;
}

// Only shift is weighed, so Caps Lock plays no part in the result.
char CharacterOf(int code, bool shift) {
  const KeyRow* row = FindRow(code);
  if (!row) return 0;
  return shift ? row->shifted : row->plain;
}

}  // namespace host
