// Signed distances (in pixels, negative inside) of the few shapes the art is made of. Image
// coordinates: x to the right, y down.
#pragma once

#include "game/art/Raster.hpp"

namespace game::art {

float Length(Vec v);

float Circle(Vec p, Vec centre, float radius);
// A rectangle of half extents `half` whose corners are rounded by `radius`.
float RoundedBox(Vec p, Vec centre, Vec half, float radius);
// An equilateral triangle pointing up, centred on its centroid, corners rounded by `rounding`.
float Triangle(Vec p, Vec centre, float halfSide, float rounding);
// The band of width 2 * halfWidth along the outline of a shape.
float Outline(float distance, float halfWidth);

// `p` turned by 45 degrees about `centre`: a box drawn at the turned point is a diamond.
Vec Turn45(Vec p, Vec centre);

}  // namespace game::art
