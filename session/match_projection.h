// The match's projection: the focal length of the frame's lens.
#pragma once

// The focal length for the current frame's lens; the view set-up calls it
// every frame.
void SetProjectionScale();
