// The summary a period between the first two teams of the generated database
// gives (the run of determinism_test.cpp): a checkpoint of field-group hashes
// every 250 ticks, then the score, the possession counters and the ball.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 250 ball 53730293 players 387af9e random 43d00aaa words 6c6352a1
tick 500 ball f28766ca players 2ab14a4a random 9eaff9ad words 87edfafc
tick 750 ball 3ef53636 players 910788b3 random c3410eb8 words 216f9e48
tick 1000 ball 3a2ad5fc players bc689c42 random 954d8791 words f262e5c5
tick 1250 ball 77dda2dc players f20e6fde random c0eb843d words 303c6744
tick 1500 ball d97c1f11 players 8a81006f random ad54bca9 words fc6207f3
tick 1750 ball e3c23cc players 7cdedda2 random c0b26c2b words 57debbe6
tick 2000 ball 8662d958 players f74c98a random a6225aeb words 989e99c8
tick 2250 ball c2132c13 players 140cff4c random 37d80103 words 34f54a6a
tick 2500 ball 987bac8e players 83960abf random 3549f411 words 9b1bb87a
tick 2750 ball c6fdc018 players 8158c5a7 random 89b0c386 words 574754ed
tick 3000 ball 88696b5f players fc111dbd random 720be506 words 2bd02c86
tick 3250 ball cb99f817 players 810426e9 random 38ed71f9 words a40f81e0
tick 3500 ball 24bc042e players f4559b39 random 8b085075 words 897f357b
tick 3750 ball 43336e04 players 9a3c21db random 3d0addcc words 98539aa5
tick 4000 ball cb03081 players a429b36f random 3f69d447 words a3991d69
tick 4250 ball 14f6721 players f073efe1 random cacd8c07 words 3e8ffcce
tick 4500 ball 8024027d players d65634ef random ec617e58 words 7625b948
tick 4750 ball 269fd36e players dcb5de59 random a8ef1e9a words 969eba6c
tick 5000 ball dfde1346 players f2604561 random feb120f7 words 13ef4dba
tick 5250 ball 4d6945dc players 5a75282b random 46bf6ebc words daa69ee5
tick 5500 ball deda8395 players 2695987a random 3e964ecc words df12e90c
tick 5750 ball c25cd7a7 players 6166cdb2 random 63c649cf words d3c0f635
tick 6000 ball ce121d80 players 19e5f12a random d846007 words 6095ec42
tick 6250 ball 4c6230b3 players c760ad63 random b8999cb2 words 3a240ec7
tick 6500 ball 2fb2ac0b players 2be27c83 random 8a664daf words 43526c49
tick 6750 ball 46334fd5 players 1e561511 random 90dad6ab words 57b7ea92
tick 7000 ball b6d289c4 players eae52e49 random e1c32c2 words fce3d5e
tick 7250 ball a6d4f9f9 players 55e179b6 random e551cd62 words f0b38bc1
tick 7500 ball ba46fa42 players ecbb51b4 random 5155c4d7 words 3db5a295
tick 51 restart 17
score 0-0 possession 3285/4140 ball 2639,9408
)";
