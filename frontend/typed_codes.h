// The typed codes: short phrases typed on the main menu, each of which makes
// one hidden team choosable or hides it again; the bonus screen shows them.
#pragma once

#include <cstdint>

inline constexpr int kTypedCodeCount = 58;
inline constexpr const char* kTypedCodeEnd = "END";

// Code k belongs to the hidden team 600 + k; codes 48 to 57 have no team
// and only give their sound. The table ends with "END".
inline constexpr const char* TypedCodeTable[kTypedCodeCount + 1] = {
    "OAK PELM",       "PALE GRIT FOAM", "HOLLOWS BRAKEN", "TINKER QUOLL",   "PUDDINGS KITE",
    "FIG RAVEN",      "OWL SPINDLE",    "MOSSEL FEN",     "PLUMB O JIG",    "JAR UP MILDEW",
    "SPIN ALL KEGS",  "MULL FOR GOLD",  "PIKE RUNS",      "TOWN HARBOR",    "CROFTLAND ASH",
    "SOGGY PIER",     "OAR ON RIVERS",  "KELPWARBLES",    "CRIMSON TOWERS", "CANYON ELMS",
    "WISP TULIP",     "INK DRIZZLE",    "MEND PORCELAIN", "TIDY HANDCART",  "U FELT ROPE",
    "PAPER BOATS",    "LAZY SPROUT",    "CLOUD FERNS",    "WATERCOLOURED",  "TURN UP LATE",
    "BOX TWO EGG",    "QUARRYWORKS",    "BUSY OTTER",     "PEBBLING DOCK",  "TOAST RIM",
    "SLOW CATS",      "SINGLE PUDDING", "RAM FLAN",       "CORN GRAVY",     "TWIG A KNOT",
    "NAY FOREST",     "UP GLOVES",      "BLURT",          "MEADOW GEESE",   "COG ELF",
    "QRZ LATCH",      "DULL KEY",       "RUNS FAR AWAY",  "DIMPLES",        "SQUASHED",
    "WOBBLEFISH",     "LOW CAPS",       "ZIP OUR MAP",    "PARSNIPS",       "UPON ROCK",
    "WEE NEPHEWS",    "SELF CHECKRUN",  "HUSH TIDE",      kTypedCodeEnd,
};

// The key codes of the letters A to Z, in alphabetical order.
inline constexpr std::int32_t LetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
inline constexpr std::int32_t kSpaceScanCode = 57;
inline constexpr std::int32_t kEnterScanCode = 28;

// The hidden team of code k.
inline constexpr std::int32_t kFirstHiddenTeam = 600;
