// The flares' match set-up: all five cleared, each linked to its light.
#pragma once

void InitialiseFlares();
