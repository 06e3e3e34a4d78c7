#pragma once
// One cube seen in the well's oblique projection, traced pixel by pixel: which pixels of a
// 30 x 42 sprite it covers, and the surface seen there. The cube spans 0..1 on each axis:
// u to the right (column), v to the back (row), w up (layer).

#include <array>

struct Vec3 {
    double x, y, z;
};

enum class Face { None, Top, Front, Right };

struct SurfacePoint {
    bool inside = false;
    Face face = Face::None;  // the nearest flat face (for the rounded cube: by its normal)
    Vec3 at{};               // point on the surface, cube coordinates
    Vec3 normal{};           // outward unit normal
};

using CubeTrace = std::array<std::array<SurfacePoint, 30>, 42>;  // [row][column]

// `rounding` is the edge radius in cube units: 0 gives the sharp hexagon.
CubeTrace TraceCube(double rounding);

// The cube-coordinate point (u, v) on the plane w = 1 that the pixel's centre shows.
struct PlanePoint {
    double u, v;
};
PlanePoint TopPlanePoint(int px, int py);

// True when (u, v) lies in the unit square with corners rounded by `rounding`.
bool InRoundedSquare(PlanePoint p, double rounding);
