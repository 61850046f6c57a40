// The summaries whole matches between the first two teams of the generated
// database give (the runs of determinism_test.cpp): a 3-minute league match
// with the computer on both sides, the same with a scripted human steering
// team 0, and a shoot-out-only match: a checkpoint of field-group hashes
// every 500 ticks, a line per restart, goal,
// foul, card, offside and period, each team's passes, shots and tackles,
// then how the match ended.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 500 ball 76f91a07 players bb26d1db random e709e0e9 words a9baee45 controls 7a15ade2
tick 1000 ball 2873593b players ce01496d random dfdec7e3 words 8504aa20 controls 3c511863
tick 1500 ball 950b4ed players 1ab16a96 random ecdf5d0a words a32addfc controls 4279e9fc
tick 2000 ball 434653dc players 4b452f66 random 23a9804d words 3308b618 controls abf70dc4
tick 2500 ball cbfe89d5 players 8807d897 random 933db46d words 76b250ca controls 823350b
tick 3000 ball fe5b8744 players dfecee2b random c27ebab0 words 455aca1d controls dc977bda
tick 3500 ball a1797053 players e9c029b4 random d1427e34 words 236933f4 controls e18036fd
tick 4000 ball 9bf09e5a players d71caa24 random 986204e0 words 2b6c7cf3 controls e6b94e02
tick 4500 ball 76374699 players b707865f random 330914c3 words 32c60bf9 controls d63df20d
tick 5000 ball c85143fe players d349bbe3 random 9e10cabd words 73ce6587 controls 5f4c5061
tick 5500 ball 11865e7c players cd69e98c random 4fc980d5 words 4d5f4daf controls 48b7bd2e
tick 6000 ball 69ec63b3 players 53ba877b random 56ec15b4 words be5de766 controls d1b49d21
tick 6500 ball 27cfde37 players 67f03488 random 85a1f466 words 1e5b9a44 controls 9bbdd3e2
tick 7000 ball b75fbd21 players 2d41756a random df96a271 words ff77990e controls 9a1c35c7
tick 172 restart 1
tick 509 restart 24
tick 509 goal 0-1
tick 689 restart 1
tick 1422 restart 19
tick 1761 restart 19
tick 2646 restart 25
tick 3186 restart 8
tick 3186 goal 1-1
tick 3366 restart 17
tick 3689 restart 32
tick 3809 restart 17
tick 3809 period 1
tick 4105 restart 25
tick 5040 restart 9
tick 5403 restart 8
tick 5403 goal 2-1
tick 5583 restart 17
tick 6153 restart 19
tick 6968 restart 32
tick 7088 period 28
tick 7089 period 30
tick 7214 period 22
team 0 passes 42 completed 30 shots 4 tackles 9 challenges won 30
team 1 passes 45 completed 39 shots 4 tackles 15 challenges won 24
ended at tick 7214 period 22 score 2-1 possession 2344/2443 ball 17391,10870
)";

inline constexpr const char* kScriptedHumanMatchGolden = R"(tick 500 ball 989bfdb7 players 7533e4bb random f7fb3f81 words 228e83ec controls c9b51b83
tick 1000 ball fd2d3e04 players 3f619e7 random f5d06d3 words 2cb68c59 controls 27e6d6a
tick 1500 ball cb17aacf players 76c8ac6f random 2f224e05 words 8c7d11d0 controls f7f3c21a
tick 2000 ball 7a61683c players db8f025f random 9f34e469 words 3e4eb08d controls f4e68c9f
tick 2500 ball 905fb3a7 players 412e70cb random d64ab81 words 40fdb33c controls 31bc005d
tick 3000 ball bc5f3d13 players 7656c49a random 9b6bc341 words 4489c074 controls b98ee9f4
tick 3500 ball b08dc9e3 players a9295542 random e686da62 words 314204fb controls ea024ca7
tick 4000 ball 84b4e9cd players f528f751 random b97177da words 5cfe464c controls 3c71bcb2
tick 4500 ball 1b390373 players 5ea06ea7 random a8d207f8 words 3273c4dd controls 37fac8b9
tick 5000 ball b1aa0178 players c96f5c65 random 82759633 words c0c73b3 controls bcc2bf6e
tick 5500 ball 73d98619 players cbdf0bf9 random 576296c0 words 2f69596e controls 4267b0bb
tick 6000 ball 87c3b713 players 97d9cefc random b39450a4 words f71f8f4 controls fb3754aa
tick 6500 ball 39c24f36 players 2b6bbc63 random e85a17fd words a5aa6afa controls 76c1d4f8
tick 7000 ball f354ee82 players 8c213657 random 5d564bcd words 64986dee controls 279dc045
tick 7500 ball f2a2d32 players 326d5f7 random 506fdc73 words fd1d2959 controls c6e1b592
tick 8000 ball 257a1dac players b9b4ad2b random f263ce68 words 3c02c3da controls ca50aafc
tick 8500 ball e3f8cb6 players 1522fdf8 random 77b9c329 words b2735426 controls f66eef1c
tick 9000 ball 18f7ca5 players b26f5d53 random 3b7a0f24 words 2a03d4c1 controls 7961d5cc
tick 46 restart 1
tick 342 restart 24
tick 342 goal 0-1
tick 522 restart 1
tick 1359 restart 24
tick 1359 goal 0-2
tick 1539 restart 1
tick 1974 restart 21
tick 1974 yellow card team 0
tick 2308 restart 24
tick 2308 goal 0-3
tick 2488 restart 1
tick 2850 restart 25
tick 3106 restart 9
tick 3278 foul 2
tick 3291 restart 21
tick 3555 foul 2
tick 3568 restart 21
tick 3817 restart 9
tick 4100 foul 2
tick 4111 restart 32
tick 4231 restart 17
tick 4231 period 1
tick 4518 restart 24
tick 4518 goal 0-4
tick 4698 restart 1
tick 5123 restart 9
tick 5386 restart 9
tick 5566 foul 2
tick 5579 restart 21
tick 5579 yellow card team 0
tick 5906 restart 24
tick 5906 goal 0-5
tick 6086 restart 1
tick 6557 foul 2
tick 6570 restart 21
tick 6570 yellow card team 0
tick 6993 restart 24
tick 6993 goal 0-6
tick 7173 restart 1
tick 7667 restart 9
tick 7877 restart 21
tick 8356 restart 24
tick 8356 goal 0-7
tick 8536 restart 1
tick 8803 restart 32
tick 8923 period 28
tick 8924 period 30
tick 9049 period 22
team 0 passes 20 completed 11 shots 0 tackles 12 challenges won 12
team 1 passes 49 completed 38 shots 12 tackles 14 challenges won 31
ended at tick 9049 period 22 score 0-7 possession 1509/3378 ball 15354,6923
)";

inline constexpr const char* kShootOutMatchGolden = R"(tick 500 ball 89f4e17b players 36ebdb48 random 1c784055 words b7803be8 controls 2479ecb5
tick 1000 ball 956b39ba players c7291dff random d7fd2409 words 81710f2a controls 2479ecb5
tick 1500 ball 5c2f3c86 players 75fe375e random b17bfa26 words e00b96d0 controls 2479ecb5
tick 2000 ball 8f4b499d players 19128fa9 random 7758fccd words bf273ff8 controls 2479ecb5
tick 2500 ball bf152952 players 7341b612 random 5884ea6c words 465cfe00 controls 2479ecb5
tick 3000 ball 83b33c27 players 2b1774cf random 259b7d7b words c0ed577c controls 2479ecb5
tick 3500 ball e70a4329 players 870251b2 random e7ba2637 words 950d5a14 controls 2479ecb5
tick 4000 ball cc9d1b39 players fd3ff5e1 random 6eb3b394 words 32094eb7 controls 2479ecb5
tick 4500 ball 4c1de33 players ed1da16d random 5b5fe937 words 725420ea controls 2479ecb5
tick 189 restart 23
tick 371 restart 7
tick 558 restart 23
tick 740 restart 7
tick 929 restart 23
tick 1116 restart 7
tick 1296 restart 23
tick 1484 restart 7
tick 1664 restart 23
tick 1861 restart 7
tick 2045 restart 23
tick 2242 restart 7
tick 2427 restart 23
tick 2622 restart 7
tick 2819 restart 23
tick 3000 restart 7
tick 3181 restart 23
tick 3368 restart 7
tick 3550 restart 23
tick 3739 restart 7
tick 3923 restart 23
tick 4120 restart 7
tick 4303 restart 23
tick 4518 restart 11
tick 4518 period 26
team 0 passes 0 completed 0 shots 12 tackles 0 challenges won 0
team 1 passes 0 completed 0 shots 12 tackles 0 challenges won 0
shoot-out 9-10 kicks 12-12
ended at tick 4518 period 26 score 0-0 possession 888/888 ball -459,8696
)";
