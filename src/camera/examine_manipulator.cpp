#include "camera/examine_manipulator.h"

#include "camera/trackball.h"

namespace cam {

namespace {

// One mode's share of a button event: a press with exactly the mode's button
// and modifiers starts it; any release of its button stops it.
struct ModeBinding {
  int button_mask;
  int modifier_mask;
  bool& active;
};

}  // namespace

void ExamineManipulator::button(int button_mask, int modifier_mask, bool pressed, int x, int y) {
  const ModeBinding modes[] = {
      {rotate_button, rotate_modifiers, rotating},
      {dolly_button, dolly_modifiers, dollying},
      {pan_button, pan_modifiers, panning},
  };
  for (const ModeBinding& mode : modes) {
    if (button_mask != mode.button_mask) continue;
    if (pressed && modifier_mask == mode.modifier_mask) {
      mode.active = true;
      press_x = pointer_x = x;
      press_y = pointer_y = y;
      delta_x = delta_y = 0;
    } else if (!pressed) {
      // A release at rest still runs the modes once: the rotation step becomes the identity.
      if (delta_x == 0 && delta_y == 0) update();
      mode.active = false;
      delta_x = delta_y = 0;
    }
  }
}

void ExamineManipulator::drag(int x, int y) {
  if (!rotating && !dollying && !panning) return;
  delta_x = x - pointer_x;
  delta_y = pointer_y - y;
  pointer_x = x;
  pointer_y = y;
  update();
}

// Products of unit quaternions drift from unit length in float; a long drag would
// skew acos(w) and the matrix, so each step ends on a unit quaternion.
void ExamineManipulator::spin() { rotation = (rotation_step * rotation).normalized(); }

void ExamineManipulator::update() {
  if (rotating) rotate_step();
  if (dollying) dolly_step();
  if (panning) pan_step();
}

void ExamineManipulator::rotate_step() {
  rotation_step =
      trackball_rotation(width, height, pointer_x, pointer_y, delta_x, delta_y, rotate_speed);
  // The step acts after the orientation so far, in eye space.
  rotation = (rotation_step * rotation).normalized();
}

void ExamineManipulator::dolly_step() {
  dolly_offset -= Vector3(0.0f, 0.0f, static_cast<float>(delta_y)) * dolly_speed;
}

void ExamineManipulator::pan_step() {
  pan_offset += Vector3(static_cast<float>(delta_x), static_cast<float>(delta_y), 0.0f) * pan_speed;
}

void ExamineManipulator::transform_matrix(Matrix4& out) const {
  Matrix4 pan = Matrix4::identity();
  pan.set_translation(pan_offset);
  Matrix4 dolly = Matrix4::identity();
  dolly.set_translation(dolly_offset);
  Matrix4 trans = Matrix4::identity();
  trans.set_translation(orbit_center);
  Matrix4 inv_trans = Matrix4::identity();
  inv_trans.set_translation(-orbit_center);
  out = pan * dolly * trans * rotation.to_matrix() * inv_trans;
}

void ExamineManipulator::set_dolly_activation(int button_mask, int modifier_mask) {
  dolly_button = button_mask;
  dolly_modifiers = modifier_mask;
}

void ExamineManipulator::set_pan_activation(int button_mask, int modifier_mask) {
  pan_button = button_mask;
  pan_modifiers = modifier_mask;
}

void ExamineManipulator::set_dolly_distance(float z) { dolly_offset.z = z; }

}  // namespace cam
