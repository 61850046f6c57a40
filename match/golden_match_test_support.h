// The summaries whole matches between the first two teams of the generated
// database give (the runs of determinism_test.cpp): a 3-minute league match
// with the computer on both sides, the same with a scripted human steering
// team 0, and a shoot-out-only match: a checkpoint of field-group hashes
// every 500 ticks, a line per restart, goal,
// foul, card, offside and period, each team's passes, shots and tackles,
// then how the match ended.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 500 ball 54f73c42 players 773a946a random a980613e words de790d5a controls 41d0e3b2
tick 1000 ball c9e35d89 players ea115bef random da52b7db words c62eb883 controls 2d30e488
tick 1500 ball a8e5f331 players acc0e54 random 2aa6768 words c0d08310 controls f780fad3
tick 2000 ball 52ba0908 players a7dcbf2 random f418a626 words ccfe28cb controls 7c3fb1d3
tick 2500 ball a713671a players 1dc1752 random 781276da words d167116f controls 86fb312a
tick 3000 ball 3b8a6e71 players 4fd2bb2b random 597d3fcd words 3626b2df controls c9124bbb
tick 3500 ball e1094ddd players 1369869e random 10318fd2 words 6c86d89b controls 9c870fb2
tick 4000 ball e2015ee9 players 77d22634 random b4ea7b25 words 32a251a7 controls 19482995
tick 4500 ball b5204183 players e5088ddd random 76529c3d words f1c6a1c controls 3c240be4
tick 5000 ball 4cde40e9 players f745bd2a random 351100c2 words dfa63c8c controls 8700ee36
tick 5500 ball 21003a9b players a075b521 random f461610f words 55e4fa24 controls d1709035
tick 6000 ball 5cfd4d69 players a9bf25bc random 94220959 words 388b107c controls d390800c
tick 6500 ball 99e0a47b players 809f08fe random 1890b29f words e27348c7 controls 6692f226
tick 7000 ball 371fa6f2 players 31a1171e random fe1586e2 words 34d6da1d controls b0965bf5
tick 7500 ball d5c63255 players 59a21450 random ef122c0e words c068c665 controls eaa6c84e
tick 8000 ball 81694355 players afa37a05 random ba7d574f words 88695173 controls 722f90e1
tick 172 restart 1
tick 556 restart 19
tick 888 restart 9
tick 1168 restart 8
tick 1168 goal 1-0
tick 1348 restart 17
tick 1802 restart 24
tick 1802 goal 1-1
tick 1982 restart 1
tick 2272 restart 25
tick 3332 foul 1
tick 3345 restart 5
tick 3345 yellow card team 1
tick 3755 restart 32
tick 3875 restart 17
tick 3875 period 1
tick 4304 restart 9
tick 5206 restart 20
tick 5614 restart 24
tick 5614 goal 1-2
tick 5794 restart 1
tick 6098 restart 9
tick 6435 foul 2
tick 6448 restart 21
tick 6762 restart 24
tick 6762 goal 1-3
tick 6942 restart 1
tick 7282 restart 9
tick 7826 restart 24
tick 7826 goal 1-4
tick 8006 restart 1
tick 8122 restart 32
tick 8242 period 28
tick 8243 period 30
tick 8368 period 22
team 0 passes 28 completed 21 shots 2 tackles 40 challenges won 47
team 1 passes 26 completed 20 shots 9 tackles 45 challenges won 37
ended at tick 8368 period 22 score 1-4 possession 2370/2480 ball 10242,10151
)";

inline constexpr const char* kScriptedHumanMatchGolden = R"(tick 500 ball aca84817 players 1aef2712 random 331c6d9e words 28837397 controls d97750e5
tick 1000 ball 6efae7b4 players c596874b random f311b444 words e2963f77 controls a469966d
tick 1500 ball a8cefeb players 20934a4e random f05ea635 words 3dbcb0f3 controls 8913d217
tick 2000 ball 2b8a3f14 players bf138635 random 3316e6ce words dfd37ca3 controls 19351780
tick 2500 ball f80ba40c players fdd5a704 random 6749e940 words 74e9bfa4 controls 1cc909ee
tick 3000 ball 1773e0be players c7df3de2 random def4281d words 5fa5c7a8 controls 7270a49b
tick 3500 ball 608bfe5c players 157f7800 random 99ad2ab9 words 3fb0f1d3 controls 764ea3bf
tick 4000 ball 57d34fd4 players ec24b25f random 3a79bcdf words c5e6ec20 controls 850ce846
tick 4500 ball b361250 players 8cffca97 random df91dd26 words 479fd199 controls cad71a47
tick 5000 ball ae0c4485 players 1f14c6bb random 3ee955dc words ef864e5 controls e68b3565
tick 5500 ball e8f2c023 players 90bd1e17 random 1170718b words 46ca2c89 controls 3e54fb4b
tick 6000 ball 5aaf6de0 players e091d83f random 8dfed071 words 20068360 controls 3e54fb4b
tick 6500 ball d92570d players a69c70d1 random dba33bd3 words a53185aa controls f79e2971
tick 7000 ball 229c43bb players 6718245e random ac39c490 words b831451d controls 2ff0f429
tick 7500 ball 1dfe7373 players f1568d4 random 3f05ea84 words bd046b2 controls d6ddae0f
tick 8000 ball f8a4f7f players b5559504 random b99255bf words 13f770fc controls b22f46f5
tick 8500 ball fd2afaed players 5dbc8515 random 2678fff4 words 253dcc54 controls 6af63011
tick 46 restart 1
tick 564 restart 21
tick 949 restart 2
tick 1223 foul 1
tick 1233 restart 5
tick 1233 yellow card team 1
tick 1783 restart 21
tick 1783 yellow card team 0
tick 2270 restart 21
tick 2654 restart 2
tick 3556 restart 24
tick 3556 goal 0-1
tick 3736 restart 1
tick 4031 restart 32
tick 4151 restart 17
tick 4151 period 1
tick 4372 restart 24
tick 4372 goal 0-2
tick 4552 restart 1
tick 4784 foul 2
tick 4797 restart 21
tick 5131 foul 2
tick 5144 restart 21
tick 5144 yellow card team 0
tick 5473 restart 23
tick 5874 restart 24
tick 5874 goal 0-3
tick 6054 restart 1
tick 6733 restart 24
tick 6733 goal 0-4
tick 6913 restart 1
tick 7063 foul 2
tick 7076 restart 21
tick 7076 yellow card team 0
tick 7870 restart 24
tick 7870 goal 0-5
tick 8050 restart 1
tick 8322 restart 9
tick 8641 restart 32
tick 8761 period 28
tick 8762 period 30
tick 8887 period 22
team 0 passes 17 completed 6 shots 0 tackles 15 challenges won 24
team 1 passes 43 completed 33 shots 9 tackles 24 challenges won 32
ended at tick 8887 period 22 score 0-5 possession 1426/3425 ball 23891,8215
)";

inline constexpr const char* kShootOutMatchGolden = R"(tick 500 ball 56328f41 players 36ebdb48 random 1c784055 words b7803be8 controls 2479ecb5
tick 1000 ball 76ac85e6 players 97d84db5 random c0660eb words a2104168 controls 2479ecb5
tick 189 restart 23
tick 371 restart 7
tick 558 restart 23
tick 740 restart 7
tick 929 restart 23
tick 1113 restart 7
tick 1307 restart 23
tick 1493 restart 11
tick 1493 period 26
team 0 passes 0 completed 0 shots 4 tackles 0 challenges won 0
team 1 passes 0 completed 0 shots 4 tackles 0 challenges won 0
shoot-out 1-3 kicks 4-4
ended at tick 1493 period 26 score 0-0 possession 177/415 ball -459,9319
)";
