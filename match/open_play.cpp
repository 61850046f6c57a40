// Least forms until open play comes in.
#include "match/open_play.h"

void DecideOpenPlay(PlayerRecord&) {}
void UpdateBallChasers() {}
RelativeDirection GetRelativeDirection(const PlayerRecord&, const PlayerRecord&) { return {}; }
std::int16_t ChooseApproachClip(PlayerRecord&, const Point3&) { return 41; }
