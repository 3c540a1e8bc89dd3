// The viewer state the command line asks for at the start (mode, radius, intensity,
// reverse, and the edition's fields), as the keys would set it. The defaults leave the
// state as a start without arguments has it.
#pragma once

#include <ostream>

#include "core/viewer_options.h"

// After the data is loaded, so that property names can be resolved. False, after one line
// on err naming the bad argument, when the edition cannot honour its part.
bool apply_start_state(const viewer_options& options, std::ostream& err);
