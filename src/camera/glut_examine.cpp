#include "camera/glut_manipulator.h"

namespace cam {

void GlutExamine::set_dolly_activation(int glut_button, int glut_modifiers) {
  examine.set_dolly_activation(glut_button_mask(glut_button), glut_modifier_mask(glut_modifiers));
}

void GlutExamine::set_pan_activation(int glut_button, int glut_modifiers) {
  examine.set_pan_activation(glut_button_mask(glut_button), glut_modifier_mask(glut_modifiers));
}

void GlutExamine::set_dolly_distance(float z) { examine.set_dolly_distance(z); }

}  // namespace cam
