// The probe's line for a point: a click near a point's marker reports every column of it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/point_markers.h"
#include "core/point_set.h"

// How far from a marker's centre pixel a click still picks it.
constexpr int probe_reach_pixels = 5;

// The point of the marker whose centre pixel lies within probe_reach_pixels of window
// pixel (x, y) (from the lower left), the nearest one; nothing when none does.
std::optional<std::size_t> point_near(const std::vector<point_marker>& markers, int x, int y);

// "Probe - point K at x = X, y = Y: NAME1 = V1; NAME2 = V2" with every column of point
// (from 0; K counts from 1), values as %.6g and "no data" where one is missing.
std::string point_probe_line(const point_set& points, std::size_t point);
