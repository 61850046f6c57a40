// The summary a period between the first two teams of the generated database
// gives (the run of determinism_test.cpp): a checkpoint of field-group hashes
// every 250 ticks, then the score, the possession counters and the ball.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 250 ball c28076b4 players a9225797 random 7588ea31 words e6c7498c
tick 500 ball 5b4b64af players 575e23c2 random 88034afe words 456e1f84
tick 750 ball 20db1958 players da08c8fd random 1d394676 words 6ec873c0
tick 1000 ball a7ee42ab players d3db539a random a5e18c24 words fae04387
tick 1250 ball fd1dc96d players 57ec7fd9 random c96e6d0f words 20f10f6
tick 1500 ball b0e9414e players 6f199337 random b9df15e7 words 6a487cba
tick 1750 ball ed362a64 players f3f5b747 random b8049bb9 words 398aaf0b
tick 2000 ball 6d0c665b players fc21434e random 364affde words 748e9a4c
tick 2250 ball 1451cf55 players d9db3702 random c533d72d words 2adbd43e
tick 2500 ball 92e44745 players 4b4f17b7 random ceadb684 words 535fb8c7
tick 2750 ball 2be05958 players 375a0151 random c1018eb7 words 73a9a410
tick 3000 ball d1485acf players a071e2eb random e46a4874 words bc1561a0
tick 3250 ball aa7421b6 players 1e97d88d random b098c3a9 words 5d118c37
tick 3500 ball eb2ee1c5 players fe4302d5 random 11a6b724 words 11e1ef44
tick 3750 ball dc5f3181 players 40077815 random 6d9e19a3 words 5ff8c566
tick 4000 ball fe015c1f players 11977a37 random 5cd61a58 words 9e7baad8
tick 4250 ball 5295f4d4 players 60316a45 random 473accf0 words 74e828c0
tick 4500 ball 2897ab36 players 395e41c4 random a085d54d words dd7760aa
tick 4750 ball 667e27b3 players 148b5f3a random 34334a02 words e46dbcf4
tick 5000 ball 678ab6c3 players f07d6b3e random b5d96799 words 85666dba
tick 5250 ball 489da89c players 21e2dba7 random 6a641d96 words b1258a19
tick 5500 ball 4b20be2 players fd4eaa82 random 2a065ce1 words 8bf3f786
tick 5750 ball 4610ac8d players dc8a095a random c4307e56 words be44e7f7
tick 6000 ball 9dc831ee players bbc196 random 682d7091 words 5a5df3eb
tick 6250 ball 4485a416 players b585e132 random 74510c93 words cc0db306
tick 6500 ball b1002827 players f51952bc random 811848e0 words 658c5f0e
tick 6750 ball 86c24311 players eabf1256 random 80260362 words a0b00b4a
tick 7000 ball 4623a226 players 29a90e2e random d2527c47 words 69d66e04
tick 7250 ball c40eddb3 players 417760c random d0eaaa3c words 81f52432
tick 7500 ball 804e7abf players 4f595004 random 586c9d23 words 762b89df
tick 51 restart 17
tick 731 restart 8
tick 731 goal 1-0
tick 911 restart 17
tick 2198 restart 8
tick 2198 goal 2-0
tick 2378 restart 17
tick 4914 restart 8
tick 4914 goal 3-0
tick 5094 restart 17
tick 5560 restart 8
tick 5560 goal 4-0
tick 5740 restart 17
score 4-0 possession 2896/3705 ball 12881,9499
)";
