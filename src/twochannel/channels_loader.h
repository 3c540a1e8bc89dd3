// The two-channel slice: "../data/channels.dat" into the lookup texture.
#pragma once

// Reads the channels file through the canvas reader (clamped at the edges) into
// lookup_texture, u_size and v_size, warning when the two channels leave [0, 1].
void load_channels();
