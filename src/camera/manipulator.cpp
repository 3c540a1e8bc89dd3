#include "camera/manipulator.h"

namespace cam {

void Manipulator::resize(int new_width, int new_height) {
  width = new_width;
  height = new_height;
}

}  // namespace cam
