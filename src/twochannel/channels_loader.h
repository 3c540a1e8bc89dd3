// The two-channel slice: a channels file into the lookup texture.
#pragma once

// Reads the channels file at path through the canvas reader (clamped at the edges) into
// lookup_texture, u_size and v_size, warning when the two channels leave [0, 1].
void load_channels(const char* path = "../data/channels.dat");
