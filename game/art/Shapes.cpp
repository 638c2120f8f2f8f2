// Distance functions of the art's shapes.
#include "game/art/Shapes.hpp"

#include <algorithm>
#include <cmath>

namespace game::art {

// Each shape function returns a signed distance in pixels, negative inside, that can be combined
// with the others or turned into pixel coverage. Outline reworks the distance of another shape,
// while Turn45 turns the sample point before it is measured.
float Length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Circle(Vec p, Vec centre, float radius) {
    return Length({p.x - centre.x, p.y - centre.y}) - radius;
}

float RoundedBox(Vec p, Vec centre, Vec half, float radius) {
    const float qx = std::abs(p.x - centre.x) - half.x + radius;
    const float qy = std::abs(p.y - centre.y) - half.y + radius;
    const float outside = Length({std::max(qx, 0.0F), std::max(qy, 0.0F)});
    const float inside = std::min(std::max(qx, qy), 0.0F);
    // At most one of the two parts is nonzero. At the centre of a 20 by 20 box with radius 2, qx
    // and qy are -8, so the result is 0 - 8 - 2 = -10.
    return outside + inside - radius;
}

float Triangle(Vec p, Vec centre, float halfSide, float rounding) {
    const float k = std::sqrt(3.0F);
    // The inset moves each side inwards by exactly `rounding`, and the last subtraction moves it
    // back out, so only the corners change.
    const float r = halfSide - rounding * k;  // rounding keeps the outer size about the same
    float x = std::abs(p.x - centre.x) - r;
    float y = (centre.y - p.y) + r / k;  // y up from here on
    // Points nearer a slanted side are mirrored, so that only the bottom side needs measuring.
    if (x + k * y > 0.0F) {
        const float nx = (x - k * y) * 0.5F;
        const float ny = (-k * x - y) * 0.5F;
        x = nx;
        y = ny;
    }
    x -= std::clamp(x, -2.0F * r, 0.0F);
    const float distance = y > 0.0F ? -Length({x, y}) : Length({x, y});
    return distance - rounding;
}

float Outline(float distance, float halfWidth) {
    return std::abs(distance) - halfWidth;
}

Vec Turn45(Vec p, Vec centre) {
    const float c = std::sqrt(0.5F);
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    // A pure turn keeps lengths, so distances measured at the turned point are still in pixels.
    return {centre.x + c * (dx - dy), centre.y + c * (dx + dy)};
}

}  // namespace game::art
