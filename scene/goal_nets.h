// The goal nets: pushed by the ball and relaxed once per tick.
#pragma once

void UpdateGoalNets();
void PushNetPanelsZMinus();
void PushNetPanelsZPlus();
void PushNetPanel0();
void PushNetPanel1();
