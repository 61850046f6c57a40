// The match's projection: the focal length of the frame's lens.
#pragma once

// The focal length for the current frame's lens, stored in the projection;
// the match frame and the front end's backdrop set it before every view.
void SetProjectionScale();
