#pragma once
// A real window with a GL context for the renderer tests. They run under Xvfb in CI; without
// a display they fail and say why, rather than pass by skipping.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unistd.h>

#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"

namespace tw::engine::test {

class GLTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WindowDesc desc;
    desc.title = "tillwork render test";
    desc.vsync = false;
    window_ = Window::Create(desc, &error_).release();
    if (window_) renderer_ = GLRenderer::Create().release();
  }
  static void TearDownTestSuite() {
    delete renderer_;
    renderer_ = nullptr;
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(window_, nullptr) << "cannot open a window (" << error_
                                << "); window tests need a display: run them under xvfb-run";
    ASSERT_NE(renderer_, nullptr) << "the OpenGL renderer did not build its shaders";
  }

  Window& window() { return *window_; }
  GLRenderer& renderer() { return *renderer_; }

  // Plain frame: no fog, so exact colours can be checked.
  static FrameDesc Frame(glm::vec3 eye, glm::vec3 target) {
    FrameDesc f;
    f.viewport = window_->Size();
    f.camera.position = eye;
    f.camera.rotation = glm::quatLookAtLH(glm::normalize(target - eye), glm::vec3(0, 1, 0));
    f.sky.fog_density = 0.0f;
    return f;
  }

  static glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p), scale);
  }

  // Where to put files a test wants to look at: TW_TEST_OUTPUT_DIR keeps them, else temp.
  static std::filesystem::path OutputPath(const std::string& name) {
    if (const char* dir = std::getenv("TW_TEST_OUTPUT_DIR")) return std::filesystem::path(dir) / name;
    return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
  }
  static bool KeepOutput() { return std::getenv("TW_TEST_OUTPUT_DIR") != nullptr; }

  static inline Window* window_ = nullptr;
  static inline GLRenderer* renderer_ = nullptr;
  static inline std::string error_;
};

inline int Luminance(glm::u8vec4 c) { return (c.r * 30 + c.g * 59 + c.b * 11) / 100; }

}  // namespace tw::engine::test
