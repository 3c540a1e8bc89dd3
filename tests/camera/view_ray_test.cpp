// The pick maths without a window: a window point's ray met with the slice's plane must give
// back the scene point the forward transform put there, under turned, panned and zoomed
// views; the forward transform is checked against GLU's, which runs on the CPU.
#include "camera/view_ray.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/examine_manipulator.h"

namespace {

using cam::point3;

constexpr int left = cam::left_button_mask;
constexpr int middle = cam::middle_button_mask;
constexpr int right = cam::right_button_mask;

// A camera as the viewer sets one up (2 units from the slice, seen from above), then moved
// by drags of the given button from the window centre by (dx, dy) pixels.
struct drag {
  int button;
  int dx;
  int dy;
};

cam::ExamineManipulator camera_after(const cam::viewport& window, const std::vector<drag>& drags) {
  cam::ExamineManipulator camera;
  camera.resize(window.width, window.height);
  camera.set_dolly_activation(right, 0);
  camera.set_pan_activation(middle, 0);
  camera.set_dolly_distance(-2.0f);
  camera.rotation = cam::Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
  for (const drag& d : drags) {
    const int x = window.width / 2;
    const int y = window.height / 2;
    camera.button(d.button, 0, true, x, y);
    // In steps, as a hand drags.
    for (int step = 1; step <= 4; ++step) camera.drag(x + d.dx * step / 4, y + d.dy * step / 4);
    camera.button(d.button, 0, false, x + d.dx, y + d.dy);
  }
  return camera;
}

struct view_case {
  const char* what;
  cam::viewport window;
  std::vector<drag> drags;
};

const view_case views[] = {
    {"from above", {512, 512}, {}},
    {"turned", {512, 512}, {{left, 90, -40}}},
    {"turned twice, wide window", {800, 450}, {{left, -120, 30}, {left, 40, 70}}},
    {"panned", {512, 512}, {{middle, 60, -25}}},
    {"zoomed in", {512, 512}, {{right, 0, 80}}},
    {"zoomed out, turned and panned", {640, 480}, {{right, 0, -90}, {left, 70, 50}, {middle, -30, 40}}},
    {"tall window, seen from the back", {300, 700}, {{left, 400, 0}}},
};

// GLU's forward transform of a scene point, for the same matrices.
point3 glu_window_point(const cam::Matrix4& model_view, const cam::Matrix4& projection,
                        const cam::viewport& window, const point3& p) {
  GLdouble mv[16];
  GLdouble pr[16];
  for (int i = 0; i < 16; ++i) {
    mv[i] = model_view.data()[i];
    pr[i] = projection.data()[i];
  }
  const GLint viewport[4] = {0, 0, window.width, window.height};
  point3 out;
  EXPECT_EQ(gluProject(p.x, p.y, p.z, mv, pr, viewport, &out.x, &out.y, &out.z), GL_TRUE);
  return out;
}

TEST(ViewRay, PlanePointsComeBackThroughTheirPixels) {
  for (const view_case& view : views) {
    SCOPED_TRACE(view.what);
    const cam::ExamineManipulator camera = camera_after(view.window, view.drags);
    cam::Matrix4 model_view;
    camera.transform_matrix(model_view);
    const cam::Matrix4 projection = cam::viewer_projection(view.window);
    int seen = 0;
    for (double x = -1.0; x <= 1.0; x += 0.25) {
      for (double y = -0.75; y <= 0.75; y += 0.25) {
        const point3 scene{x, y, 0.0};
        const auto pixel = cam::window_point(model_view, projection, view.window, scene);
        ASSERT_TRUE(pixel);
        const point3 glu = glu_window_point(model_view, projection, view.window, scene);
        EXPECT_NEAR(pixel->x, glu.x, 1e-3);
        EXPECT_NEAR(pixel->y, glu.y, 1e-3);
        EXPECT_NEAR(pixel->z, glu.z, 1e-6);
        const auto ray = cam::window_ray(model_view, projection, view.window, pixel->x, pixel->y);
        ASSERT_TRUE(ray);
        const auto hit = cam::meet_plane_z0(*ray);
        ASSERT_TRUE(hit) << x << ", " << y;
        // A thousandth of a pixel at the window's scale is far below 1e-4 scene units.
        EXPECT_NEAR(hit->x, x, 1e-4);
        EXPECT_NEAR(hit->y, y, 1e-4);
        ++seen;
      }
    }
    EXPECT_EQ(seen, 9 * 7);
  }
}

// The window centre looks along the viewing axis: from above at the start, it meets the
// plane at the pan's opposite.
TEST(ViewRay, WindowCentreFollowsThePan) {
  const cam::viewport window{512, 512};
  const cam::ExamineManipulator camera = camera_after(window, {{middle, 100, 0}});
  cam::Matrix4 model_view;
  camera.transform_matrix(model_view);
  const auto ray = cam::window_ray(model_view, cam::viewer_projection(window), window, 256, 256);
  ASSERT_TRUE(ray);
  const auto hit = cam::meet_plane_z0(*ray);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->x, -100 * 0.01, 1e-5);
  EXPECT_NEAR(hit->y, 0.0, 1e-5);
}

TEST(ViewRay, RaysThatDoNotMeetThePlane) {
  EXPECT_FALSE(cam::meet_plane_z0({{0, 0, 2}, {1, 0, 0}}));   // parallel
  EXPECT_FALSE(cam::meet_plane_z0({{0, 0, 2}, {0, 0, 1}}));   // away from it
  EXPECT_TRUE(cam::meet_plane_z0({{0, 0, 2}, {0.5, 0, -1}}));
  // A point behind the eye has no window position.
  const cam::viewport window{512, 512};
  const cam::Matrix4 model_view = cam::Matrix4::identity();
  EXPECT_FALSE(cam::window_point(model_view, cam::viewer_projection(window), window, {0, 0, 1}));
}

// The projection is gluPerspective's for the viewer's 60 degrees and the window's aspect.
TEST(ViewRay, ProjectionOfTheViewer) {
  const cam::Matrix4 p = cam::viewer_projection({800, 400});
  const double f = 1.0 / std::tan(M_PI / 6.0);
  EXPECT_NEAR(p(0, 0), f / 2.0, 1e-6);
  EXPECT_NEAR(p(1, 1), f, 1e-6);
  EXPECT_NEAR(p(2, 2), -100.1 / 99.9, 1e-6);
  EXPECT_NEAR(p(2, 3), -20.0 / 99.9, 1e-6);
  EXPECT_EQ(p(3, 2), -1.0f);
  EXPECT_EQ(p(3, 3), 0.0f);
}

}  // namespace
