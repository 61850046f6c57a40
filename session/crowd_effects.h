// The crowd's effects in the stands: waving flags and falling paper.
#pragma once

// One tick of the crowd's motion.
void UpdateCrowdEffects();
// The effects at the match's start.
void InitialiseCrowdEffects();
