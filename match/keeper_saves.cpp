// Least form until the save choice comes in: no path crosses.
#include "match/keeper_saves.h"

bool BallPathCrosses(PlayerRecord&, const Point3&, const Point3&, bool) { return false; }
Point3 IntersectPath(const Point3& point, const Point3&, PlaneVector, PlaneVector) { return point; }
