# Pictures: PNG files and snapshot names (no GL), the label glyph table against the
# window's font (under Xvfb), and frames drawn with no display at all.
murk_test(png_files_test SOURCES pictures/png_files_test.cpp LIBS murk_pictures)
