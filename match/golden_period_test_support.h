// The summary a period between the first two teams of the generated database
// gives (the run of determinism_test.cpp): a checkpoint of field-group hashes
// every 250 ticks, then the score, the possession counters and the ball.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 250 ball dd176a5a players 359dab30 random 26b75414 words c7b1b668
tick 500 ball 66c3a54f players 3a9ab83b random 57a108ae words 199b362a
tick 750 ball d8150305 players 2b946e7c random 725cc878 words d49d8693
tick 1000 ball 35399baa players 3e56ac32 random ea5d5a0b words 4e293348
tick 1250 ball 50b47244 players 9431e5dc random bdd71e7f words 230d6665
tick 1500 ball eadefc3 players 5f6fec6b random 4bfdeadf words 2416ea1d
tick 1750 ball 8d02c7ab players 93581737 random 805349b0 words 3f66c921
tick 2000 ball a67e26a3 players 558039a random 90c996ea words 143341bf
tick 2250 ball a9806e65 players 747b3b32 random dc1371a8 words a085f897
tick 2500 ball 624e7f02 players 542135ab random 96302af2 words ef55b0a8
tick 2750 ball d4bf4cb2 players 7816efef random d952da31 words 74b0c946
tick 3000 ball 38f9baab players 7bc78432 random 4e5be5f8 words 76d1bd06
tick 3250 ball d8370f31 players f36052d4 random 2a43d8fd words 10aa75f
tick 3500 ball 15d67c6e players 158a92cb random 9f1c949b words cb54eca6
tick 3750 ball d05ed1a0 players 98d8d80a random 872afa4c words 86a88c2b
tick 4000 ball ba48c797 players 9d739ed3 random d95502 words 5fe0c766
tick 4250 ball 80db7beb players 851869ea random ba1a24f4 words 3bbc1b2f
tick 4500 ball 1b354f91 players 6eb1900a random 4c8f4526 words 71180844
tick 4750 ball b9908493 players 55fe11f1 random 8b826273 words 62f96634
tick 5000 ball 4874539c players bb3379da random 9d5fc1d4 words c681aedc
tick 5250 ball 110caacf players 6a165647 random 3bbb9b96 words fea7346e
tick 5500 ball b82fad23 players 87922b69 random ebdbbf8a words fb00f34
tick 5750 ball 47fbfbdc players 6019e13e random 2b06e839 words 996cf9f5
tick 6000 ball 56b3d102 players 823ad54f random d1abf3c4 words aab2e939
tick 6250 ball f8b73d8 players 185697db random 1053f2db words c20e1f0c
tick 6500 ball 3567066a players 3f20ce33 random 1a567280 words b18ec1ed
tick 6750 ball b474ac82 players b86599ee random 6e004fe7 words b06c3574
tick 7000 ball a9a308cc players bb840888 random cacb1c8a words 9d61879b
tick 7250 ball 7d803972 players 1f089266 random ceebcec words 7a9f75ab
tick 7500 ball 71234eb8 players 41f44483 random daa8316e words fe034f90
tick 51 restart 17
tick 5768 restart 8
tick 5768 goal 1-0
tick 5948 restart 17
tick 6601 restart 8
tick 6601 goal 2-0
tick 6781 restart 17
tick 7240 restart 8
tick 7240 goal 3-0
tick 7420 restart 17
score 3-0 possession 3162/3645 ball 19632,9546
)";
