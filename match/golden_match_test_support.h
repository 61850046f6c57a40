// The summaries whole matches between the first two teams of the generated
// database give (the runs of determinism_test.cpp): a 3-minute league match
// with the computer on both sides, the same with a scripted human steering
// team 0, and a shoot-out-only match: a checkpoint of field-group hashes
// every 500 ticks, a line per restart, goal,
// foul, card, offside and period, each team's passes, shots and tackles,
// then how the match ended.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 500 ball 4f638a1d players f796f595 random fc3f4edb words 3323956 controls 6d16497
tick 1000 ball 93f2d142 players 20a00591 random 31cef1c4 words a9baaee5 controls 5ee90655
tick 1500 ball 3bdd2da4 players 391d4ebf random db801a79 words e9c2903 controls 316cbaab
tick 2000 ball 6f29a663 players 111f4e42 random a94ba791 words c615f9e8 controls 209fb3d2
tick 2500 ball 3f622d0f players 5c43b161 random 86f221b5 words 2aa7de93 controls 392385b
tick 3000 ball 3dc25b9d players 28c0ef51 random c3ee68ea words 2b8acb64 controls 4cac8133
tick 3500 ball 8a3e62be players f95a3553 random 4dcc5b4 words a726ce80 controls c041ffd4
tick 4000 ball aa3600c3 players 24f3e06b random cc810bcb words 3f48dd04 controls 9554ce40
tick 4500 ball 8bd51573 players 9102367c random b75cddb1 words 4fc436b controls 3c845679
tick 5000 ball fb82e05f players 5d303187 random 6c382a74 words e0f70336 controls 633c70a7
tick 5500 ball 49a0b6cb players 236c58ba random 39f2267 words b099dd8 controls 750c9fc8
tick 6000 ball 871fe652 players a89ff6c8 random a4a05b31 words c9233bad controls 162a96e0
tick 6500 ball 4652491c players 3d9294dd random ae3af530 words 8012c4a7 controls cf5fc565
tick 7000 ball 6b8d093a players bf7047dd random b3da166c words ce048955 controls 157ad9f9
tick 7500 ball b3dfe067 players 50df284 random 85a1f466 words 4f3c5dc8 controls feca5c4
tick 172 restart 1
tick 560 restart 24
tick 560 goal 0-1
tick 740 restart 1
tick 1261 restart 24
tick 1261 goal 0-2
tick 1441 restart 1
tick 2177 restart 8
tick 2177 goal 1-2
tick 2357 restart 17
tick 2549 restart 19
tick 2800 restart 24
tick 2800 goal 1-3
tick 2980 restart 1
tick 3168 foul 1
tick 3181 restart 5
tick 3590 foul 2
tick 3845 restart 19
tick 4055 restart 280
tick 4191 restart 32
tick 4311 restart 17
tick 4311 period 1
tick 4617 restart 20
tick 5089 foul 2
tick 5170 restart 24
tick 5170 goal 1-4
tick 5350 restart 1
tick 7229 restart 2
tick 7582 restart 32
tick 7702 period 28
tick 7703 period 30
tick 7828 period 22
team 0 passes 26 completed 16 shots 2 tackles 41 challenges won 69
team 1 passes 36 completed 25 shots 5 tackles 41 challenges won 33
ended at tick 7828 period 22 score 1-4 possession 2053/2768 ball 23721,9114
)";

inline constexpr const char* kScriptedHumanMatchGolden = R"(tick 500 ball 87160b98 players 645a784e random 20546cb0 words f0fb59de controls 88aaab49
tick 1000 ball 3f811880 players 44b27829 random 85ae926a words 9ed60d45 controls 6d4366e7
tick 1500 ball f44a9451 players ddf3ab46 random c2dd6f93 words 5c78ce00 controls cf245f3
tick 2000 ball 64901b58 players c59d241f random 8c06065d words d655e88e controls 9f8ed13f
tick 2500 ball 3d8bf949 players 441320d4 random b5cace57 words d7860d3e controls 7a9129e0
tick 3000 ball c67326dc players 4076da3f random 473de51c words d5437886 controls b6b6c5d3
tick 3500 ball d007e956 players 71b5320a random d6f3dcf8 words 33890814 controls 89ec23b5
tick 4000 ball 9ab6e471 players df8f4ad1 random c41342d6 words b1716308 controls 50dce512
tick 4500 ball da8f49dc players 97ffacd random c07310c words 71345633 controls ab1b500d
tick 5000 ball d74f8dde players 952c3b4e random 76c129cb words fdb6efe7 controls f9153fb0
tick 5500 ball 5684e8e players 348b8758 random f94e5b47 words 86887012 controls 123326ea
tick 6000 ball 40a815bb players 7170ef99 random d136b0fc words 369dc33e controls 123326ea
tick 6500 ball c8ec196b players c4f540c9 random a4c69649 words c39f9ae9 controls d4369e67
tick 7000 ball b2597ea5 players 73dc3494 random e358aceb words 2bea390b controls c646b97d
tick 7500 ball 9ea03922 players 2c301b5a random 5ab65ec8 words 86eda8a controls e3113dd6
tick 8000 ball 4655e0ac players ba7f3bc2 random 186c9874 words e4208f76 controls bb7feb52
tick 46 restart 1
tick 767 restart 24
tick 767 goal 0-1
tick 947 restart 1
tick 1365 restart 21
tick 1894 foul 2
tick 1907 restart 21
tick 2253 restart 24
tick 2253 goal 0-2
tick 2433 restart 1
tick 2643 restart 24
tick 2643 goal 0-3
tick 2823 restart 1
tick 3559 restart 32
tick 3679 restart 17
tick 3679 period 1
tick 3952 restart 24
tick 3952 goal 0-4
tick 4132 restart 1
tick 4362 foul 2
tick 4375 restart 21
tick 4720 restart 24
tick 4720 goal 0-5
tick 4900 restart 1
tick 5463 foul 2
tick 5476 restart 21
tick 5476 yellow card team 0
tick 6220 restart 24
tick 6220 goal 0-6
tick 6400 restart 1
tick 7162 restart 24
tick 7162 goal 0-7
tick 7342 restart 1
tick 7828 restart 2
tick 8055 restart 32
tick 8175 period 28
tick 8176 period 30
tick 8301 period 22
team 0 passes 14 completed 8 shots 0 tackles 19 challenges won 18
team 1 passes 33 completed 26 shots 9 tackles 37 challenges won 42
ended at tick 8301 period 22 score 0-7 possession 1475/3363 ball 23451,5785
)";

inline constexpr const char* kShootOutMatchGolden = R"(tick 500 ball 79909959 players f99d0ed2 random b8fd394e words 11ed8c91 controls 2479ecb5
tick 1000 ball 903c69ae players 432be3d6 random 179a32c7 words a233d03f controls 2479ecb5
tick 1500 ball 987cc3b players 7502059c random dbece878 words 14daa345 controls 2479ecb5
tick 2000 ball 27100c79 players 45b10d2a random d9d7f2a6 words c267ab2f controls 2479ecb5
tick 2500 ball 58df41a players a1ec2e3 random 452d9ad7 words 3b0da932 controls 2479ecb5
tick 3000 ball eda02ec9 players 57e94b30 random de5a580f words 1e218231 controls 2479ecb5
tick 3500 ball ec252514 players 66584796 random 94e9daaf words ccf90749 controls 2479ecb5
tick 4000 ball 5aae7a33 players 5a7c41da random 60dd19fa words f634347b controls 2479ecb5
tick 4500 ball 3f4026d2 players debc014a random 622df845 words 23d6eb50 controls 2479ecb5
tick 186 restart 23
tick 368 restart 7
tick 550 restart 23
tick 744 restart 7
tick 928 restart 23
tick 1116 restart 7
tick 1296 restart 23
tick 1479 restart 7
tick 1682 restart 23
tick 1871 restart 7
tick 2068 restart 23
tick 2295 restart 7
tick 2479 restart 23
tick 2659 restart 7
tick 2850 restart 23
tick 3059 restart 7
tick 3242 restart 23
tick 3425 restart 7
tick 3610 restart 23
tick 3792 restart 7
tick 3985 restart 23
tick 4190 restart 7
tick 4371 restart 23
tick 4551 restart 7
tick 4738 restart 23
tick 4935 restart 11
tick 4935 period 26
team 0 passes 0 completed 0 shots 13 tackles 0 challenges won 0
team 1 passes 0 completed 0 shots 13 tackles 0 challenges won 0
shoot-out 12-13 kicks 13-13
ended at tick 4935 period 26 score 0-0 possession 962/962 ball -459,10005
)";
