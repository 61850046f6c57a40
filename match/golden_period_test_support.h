// The summary a period between the first two teams of the generated database
// gives (the run of determinism_test.cpp): a checkpoint of field-group hashes
// every 250 ticks, then the score, the possession counters and the ball.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

// Keeps the expected text of a single period as a raw string, in which spacing, line breaks and
// unpadded hex such as df16027 all count. Its checkpoints have no controls column and its end has
// no team, period or ending lines, so it needs its own text and cannot be swapped with a whole
// match's. Restart and goal lines stand between the checkpoints and the score. After the opening
// restart at 51 they come in pairs, a goal and the conceding side's restart 180 ticks later: 549
// with 24 gives 0-1, then 729 with 1. Five goals with 8 and four with 24 make the final 5-4.
inline constexpr const char* kDatabaseMatchGolden = R"(tick 250 ball a361fb13 players f28b67da random e0dbdac1 words df16027
tick 500 ball 1614346e players 2d8b3b47 random 1f5398ef words ec8f4b7e
tick 750 ball 3e8b107a players 2da5742a random db79db9 words e85be645
tick 1000 ball dbe1987d players 7e9600c5 random 3a917be1 words 2c6e89f3
tick 1250 ball 145381f7 players 6acfa5a9 random 1e14e844 words d2567739
tick 1500 ball 7302e5ef players faa9c69 random 4809a45e words a79d36af
tick 1750 ball ae154a3a players 7abea962 random 2ecea726 words b70d0dfd
tick 2000 ball ad046d16 players ae1b1a58 random fd390876 words c4163aac
tick 2250 ball 9e15e579 players cfa99ac0 random ea402485 words 23b40ee3
tick 2500 ball d3bb96f4 players 87c23779 random 20d721d3 words ddf00f1f
tick 2750 ball 50efb734 players 195abd4c random 62943e3c words 9a0d6811
tick 3000 ball ca831e88 players 8e4c339 random a6539c35 words 7e8592ab
tick 3250 ball dcc7c741 players e57cdc53 random 1d9c1009 words 6fe19287
tick 3500 ball 9dfa70a4 players 3f83f4e2 random 5a399017 words be596b39
tick 3750 ball fad8e55b players 22d1a8cc random f7ea46e6 words e48ba002
tick 4000 ball b2d2b4f8 players 609e009b random 1d92cd3d words 4fe4e2c0
tick 4250 ball 3a07f82c players be4767ed random 8a396d2 words 33c1766e
tick 4500 ball b4969645 players 89982757 random f365c85b words 6ec2887a
tick 4750 ball c8f84bd1 players 95ed0029 random 9f1c949b words d1a41ff7
tick 5000 ball c40963dd players ecb87f2 random 2fcfe274 words 3430b3c
tick 5250 ball 3efdf26f players b0b10961 random 4bc505e4 words 3d808257
tick 5500 ball b298d2ff players eba43e18 random d95502 words f1e0f060
tick 5750 ball cbc92a94 players e225fe85 random 4b55c0d5 words 49434b08
tick 6000 ball c73ed9fa players 278d0138 random 377ae5b6 words 14f84f1
tick 6250 ball 1dce84e4 players bfe6e79a random 10319ffb words 24f0b669
tick 6500 ball 52a4f856 players cbebf961 random db2c00de words db82ab9a
tick 6750 ball e93d5179 players 4dddcf51 random b2023955 words 1994073f
tick 7000 ball 461f5743 players 12144029 random 5fa8848 words d68a1ab4
tick 7250 ball b03321e1 players 11357dce random eb0e3f2e words 79eec43a
tick 7500 ball 22489efb players 5c2ce6e4 random 321ff7e2 words d6e32056
tick 51 restart 17
tick 549 restart 24
tick 549 goal 0-1
tick 729 restart 1
tick 1379 restart 24
tick 1379 goal 0-2
tick 1559 restart 1
tick 2211 restart 8
tick 2211 goal 1-2
tick 2391 restart 17
tick 2817 restart 8
tick 2817 goal 2-2
tick 2997 restart 17
tick 3470 restart 24
tick 3470 goal 2-3
tick 3650 restart 1
tick 5139 restart 8
tick 5139 goal 3-3
tick 5319 restart 17
tick 6407 restart 24
tick 6407 goal 3-4
tick 6587 restart 1
tick 6832 restart 8
tick 6832 goal 4-4
tick 7012 restart 17
tick 7249 restart 8
tick 7249 goal 5-4
tick 7429 restart 17
score 5-4 possession 2363/3208 ball 22159,9498
)";
