/*
 * Runs the application from start to exit, headless and with a window. Options set the frame
 * count, the step and an optional screenshot, Start must succeed before Run, and Run's return
 * value is the process status. BuildYard fills the runtime with a small lit scene between those
 * two calls. The headless tests check timing and counters, while the windowed one reads back the
 * saved picture.
 */
#include "engine/platform/App.h"

#include <set>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FrameStats.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderService.h"
#include "engine/render/SunLight.h"

namespace tw::engine {
namespace {

using test::TempDir;

// Asks the runtime to quit after a number of its own frames.
class QuitAfter : public Component {
 public:
  int frames_left = 3;
  // The frame that brings the count to zero still finishes and is counted, so a value of 4 gives
  // four frames run.
  void OnFrame() override {
    if (--frames_left <= 0) runtime().quit_requested = true;
  }
};

void BuildYard(Runtime& rt) {
  Object& cam = rt.CreateObject("Camera");
  cam.transform.SetPosition({0, 6, -10});
  // Looks from the camera's position back to the origin, since (0, -6, 10) is that position
  // negated, so the crate is in the middle of the view.
  cam.transform.SetRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0, -6, 10)), glm::vec3(0, 1, 0)));
  cam.AddComponent<Camera>();
  Object& sun = rt.CreateObject("Sun");
  sun.transform.SetEulerAngles({50, 30, 0});
  sun.AddComponent<SunLight>();
  auto grass = std::make_shared<Material>();
  grass->color = {0.4f, 0.7f, 0.3f, 1};
  Object& ground = rt.CreateObject("Ground");
  ground.transform.SetLocalScale({40, 1, 40});
  auto& g = ground.AddComponent<MeshRenderer>();
  g.SetMesh(std::make_shared<Mesh>(Primitives::Plane()));
  g.SetMaterial(grass);
  Object& box = rt.CreateObject("Crate");
  box.transform.SetPosition({0, 0.5f, 0});
  auto& b = box.AddComponent<MeshRenderer>();
  b.SetMesh(std::make_shared<Mesh>(Primitives::Cube()));
}

TEST(App, HeadlessRunsTheAskedFramesAtTheFixedStep) {
  AppOptions options;
  options.headless = true;
  options.frames = 25;
  options.dt = 0.04;
  App app(options);
  // Capturing begins before Start and lasts past Run, so the summary written at the end of the run
  // is caught.
  LogCapture log;
  ASSERT_TRUE(app.Start());
  EXPECT_EQ(app.window(), nullptr);
  EXPECT_EQ(app.renderer().Name(), "null");
  BuildYard(app.runtime());
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.FramesRun(), 25);
  EXPECT_EQ(app.runtime().time.frame_count, 25u);
  // 25 frames of 0.04 seconds add up to one second of game time, however long the run took.
  EXPECT_NEAR(app.runtime().time.time, 1.0, 1e-6);
  EXPECT_EQ(app.renderer().Stats().frame, 25u);
  // Nothing is drawn headless, so nothing is submitted.
  EXPECT_EQ(app.renderer().Stats().items, 0u);
  EXPECT_FALSE(app.renderer().DrawsWorld());
  // Every frame is timed in real time, whatever the fixed step, and the run ends with a summary.
  EXPECT_EQ(app.frame_stats().Frames(), 25);
  EXPECT_EQ(FrameStats::Find(), &app.frame_stats());
  EXPECT_TRUE(log.Contains("frame time: 25 frames, mean ")) << "the run's summary";
  EXPECT_TRUE(log.Contains("99th percentile"));
}

// With no frame count given, the quit request is what ends the loop. Four steps of 1/50 second
// make 0.08.
TEST(App, HeadlessWithoutDtStepsAFiftiethAndStopsWhenAskedToQuit) {
  AppOptions options;
  options.headless = true;
  App app(options);
  ASSERT_TRUE(app.Start());
  app.runtime().CreateObject("Quitter").AddComponent<QuitAfter>().frames_left = 4;
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.FramesRun(), 4);
  EXPECT_NEAR(app.runtime().time.time, 0.08, 1e-6);
}

// Start still succeeds with these options: the refusal shows in Run's status of 1, and no file is
// written.
TEST(App, HeadlessScreenshotIsRefusedWithAFailingStatus) {
  TempDir dir;
  AppOptions options;
  options.headless = true;
  options.frames = 2;
  options.screenshot = dir.path() / "shot.png";
  App app(options);
  ASSERT_TRUE(app.Start());
  EXPECT_EQ(app.Run(), 1);
  EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}

// Without Start, Run reports a failing status and Step returns false instead of advancing a frame.
TEST(App, RunBeforeStartFails) {
  App app;
  EXPECT_EQ(app.Run(), 1);
  EXPECT_FALSE(app.Step());
}

// Needs a display: CI runs the tests under Xvfb.
TEST(App, WindowedRunWritesTheLastFrameAtWindowSize) {
  TempDir dir;
  AppOptions options;
  options.frames = 3;
  options.dt = 0.02;
  // Without waiting for the display's refresh the three frames finish as fast as they can be
  // drawn.
  options.window.vsync = false;
  options.screenshot = dir.path() / "yard.png";
  App app(options);
  std::string error;
  ASSERT_TRUE(app.Start(&error)) << error << " (window tests need a display: run them under xvfb-run)";
  ASSERT_NE(app.window(), nullptr);
  EXPECT_EQ(app.renderer().Name(), "opengl");
  BuildYard(app.runtime());
  ASSERT_EQ(app.Run(), 0);
  EXPECT_EQ(app.FramesRun(), 3);

  std::optional<Image> png = Image::Load(options.screenshot, &error);
  ASSERT_TRUE(png.has_value()) << error;
  // The window size was not set above, so the picture has the default size.
  EXPECT_EQ(png->width, 1280);
  EXPECT_EQ(png->height, 720);
  // Samples every eighth pixel in both directions, 160 x 90 points, and packs red, green and blue
  // into one number for the set. More than 50 different colours rules out a blank or flat picture
  // without tying the test to exact shading.
  std::set<uint32_t> colours;
  for (int y = 0; y < png->height; y += 8)
    for (int x = 0; x < png->width; x += 8) {
      const glm::u8vec4 c = png->At(x, y);
      colours.insert(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 50u);
}

}  // namespace
}  // namespace tw::engine
