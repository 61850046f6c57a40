#include "session/loading_picture.h"

// Least form until the loading picture is resampled from the front end's
// picture: none is built, so the loading screen shows a cleared screen.
void BuildLoadingPicture() {}

void FreeLoadingPicture() { LoadingPictures.LoadingPicture = {}; }
