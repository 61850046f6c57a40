// The summary a period between the first two teams of the generated database
// gives (the run of determinism_test.cpp): a checkpoint of field-group hashes
// every 250 ticks, then the score, the possession counters and the ball.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 250 ball a361fb13 players f28b67da random e0dbdac1 words 43e330c7
tick 500 ball 1614346e players 2d8b3b47 random 1f5398ef words 6b3bd6c6
tick 750 ball 3e8b107a players 2da5742a random bfde2e1e words bca0588c
tick 1000 ball 57101145 players be7520ee random 3a917be1 words 69d4868d
tick 1250 ball ed32e3de players 9b69b08 random 98129762 words 612cab17
tick 1500 ball f3511f96 players ac6969b random b3a60fa2 words f8547fb1
tick 1750 ball 3d16924f players 449bae45 random 86e9c6b8 words 37582d2f
tick 2000 ball 7288372c players 6acdeacf random 722bfe87 words 715fc7b9
tick 2250 ball 303e58f1 players 8f5dc0f1 random 218e8dea words 4559edbf
tick 2500 ball 258dc376 players 6121eb57 random ccf3a7ef words 2238ea93
tick 2750 ball bc27e8b4 players 2cb99432 random 1359998a words 6fc59e56
tick 3000 ball 46071279 players 283787c6 random 4257968f words 9100f0a3
tick 3250 ball 2434702f players 9344e5bf random 76567841 words c9d04b7d
tick 3500 ball 1e94d553 players b1d4fa3b random 7ac1356d words 7a75260e
tick 3750 ball 7c721924 players 41b5e80a random a216a148 words 132d3ddf
tick 4000 ball 2780e18 players 8f5a3598 random 147742e4 words 61272c7
tick 4250 ball e189918 players 24fc29d9 random 36a70d3 words 72220e2
tick 4500 ball 5f4dedc6 players fefa4e5b random 73f7b0f8 words 8129aa8
tick 4750 ball ffc3cc99 players 7e0773 random 29b039bf words abb0a831
tick 5000 ball 5b1ab39c players 6d81c82f random 5b7e1490 words 10b4b72a
tick 5250 ball 55e04029 players adce79f random 29f659cb words 88500278
tick 5500 ball 44c4e137 players 719efca4 random 8da40225 words 5f593b1d
tick 5750 ball c84b093f players f406aad4 random 332a1a16 words 16f795bf
tick 6000 ball edf59ce4 players 8e50161 random 77cb19dc words 48c436f
tick 6250 ball 65709f6c players c787b890 random ad88033c words cadb0c43
tick 6500 ball 57f03a44 players 48378873 random 9f973643 words 7f4f8909
tick 6750 ball a9e7fc36 players f31574e3 random 49e969c0 words ef0365a8
tick 7000 ball b73270c3 players 960261f6 random 8e46d5b3 words cd23ce73
tick 7250 ball 496a4285 players 479d59cd random 548d9154 words bd6cf59e
tick 7500 ball 12432c13 players 934522ef random 4e29e7d4 words 26660c1c
tick 51 restart 17
tick 549 restart 24
tick 549 goal 0-1
tick 729 restart 1
tick 1962 restart 18
tick 3486 restart 8
tick 3486 goal 1-1
tick 3666 restart 17
tick 4089 restart 8
tick 4089 goal 2-1
tick 4269 restart 17
tick 4909 restart 8
tick 4909 goal 3-1
tick 5089 restart 17
tick 5160 restart 24
tick 5160 goal 3-2
tick 5340 restart 1
tick 6834 restart 24
tick 6834 goal 3-3
tick 7014 restart 1
score 3-3 possession 2521/3642 ball 6617,9274
)";
