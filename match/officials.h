// The referee and his assistants.
#pragma once

void UpdateOfficials();
