// The summaries whole matches between the first two teams of the generated
// database give (the runs of determinism_test.cpp): a 3-minute league match
// with the computer on both sides, the same with a scripted human steering
// team 0, and a shoot-out-only match: a checkpoint of field-group hashes
// every 500 ticks, a line per restart, goal,
// foul, card, offside and period, each team's passes, shots and tackles,
// then how the match ended.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 500 ball c6700fc7 players 79726691 random c54f0d16 words b925c257 controls 53ce9d2a
tick 1000 ball da0079f6 players 9c8efbfc random 9c2542c1 words 3d1e305b controls ab4f929e
tick 1500 ball abd6288e players 9b2a8670 random 71f82465 words 7a8f162 controls d5b65e77
tick 2000 ball 6f05e53f players 34c00285 random 71a83da0 words 8248071b controls 52cfef71
tick 2500 ball 2e3e8b2b players 3e0b84d5 random 207edb words 727c9a12 controls 8aa28172
tick 3000 ball d6cc708a players 67718022 random d2c3c62c words c33bd2c2 controls ca7a4dc9
tick 3500 ball 13f7871b players 3fba2713 random b0423636 words 7fc7a474 controls be4b5117
tick 4000 ball 883aa76d players 26d076aa random f3b739c9 words 390dedb8 controls 58628353
tick 4500 ball c078fd3a players 8bff562a random 74d05340 words 184a5910 controls 7f52231c
tick 5000 ball b557683b players e16b93cd random 7a0ad1ac words a2519163 controls 8450886a
tick 5500 ball 1a558591 players 98648cae random 9ab3c2c2 words d338ac41 controls f02a4315
tick 6000 ball 3165938d players 4845524 random 34aaefb4 words c74bc651 controls 2a6ab631
tick 6500 ball b6d71659 players d80ea387 random a247e4e0 words deecb5ea controls 16c3cd47
tick 7000 ball fd62844c players ab82f844 random 77bcb482 words 911e815d controls 5a57fa47
tick 172 restart 1
tick 955 restart 8
tick 955 goal 1-0
tick 1135 restart 17
tick 1366 restart 9
tick 2707 restart 24
tick 2707 goal 1-1
tick 2887 restart 1
tick 3200 restart 32
tick 3320 restart 17
tick 3320 period 1
tick 3577 restart 9
tick 4666 restart 3
tick 5224 restart 20
tick 5572 restart 9
tick 5901 restart 24
tick 5901 goal 1-2
tick 6081 restart 1
tick 6471 foul 2
tick 6484 restart 21
tick 7081 restart 32
tick 7201 period 28
tick 7202 period 30
tick 7327 period 22
team 0 passes 29 completed 20 shots 1 tackles 29 challenges won 64
team 1 passes 32 completed 27 shots 6 tackles 20 challenges won 23
ended at tick 7327 period 22 score 1-2 possession 1932/2841 ball 13164,5645
)";

inline constexpr const char* kScriptedHumanMatchGolden = R"(tick 500 ball f3d2171 players 8ca9daaf random 799fe4bb words e22e8fac controls 215cbd32
tick 1000 ball 156a6c5c players fdfe6a34 random dfcffa21 words 829942 controls 78cb46eb
tick 1500 ball 2346eb12 players ba8f6e2f random e6593fb5 words f5ac9fc6 controls 87f2490d
tick 2000 ball dc35e6b1 players 7ee0f90f random 2fa2a31 words a6c749f7 controls ca792c2f
tick 2500 ball a715078 players 8f4df8a9 random bbc09a9c words f99d88b3 controls 874ada18
tick 3000 ball d8282527 players 8bcc459e random b5dd1812 words 68c265b5 controls c3c7d957
tick 3500 ball 8dfee2f0 players f7feae37 random 3be3e933 words 4abc3b0b controls 496dcd51
tick 4000 ball afcbfe5c players 794d2917 random 6afce136 words 6af95df controls c1c42718
tick 4500 ball d4827d73 players 7697b9fa random d45c5fc2 words d33aee1f controls 18fb89f8
tick 5000 ball 9321a51a players b2460469 random d7a0aeec words 4bb425bf controls 2383ba43
tick 5500 ball f2fa4fa0 players ebc60a16 random d3d5e5f4 words b6a5b86b controls 3ecef81c
tick 6000 ball b8ebb71c players f7f106f4 random d5478dde words dd01e3ec controls c08d18f
tick 6500 ball 178c3eb0 players efc67e7 random 7f65b980 words c333543d controls cb575b05
tick 7000 ball 791e6a12 players b6138b8a random 9b72daf4 words f6323615 controls 7fad53c9
tick 7500 ball dfdcfbdc players 4be83e93 random 25699d4b words 53e5bc40 controls 3016be0
tick 46 restart 1
tick 447 restart 9
tick 596 restart 21
tick 596 yellow card team 0
tick 1193 foul 2
tick 1206 restart 21
tick 1908 restart 9
tick 2530 restart 9
tick 2734 restart 9
tick 3176 restart 9
tick 3724 restart 32
tick 3844 restart 17
tick 3844 period 1
tick 4302 foul 2
tick 4718 restart 9
tick 5023 restart 9
tick 5394 foul 2
tick 5407 restart 21
tick 5829 restart 9
tick 6078 restart 21
tick 6491 restart 24
tick 6491 goal 0-1
tick 6671 restart 1
tick 7319 restart 32
tick 7439 period 28
tick 7440 period 30
tick 7565 period 22
team 0 passes 14 completed 2 shots 0 tackles 13 challenges won 44
team 1 passes 38 completed 30 shots 10 tackles 29 challenges won 30
ended at tick 7565 period 22 score 0-1 possession 1646/3155 ball 19576,4973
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
