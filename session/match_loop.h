// The match's fixed-step loop: one logic tick is the engine's tick and then
// the replay's capture of it.
#pragma once

void RunMatchTick();
