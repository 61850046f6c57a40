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
