// The summaries whole matches between the first two teams of the generated
// database give (the runs of determinism_test.cpp): a 3-minute league match
// with the computer on both sides, the same with a scripted human steering
// team 0, and a shoot-out-only match: a checkpoint of field-group hashes
// every 500 ticks, a line per restart, goal,
// foul, card, offside and period, each team's passes, shots and tackles,
// then how the match ended.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 500 ball 54f73c42 players 773a946a random a980613e words 3ca8791a controls 41d0e3b2
tick 1000 ball c9e35d89 players ea115bef random da52b7db words c43166c3 controls 2d30e488
tick 1500 ball a8e5f331 players acc0e54 random 2aa6768 words 1eb22790 controls f780fad3
tick 2000 ball 52ba0908 players a7dcbf2 random f418a626 words 2d028a8b controls 7c3fb1d3
tick 2500 ball a713671a players 1dc1752 random 781276da words 348949af controls 86fb312a
tick 3000 ball 3b8a6e71 players 4fd2bb2b random 597d3fcd words 98958d9f controls c9124bbb
tick 3500 ball e1094ddd players 1369869e random 10318fd2 words a2e624db controls 9c870fb2
tick 4000 ball e2015ee9 players 77d22634 random b4ea7b25 words 867281a7 controls 19482995
tick 4500 ball b5204183 players e5088ddd random 76529c3d words d1c184dc controls 3c240be4
tick 5000 ball 4cde40e9 players f745bd2a random 351100c2 words 127105cc controls 8700ee36
tick 5500 ball 21003a9b players a075b521 random f461610f words 401688e4 controls d1709035
tick 6000 ball 5cfd4d69 players a9bf25bc random 94220959 words e17c5bfc controls d390800c
tick 6500 ball 99e0a47b players 809f08fe random 1890b29f words b70ad747 controls 6692f226
tick 7000 ball 371fa6f2 players 31a1171e random fe1586e2 words 75b3425d controls b0965bf5
tick 7500 ball d5c63255 players 59a21450 random ef122c0e words 6bd669a5 controls eaa6c84e
tick 8000 ball 81694355 players afa37a05 random ba7d574f words c92fdebe controls 722f90e1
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

inline constexpr const char* kScriptedHumanMatchGolden = R"(tick 500 ball aca84817 players 1aef2712 random 331c6d9e words 198bb197 controls d97750e5
tick 1000 ball 6efae7b4 players c596874b random f311b444 words 418c69de controls a469966d
tick 1500 ball 9bd02867 players aa8b55df random cda87142 words dd4d766f controls 3898d3d5
tick 2000 ball 7fb37240 players 1daef654 random 1611b2f6 words 5a1822 controls 25067a6e
tick 2500 ball 6be69267 players c92c6f4c random 39417a96 words f9661b4 controls ffc35313
tick 3000 ball 5fe2ea64 players 94e5671 random 7bf73e52 words f59127bc controls a6fe01
tick 3500 ball ad26bc45 players f83caf9e random c4fd7f4d words cccbdce4 controls a62c22f6
tick 4000 ball ab475b4a players e88cb1da random db27fd4b words 4abfbd83 controls 4affd737
tick 4500 ball a966d633 players e0862a90 random fe47f386 words 655ee24b controls ac37622c
tick 5000 ball 1109cce7 players 3b3c006e random 1691a047 words b842c0ca controls 70ff3754
tick 5500 ball de42aef9 players a1ee8a18 random 18f4399d words 61c40b68 controls 3ce38334
tick 6000 ball 676cb62a players b9670735 random 109432f3 words 72b0edcb controls 231444c1
tick 6500 ball d13e5d9 players 5aef7951 random f146d7e words 482d75c8 controls 96eca5b4
tick 7000 ball 6022b1a2 players b8cc6d88 random c5303387 words cd601cc0 controls b677615a
tick 7500 ball fe976c95 players bb2cf2f1 random d323aa5a words 7c0a8f1c controls 3b12fd08
tick 8000 ball bf7b35f8 players 2cf74934 random fc973281 words 6cd5a7a0 controls f81405c8
tick 46 restart 1
tick 564 restart 21
tick 949 restart 2
tick 1223 foul 1
tick 1233 restart 5
tick 1233 yellow card team 1
tick 1999 restart 25
tick 2407 restart 25
tick 2687 restart 24
tick 2687 goal 0-1
tick 2867 restart 1
tick 3579 restart 32
tick 3699 restart 17
tick 3699 period 1
tick 3904 restart 9
tick 4066 foul 2
tick 4079 restart 21
tick 4639 restart 2
tick 5007 foul 1
tick 5017 restart 5
tick 5017 red card team 1
tick 5665 restart 9
tick 6639 restart 9
tick 6773 restart 9
tick 6953 foul 2
tick 6966 restart 21
tick 7303 restart 2
tick 7557 restart 20
tick 7922 restart 24
tick 7922 goal 0-2
tick 8102 restart 1
tick 8221 restart 32
tick 8341 period 28
tick 8342 period 30
tick 8467 period 22
team 0 passes 22 completed 5 shots 0 tackles 12 challenges won 11
team 1 passes 37 completed 28 shots 13 tackles 21 challenges won 31
ended at tick 8467 period 22 score 0-2 possession 1853/2948 ball 11093,9284
)";

inline constexpr const char* kShootOutMatchGolden = R"(tick 500 ball 56328f41 players 36ebdb48 random 1c784055 words bd345482 controls 2479ecb5
tick 1000 ball 76ac85e6 players 97d84db5 random c0660eb words 87f1e362 controls 2479ecb5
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
