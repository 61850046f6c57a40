// The summary a period between the first two teams of the generated database
// gives (the run of determinism_test.cpp): a checkpoint of field-group hashes
// every 250 ticks, then the score, the possession counters and the ball.
// When a change alters the match on purpose, the test prints the new text.
#pragma once

inline constexpr const char* kDatabaseMatchGolden = R"(tick 250 ball d5338d27 players 648fd4e3 random 205d59fa words 38166866
tick 500 ball d5338d27 players 648fd4e3 random 205d59fa words 9c1fed2e
tick 750 ball d5338d27 players 648fd4e3 random 205d59fa words a45f5cae
tick 1000 ball d5338d27 players 648fd4e3 random 205d59fa words 4149cd3e
tick 1250 ball d5338d27 players 648fd4e3 random 205d59fa words dcda3eae
tick 1500 ball d5338d27 players 648fd4e3 random 205d59fa words fc68849e
tick 1750 ball d5338d27 players 648fd4e3 random 205d59fa words ed01485e
tick 2000 ball d5338d27 players 648fd4e3 random 205d59fa words 939a8d0e
tick 2250 ball d5338d27 players 648fd4e3 random 205d59fa words 60ca251e
tick 2500 ball d5338d27 players 648fd4e3 random 205d59fa words 9063f64e
tick 2750 ball d5338d27 players 648fd4e3 random 205d59fa words c611879e
tick 3000 ball d5338d27 players 648fd4e3 random 205d59fa words 87a6ea2e
tick 3250 ball d5338d27 players 648fd4e3 random 205d59fa words db048dee
tick 3500 ball d5338d27 players 648fd4e3 random 205d59fa words b1d245be
tick 3750 ball d5338d27 players 648fd4e3 random 205d59fa words 4670134e
tick 4000 ball d5338d27 players 648fd4e3 random 205d59fa words 1034043e
tick 4250 ball d5338d27 players 648fd4e3 random 205d59fa words e32430be
tick 4500 ball d5338d27 players 648fd4e3 random 205d59fa words 6442e98e
tick 4750 ball d5338d27 players 648fd4e3 random 205d59fa words 5a4a15ee
tick 5000 ball d5338d27 players 648fd4e3 random 205d59fa words 807f7cde
tick 5250 ball d5338d27 players 648fd4e3 random 205d59fa words 790cb9f3
tick 5500 ball d5338d27 players 648fd4e3 random 205d59fa words ca49b4d9
tick 5750 ball d5338d27 players 648fd4e3 random 205d59fa words 17f41cf
tick 6000 ball d5338d27 players 648fd4e3 random 205d59fa words 298d9ae9
tick 6250 ball d5338d27 players 648fd4e3 random 205d59fa words b586bbdb
tick 6500 ball d5338d27 players 648fd4e3 random 205d59fa words 1c77f069
tick 6750 ball d5338d27 players 648fd4e3 random 205d59fa words c3793def
tick 7000 ball d5338d27 players 648fd4e3 random 205d59fa words e6bc6829
tick 7250 ball d5338d27 players 648fd4e3 random 205d59fa words 3bcc7af3
tick 7500 ball d5338d27 players 648fd4e3 random 205d59fa words be1fe539
tick 51 restart 17
score 0-0 possession 60/7365 ball 4585,5067
)";
