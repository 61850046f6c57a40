// Substitutions and injuries.
#pragma once

void UpdateSubstitutes();
