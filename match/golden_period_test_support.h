// The summary a period between the first two teams of the generated database
// gives (the run of determinism_test.cpp): a checkpoint of field-group hashes
// every 250 ticks, then the score, the possession counters and the ball.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 250 ball d5338d27 players 648fd4e3 random 205d59fa words 38166866
tick 500 ball d5338d27 players 648fd4e3 random 205d59fa words ce06593b
tick 750 ball d5338d27 players 648fd4e3 random 205d59fa words 403029bb
tick 1000 ball d5338d27 players 648fd4e3 random 205d59fa words 1f68e1cb
tick 1250 ball d5338d27 players 648fd4e3 random 205d59fa words 78ab0bbb
tick 1500 ball d5338d27 players 648fd4e3 random 205d59fa words 257660eb
tick 1750 ball d5338d27 players 648fd4e3 random 205d59fa words 160f24ab
tick 2000 ball d5338d27 players 648fd4e3 random 205d59fa words e47c925b
tick 2250 ball d5338d27 players 648fd4e3 random 205d59fa words 1feda06b
tick 2500 ball d5338d27 players 648fd4e3 random 205d59fa words 4b305c9b
tick 2750 ball d5338d27 players 648fd4e3 random 205d59fa words ef1f63eb
tick 3000 ball d5338d27 players 648fd4e3 random 205d59fa words b98d563b
tick 3250 ball d5338d27 players 648fd4e3 random 205d59fa words ceaf9fb
tick 3500 ball d5338d27 players 648fd4e3 random 205d59fa words f9dbbb4b
tick 3750 ball d5338d27 players 648fd4e3 random 205d59fa words 13c799b
tick 4000 ball d5338d27 players 648fd4e3 random 205d59fa words ee5318cb
tick 4250 ball d5338d27 players 648fd4e3 random 205d59fa words 2b2da64b
tick 4500 ball d5338d27 players 648fd4e3 random 205d59fa words 1f0f4fdb
tick 4750 ball d5338d27 players 648fd4e3 random 205d59fa words 8c3081fb
tick 5000 ball d5338d27 players 648fd4e3 random 205d59fa words 3fa2f82b
tick 5250 ball d5338d27 players 648fd4e3 random 205d59fa words ab5b7c72
tick 5500 ball d5338d27 players 648fd4e3 random 205d59fa words 33d6cfb0
tick 5750 ball d5338d27 players 648fd4e3 random 205d59fa words 7ea1f7a6
tick 6000 ball d5338d27 players 648fd4e3 random 205d59fa words 9bf34580
tick 6250 ball d5338d27 players 648fd4e3 random 205d59fa words 512ac0a
tick 6500 ball d5338d27 players 648fd4e3 random 205d59fa words f8c7fc00
tick 6750 ball d5338d27 players 648fd4e3 random 205d59fa words 21a05a86
tick 7000 ball d5338d27 players 648fd4e3 random 205d59fa words 592212c0
tick 7250 ball d5338d27 players 648fd4e3 random 205d59fa words 6e1b3d72
tick 7500 ball d5338d27 players 648fd4e3 random 205d59fa words 9ec705d0
tick 51 restart 17
score 0-0 possession 60/7365 ball 4585,5067
)";
