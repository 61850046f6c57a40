// The summary a period between the first two teams of the generated database
// gives (the run of determinism_test.cpp): a checkpoint of field-group hashes
// every 250 ticks, then the score, the possession counters and the ball.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 250 ball 18a63bf5 players 86a5660b random 285e4941 words 96e48c0b
tick 500 ball 21c1167a players 81f18994 random a282eecb words ab3f9d5f
tick 750 ball d2292af3 players f1be652c random b02933a9 words 82812863
tick 1000 ball 66016630 players a8b00671 random b4e034dd words 68c09d5f
tick 1250 ball 2377229c players d526b662 random 541fd0e1 words 6032798b
tick 1500 ball dd83055a players 6b7d26c6 random f6f71879 words 839ba2c7
tick 1750 ball 95bbc4e3 players eb6d5794 random ce2fdeea words cfb3bcc3
tick 2000 ball 95e743c3 players 9e54559a random 9658eaf4 words 1f4ac877
tick 2250 ball d8d06074 players 476b0889 random 1d41d520 words a2bae0bb
tick 2500 ball ed9d6cc5 players 15eeb0b8 random 4da76caf words 5faf056f
tick 2750 ball 4fcd8856 players 7e978d4f random c58b3c56 words d3c26b83
tick 3000 ball 6fb9bf8d players 8667c846 random 1f8645fe words fed7088f
tick 3250 ball 84099bcf players 95cfc469 random 920d9e0 words 75dfb7db
tick 3500 ball 280bab52 players 51888676 random 59523d55 words 2b0cfba5
tick 3750 ball 49c9e884 players 40afd7f random 396cdf4 words a6e60fb1
tick 4000 ball 1fd81695 players 78671df3 random 7708be68 words 624dce4b
tick 4250 ball 10d8d6f3 players 768f553c random 8f8610d3 words c551c06a
tick 4500 ball 2a97aa00 players 56e7bc7f random 72c77e58 words e8d8d0b
tick 4750 ball 765adb4a players ebd5a35f random cd8a7abc words ac1aba97
tick 5000 ball 3b6b6a20 players d1ae5d42 random 58162344 words 70f4b9d7
tick 5250 ball 35330bb2 players af179509 random 1f77a982 words 76c8a756
tick 5500 ball 803a8aa1 players 441358e3 random c25eeda9 words 9f2e8cc6
tick 5750 ball 7f50df21 players 40b04887 random db176d20 words 7f7f877e
tick 6000 ball e30c123e players 7badcb41 random 547f99da words 2607ce96
tick 6250 ball 6bf78942 players 1ee40abb random 726e091f words 89efb6
tick 6500 ball e64630ce players d12d5fb6 random 87a0641b words b7b86bc6
tick 6750 ball 3c23e56 players ac093736 random 309083ed words cdd940ce
tick 7000 ball bc8c74c6 players 844658ca random 7ccfc2a words 968623a6
tick 7250 ball fda48f8d players baef7bf0 random 73869dd4 words 597fd256
tick 7500 ball 3fe114e2 players bdc7999d random 67eb7fc6 words 175c66ae
score 0-0 possession 1020/6405 ball 10928,8108
)";
