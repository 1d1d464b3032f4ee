/*
 * Storage for the four arrays of live track objects, one per kind.
 */
#include "world/objects/TrackObjects.h"

std::vector<clsblock> gBlocks;
std::vector<clsRamp> gRamps;
std::vector<clsMovingPlatform> gMovingPlatforms;
std::vector<clsStar> gStars;
