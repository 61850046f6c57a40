// The penalty shoot-out.
#pragma once

void UpdateShootOut();
