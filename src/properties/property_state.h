// State of the multi-property viewer: the properties kept from the data file (at most four
// from the plain format, every column from a file with a title line).
// Kept apart from viewer_state.h because the two-channel viewer has none of it.
#pragma once

#include <string>
#include <vector>

constexpr int max_properties = 4;

extern int nb_properties;
extern std::vector<std::string> property_names;  // at least max_properties entries
extern int uncertainty_field;
// Lookup channel holding the validity of the colour values (1 with data, 0 without),
// -1 when every cell holds data.
extern int validity_field;

struct gslib_load;

// Keeps what a load read: the slice size, the properties and their names; with two
// properties or more the second one becomes the uncertainty. A failed load changes nothing.
void store_properties(const gslib_load& load);
