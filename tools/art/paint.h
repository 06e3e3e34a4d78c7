#pragma once
// Small painting helpers shared by the art: colour blends, lines with both ends, polygons.

#include <utility>
#include <vector>

#include "platform/bitmap.h"

using Point = std::pair<double, double>;

// a towards b by t (0..1), per channel.
Color Mix(Color a, Color b, double t);
// A one-pixel line that includes both end points.
void Line(Bitmap& dst, int x1, int y1, int x2, int y2, Color c);
// True when the point lies inside the convex or concave polygon (even-odd rule).
bool InPolygon(const std::vector<Point>& polygon, double x, double y);
