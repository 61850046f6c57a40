// The summary a period between the first two teams of the generated database
// gives (the run of determinism_test.cpp): a checkpoint of field-group hashes
// every 250 ticks, then the score, the possession counters and the ball.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 250 ball 52197e43 players ab9e7fdf random f13ce26f words e91be743
tick 500 ball e22cd8f5 players a905ff7a random d23c1b1d words 7eb5b166
tick 750 ball 74b32f7b players f0494529 random 9f4b26cb words 4d71eea0
tick 1000 ball d5310a77 players 861238bd random a6983817 words 5c43cf7f
tick 1250 ball 5049e14e players f1575e8 random 3f4eb280 words b1091063
tick 1500 ball 9bff9b54 players 79614500 random 28507a00 words 8c7d1381
tick 1750 ball 8be2a329 players 79614500 random 8e7fe0b words ff198100
tick 2000 ball 13cff026 players f1963c59 random 2b77b6b2 words d0acd7f5
tick 2250 ball a38814cf players d6de15ed random 2a23adb8 words 599e49ad
tick 2500 ball ca550f70 players d6de15ed random a44da408 words b1a9249a
tick 2750 ball 66e74777 players 85d020db random 6170837f words 10eac54f
tick 3000 ball d2279a6c players f1a1f682 random f6f71879 words 942dc191
tick 3250 ball 3369b894 players 39b76f7e random 40ddb46b words c8216c83
tick 3500 ball b987cc89 players 8a4e233a random fc6e4c4a words cca04813
tick 3750 ball fc1dc577 players 8a4e233a random 40a1b687 words 67eac980
tick 4000 ball 19b78c03 players c9d2237d random 43576ee4 words ff0699e6
tick 4250 ball 490ac4e5 players c9d2237d random f064b0a6 words f430dfbf
tick 4500 ball 8fd25e55 players 64bdd155 random d214a6d3 words f8ebeb7
tick 4750 ball 850774b3 players 82b356c5 random d3ee9e3f words 5cfe5fb3
tick 5000 ball 913a695c players 82b356c5 random f5c9a2ef words 5fb41fdf
tick 5250 ball f58704ea players 279849fd random b45d28b9 words 498cb1ba
tick 5500 ball 1c0bc39 players 279849fd random b3290cf8 words 7c3019ad
tick 5750 ball 64fda54d players d4afc412 random 6add3aa6 words f9d141f1
tick 6000 ball 9985e984 players 7a00e0f6 random 6bd8d6ad words a6abc64f
tick 6250 ball 9516e961 players 7a00e0f6 random 2899c51b words 4b34d8ae
tick 6500 ball b72b40aa players 5ec43d3c random ab826bdb words 200cada3
tick 6750 ball d42dd4a4 players 5ec43d3c random dbe5d431 words 4516b36b
tick 7000 ball 8658d132 players d6d490f random ec41c022 words b0a6dc47
tick 7250 ball b5512895 players df2a7ad4 random d61ae07 words 232d9f7f
tick 7500 ball 1a815d9e players df2a7ad4 random a50d97a0 words f1a35d02
tick 51 restart 17
score 0-0 possession 4185/3240 ball 7298,7591
)";
