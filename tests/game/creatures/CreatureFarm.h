#pragma once
// The bundled farm with creatures made on it as the game makes them (Character.Create), headless,
// real physics and navigation, frames of 0.02 s.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "game/content/CharacterData.h"
#include "game/core/PlayerData.h"
#include "game/creatures/Character.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/player/FarmWalkFixture.h"

namespace tw::test {

struct CreatureFarm : FarmWalkFixture {
  MemorySaveFiles saves;

  void SetUp() override {
    ASSERT_TRUE(OpenFarm());
    Frames(3);
  }

  // A fresh farm on a fresh save, for one case of a table.
  void Reopen() {
    PlayerData::Unload();
    ASSERT_TRUE(OpenFarm());
    Frames(2);
  }
  static const CharacterData* Data(const std::string& id) {
    const CharacterData* data = CharacterData::Get(id);
    EXPECT_NE(data, nullptr) << id;
    return data;
  }
  Character* Make(const std::string& id, glm::vec3 pos) {
    Character* c = Character::Create(Data(id), pos);
    EXPECT_NE(c, nullptr) << id;
    Frames(1);
    return c;
  }
  // Puts the player somewhere, still.
  void StandAt(glm::vec3 pos) {
    player->transform().SetPosition(pos);
    player->StopMove();
    Frames(2);
  }
  template <class Done>
  bool RunUntil(float seconds, Done done) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

}  // namespace tw::test
