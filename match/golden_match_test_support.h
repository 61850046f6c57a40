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

inline constexpr const char* kScriptedHumanMatchGolden = R"(tick 250 ball fda9531f players 991184eb random a0bdf39d words a1484af7 controls a681d1f5
tick 500 ball 18d62faa players 17385895 random aeeda297 words 1eedfc60 controls cef61994
tick 750 ball 8aec7f5 players ccdb6d44 random 789b5e19 words ae437533 controls 60f54af0
tick 1000 ball 657acf57 players 2f3b3e11 random 210d250d words 2e9eee9f controls d4bda640
tick 1250 ball 1044f21d players 442c386f random b4b38ccc words 9b4e1946 controls 3d441a1b
tick 1500 ball ab05b1d7 players 4d430b44 random 3a76b0ad words 1d285abe controls c48c731e
tick 1750 ball 64f3a64a players 7036194a random acea332 words 971596a7 controls 8cab0f87
tick 2000 ball 3f10ffe5 players b416acef random 33d448d4 words 604ec70f controls c3da450b
tick 2250 ball 2ee10ed3 players 43148266 random da1e80d9 words 68f2df54 controls 7a1d9b0
tick 2500 ball ce7b7dbf players 4d1e5c9c random cbe81026 words d87cbe8 controls c72a12d2
tick 2750 ball 2b9b4527 players ba34b87 random dc553c6d words e193994c controls 4b53f139
tick 3000 ball 4c6e00bd players ad0393cf random 1bbeee2b words 4aa83910 controls cab5fe24
tick 3250 ball d1545c9b players 4e20d8f9 random c189dd4 words 527e330a controls 2925cc2a
tick 3500 ball 2d7e5b03 players 8a74f0d9 random 3c41114c words 2e702e5b controls baae09f4
tick 3750 ball aebed324 players f6df650b random 85c0a8cd words 57391927 controls 6620353b
tick 4000 ball e0e0aa8e players 47dc909 random 9c35c284 words 67cec50c controls ad1d07b0
tick 4250 ball dacc2cf2 players 8d897bdc random e29fc816 words dc5c9205 controls 70556689
tick 4500 ball deed440 players eedc5ca1 random cf339720 words a72e1acc controls 9c5397fc
tick 4750 ball e84ddc7a players bb64ba31 random 296cf09e words 964d9d28 controls 1a36c4bd
tick 5000 ball 3bab4888 players 2f7ae7fd random 6889c928 words a8dc1b94 controls aa7f620b
tick 5250 ball b7a6707 players c15a86e2 random 6650bed2 words e28efb9 controls c9eb6ede
tick 5500 ball 71d9f07 players 91a8da77 random e15f3cdf words ede291a9 controls e3a5345d
tick 5750 ball 7f0ae829 players f1166c87 random 1bacd819 words 8cac8572 controls 6fd2740b
tick 6000 ball fb746c06 players 12d77dc random 44b99d89 words e5883b99 controls 968295b9
tick 6250 ball 438fbc49 players cd9aa1d8 random 97e340 words f32fc830 controls 14968f9f
tick 6500 ball 95e19a66 players 237ec160 random 3103cb67 words a970c249 controls 32d051a2
tick 6750 ball 19835418 players 82892723 random 21217e4d words c212b621 controls ead127a2
tick 7000 ball 19c3c819 players 7900133e random 6bbab282 words 404e8062 controls ada7c82d
tick 7250 ball 772483a6 players 7ae85f24 random aee8efc6 words 8e353b97 controls 3bb663b9
tick 7500 ball 5dfef05d players 24ee57ca random 953f31cf words 29ce82cc controls 93088181
tick 7750 ball 8a5771ee players 81483797 random a247e4e0 words 2bb60626 controls 452d9090
tick 8000 ball 6073cfaa players d49d7eb5 random 94939815 words 5dd8edb3 controls da46731
tick 8250 ball 715cb27e players 814d51d3 random 7e4a09d5 words 780057fc controls 484ee150
tick 8500 ball cd6d1e95 players 6ff7d644 random 139561b3 words 91e6d3c3 controls a7d370a1
tick 65 restart 1
tick 503 restart 24
tick 503 goal 0-1
tick 683 restart 1
tick 1117 restart 2
tick 1543 restart 19
tick 2303 restart 24
tick 2303 goal 0-2
tick 2483 restart 1
tick 2861 restart 18
tick 3670 restart 3
tick 4372 restart 32
tick 4492 restart 17
tick 4492 period 1
tick 4851 restart 8
tick 4851 goal 1-2
tick 5031 restart 17
tick 5442 restart 24
tick 5442 goal 1-3
tick 5622 restart 1
tick 5965 restart 8
tick 5965 goal 2-3
tick 6145 restart 17
tick 6340 restart 3
tick 6803 restart 19
tick 7636 restart 24
tick 7636 goal 2-4
tick 7816 restart 1
tick 8473 restart 32
tick 8593 period 28
tick 8594 period 30
tick 8719 period 22
team 0 passes 6 completed 6 shots 2 tackles 86 challenges won 20
team 1 passes 28 completed 20 shots 6 tackles 18 challenges won 47
ended at tick 8719 period 22 score 2-4 possession 1685/3152 ball 6028,11597
)";
