// How the figures' model files and the kit banks number their textures,
// shared by the game and the data builder.
#pragma once

// Local TIM numbers in player.mad, playerf.mad and keeper0.mad.
inline constexpr int kFigureSkinTims = 8;        // 0..7: the skin bank
inline constexpr int kFigureCommonFirst = 8;     // 8..11: the common bank
inline constexpr int kFigureShirtBackTim = 12;   // the shirt's back
inline constexpr int kFigureKitFirst = 13;       // 13..27: kit TIMs 1..15
// keeper0.mad: 12..28 the keeper kit, 29..31 kit TIMs 13..15.
inline constexpr int kKeeperKitLast = 28;
// A kit bank: TIM 0 the plain back (256 colours, 48 wide, entries 0..15 the
// number's), TIM 1 the shirt (256 colours), 2..15 sleeves, shorts and socks
// (16 colours).
inline constexpr int kKitTims = 16;
inline constexpr int kShirtBackWidth = 48;
inline constexpr int kShirtBacks = 12;
inline constexpr int kNumberGlyphs = 16;
inline constexpr int kFigureModelLevels = 4;
inline constexpr int kFigureVertexScaleTenths = 6;  // bodies are drawn at 0.6

// What each TIM of the banks shows, so that the figure models and the kit
// banks agree.
// Kit bank: 0 the plain back, 1 the shirt's front, 2 the sleeves, 3 the
// collar and cuffs, 6 the shorts, 13 the keepers' shorts, 14 the socks, 15
// the sock tops, the rest details. The editor's composer colours 5..8 as
// shorts (with the shorts' trim on 6..8) and 13..15 as socks (the socks'
// trim on each), so the outfield shorts lie at 6 and the keepers' at 13.
inline constexpr int kKitBackTim = 0;
inline constexpr int kKitShirtTim = 1;
inline constexpr int kKitSleeveTim = 2;
inline constexpr int kKitCollarTim = 3;
inline constexpr int kKitShortsTim = 6;
inline constexpr int kKitKeeperShortsTim = 13;
inline constexpr int kKitSocksTim = 14;
inline constexpr int kKitSockTopTim = 15;
// Keeper kits 0 and 1: 29 TIMs, 12..28 used: 12 the back, 13 the jersey's
// front, 14 the sleeves, 15 the collar, 16 the gloves, 17..28 details; the
// keeper's shorts and socks are the team kit's 13..15 (keeper0.mad's local
// 29..31). Keeper kit 2 (keeper1.mad): every TIM its own but the common
// bank's 8..10; the same roles, with its skin TIMs 0..7.
inline constexpr int kKeeperKitTims = 29;
inline constexpr int kKeeperBackTim = 12;
inline constexpr int kKeeperJerseyTim = 13;
inline constexpr int kKeeperSleeveTim = 14;
inline constexpr int kKeeperCollarTim = 15;
inline constexpr int kKeeperGloveTim = 16;
// Common bank (COMMON member 0, local 8..11): 0 boots, 1 hair, 2 the boots'
// soles and studs, 3 the officials' and keepers' dark details.
inline constexpr int kCommonTims = 4;
// Skin banks (COMMON members 1..4, local 0..7): 0 arms, 1 hands, 2 knees and
// legs, 3 the neck, 4..7 shading variants of the same tone.
inline constexpr int kSkinTimsPerBank = 8;
