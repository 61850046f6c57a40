// How a picture of the game's display mode is laid into a window of another
// size: as large as fits with its shape kept, centred, the rest black; and
// how a point of the window maps back onto the picture.
#pragma once

namespace host {

struct PictureArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where a `picture_width` x `picture_height` picture lands in an output of
// `output_width` x `output_height`.
PictureArea FitPicture(int picture_width, int picture_height, int output_width,
                       int output_height);

// A point of the output in the picture's own coordinates: a point on a
// border is taken to the picture's nearest edge.
void OutputToPicture(const PictureArea& area, int picture_width, int picture_height, int x, int y,
                     int& picture_x, int& picture_y);

// The window's first size: the largest whole multiple of 640x480 that fits
// a desktop of `desktop_width` x `desktop_height`, and never less than one.
void DefaultWindowSize(int desktop_width, int desktop_height, int& width, int& height);

}  // namespace host
