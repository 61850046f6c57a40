// The summary a whole 3-minute match between the first two teams of the
// generated database gives (the run of determinism_test.cpp): a checkpoint
// of field-group hashes every 250 ticks, a line per restart, goal, foul,
// card, offside and period, then how the match ended.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 250 ball fda9531f players 40372b7d random 9658eaf4 words 6f975bb5
tick 500 ball 292c176d players 109bc4ff random 67b50129 words 7d6f9246
tick 750 ball f4c74a4f players 4b95ef1d random e7c1e341 words b945a409
tick 1000 ball d81d34f5 players b30f9aaa random 1f028017 words 73909626
tick 1250 ball aea842a players 3ec036c5 random 7188908b words 65980803
tick 1500 ball 2e13262b players 546eeec2 random 7acc7bb4 words ac0112b0
tick 1750 ball b25bd652 players c5f04c82 random 499795 words f37f6ff8
tick 2000 ball 904e965b players e8d30ecd random 452e9433 words 5f6ce2eb
tick 2250 ball a5a850ba players a80775fc random 34bd2a29 words 8c468ea9
tick 2500 ball 416c49ff players 626e02c4 random bc57d644 words 189ac7a0
tick 2750 ball c1457d38 players b773a470 random 34f13fed words 8384e55
tick 3000 ball cd6cb5ec players 1b91ba2e random 22c79947 words 18cec355
tick 3250 ball 31bc2309 players 4ec004ff random 6f44a1c8 words 2929871d
tick 3500 ball aea900a6 players 4bc0b8b7 random 9159b0fb words 8e169503
tick 3750 ball 6d1999d1 players 3ccfd732 random d60021d2 words 98684be6
tick 4000 ball 71b7a9de players d53ca20a random ab6d853d words 5a22a999
tick 4250 ball f9281a71 players e126b703 random 7c77c873 words 2ac311ca
tick 4500 ball e282133b players db3185d6 random ec715d9a words 8c084e12
tick 4750 ball 561f908e players bf28c2c1 random 5e7311ee words 7323627d
tick 5000 ball 3bc4ca70 players 26e7269f random 160b928c words 212df80f
tick 5250 ball 608ab1ad players 3a2cf850 random 788eaceb words c28d5991
tick 5500 ball da4d7d32 players b9564e18 random 515f0fbc words 33781348
tick 5750 ball d04d8128 players bf6a7390 random 22b58135 words 356e4cd9
tick 6000 ball d04d8128 players 608f3e9a random 420908c5 words 119ec47e
tick 172 restart 1
tick 1613 foul 2
tick 1626 restart 21
tick 1626 yellow card team 0
tick 2030 foul 2
tick 2043 restart 21
tick 3065 restart 32
tick 3185 restart 17
tick 3185 period 1
tick 5574 foul 2
tick 5587 restart 21
tick 5587 red card team 0
tick 6112 restart 32
tick 6232 period 22
ended at tick 6232 period 22 score 0-0 possession 2501/2227 ball 16718,9391
)";
