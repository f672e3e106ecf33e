/*
 * Opens the farm scene and steps it frame by frame for the tests built on it. OpenFarm has to
 * succeed before Pos is used, because player is null until then; Play feeds a replay script to the
 * input, which takes effect as Frames advances the runtime.
 */
#pragma once
// The bundled farm as the game runs it headless: its templates and content, real physics and
// navigation, the input service (fed by replays), a fresh save, and frames of 0.02 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ReplayPlayer.h"
#include "engine/input/ReplayScript.h"
#include "engine/nav/NavMeshService.h"
#include "engine/physics/PhysicsService.h"
#include "game/content/ContentLibrary.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerData.h"
#include "game/player/PlayerCharacter.h"
#include "BuildPaths.h"

namespace tw::test {

struct FarmWalkFixture : ::testing::Test {
  static constexpr float kDt = 0.02f;

  FarmWalkFixture() {
    // The save is static state that outlives a fixture, so it is dropped here and again in the
    // destructor.
    PlayerData::Unload();
    ContentLibrary::Attach(templates);
    engine::PhysicsService::Of(rt);
    engine::NavMeshService::Of(rt);
  }
  ~FarmWalkFixture() override { PlayerData::Unload(); }

  // May be called again to reload; player is then looked up afresh, and pointers kept from the
  // earlier load must not be used.
  bool OpenFarm() {
    if (!scenes.LoadNow("Farm")) return false;
    player = PlayerCharacter::GetFirst();
    return player != nullptr;
  }
  std::shared_ptr<engine::ReplayPlayer> Play(const std::string& file) {
    std::vector<engine::ReplayError> errors;
    auto script = engine::ReplayScript::Load(std::string(TW_SOURCE_DIR) + "/tests/replays/" + file, errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    auto feed = std::make_shared<engine::ReplayPlayer>(std::move(script));
    input.AddFeed(feed);
    return feed;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kDt);
  }
  glm::vec3 Pos() const { return player->transform().GetPosition(); }

  // Declaration order matters: the services below are added to rt, and scenes takes templates.
  engine::Runtime rt;
  engine::Input& input = rt.AddService<engine::Input>();
  engine::TemplateLibrary& templates = rt.AddService<engine::TemplateLibrary>();
  engine::SceneManager& scenes = rt.AddService<engine::SceneManager>(rt, templates);
  PlayerCharacter* player = nullptr;
};

}  // namespace tw::test
