#include "tools/art/cube_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Screen offsets of the axes: a column right (21, 9), a row back (9, -17), a layer up (0, -15);
// the point u = v = w = 0 lies at (0, 33) of the sprite, so its top row stays blank.
constexpr double OriginY = 33;
constexpr double Det = 438;  // |21 * -17 - 9 * 9|

// The point at height w that projects onto screen point (sx, sy).
Vec3 PointAtHeight(double sx, double sy, double w) {
    const double dy = sy - OriginY + 15 * w;
    return {(17 * sx + 9 * dy) / Det, (9 * sx - 21 * dy) / Det, w};
}

double RoundedBoxDistance(Vec3 p, double r) {
    const double h = 0.5 - r;
    const double qx = std::abs(p.x - 0.5) - h, qy = std::abs(p.y - 0.5) - h,
                 qz = std::abs(p.z - 0.5) - h;
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0), oz = std::max(qz, 0.0);
    return std::sqrt(ox * ox + oy * oy + oz * oz) + std::min(std::max({qx, qy, qz}), 0.0) - r;
}

Vec3 Normal(Vec3 p, double r) {
    const double e = 1e-4;
    auto d = [&](double dx, double dy, double dz) {
        return RoundedBoxDistance({p.x + dx, p.y + dy, p.z + dz}, r);
    };
    Vec3 n{d(e, 0, 0) - d(-e, 0, 0), d(0, e, 0) - d(0, -e, 0), d(0, 0, e) - d(0, 0, -e)};
    const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (len == 0) return {0, 0, 1};
    return {n.x / len, n.y / len, n.z / len};
}

Face NearestFace(Vec3 n) {
    if (n.z >= -n.y && n.z >= n.x) return Face::Top;
    return -n.y >= n.x ? Face::Front : Face::Right;
}

// Walks the pixel's line of sight from above the cube downwards (which is away from the
// viewer) and refines the first point inside.
SurfacePoint TracePixel(int px, int py, double r) {
    const double sx = px + 0.5, sy = py + 0.5;
    const double step = 1.0 / 512;
    double w = 1.25;
    while (w > -0.25 && RoundedBoxDistance(PointAtHeight(sx, sy, w), r) > 0)
        w -= step;
    SurfacePoint out;
    if (w <= -0.25) return out;
    double outside = w + step, inside = w;
    for (int i = 0; i < 30; ++i) {
        const double mid = (outside + inside) / 2;
        (RoundedBoxDistance(PointAtHeight(sx, sy, mid), r) > 0 ? outside : inside) = mid;
    }
    out.inside = true;
    out.at = PointAtHeight(sx, sy, inside);
    out.normal = Normal(out.at, r);
    out.face = NearestFace(out.normal);
    return out;
}

}  // namespace

CubeTrace TraceCube(double rounding) {
    CubeTrace trace;
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 30; ++x)
            trace[y][x] = TracePixel(x, y, rounding);
    return trace;
}

PlanePoint TopPlanePoint(int px, int py) {
    const Vec3 p = PointAtHeight(px + 0.5, py + 0.5, 1.0);
    return {p.x, p.y};
}

bool InRoundedSquare(PlanePoint p, double rounding) {
    const double h = 0.5 - rounding;
    const double qx = std::abs(p.u - 0.5) - h, qy = std::abs(p.v - 0.5) - h;
    if (qx > rounding || qy > rounding) return false;
    if (qx <= 0 || qy <= 0) return true;
    return qx * qx + qy * qy <= rounding * rounding;
}
