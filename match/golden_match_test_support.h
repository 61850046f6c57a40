// The summaries a whole 3-minute match between the first two teams of the
// generated database gives (the runs of determinism_test.cpp), with the
// computer on both sides and with a scripted human steering team 0: a
// checkpoint of field-group hashes every 250 ticks, a line per restart, goal,
// foul, card, offside and period, each team's passes, shots and tackles,
// then how the match ended.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 250 ball fda9531f players 40372b7d random b7b1bb4a words 6f975bb5 controls 2479ecb5
tick 500 ball 4f638a1d players f796f595 random fc3f4edb words d2a41ded controls 6d16497
tick 750 ball 392520f5 players 7c8a5b71 random 41b9ae7d words 2c4c4dbc controls a2e73941
tick 1000 ball 93f2d142 players 20a00591 random 31cef1c4 words 72d47ac6 controls 5ee90655
tick 1250 ball aab2bf79 players ef96e15e random 52a83178 words 233ceb86 controls 812e368d
tick 1500 ball 3bdd2da4 players 391d4ebf random db801a79 words dcac6aa0 controls 316cbaab
tick 1750 ball d9a24e44 players 78bc07e random 4aed0c2b words 541f22a0 controls 10839c12
tick 2000 ball 6f29a663 players 111f4e42 random a94ba791 words 9ff7f703 controls 209fb3d2
tick 2250 ball d9f84951 players 240d3aaa random 5591cda words 30ec37f8 controls 2cd3ab4b
tick 2500 ball 3f622d0f players 5c43b161 random 86f221b5 words e121710 controls 392385b
tick 2750 ball 633ad7de players 1485a06f random 38b2a489 words 92ac7fa7 controls 5cfed028
tick 3000 ball 3dc25b9d players 28c0ef51 random c3ee68ea words 170fd6e7 controls 4cac8133
tick 3250 ball fee8584a players a607c8b random 4be35405 words ec67dd69 controls 65be2453
tick 3500 ball 8a3e62be players f95a3553 random 4dcc5b4 words 5cbe70ab controls c041ffd4
tick 3750 ball 2f2e1201 players 29dcffd1 random a32a162f words 238332ed controls be897383
tick 4000 ball aa3600c3 players 24f3e06b random cc810bcb words 99624907 controls 9554ce40
tick 4250 ball e7145d9c players b8af3ea random 788eaceb words 14d86d10 controls 7850c230
tick 4500 ball 8bd51573 players 9102367c random b75cddb1 words 691e3f8 controls 3c845679
tick 4750 ball 6e748d17 players 3be2b8b6 random 46d48872 words 26aa2e27 controls a35add1e
tick 5000 ball fb82e05f players 5d303187 random 6c382a74 words 178a234d controls 633c70a7
tick 5250 ball 1b516d53 players ea934c9e random 5af15ce9 words 7626bcd2 controls 6f20cda6
tick 5500 ball 49a0b6cb players 236c58ba random 39f2267 words ba8f2dd3 controls 750c9fc8
tick 5750 ball 416ef591 players 6de9d23c random b453eb0f words 173c9c12 controls 66d62907
tick 6000 ball 871fe652 players a89ff6c8 random a4a05b31 words 970c571e controls 162a96e0
tick 6250 ball 42ac2b86 players 96f6fa1a random 83212015 words 6b457c99 controls b2959c85
tick 6500 ball 4652491c players 3d9294dd random ae3af530 words d4b6b6bc controls cf5fc565
tick 6750 ball 34f796cf players 8601a70f random d447d148 words 2045eed7 controls 3827cad4
tick 7000 ball 6b8d093a players bf7047dd random b3da166c words 9e4d6296 controls 157ad9f9
tick 7250 ball 6577e02c players 7916cd56 random fbc2f58f words a87dfc9c controls ac6bbdf9
tick 7500 ball b3dfe067 players 50df284 random 85a1f466 words 29928563 controls feca5c4
tick 7750 ball 46750375 players bb6b47c4 random 31133de9 words 5be9f5cd controls 99af4b58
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

inline constexpr const char* kScriptedHumanMatchGolden = R"(tick 250 ball 8f4c528e players dbaa467a random 5b40fd32 words 621d29b9 controls f1a9083e
tick 500 ball 87160b98 players 645a784e random 20546cb0 words 53200d65 controls 88aaab49
tick 750 ball 652fa100 players 47715ce5 random c80b819d words ac0215d3 controls 44ec337c
tick 1000 ball 3f811880 players 44b27829 random 85ae926a words f1da7426 controls 6d4366e7
tick 1250 ball 6034c1e0 players 5fe93281 random 8120cd85 words ba3cf956 controls 1cf11005
tick 1500 ball f44a9451 players ddf3ab46 random c2dd6f93 words 483ca82b controls cf245f3
tick 1750 ball 6696a26c players 8a4e133e random 3fcf1ab5 words 6b333f1c controls b8ea1b9d
tick 2000 ball 64901b58 players c59d241f random 8c06065d words 56c1e7b5 controls 9f8ed13f
tick 2250 ball 3b207763 players 2e3fba64 random e969d762 words 681995f5 controls 3c0faeff
tick 2500 ball 3d8bf949 players 441320d4 random b5cace57 words 19ccdcc5 controls 7a9129e0
tick 2750 ball 3deda2fe players ad983846 random 87f2a037 words 3c5309ef controls 125a0645
tick 3000 ball c67326dc players 4076da3f random 473de51c words ec15043d controls b6b6c5d3
tick 3250 ball b71822fe players bb4dd6b1 random 1a3f765 words bf3c544b controls ce2e7c23
tick 3500 ball d007e956 players 71b5320a random d6f3dcf8 words 2b885977 controls 89ec23b5
tick 3750 ball 31af1e36 players 5e17daca random a650c4ff words f9bae1f4 controls 1220f1e4
tick 4000 ball 9ab6e471 players df8f4ad1 random c41342d6 words 575d43a3 controls 50dce512
tick 4250 ball e112e61d players 21c79361 random 4fb1c852 words 849cca06 controls 433c5e5d
tick 4500 ball da8f49dc players 97ffacd random c07310c words 4db3830 controls ab1b500d
tick 4750 ball cdb167a1 players 8a0192a1 random c6c8b4ec words 5e8a0537 controls f2e74213
tick 5000 ball d74f8dde players 952c3b4e random 76c129cb words 2d5ba9fc controls f9153fb0
tick 5250 ball a8dc390e players 76b4c999 random 89dbf0d words 4801a578 controls 67eae3f3
tick 5500 ball 5684e8e players 348b8758 random f94e5b47 words c9a2af31 controls 123326ea
tick 5750 ball 34095b8 players 79225841 random d8e036fe words 9ab9ac88 controls 123326ea
tick 6000 ball 40a815bb players 7170ef99 random d136b0fc words f60d2c5 controls 123326ea
tick 6250 ball 6d3ea7f7 players fe5ce361 random e74a6235 words 47960216 controls 906baf0b
tick 6500 ball c8ec196b players c4f540c9 random a4c69649 words a2696362 controls d4369e67
tick 6750 ball fc27cb1c players 97e61ada random 1291fb22 words 1d2c3b45 controls d5e1a80b
tick 7000 ball b2597ea5 players 73dc3494 random e358aceb words 4b580e98 controls c646b97d
tick 7250 ball c5fccfa8 players 9435d0dd random 54d2dbeb words 423d5f53 controls 6f891b
tick 7500 ball 9ea03922 players 2c301b5a random 5ab65ec8 words 6d6cb9 controls e3113dd6
tick 7750 ball 9ab88e5d players e620dfe2 random 49f7d779 words 7324abe0 controls e87f7ec6
tick 8000 ball 4655e0ac players ba7f3bc2 random 186c9874 words 7f665d8d controls bb7feb52
tick 8250 ball a61f7604 players 138193b4 random 241a366b words fd9499dd controls 310579d6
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
