/*
 * Stores fixed tunnel values, except for one x, which is copied from a pitch centre set
 * beforehand.
 */
#include "scene/stadium_setup.h"

#include "match/pitch_dimensions.h"
#include "match/stadium_points.h"

void SetUpStadiumTunnel() {
  Stadium.TunnelPoint[0] = Pitch.PitchCentreX;
  Stadium.TunnelPoint[1] = -1024;
  Stadium.TunnelStep[0] = 0;
  Stadium.TunnelStep[1] = -192;
  Stadium.TunnelSideOffset[0] = 384;
  Stadium.TunnelSideOffset[1] = 0;
}
