// The summaries whole matches between the first two teams of the generated
// database give (the runs of determinism_test.cpp): a 3-minute league match
// with the computer on both sides, the same with a scripted human steering
// team 0, and a shoot-out-only match: a checkpoint of field-group hashes
// every 500 ticks, a line per restart, goal,
// foul, card, offside and period, each team's passes, shots and tackles,
// then how the match ended.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 500 ball f714ba35 players 34c3551 random 73ab6fad words 61ad0f4d controls 59824bd
tick 1000 ball 76221eba players 2a62f01f random 16bd36e0 words 32a99fbf controls 78c549dd
tick 1500 ball ae92ba19 players f106ee59 random 1ecebf7c words 5f619c7b controls 58f3f295
tick 2000 ball 1f4525dc players f98d98a4 random 9770f09d words 47da0daa controls 1516da50
tick 2500 ball 1c3b6829 players 6c92e5d7 random 34ff9e39 words 5f666e4b controls bb75bb1a
tick 3000 ball 9258a81a players 30101793 random b4c9eff4 words f927dfcb controls 385d1bce
tick 3500 ball 857b69fa players 73b97386 random 4a28d142 words d9d6e176 controls d71f199
tick 4000 ball f7314f53 players f3034d3 random b4fac3af words 8726d408 controls e86b30c0
tick 4500 ball 9a1de246 players c4c63cd1 random c5e16f27 words 523b7a94 controls ea3d5362
tick 5000 ball d7b3436a players 3aadb735 random 2b0588aa words 511b9bcf controls f96b3605
tick 5500 ball e6f42a58 players 749aeac random 5c678191 words 6be99680 controls 31014e70
tick 6000 ball 74ecd179 players 727f1f16 random 74577362 words b7f7bb8d controls 49adbc72
tick 172 restart 1
tick 707 restart 25
tick 1612 restart 25
tick 2345 foul 2
tick 2358 restart 21
tick 2358 yellow card team 0
tick 3065 restart 32
tick 3185 restart 17
tick 3185 period 1
tick 3369 restart 19
tick 4184 restart 24
tick 4184 goal 0-1
tick 4364 restart 1
tick 5378 restart 25
tick 5618 restart 9
tick 6235 restart 32
tick 6355 period 28
tick 6356 period 30
tick 6481 period 22
team 0 passes 25 completed 15 shots 4 tackles 50 challenges won 30
team 1 passes 31 completed 20 shots 2 tackles 13 challenges won 30
ended at tick 6481 period 22 score 0-1 possession 1857/2872 ball 16746,10048
)";

inline constexpr const char* kScriptedHumanMatchGolden = R"(tick 500 ball 55ebffa1 players cc19428a random 9d893cd2 words 521faa7 controls cb967885
tick 1000 ball c3e124d2 players 462953a0 random 6cd457d0 words 3d5d8f47 controls fa82673e
tick 1500 ball bc144f6f players 2fc463b1 random 7b5dd8b3 words a931ff40 controls d137b0e6
tick 2000 ball 72363d54 players 4f0017de random e46e9c49 words 4ec408f1 controls 81631106
tick 2500 ball 32ddecc9 players 622eb5f random caf2a2e4 words 6dbf668e controls 91bcd0c3
tick 3000 ball be92f148 players cd3ec97d random ab03a470 words f7add3d9 controls dcaa4c63
tick 3500 ball 87d85bd3 players d86b1fa random d0e75e0c words 4c817ecc controls 3789ddf8
tick 4000 ball 58ef44a0 players 69efc87b random e1991a50 words 5eec7889 controls 249d8c7d
tick 4500 ball 969fff5d players c2deb4be random a6789a05 words e781856c controls de6e0f17
tick 5000 ball ba4a6d0c players 1fdd92c7 random 32eb3041 words ba88d000 controls 67696ad8
tick 5500 ball 8acc8f6e players 7bbe98d2 random ab819cfe words d92e2506 controls 1e9e323a
tick 6000 ball 47959d3d players ef54be56 random ebc0d394 words ae243760 controls feec38e8
tick 6500 ball 56584b49 players bed635f8 random b4a3e18b words d6ea52c7 controls 5096f303
tick 7000 ball 9e967b6a players 6ea1ae3c random 475b5e53 words b11c1691 controls 28c6effa
tick 7500 ball a13b0b16 players e5e05353 random 2d3a03ab words a2cd0ded controls ee54ece4
tick 8000 ball 3f1e34c8 players 81cb22c7 random c371ca29 words 3a8e5747 controls 7573b37b
tick 8500 ball b74d7380 players baee52 random f8e1169a words 9e36855e controls d0af2571
tick 9000 ball 78b370d5 players 9a939986 random 80469f6d words f22590b4 controls b4bed32e
tick 46 restart 1
tick 598 foul 2
tick 611 restart 21
tick 611 yellow card team 0
tick 1103 restart 3
tick 1646 restart 20
tick 2008 restart 9
tick 2268 restart 25
tick 2702 restart 24
tick 2702 goal 0-1
tick 2882 restart 1
tick 3190 foul 2
tick 3203 restart 21
tick 3716 foul 2
tick 3717 restart 21
tick 4072 restart 21
tick 4619 restart 32
tick 4739 restart 17
tick 4739 period 1
tick 4902 foul 2
tick 4915 restart 21
tick 4915 yellow card team 0
tick 5172 foul 2
tick 5185 restart 21
tick 6499 restart 21
tick 6907 restart 24
tick 6907 goal 0-2
tick 7087 restart 1
tick 7263 restart 5
tick 7708 restart 9
tick 8095 restart 9
tick 8458 restart 21
tick 8458 yellow card team 0
tick 8970 restart 9
tick 9071 restart 32
tick 9191 period 28
tick 9192 period 30
tick 9317 period 22
team 0 passes 18 completed 5 shots 0 tackles 19 challenges won 15
team 1 passes 46 completed 36 shots 9 tackles 12 challenges won 33
ended at tick 9317 period 22 score 0-2 possession 1507/3369 ball 21412,8612
)";

inline constexpr const char* kShootOutMatchGolden = R"(tick 500 ball 56328f41 players 36ebdb48 random 1c784055 words bd345482 controls 2479ecb5
tick 1000 ball 76ac85e6 players 97d84db5 random c0660eb words 87f1e362 controls 2479ecb5
tick 189 restart 23
tick 371 restart 7
tick 558 restart 23
tick 740 restart 7
tick 929 restart 23
tick 1113 restart 7
tick 1307 restart 23
tick 1493 restart 11
tick 1493 period 26
team 0 passes 0 completed 0 shots 4 tackles 0 challenges won 0
team 1 passes 0 completed 0 shots 4 tackles 0 challenges won 0
shoot-out 1-3 kicks 4-4
ended at tick 1493 period 26 score 0-0 possession 177/415 ball -459,9319
)";
