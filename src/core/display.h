// One frame: the overlay (colour-map legend, its outline, the mode label) in window
// pixels, then the slice square through the program of the current mode.
#pragma once

// The overlay's name for the current mode; texture-based wins when both flags are set.
const char* mode_label();

// Draws the whole frame into the back buffer without swapping, so a test can read it.
void draw_frame();

// The GLUT display callback: draw_frame, then swap the buffers.
void display();
