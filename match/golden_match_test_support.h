// The summaries whole matches between the first two teams of the generated
// database give (the runs of determinism_test.cpp): a 3-minute league match
// with the computer on both sides, the same with a scripted human steering
// team 0, and a shoot-out-only match: a checkpoint of field-group hashes
// every 500 ticks, a line per restart, goal,
// foul, card, offside and period, each team's passes, shots and tackles,
// then how the match ended.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 500 ball d1b0186b players 4bbbce90 random 4b4380fb words ce118a06 controls ebcd8ebc
tick 1000 ball 7efa4be8 players 5dcfcea random b8067814 words ae436f36 controls 16f4ce06
tick 1500 ball 4a986d68 players def89184 random a390c50 words 6ccbb642 controls 7ff76ea6
tick 2000 ball 7622a483 players 59f942b2 random 15d5aef6 words 88d3bcbb controls 80e0d0ca
tick 2500 ball 38457b5c players e26c826a random 2c6c3022 words 22dde828 controls f475cf0
tick 3000 ball f8f9d0ec players 373396bb random 164a2582 words f5f81db8 controls 4ac92969
tick 3500 ball ee7b6faf players 8585cf1e random 954f77c1 words 548731ca controls 5f25af60
tick 4000 ball 72fb59fe players 6c6d4e8e random b36a0491 words cc607555 controls f5e65221
tick 4500 ball f4590b62 players c161617a random 38e8d378 words 723e3851 controls bfbd008c
tick 5000 ball 1f09669b players d4009e1b random 22d54250 words 40d99473 controls f997ecfd
tick 5500 ball 97f749af players 9380dcdc random 847af8ed words a57796dd controls 46cff48e
tick 6000 ball dad295dd players 677ae3f4 random 83795963 words a54e8f9f controls 38c96938
tick 6500 ball 42b7b57f players 3503a568 random bc2246eb words d1fe381d controls 7d65aa0e
tick 7000 ball aab20f83 players 483bd657 random 294d14ae words 83905b3b controls 6f87f4d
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

inline constexpr const char* kScriptedHumanMatchGolden = R"(tick 500 ball 3cc8c2f9 players 727587e8 random 4982ab4f words ee30a580 controls f4303310
tick 1000 ball e66b2af7 players 8043baa5 random d413dd6b words b3d7437 controls 936fd93f
tick 1500 ball 202a3446 players ae6d291c random 8e1ea0a7 words a6feaea controls 6c396ef0
tick 2000 ball 3b1417b6 players b8540072 random 32f7858e words 5a2f8d66 controls 342cc3e9
tick 2500 ball 4c2bd1cb players e311dfd6 random b29f483c words 60a17d58 controls 73d2f168
tick 3000 ball b0a6618f players cb1b64cb random 46930d7e words ba5a1050 controls 37e929eb
tick 3500 ball e1e840bc players 9a716586 random 6e9bf55c words 9649b010 controls 96f2fec6
tick 4000 ball 3f167ba5 players 8936074f random 2ea4220f words 406c59e0 controls 765c33ee
tick 4500 ball a02a8261 players 765fa597 random daebfcd8 words e58b3de8 controls 742c584e
tick 5000 ball 8f1cb893 players 63ef1904 random f30b608b words 27e16d5e controls 9b3e5b49
tick 5500 ball db18530b players 61443064 random 4eac0a64 words f1f0c57b controls bbb8bd1
tick 6000 ball ef1f7c3d players 799109c1 random 4f4a2cbe words 75ca99d8 controls 2ae3fe92
tick 6500 ball c511ee1a players 1ecb26f6 random 31a9f67e words fcc12ff4 controls c04ccedd
tick 7000 ball 86b548eb players 92efe00a random 3ec25595 words 5d011669 controls d58a6531
tick 7500 ball 1d9a5779 players df93f31d random 64d98f72 words 6aca672 controls 9e634105
tick 8000 ball e936b9d5 players d369483a random 4a67a8dd words a3bfb89b controls 9f5d853a
tick 8500 ball 4d0e620b players bfe5803a random a9484ba4 words a3b4c91f controls ca4041f3
tick 9000 ball 4884fad5 players f0980ada random 101f9471 words 14d97f02 controls 31febcb6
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

inline constexpr const char* kShootOutMatchGolden = R"(tick 500 ball 35508e07 players 509d8e81 random 1abb5254 words 84bf95bd controls 66b1f5c9
tick 1000 ball b0689be3 players c8b0f26f random f05916f5 words fa24cf64 controls 66b1f5c9
tick 1500 ball cee90f46 players 8e069e75 random ed07e127 words bc4fcc33 controls 66b1f5c9
tick 2000 ball d929fdcb players cb2c9649 random 897031c4 words f47f19e5 controls 66b1f5c9
tick 2500 ball 183e454c players 263fd242 random 2407ec2f words b8b3fa22 controls 66b1f5c9
tick 3000 ball e26a9dbe players 97f22a26 random 7ce6de3a words 620dc750 controls 66b1f5c9
tick 3500 ball ca0a5a60 players 4d1192b6 random 50752ff8 words c84787a6 controls 66b1f5c9
tick 4000 ball 96d71b7f players df2b3af4 random 6f168f9 words b8616ec controls 66b1f5c9
tick 4500 ball 7ff40c44 players 9789f3d1 random ef1521c4 words a1b139fc controls 66b1f5c9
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
