// The point markers in a frame: placed through the camera and projection the slice is drawn
// with, drawn in window pixels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/point_markers.h"
#include "core/viewer.h"

// The markers of the viewer's frame, with the window's projection current (as after
// reshape_view and after each frame).
std::vector<point_marker> frame_markers(const viewer& v);

// The probe's line for a click at window position (x, y) as GLUT gives it (y from the
// top), when a shown point's marker lies within reach; nothing otherwise.
std::optional<std::string> point_probe_at(const viewer& v, int x, int y);

// Draws the frame's markers at depth 0 in window pixels: the slice, drawn after at a
// greater depth, never covers them, so they show in every mode unblurred; the legend and
// the label, drawn after at the same depth, stay on top. No points, or hidden: no GL call.
void draw_point_markers(viewer& v);
