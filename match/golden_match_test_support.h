// The summaries whole matches between the first two teams of the generated
// database give (the runs of determinism_test.cpp): a 3-minute league match
// with the computer on both sides, the same with a scripted human steering
// team 0, and a shoot-out-only match: a checkpoint of field-group hashes
// every 500 ticks, a line per restart, goal,
// foul, card, offside and period, each team's passes, shots and tackles,
// then how the match ended.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 500 ball 4f638a1d players f796f595 random fc3f4edb words d2a41ded controls 6d16497
tick 1000 ball 93f2d142 players 20a00591 random 31cef1c4 words 72d47ac6 controls 5ee90655
tick 1500 ball 3bdd2da4 players 391d4ebf random db801a79 words dcac6aa0 controls 316cbaab
tick 2000 ball 6f29a663 players 111f4e42 random a94ba791 words 9ff7f703 controls 209fb3d2
tick 2500 ball 3f622d0f players 5c43b161 random 86f221b5 words e121710 controls 392385b
tick 3000 ball 3dc25b9d players 28c0ef51 random c3ee68ea words 170fd6e7 controls 4cac8133
tick 3500 ball 8a3e62be players f95a3553 random 4dcc5b4 words 5cbe70ab controls c041ffd4
tick 4000 ball aa3600c3 players 24f3e06b random cc810bcb words 99624907 controls 9554ce40
tick 4500 ball 8bd51573 players 9102367c random b75cddb1 words 691e3f8 controls 3c845679
tick 5000 ball fb82e05f players 5d303187 random 6c382a74 words 178a234d controls 633c70a7
tick 5500 ball 49a0b6cb players 236c58ba random 39f2267 words ba8f2dd3 controls 750c9fc8
tick 6000 ball 871fe652 players a89ff6c8 random a4a05b31 words 970c571e controls 162a96e0
tick 6500 ball 4652491c players 3d9294dd random ae3af530 words d4b6b6bc controls cf5fc565
tick 7000 ball 6b8d093a players bf7047dd random b3da166c words 9e4d6296 controls 157ad9f9
tick 7500 ball b3dfe067 players 50df284 random 85a1f466 words 29928563 controls feca5c4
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

inline constexpr const char* kScriptedHumanMatchGolden = R"(tick 500 ball 87160b98 players 645a784e random 20546cb0 words 53200d65 controls 88aaab49
tick 1000 ball 3f811880 players 44b27829 random 85ae926a words f1da7426 controls 6d4366e7
tick 1500 ball f44a9451 players ddf3ab46 random c2dd6f93 words 483ca82b controls cf245f3
tick 2000 ball 64901b58 players c59d241f random 8c06065d words 56c1e7b5 controls 9f8ed13f
tick 2500 ball 3d8bf949 players 441320d4 random b5cace57 words 19ccdcc5 controls 7a9129e0
tick 3000 ball c67326dc players 4076da3f random 473de51c words ec15043d controls b6b6c5d3
tick 3500 ball d007e956 players 71b5320a random d6f3dcf8 words 2b885977 controls 89ec23b5
tick 4000 ball 9ab6e471 players df8f4ad1 random c41342d6 words 575d43a3 controls 50dce512
tick 4500 ball da8f49dc players 97ffacd random c07310c words 4db3830 controls ab1b500d
tick 5000 ball d74f8dde players 952c3b4e random 76c129cb words 2d5ba9fc controls f9153fb0
tick 5500 ball 5684e8e players 348b8758 random f94e5b47 words c9a2af31 controls 123326ea
tick 6000 ball 40a815bb players 7170ef99 random d136b0fc words f60d2c5 controls 123326ea
tick 6500 ball c8ec196b players c4f540c9 random a4c69649 words a2696362 controls d4369e67
tick 7000 ball b2597ea5 players 73dc3494 random e358aceb words 4b580e98 controls c646b97d
tick 7500 ball 9ea03922 players 2c301b5a random 5ab65ec8 words 6d6cb9 controls e3113dd6
tick 8000 ball 4655e0ac players ba7f3bc2 random 186c9874 words 7f665d8d controls bb7feb52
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

inline constexpr const char* kShootOutMatchGolden = R"(tick 500 ball 4cc5d915 players 6b01ba7 random 4d1e8610 words 1bf6605e controls cecff82f
tick 1000 ball e13b2589 players b149a82e random 1227307b words f5e1e81c controls 6b650bf0
tick 1500 ball 2609565f players d626c5e0 random eb32cc23 words 9b8c1538 controls 512d78d4
tick 2000 ball 2cd7e093 players 4fcadd11 random bbccf805 words c9b87f6a controls 3ae52636
tick 2500 ball 33c0af74 players 9ebff3a6 random 979f6159 words f24d1583 controls 41b94e8e
tick 3000 ball a8aba93c players 15b69e6e random 9a72580b words c3c5b30c controls 4296b1ef
tick 3500 ball 25b5b1ec players 571b0e84 random 75008a8d words 4652956f controls f2601561
tick 4000 ball 78fd34a3 players 3e3590e0 random d149caca words e1e6edbd controls 22e4c030
tick 4500 ball b49af377 players f8c642fd random e57c352b words 5a323587 controls 5e24aa02
tick 5000 ball b19835be players fbe6621b random 1f2344da words ec8e07c5 controls bcbcfd78
tick 5500 ball be81f18a players fbe94150 random f83881aa words a0a297b0 controls c57fed09
tick 6000 ball c1f7bb8f players 20f338f2 random ea60cbf6 words 5e169d9f controls da4112d1
tick 6500 ball 34453c7f players a6c216c6 random c26ed877 words 9df6c59a controls 2ec61df9
tick 7000 ball 1be115e4 players 51dcd179 random 9d0dc4f1 words a015592e controls 889f2bb8
tick 7500 ball f724749c players f593d38b random c3adf82b words eac82b2 controls 28a20176
tick 8000 ball 819caadf players d8829471 random 8b1ce0f8 words 1ac7be69 controls e8c996ca
tick 8500 ball ce2cd99d players 2d125b8b random 21fe02b5 words 51d1e005 controls 39fa60c9
tick 172 restart 1
tick 556 restart 19
tick 1706 restart 24
tick 1706 goal 0-1
tick 1886 restart 1
tick 2231 foul 1
tick 2244 restart 5
tick 3386 restart 8
tick 3386 goal 1-1
tick 3566 restart 17
tick 3672 restart 32
tick 3792 restart 17
tick 3792 period 1
tick 3986 restart 24
tick 3986 goal 1-2
tick 4166 restart 1
tick 5629 restart 24
tick 5629 goal 1-3
tick 5809 restart 1
tick 6181 restart 24
tick 6181 goal 1-4
tick 6361 restart 1
tick 6588 restart 21
tick 6588 yellow card team 0
tick 6941 restart 24
tick 6941 goal 1-5
tick 7121 restart 1
tick 7554 foul 2
tick 7556 restart 23
tick 7556 yellow card team 0
tick 8047 restart 24
tick 8047 goal 1-6
tick 8227 restart 1
tick 8330 restart 32
tick 8450 period 28
tick 8451 period 30
tick 8576 period 22
team 0 passes 31 completed 17 shots 1 tackles 44 challenges won 59
team 1 passes 26 completed 20 shots 6 tackles 57 challenges won 24
ended at tick 8576 period 22 score 1-6 possession 2183/2664 ball 7055,9084
)";
