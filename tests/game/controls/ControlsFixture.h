/*
 * Drives PlayerControls through simulated keys; Hold and Release change key state for the next
 * Frame() to act on, while Tap runs that frame itself.
 */
#pragma once
// A headless world with the input service and one player's controls.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/controls/PlayerControls.h"

namespace tw::test {

class ControlsFixture : public ::testing::Test {
 protected:
  ControlsFixture() : input(rt.AddService<engine::Input>()) {
    controls = &rt.CreateObject("Player").AddComponent<PlayerControls>();
  }

  void Frame() { rt.Frame(0.02f); }
  void Hold(std::initializer_list<engine::KeyCode> keys) {
    for (auto k : keys) input.PressKey(k);
  }
  void Release(std::initializer_list<engine::KeyCode> keys) {
    for (auto k : keys) input.ReleaseKey(k);
  }
  void Tap(engine::KeyCode key) {
    input.PressKey(key);
    Frame();
    // The release comes after the frame, so the controls notice it in the next one.
    input.ReleaseKey(key);
  }

  // Must stay declared before input, which the constructor binds to a service created in this
  // runtime.
  engine::Runtime rt;
  engine::Input& input;
  PlayerControls* controls = nullptr;
};

}  // namespace tw::test
