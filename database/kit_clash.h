// Choosing kits that can be told apart: both teams', the referee's and the
// goalkeepers', scored from the kit colour records of CLASH.BIN.
#pragma once

#include <cstdint>

#include "database/database_records.h"

inline constexpr int KitContrastLimit = 6;
inline constexpr int kAlternativeKitCount = 6;
inline constexpr int kRefereeKitCount = 3;
inline constexpr int kKeeperKitTableSize = 50;
inline constexpr int kCustomHomeKit = -1;
inline constexpr int kCustomAwayKit = -2;
// Custom team kit styles: below 300 its own design, 300 + t the home kit of
// team t, 948 + t the away kit of team t (t below 648).
inline constexpr int kCopyHomeKitStyle = 300;
inline constexpr int kCopyAwayKitStyle = 948;

extern const std::int16_t AlternativeKits[kAlternativeKitCount];
extern const std::int16_t CustomKitColours[40];
extern const KitColours RefereeKitColours[kRefereeKitCount];
extern const std::uint8_t KeeperKitTable[kKeeperKitTableSize];

int CompareKitColours(int hue1, int saturation1, int value1, int hue2, int saturation2, int value2);
int KitAreaOverlap(int area1, int area2);
int KitContrastScore(const KitColours& x, const KitColours& y);
int KitContrastScoreStrict(const KitColours& x, const KitColours& y);
int AreKitColoursSimilar(int hue1, int saturation1, int value1, int hue2, int saturation2,
                         int value2);
// The referee kit with the largest total; on equal totals the lower number.
int BestRefereeKit(const int totals[kRefereeKitCount]);
// The goalkeeper kit 0..2 that goes with a kit style.
int KeeperKitForStyle(int style);

// Reads CLASH.BIN and writes both teams' kit numbers, kit styles and
// goalkeeper kits, the referee kit and the player-marker switch into the
// match settings. Kits that name no record are a fatal error.
void ChooseMatchKits(int home, int away);
