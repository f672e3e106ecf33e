// The models of equipped items: made from the item's template when it is worn, held on the
// matching attach point of the body, removed when it is taken off.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "game/player/EquipItem.h"
#include "tests/game/player/InventoryFixture.h"

namespace tw {
namespace {

// Items refer to these templates by address, so they are fixture members and stay alive through
// the whole test body.
struct EquippedModelsTest : test::InventoryFixture {
  engine::ObjectTemplate sword_model{
      "SwordModel", "sword.json",
      nlohmann::json::parse(R"({"scale": 2, "components": [{"component": "EquipItem", "attack_windup": 0.3}]})"),
      nullptr};
  // A bow in the left hand with its arrow in the right.
  engine::ObjectTemplate bow_model{"BowModel", "bow.json", nlohmann::json::parse(R"({
        "components": [{"component": "EquipItem", "child_right": "Arrow"}],
        "children": [{"name": "Arrow"}]})"),
                                   nullptr};
  // Has no component list, so an instance carries no EquipItem. The object name "Bare" differs
  // from the template name "BareModel", which lets a test look for the leftover object and the log
  // message separately.
  engine::ObjectTemplate bare_model{"BareModel", "bare.json", nlohmann::json::parse(R"({"name": "Bare"})"), nullptr};

  // Both lookups are dereferenced unchecked, so the name has to be one of the points the fixture
  // makes: HandR, HandL, Head or Back.
  EquipAttach& Point(PlayerCharacterInventory& inv, const std::string& name) {
    return *inv.object().FindInChildren(name)->GetComponent<EquipAttach>();
  }
};

TEST_F(EquippedModelsTest, AWornItemIsHeldOnItsAttachPointAndLeavesWithIt) {
  ItemData& sword = Tool("sword", EquipSlot::Hand);
  sword.weapon_type = WeaponType::WeaponMelee;
  sword.equip_side = EquipSide::Right;
  sword.equipped_prefab = engine::TemplateRef{"SwordModel", &sword_model};
  PlayerCharacterInventory& inv = Player();
  EquipAttach& hand = Point(inv, "HandR");
  // Differs from 1 so that both factors show in the result: the template's scale 2 times 1.5 gives
  // the 3.0 expected below.
  hand.scale = 1.5f;
  InventoryData& equip = *inv.GetEquipData();

  // Equips through the data and not through the inventory component, so a frame runs before the
  // model is looked up.
  equip.EquipItem(EquipSlot::Hand, "sword", 0.0f, "SWORDSWORD1");
  Frames(1);
  EquipItem* model = inv.GetEquippedWeaponMesh();
  ASSERT_TRUE(model);
  EXPECT_EQ(inv.GetEquippedItemMesh(EquipSlot::Hand), model);
  // Compares addresses: the model refers to the content record itself, not to a copy of it.
  EXPECT_EQ(model->data, &sword);
  EXPECT_EQ(model->target.Get(), &hand);
  EXPECT_EQ(model->GetCharacter(), inv.GetCharacter());
  EXPECT_FLOAT_EQ(model->attack_windup, 0.3f);

  // Only the body is moved; the hand comes along as its child. The hand's position is read after
  // the frame, so whatever the frame does to the body counts on both sides of the comparison.
  inv.transform().SetPosition({4.0f, 0.0f, 2.0f});
  Frames(1);
  EXPECT_EQ(model->transform().GetPosition(), hand.transform().GetPosition()) << "follows the hand";
  EXPECT_EQ(model->transform().GetLocalScale(), glm::vec3(3.0f)) << "its own scale times the point's";

  // Taken while the model still exists: the Ref turns false once the component is gone, whereas
  // the raw pointer can't tell and must not be used after the unequip.
  engine::Ref<EquipItem> held(model);
  inv.UnequipItem(EquipSlot::Hand);
  Frames(1);
  EXPECT_FALSE(held);
  EXPECT_FALSE(inv.equipped_items.contains("sword"));
  EXPECT_FALSE(inv.GetEquippedWeaponMesh());
}

TEST_F(EquippedModelsTest, ATwoHandedModelGetsBothHands) {
  ItemData& bow = Tool("bow", EquipSlot::Hand);
  // The side picks the main target, so target and target_left are both HandL below, while
  // target_right is filled with the opposite hand.
  bow.equip_side = EquipSide::Left;
  bow.equipped_prefab = engine::TemplateRef{"BowModel", &bow_model};
  PlayerCharacterInventory& inv = Player();
  inv.GetEquipData()->EquipItem(EquipSlot::Hand, "bow", 0.0f, "BOWBOWBOWB1");
  Frames(2);
  EquipItem* model = inv.GetEquippedItemMesh(EquipSlot::Hand);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->target.Get(), &Point(inv, "HandL"));
  EXPECT_EQ(model->target_left.Get(), &Point(inv, "HandL"));
  EXPECT_EQ(model->target_right.Get(), &Point(inv, "HandR"));
  // The template names its child "Arrow" as child_right; this is asserted because the next check
  // dereferences it.
  ASSERT_TRUE(model->child_right);
  EXPECT_EQ(model->child_right->transform.GetPosition(), Point(inv, "HandR").transform().GetPosition())
      << "the arrow is held in the other hand";
}

// Three different reasons for having no model: the ring names no template, the hat's template
// lacks EquipItem, and the boots have a good template but the body has no point for the feet.
TEST_F(EquippedModelsTest, ItemsWithoutAUsableModelAreWornWithoutOne) {
  Tool("ring", EquipSlot::Accessory);
  ItemData& hat = Tool("hat", EquipSlot::Head);
  hat.equipped_prefab = engine::TemplateRef{"BareModel", &bare_model};
  ItemData& boots = Tool("boots", EquipSlot::Feet);
  boots.equipped_prefab = engine::TemplateRef{"SwordModel", &sword_model};
  PlayerCharacterInventory& inv = Player();
  InventoryData& equip = *inv.GetEquipData();
  // Has to exist before the items are equipped, or the report about the hat's template would not
  // be captured.
  engine::LogCapture log;
  equip.EquipItem(EquipSlot::Accessory, "ring", 0.0f, "RINGRINGRI1");
  equip.EquipItem(EquipSlot::Head, "hat", 0.0f, "HATHATHATH1");
  equip.EquipItem(EquipSlot::Feet, "boots", 0.0f, "BOOTSBOOTS1");
  // More than one frame, so that a template retried and reported on each frame would push the
  // count below past 1.
  Frames(3);

  EXPECT_TRUE(inv.equipped_items.contains("ring"));
  EXPECT_FALSE(inv.GetEquippedItemMesh(EquipSlot::Accessory));
  EXPECT_FALSE(inv.GetEquippedItemMesh(EquipSlot::Head));
  EXPECT_EQ(log.Count("BareModel"), 1u) << "a template without EquipItem is reported once";
  EXPECT_FALSE(rt.scene().FindObject("Bare", true)) << "and its instance removed";
  EXPECT_FALSE(inv.GetEquippedItemMesh(EquipSlot::Feet)) << "no attach point for the feet: the model removes itself";
}

TEST_F(EquippedModelsTest, AttachPointsMatchBySlotAndSide) {
  PlayerCharacterInventory& inv = Player();
  struct Case {
    EquipSlot slot;
    EquipSide side;
    const char* point;  // null for none
  };
  // Default matches loosely in both directions: asking for Head with Left finds a point declared
  // Default, and asking for Hand with Default finds HandR, declared Right. The body has no point
  // for Feet or None, so those rows expect null.
  const Case cases[] = {
      {EquipSlot::Hand, EquipSide::Right, "HandR"},  {EquipSlot::Hand, EquipSide::Left, "HandL"},
      {EquipSlot::Hand, EquipSide::Default, "HandR"}, {EquipSlot::Head, EquipSide::Left, "Head"},
      {EquipSlot::Feet, EquipSide::Default, nullptr}, {EquipSlot::None, EquipSide::Default, nullptr},
  };
  for (const Case& c : cases) {
    // All rows share the same expectations, so the trace tells which slot and side failed.
    SCOPED_TRACE(engine::EnumName(c.slot) + " " + engine::EnumName(c.side));
    EquipAttach* found = inv.GetEquipAttachment(c.slot, c.side);
    if (!c.point)
      EXPECT_FALSE(found);
    else
      EXPECT_EQ(found, &Point(inv, c.point));
  }
}

}  // namespace
}  // namespace tw
