// The penalty shoot-out.
#pragma once

void StartShootOut();
void UpdateShootOut();
