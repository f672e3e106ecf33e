// Breaking and fighting on the bundled farm with its player, headless: the axe fells an oak for
// wood that the action button gathers, the pickaxe breaks a rock for stone and an ore rock for
// ore, the shovel digs up a treasure, a bow's arrow flies into a straw target, a blow lands
// through the armour and flashes the HUD, and a death ends in the game-over panel, whose Load
// brings back the last save.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "game/actions/ActionAttack.h"
#include "game/actions/ActionDigAuto.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/BlackPanel.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/ReadPanel.h"
#include "game/world/Destructible.h"
#include "game/world/DigSpot.h"
#include "game/world/Item.h"
#include "game/world/Projectile.h"
#include "game/world/Selectable.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/player/FarmWalkFixture.h"

namespace tw {
namespace {

// Plays short scenes on the real farm content, from taking a tool in hand to the loot, the damage
// or the reload that follows. SetUp() opens the farm, lets it settle for a few frames and picks up
// the player's components. A scene usually finds its object by unique id, places the body with
// StandAt(), starts an attack or a dig, and runs frames until a Ref to the object turns false or
// time is up. The last two scenes save first, then die and load, after which the player and the
// panels must be fetched again.
struct CombatFarm : test::FarmWalkFixture {
  test::MemorySaveFiles saves;
  // These pointers belong to the player found in SetUp(). Once a scene has been opened or loaded
  // again, take them afresh from the new player before use.
  PlayerCharacterInventory* inventory = nullptr;
  PlayerCharacterCombat* combat = nullptr;

  void SetUp() override {
    ASSERT_TRUE(OpenFarm());
    Frames(5);
    inventory = player->Inventory();
    combat = player->Combat();
    ASSERT_NE(combat, nullptr) << "the bundled body fights";
  }
  // Takes the first stack with that id and returns at once, which also matters because equipping
  // may change the map being walked. FAIL() ends just this helper: the test is marked as failed
  // but runs on.
  void Equip(const std::string& item_id) {
    InventoryData& main = *inventory->GetInventoryData();
    for (const auto& [slot, stack] : main.items)
      if (stack.item_id == item_id) return inventory->EquipItem(slot);
    FAIL() << item_id << " not in the inventory";
  }
  // Null both when nothing has that id and when the object found cannot be broken, so after a kill
  // it serves as a check that the object is gone.
  static Destructible* ByUID(const std::string& uid) {
    Selectable* select = Selectable::GetByUID(uid);
    return select ? select->GetDestructible() : nullptr;
  }
  // Puts the body next to a point, as a walk would.
  void StandAt(glm::vec3 pos) {
    player->transform().SetPosition(pos);
    // Drops any walk still under way, which would otherwise carry the body off again from the
    // spot.
    player->StopMove();
    Frames(2);
  }
  int Count(const std::string& item_id) const { return inventory->CountItem(ItemData::Get(item_id)); }
  // Counts item objects strictly closer than the range, whatever their quantity, and skips items
  // without data.
  static int LyingNear(const std::string& item_id, glm::vec3 pos, float range) {
    int n = 0;
    for (Item* item : Item::GetAll())
      if (item->data && item->data->id == item_id && glm::distance(item->GetPosition(), pos) < range) ++n;
    return n;
  }
  // Runs frames until done() or the seconds are up.
  template <class Done>
  bool RunUntil(float seconds, Done done) {
    // The condition is asked before each frame and once more after the last, so something that
    // happens in the very last frame still counts. A condition already true costs no frame.
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // The action button, until nothing is left to pick up around.
  void GatherAround(glm::vec3 pos) {
    // Presses the button at most ten times with 60 frames for each, so an item that cannot be
    // picked up does not hang the test. It gives up silently; the counts checked afterwards show
    // what was left behind.
    for (int tries = 0; tries < 10 && Item::GetNearest(pos, 2.0f); ++tries) {
      player->InteractWithNearest();
      Frames(60);
    }
  }
};

TEST_F(CombatFarm, TheAxeFellsAnOakForWoodThatIsGatheredAndTheOakStaysFelled) {
  Destructible* oak = ByUID("FarmOak0003");
  ASSERT_NE(oak, nullptr);
  // The position is copied now, because the oak no longer exists when the wood around it is
  // counted.
  const glm::vec3 where = oak->GetPosition();
  EXPECT_FALSE(combat->CanAttack(oak)) << "no axe in hand yet";
  Equip("axe");
  ASSERT_TRUE(combat->CanAutoAttack(oak)) << "with the axe a click attacks";
  // Starts about four units off, so the click has to bring the body to the tree before the first
  // blow.
  StandAt(where + glm::vec3(4.0f, 0.0f, 1.0f));

  player->OnClickObject(oak->GetSelectable(), where);
  EXPECT_EQ(player->GetAutoAttackTarget(), oak);
  engine::Ref<Destructible> target(oak);
  // Thirty hit points at six a blow make five blows; the forty seconds leave ample room for the
  // walk and the swings.
  ASSERT_TRUE(RunUntil(40.0f, [&] { return !target; })) << "30 hit points, 6 a blow";
  // The amount of wood may vary from three up, so the number found on the ground is kept and
  // compared with what ends up in the bag.
  const int wood = LyingNear("wood", where, 1.5f);
  EXPECT_GE(wood, 3);
  EXPECT_TRUE(PlayerData::Get()->IsObjectRemoved("FarmOak0003"));
  EXPECT_EQ(player->Data()->xp, 4);

  GatherAround(where);
  EXPECT_EQ(Count("wood"), wood);
  EXPECT_EQ(LyingNear("wood", where, 1.5f), 0);

  // The save data already lists the oak as removed, and opening the farm again has to respect
  // that. Pointers from the first farm are not used past this point.
  ASSERT_TRUE(OpenFarm());
  Frames(2);
  EXPECT_EQ(ByUID("FarmOak0003"), nullptr) << "a felled tree does not come back";
}

TEST_F(CombatFarm, ThePickaxeBreaksARockForStoneAndAnOreRockForOre) {
  Equip("pickaxe");
  // One pickaxe serves for both rocks in turn. Each one's loot is gathered before moving on, and
  // the totals are checked at the end.
  for (const char* uid : {"FarmRock0004", "FarmOreRock0001"}) {
    SCOPED_TRACE(uid);
    Destructible* rock = ByUID(uid);
    ASSERT_NE(rock, nullptr);
    const glm::vec3 where = rock->GetPosition();
    StandAt(where + glm::vec3(1.8f, 0.0f, 0.0f));
    engine::Ref<Destructible> target(rock);
    // The attack button finds it: the pickaxe is its tool.
    ASSERT_TRUE(RunUntil(60.0f, [&] {
      // Presses attack again only when the body has neither a target nor an action under way, so a
      // blow or a walk already started is not disturbed. The Ref is asked first because the rock
      // may be gone.
      if (target && !player->GetAutoAttackTarget() && !player->IsDoingAction()) player->AttackNearest();
      return !target;
    }));
    GatherAround(where);
  }
  EXPECT_GE(Count("stone"), 3);
  EXPECT_GE(Count("iron_ore"), 2);
}

TEST_F(CombatFarm, TheShovelDigsUpATreasureOnArrival) {
  Destructible* spot = ByUID("FarmDigSpot0001");
  ASSERT_NE(spot, nullptr);
  const glm::vec3 where = spot->GetPosition();
  Selectable* select = spot->GetSelectable();
  // A treasure is not a target for blows at all, so the shovel's automatic action is what has to
  // open it.
  EXPECT_FALSE(spot->CanBeAttacked()) << "fists do not open it";
  EXPECT_EQ(select->FindAutoAction(player), nullptr) << "no shovel in hand";
  Equip("shovel");
  // The cast checks the kind of action and not just that there is one: with the shovel in hand a
  // click must lead to digging.
  ASSERT_NE(dynamic_cast<const ActionDigAuto*>(select->FindAutoAction(player)), nullptr);

  StandAt(where + glm::vec3(1.0f, 0.0f, 0.0f));
  player->OnClickObject(select, where);
  engine::Ref<Destructible> target(spot);
  ASSERT_TRUE(RunUntil(6.0f, [&] { return !target; }));
  EXPECT_GE(LyingNear("gold_coin", where, 1.5f), 3);
  EXPECT_EQ(DigSpot::GetNearest(where, 1.0f), nullptr);
  EXPECT_TRUE(PlayerData::Get()->IsObjectRemoved("FarmDigSpot0001"));
}

TEST_F(CombatFarm, AnArrowFromTheBowFliesIntoAStrawTarget) {
  inventory->GainItem(ItemData::Get("bow"), 1);
  inventory->GainItem(ItemData::Get("arrow"), 5);
  Equip("bow");
  Destructible* target = ByUID("FarmTarget0001");
  ASSERT_NE(target, nullptr);
  // Seven units is out of arm's reach but inside the bow's range, so a hit can only come from an
  // arrow.
  StandAt(target->GetPosition() + glm::vec3(0.0f, 0.0f, 7.0f));
  ASSERT_TRUE(combat->CanWeaponAttackRanged(target));
  EXPECT_FALSE(combat->CanAutoAttack(target)) << "it offers Attack in its menu instead";

  // The bundled action is looked up by id and run directly, as choosing it in the target's menu
  // would.
  const auto* attack = dynamic_cast<const ActionAttack*>(ContentLibrary::Get().Find("action_attack"));
  ASSERT_NE(attack, nullptr);
  attack->DoAction(player, target->GetSelectable());
  // The arrow leaves the bag when it is shot and hurts when it arrives, so these are two separate
  // waits. The count drops from 5 to 4 while the target is still whole or just being hit.
  ASSERT_TRUE(RunUntil(3.0f, [&] { return Count("arrow") < 5; })) << "shot from 7 away, within the bow's 12";
  EXPECT_EQ(Count("arrow"), 4);
  ASSERT_TRUE(RunUntil(2.0f, [&] { return target->hp < target->GetMaxHP(); }));
  EXPECT_EQ(target->hp, target->GetMaxHP() - ItemData::Get("bow")->damage);
  // The wait above stops as soon as the hit points drop; the bar gets one more frame to appear.
  Frames(1);
  EXPECT_NE(target->hbar.Get(), nullptr) << "hurt, it shows its bar";
}

TEST_F(CombatFarm, ABlowLandsThroughTheArmourAndFlashesTheHud) {
  PlayerCharacterAttribute& attr = *player->Attributes();
  PlayerUI* hud = PlayerUI::Get(0);
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->damage_fx.Get(), nullptr);
  EXPECT_FALSE(hud->damage_fx->IsVisible());

  // Nothing is worn yet, so the whole blow goes through: 100 less 10 is 90.
  combat->TakeDamage(10);
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Health), 90.0f, 0.01f);
  Frames(1);
  EXPECT_TRUE(hud->damage_fx->IsVisible()) << "the red edge flashes";

  inventory->GainItem(ItemData::Get("wooden_shield"), 1);
  inventory->GainItem(ItemData::Get("leather_armor"), 1);
  Equip("wooden_shield");
  Equip("leather_armor");
  // 3 + 4, and the shield's quarter more on top, rounded.
  EXPECT_EQ(combat->GetArmor(), 9);
  // 3 + 4 is 7, a quarter more is 8.75, rounded to 9. A blow of 10 therefore costs 1, and a blow
  // of 4 would come out below zero but is held at 1, taking health from 90 to 89 and then 88.
  combat->TakeDamage(10);
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Health), 89.0f, 0.01f);
  combat->TakeDamage(4);
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Health), 88.0f, 0.01f) << "every blow costs at least 1";
}

TEST_F(CombatFarm, AtNoHealthTheGameOverPanelShowsAndItsLoadBringsBackTheLastSave) {
  // Saved while still alive: this is the state that Load has to bring back.
  ASSERT_TRUE(TheGame::Get()->Save("before"));
  player->Attributes()->SetAttribute(AttributeType::Health, 0.0f);
  Frames(2);
  ASSERT_TRUE(player->IsDead());
  GameOverPanel* panel = GameOverPanel::Get();
  ASSERT_NE(panel, nullptr);
  // Together with the two frames above, 80 frames stay short of the two seconds, and 40 more go
  // past them.
  Frames(80);
  EXPECT_FALSE(panel->IsVisible()) << "two seconds first";
  Frames(40);
  ASSERT_TRUE(panel->IsVisible());

  panel->OnClickLoad();
  Frames(70);
  // Loading builds the farm anew, so the old player must not be touched; the same goes for the
  // panel, which is fetched again below.
  player = PlayerCharacter::GetFirst();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->IsDead()) << "the save from before the death";
  EXPECT_FLOAT_EQ(player->Attributes()->GetAttributeValue(AttributeType::Health), 100.0f);
  ASSERT_NE(GameOverPanel::Get(), nullptr);
  EXPECT_FALSE(GameOverPanel::Get()->IsVisible());
}

TEST_F(CombatFarm, ADeathWhileAPanelIsOpenStillEndsInTheGameOverPanel) {
  ASSERT_TRUE(TheGame::Get()->Save("before"));
  ReadPanel* sign = ReadPanel::Get(0);
  ASSERT_NE(sign, nullptr);
  sign->ShowPanel("A sign", "Beware of falling trees.");
  // Gives the sign time to open fully, so the death really happens with another panel on screen.
  Frames(30);
  ASSERT_TRUE(sign->IsVisible());
  player->Kill();
  Frames(110);
  GameOverPanel* panel = GameOverPanel::Get();
  ASSERT_TRUE(panel->IsVisible()) << "over the open panel";
  EXPECT_FALSE(player->IsControlsEnabled());
  panel->OnClickLoad();
  Frames(70);
  ASSERT_NE(PlayerCharacter::GetFirst(), nullptr);
  EXPECT_FALSE(PlayerCharacter::GetFirst()->IsDead());
  // Asks for the panel again rather than using the old sign pointer, which belonged to the farm
  // before the load.
  EXPECT_FALSE(ReadPanel::Get(0)->IsVisible()) << "the farm of the save, the sign closed";
}

}  // namespace
}  // namespace tw
