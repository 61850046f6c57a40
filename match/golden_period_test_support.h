// The summary a period between the first two teams of the generated database
// gives (the run of determinism_test.cpp): a checkpoint of field-group hashes
// every 250 ticks, then the score, the possession counters and the ball.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 250 ball 3d9f3fc7 players edc3a916 random 17814741 words f2aa482d
tick 500 ball e48e64be players 18ba4e32 random 131b8379 words dd14871d
tick 750 ball 43e53273 players 4815d06e random 8c51b7ca words 1a2eb62a
tick 1000 ball b2aedbde players 870cb1a6 random 175645d3 words b44f835e
tick 1250 ball 716da40d players 26b612dc random 7430dd0a words 6ee83df1
tick 1500 ball 19fb44c1 players b0255024 random b3a60fa2 words 26a66caa
tick 1750 ball fc68d445 players 194d60a4 random 1e25f4be words 8542ac1e
tick 2000 ball 24226dc9 players fe705481 random e7deb381 words 4f9885bc
tick 2250 ball 4c05184e players cd2a4935 random b685b4b6 words de0ed90f
tick 2500 ball 50c5755a players 1da722b5 random 854e5f83 words 12f3bf0e
tick 2750 ball 8742a89d players c0a7f171 random 36ca1876 words c59c1197
tick 3000 ball 5b37863a players b673c4f7 random e71609af words dd20a758
tick 3250 ball f82a772a players a42b9484 random d3206816 words b63caa68
tick 3500 ball 8df694db players a4440cbf random 46f1784e words ed8d1ce0
tick 3750 ball 1d64a153 players b59e1215 random 3036915e words a48fce91
tick 4000 ball c6cd76f5 players 39a4ab8b random 5ef5cd2c words 94320774
tick 4250 ball 72c1a08b players ce2ea68b random e41d6f36 words ef0de9b9
tick 4500 ball 62cfc7f0 players e60c38d3 random 54bdcf69 words 16a0281a
tick 4750 ball 3bfe42dd players a5f09698 random 96f6cd54 words 25056c80
tick 5000 ball a0ce84ad players f48aaaa4 random 680cb50d words 911be06
tick 5250 ball 8dd0710d players 30fec891 random df13da87 words 3e4ad6ce
tick 5500 ball e84630e2 players d36c616b random 332a1a16 words f327bc5f
tick 5750 ball 1ddbea2a players 29ac4800 random ec617e58 words ebafec96
tick 6000 ball 512c3441 players caeb3ad6 random df8bb156 words eceac93a
tick 6250 ball 1ce86f74 players b8b8bb55 random ec1f1516 words b9e734bb
tick 6500 ball 7a25c3a players 3885780a random cf0e30a7 words 9b152a88
tick 6750 ball a7c67b04 players 20820726 random 2ff9d7c6 words 644faca
tick 7000 ball 9427cd2b players dfcaa68b random e33fa79f words 5bbb8eb1
tick 7250 ball 87e5ae8a players d5a26123 random dcca31c3 words c5b75dbb
tick 7500 ball e63db750 players 2d22b0b1 random 9117cd4d words f336095a
tick 51 restart 17
tick 733 restart 8
tick 733 goal 1-0
tick 913 restart 17
tick 3882 restart 8
tick 3882 goal 2-0
tick 4062 restart 17
tick 4749 restart 24
tick 4749 goal 2-1
tick 4929 restart 1
tick 5560 restart 8
tick 5560 goal 3-1
tick 5740 restart 17
tick 6002 restart 8
tick 6002 goal 4-1
tick 6182 restart 17
tick 6415 restart 8
tick 6415 goal 5-1
tick 6595 restart 17
tick 6821 restart 8
tick 6821 goal 6-1
tick 7001 restart 17
tick 7454 restart 8
tick 7454 goal 7-1
score 7-1 possession 2962/2974 ball -459,9697
)";
