#pragma once
// A headless world for the player's body: real physics and navigation, the input service and a
// fixed frame of one physics step.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"
#include "game/controls/PlayerControls.h"
#include "game/player/PlayerCharacter.h"
#include "game/world/Selectable.h"

namespace tw::test {

struct PlayerFixture : ::testing::Test {
  static constexpr float kDt = 0.02f;  // one physics step per frame

  engine::Runtime rt;
  engine::Input& input = rt.AddService<engine::Input>();
  engine::PhysicsService& physics = engine::PhysicsService::Of(rt);

  engine::Object& Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                      glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    engine::Object& o = rt.CreateObject(name);
    o.transform.SetPositionAndRotation(position, rotation);
    o.AddComponent<engine::BoxCollider>().size = size;
    return o;
  }
  // A flat floor whose top is at y = 0.
  engine::Object& Floor(float half = 30.0f) { return Box("Floor", {0, -0.5f, 0}, {2 * half, 1, 2 * half}); }

  static constexpr int kPlayerLayer = 8;

  // The body of the bundled player: feet at the origin, a 1.8 high capsule of radius 0.35, a
  // rigid body that does not fall by itself and never tips over, and keyboard controls. It is
  // on a layer of its own that is not ground: the side rays of the ground probe run down the
  // capsule's skin, and a graze of its own capsule must not hide the ground.
  PlayerCharacter& Player(glm::vec3 feet, int player_id = 0) {
    engine::Runtime::CreationBatch batch(rt);  // fields are set before creation, as a template does
    engine::Object& o = rt.CreateObject("Player");
    o.transform.SetPosition(feet);
    o.SetLayer(kPlayerLayer);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.use_gravity = false;
    body.freeze_rotation_x = body.freeze_rotation_y = body.freeze_rotation_z = true;
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.center = {0, 0.9f, 0};
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    auto& player = o.AddComponent<PlayerCharacter>();
    player.player_id = player_id;
    player.ground_layer = engine::LayerMask(~engine::LayerMask::Of(kPlayerLayer).bits);
    o.AddComponent<PlayerControls>().player_id = player_id;
    return player;
  }

  // A usable object that counts its uses.
  Selectable& Usable(glm::vec3 position, int& uses, SelectableType type = SelectableType::Interact) {
    engine::Runtime::CreationBatch batch(rt);
    engine::Object& o = rt.CreateObject("Usable");
    o.transform.SetPosition(position);
    auto& s = o.AddComponent<Selectable>();
    s.type = type;
    s.onUse.Add([&uses](PlayerCharacter*) { ++uses; });
    return s;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kDt);
  }
  // Frames until the condition holds; false when it did not within max_frames.
  template <class F>
  bool FramesUntil(F done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
      if (done()) return true;
      rt.Frame(kDt);
    }
    return done();
  }

  static float Flat(glm::vec3 v) { return glm::length(glm::vec2(v.x, v.z)); }
};

}  // namespace tw::test
