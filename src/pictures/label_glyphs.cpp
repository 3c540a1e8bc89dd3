#include "pictures/label_glyphs.h"

GLuint build_label_glyph_lists() {
  // Pixel unpacking is part of the state a list captures only at compile time.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLuint base = glGenLists(label_glyph_count);
  for (int k = 0; k < label_glyph_count; ++k) {
    const label_glyph& g = label_glyphs[k];
    glNewList(base + k, GL_COMPILE);
    glBitmap(g.width, g.height, g.x_origin, g.y_origin, g.advance, 0, label_glyph_bits + g.offset);
    glEndList();
  }
  glPopClientAttrib();
  return base;
}
