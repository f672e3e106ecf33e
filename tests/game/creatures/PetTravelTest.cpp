// The farm dog through the gates with the player, on the bundled scenes: it goes where the player
// goes while it follows, arrives beside them, is kept in the save in one place only, and a load
// puts it back where it was; a dog that follows nobody stays where it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/creatures/Character.h"
#include "game/creatures/Pet.h"
#include "game/player/PlayerCharacter.h"
#include "tests/game/creatures/CreatureFarm.h"

namespace tw {
namespace {

constexpr const char* kDog = "FarmDog00000001";

struct PetTravel : test::CreatureFarm {
  static std::vector<Character*> Dogs() {
    std::vector<Character*> out;
    for (Character* c : Character::GetAllOf(CharacterData::Get("dog")))
      if (!c->IsDead()) out.push_back(c);
    return out;
  }
  static Pet* OnlyDog() {
    const std::vector<Character*> dogs = Dogs();
    EXPECT_EQ(dogs.size(), 1u) << "one dog in " << engine::Runtime::Current().ActiveSceneName();
    return dogs.size() == 1 ? dogs[0]->GetComponent<Pet>() : nullptr;
  }
  // Through the gate as the exit zone sends the player: the fade, the load, a few frames.
  void GoThrough(const std::string& scene, int entry) {
    TheGame::Get()->TransitionToScene(scene, entry);
    ASSERT_TRUE(RunUntil(3.0f, [&] { return rt.ActiveSceneName() == scene; })) << scene;
    Frames(5);
    player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);
  }
  void SaveAndLoad() {
    ASSERT_TRUE(TheGame::Get()->Save("travel"));
    const std::string scene = rt.ActiveSceneName();
    ASSERT_TRUE(TheGame::Get()->Load("travel"));
    Frames(5);
    player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(rt.ActiveSceneName(), scene);
  }
  // The dog's records: exactly one of the two kinds, of the scene given.
  static void ExpectKeptIn(const std::string& scene) {
    PlayerData& save = *PlayerData::Get();
    const TrainedCharacterData* trained = save.GetCharacter(kDog);
    const SceneObjectData* placed = save.GetSceneObject(kDog);
    ASSERT_TRUE(trained || placed);
    EXPECT_FALSE(trained && placed) << "kept in one place only";
    EXPECT_EQ(trained ? trained->scene : placed->scene, scene);
    if (trained) EXPECT_TRUE(save.IsObjectRemoved(kDog)) << "the farm's own dog stays away";
  }
};

TEST_F(PetTravel, AFollowingDogGoesThroughTheGatesAndIsKeptWhereItWent) {
  Pet* dog = OnlyDog();
  ASSERT_NE(dog, nullptr);
  StandAt(dog->transform().GetPosition() + glm::vec3(1.5f, 0.0f, 0.0f));
  ASSERT_TRUE(RunUntil(5.0f, [&] { return dog->HasFollowTarget(); }));

  GoThrough("Forest", 1);
  dog = OnlyDog();
  ASSERT_NE(dog, nullptr);
  EXPECT_LT(Flat(dog->transform().GetPosition(), player->GetPosition()), 3.0f) << "beside the player at the gate";
  EXPECT_TRUE(dog->HasFollowTarget());
  ExpectKeptIn("Forest");
  EXPECT_FALSE(PlayerData::Get()->HasCustomValue(std::string(kDog) + Pet::kTravelSuffix)) << "arrived";

  // A walk in the forest, a save and a load: the dog is where it was.
  Frames(50);
  const glm::vec3 was = dog->transform().GetPosition();
  SaveAndLoad();
  dog = OnlyDog();
  ASSERT_NE(dog, nullptr);
  EXPECT_LT(Flat(dog->transform().GetPosition(), was), 0.5f);
  ExpectKeptIn("Forest");

  // Back on the farm with the player: one dog there, none left in the forest.
  ASSERT_TRUE(RunUntil(5.0f, [&] { return dog->HasFollowTarget(); }));
  GoThrough("Farm", 1);
  dog = OnlyDog();
  ASSERT_NE(dog, nullptr);
  EXPECT_LT(Flat(dog->transform().GetPosition(), player->GetPosition()), 3.0f);
  ExpectKeptIn("Farm");
  Frames(50);
  const glm::vec3 home = dog->transform().GetPosition();
  SaveAndLoad();
  dog = OnlyDog();
  ASSERT_NE(dog, nullptr);
  EXPECT_LT(Flat(dog->transform().GetPosition(), home), 0.5f) << "the farm's own copy stays away";
  ExpectKeptIn("Farm");
}

TEST_F(PetTravel, ADogThatFollowsNobodyStaysBehindAndIsThereOnReturn) {
  Pet* dog = OnlyDog();
  ASSERT_NE(dog, nullptr);
  ASSERT_FALSE(dog->HasFollowTarget()) << "the player starts far from it";
  const glm::vec3 was = dog->transform().GetPosition();
  GoThrough("Forest", 1);
  EXPECT_TRUE(Dogs().empty());
  GoThrough("Farm", 1);
  dog = OnlyDog();
  ASSERT_NE(dog, nullptr);
  EXPECT_LT(Flat(dog->transform().GetPosition(), was), 1.0f);
  EXPECT_EQ(PlayerData::Get()->GetCharacter(kDog), nullptr);
}

}  // namespace
}  // namespace tw
