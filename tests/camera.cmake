# Camera navigation: maths, examine manipulator, GLUT adapter; one GL check of apply_transform.
murk_test(camera_math_test SOURCES camera/vector_math_test.cpp LIBS murk_camera)
murk_test(examine_manipulator_test SOURCES camera/examine_manipulator_test.cpp LIBS murk_camera)
murk_test(glut_manipulator_test SOURCES camera/glut_manipulator_test.cpp LIBS murk)
murk_test(camera_apply_transform_gl_test GL
  SOURCES camera/apply_transform_gl_test.cpp
  LIBS murk_camera)
murk_test(view_ray_test SOURCES camera/view_ray_test.cpp LIBS murk_camera)
