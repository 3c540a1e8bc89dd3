#include "properties/property_state.h"

int nb_properties = 0;
std::vector<std::string> property_names(max_properties);
int uncertainty_field = 0;
int validity_field = -1;
