// The summaries whole matches between the first two teams of the generated
// database give (the runs of determinism_test.cpp): a 3-minute league match
// with the computer on both sides, the same with a scripted human steering
// team 0, and a shoot-out-only match: a checkpoint of field-group hashes
// every 500 ticks, a line per restart, goal,
// foul, card, offside and period, each team's passes, shots and tackles,
// then how the match ended.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

// Keeps the expected text of three match runs as raw strings, so each space, line break and
// unpadded hex number such as 6367f62 is part of the value. Checkpoints come first, then the
// events in tick order, then the totals, so an event is placed between checkpoints by its tick.
// The first checkpoint that differs puts a change in the 500 ticks before it, and its columns
// narrow down the field groups. A restart's low four bits are its kind and 16 marks team 1: 24 is
// 16 + 8 and stands beside the goal for 0-1, plain 8 beside 1-1.
inline constexpr const char* kDatabaseMatchGolden = R"(tick 500 ball d1b0186b players 4bbbce90 random 4b4380fb words ce118a06 controls ebcd8ebc
tick 1000 ball cd76a452 players e8bc4a3f random c2f4935b words cd579b40 controls 3153c553
tick 1500 ball e439ed4d players 8c15009d random 8cf1801a words 8a074ca3 controls 7b0a7f7f
tick 2000 ball 812a7beb players ac0ed6a2 random 5b03724b words 93dc762d controls c8d2bab5
tick 2500 ball 204d70a8 players f0568da7 random dea7edff words 539750a1 controls 557c7e05
tick 3000 ball f3fb1874 players df00d2bd random 770005e2 words 6c18ba1c controls b44df96b
tick 3500 ball c18f7ca5 players 4feffb60 random c5fdc113 words cc9ce183 controls db0a1abf
tick 4000 ball 635fbadb players cd4db778 random 7e929412 words c25fbba5 controls 6367f62
tick 4500 ball 918b5667 players 77cb731c random e7c180b4 words 1436f254 controls df6d73e0
tick 5000 ball b6c6c5bc players 141b3f4f random 78096dd0 words 782929b8 controls ed1d0d14
tick 5500 ball c715ec64 players 4a9cd576 random 6d95d75e words 9f537b98 controls 864efbee
tick 6000 ball 40fc774a players 689e3c44 random 4f9078df words e7b3d735 controls 37d30e46
tick 6500 ball ba6c7de6 players 27ac69bc random 92ae10e7 words 95724e47 controls 4bad02a
tick 7000 ball 4bad31e7 players 1a161156 random fda1761e words f1f5631 controls e210be81
tick 172 restart 1
tick 509 restart 24
tick 509 goal 0-1
tick 689 restart 1
tick 1545 restart 8
tick 1545 goal 1-1
tick 1725 restart 17
tick 2026 restart 24
tick 2026 goal 1-2
tick 2206 restart 1
tick 2619 restart 9
tick 3406 restart 25
tick 3669 restart 32
tick 3789 restart 17
tick 3789 period 1
tick 4341 restart 25
tick 4750 restart 25
tick 5084 restart 9
tick 5834 restart 8
tick 5834 goal 2-2
tick 6014 restart 17
tick 6443 restart 25
tick 7083 restart 32
tick 7203 period 22
team 0 passes 39 completed 28 shots 6 tackles 12 challenges won 26
team 1 passes 38 completed 28 shots 5 tackles 14 challenges won 26
ended at tick 7203 period 22 score 2-2 possession 2414/2387 ball 15939,6597
)";

// The lines check one another, which helps when new text is pasted in. A goal shares its tick with
// a restart of 24, and restart 1, for the side that conceded, comes 180 ticks later: 342 gives
// 522, 5095 gives 5275. The foul at 5996 has its restart, 21 (16 + 5, so team 1's), 13 ticks
// later. Restart 32 comes 120 ticks before a period line, 3715 before 3835 and 8304 before 8424,
// but here the match runs on through periods 28 and 30 and ends in 22 at 8550. That is why the
// checkpoints stop at 8500.
inline constexpr const char* kScriptedHumanMatchGolden = R"(tick 500 ball 3cc8c2f9 players 727587e8 random 4982ab4f words cbf11b2c controls f4303310
tick 1000 ball fcfbf580 players 97c9ab76 random 8d8f2ee2 words 5dc5469a controls 4bbe03c7
tick 1500 ball 16789783 players 25059d09 random d27cce84 words a56797a9 controls 56e1ffc2
tick 2000 ball 37e1a56b players 7d0b2253 random 732243b8 words c747f3f8 controls b72362b3
tick 2500 ball 8e199630 players 1219615d random 161331a3 words f25bf294 controls faac5311
tick 3000 ball 6954497d players f41e92f3 random 82ffe41b words bccfc733 controls 28547b82
tick 3500 ball e6b261ea players 8fe884f9 random ed0efc1b words f51b1505 controls d93be3c7
tick 4000 ball cd5b7e79 players 37f4d10d random 49121b4d words cfd6f4c controls 4e5c2fba
tick 4500 ball 4afba33 players b2aefd68 random 691b9315 words cdb997e2 controls 89722de1
tick 5000 ball 26667613 players f4ea6356 random 6f3a2dca words 4162d41b controls 186b2cdb
tick 5500 ball b4082b96 players f59bad17 random 90a3db15 words 3db5b26 controls bfa56eee
tick 6000 ball 3911bcc4 players 15145f79 random 2e3b7936 words 6d581fef controls 19abdc52
tick 6500 ball d477a5bf players a1b1dc87 random 87fec09b words 3dbc364d controls 58add454
tick 7000 ball 8627eff1 players 7f794845 random 2dda600 words b8b07a82 controls f97cd533
tick 7500 ball 445dc53d players c1da9c1b random e924b273 words ce752ed0 controls bcbef37b
tick 8000 ball 7460d365 players 9b079651 random 4bf63798 words ede76e44 controls a2478252
tick 8500 ball 2611bc10 players a41fb9e5 random 71f7fda9 words 3fceb044 controls 989c29e7
tick 46 restart 1
tick 342 restart 24
tick 342 goal 0-1
tick 522 restart 1
tick 864 restart 21
tick 1311 restart 24
tick 1311 goal 0-2
tick 1491 restart 1
tick 1790 restart 9
tick 2149 restart 24
tick 2149 goal 0-3
tick 2329 restart 1
tick 2977 restart 25
tick 3416 restart 9
tick 3715 restart 32
tick 3835 restart 17
tick 3835 period 1
tick 4061 restart 9
tick 4363 restart 21
tick 4963 restart 9
tick 5095 restart 24
tick 5095 goal 0-4
tick 5275 restart 1
tick 5769 restart 9
tick 5996 foul 2
tick 6009 restart 21
tick 6309 restart 9
tick 6583 restart 9
tick 6886 restart 9
tick 7222 restart 20
tick 7592 restart 9
tick 7894 restart 25
tick 8191 restart 9
tick 8304 restart 32
tick 8424 period 28
tick 8425 period 30
tick 8550 period 22
team 0 passes 21 completed 9 shots 0 tackles 10 challenges won 5
team 1 passes 42 completed 33 shots 16 tackles 21 challenges won 24
ended at tick 8550 period 22 score 0-4 possession 1582/3298 ball 22207,9121
)";

// Restarts 23 and 7 are one kind, 7, for team 1 (16 + 7) and team 0, and they alternate to the
// end. There are twelve of 23 and eleven of 7 against 12 kicks a side, which leaves team 0's
// opening kick without a line. Shoot-out goals are not match goals, so no goal line appears and
// the score stays 0-0 while the shoot-out line carries 9-10. Nobody steers in this run and the
// controls hash is 66b1f5c9 at all nine checkpoints, so a different value there points at the
// input fields rather than at play.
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
