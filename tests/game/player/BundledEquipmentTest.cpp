// The bundled body with the bundled content and a new game: its attributes and the models of the
// bundled equipment, each held on its own attach point.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "game/content/AssetData.h"
#include "game/content/AttributeData.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ItemData.h"
#include "game/content/TheData.h"
#include "game/core/PlayerData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/EquipAttach.h"
#include "game/player/EquipItem.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterInventory.h"
#include "tests/game/player/PlayerFixture.h"

namespace tw {
namespace {

struct BundledBody : test::PlayerFixture {
  // The order matters: the save and the catalogues are loaded and the template lookup is connected
  // before the body is instantiated, so its components find their data when they start in the
  // first frame.
  BundledBody() {
    Floor();
    PlayerData::NewGame("bundled_body");
    // The template library finds no assets by itself here; this hook passes each name on to the
    // content library and must be in place before the Find below.
    rt.AddService<engine::TemplateLibrary>().find_asset = [](const std::string& name) {
      return ContentLibrary::Get().Find(name);
    };
    TheData::LoadCatalogues(AssetData());
    const engine::ObjectTemplate* tmpl = engine::TemplateLibrary::Current()->Find("player/Player");
    EXPECT_NE(tmpl, nullptr);
    // A constructor cannot use GoogleTest's ASSERT macros, because they return. A failed lookup
    // therefore leaves the three pointers null, and each test asserts the one it needs first.
    if (tmpl) body = engine::Instantiate(*tmpl, glm::vec3(0), glm::quat(1, 0, 0, 0));
    inv = body ? body->GetComponent<PlayerCharacterInventory>() : nullptr;
    attr = body ? body->GetComponent<PlayerCharacterAttribute>() : nullptr;
    Frames(1);
  }
  // Gives null both when no child has the name and when the child has no EquipAttach. `body`
  // itself must not be null.
  EquipAttach* Point(const char* name) const {
    engine::Object* o = body->FindInChildren(name);
    return o ? o->GetComponent<EquipAttach>() : nullptr;
  }

  engine::Object* body = nullptr;
  PlayerCharacterInventory* inv = nullptr;
  PlayerCharacterAttribute* attr = nullptr;
};

TEST_F(BundledBody, StartsWithEveryAttributeAtItsStartValue) {
  ASSERT_TRUE(attr);
  // A fixed count, so adding an attribute to the bundled body or taking one away means changing
  // this number.
  ASSERT_EQ(attr->attributes.size(), 5u);
  for (const AttributeData* a : attr->attributes) {
    ASSERT_TRUE(a);
    SCOPED_TRACE(a->title);
    // The starting value is capped by the maximum, so a start value set above it is expected to
    // come out as the maximum.
    EXPECT_FLOAT_EQ(attr->GetAttributeValue(a->type), std::min(a->start_value, a->max_value));
  }
  EXPECT_TRUE(attr->GetAttribute(AttributeType::Health)) << "a body without health could never die";
}

TEST_F(BundledBody, TheHoeIsHeldInTheRightHandUntilItIsTakenOff) {
  ASSERT_TRUE(inv);
  const ItemData* hoe = ItemData::Get("hoe");
  ASSERT_TRUE(hoe);
  ASSERT_TRUE(hoe->equipped_prefab.tmpl) << "the hoe has a model in the hand";
  EquipAttach* hand = Point("AttachHandR");
  ASSERT_TRUE(hand);

  // A negative slot means that the item was not found, which is why it is checked before the slot
  // is passed to EquipItem.
  const int slot = inv->GetInventoryData()->GetFirstItemSlot("hoe", 99);
  ASSERT_GE(slot, 0) << "a starting item";
  inv->EquipItem(slot);
  // The model is not expected straight from the call; the frames let it be created and placed on
  // its attach point.
  Frames(2);
  EquipItem* model = inv->GetEquippedItemMesh(EquipSlot::Hand);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->object().name, "Hoe");
  EXPECT_EQ(model->data, hoe);
  EXPECT_EQ(model->target.Get(), hand);
  // Compared exactly, without a tolerance: the model has to take over the attach point's position
  // as it is.
  EXPECT_EQ(model->transform().GetPosition(), hand->transform().GetPosition());
  EXPECT_TRUE(model->object().FindInChildren("Blade"));

  // The reference turns false when its component is destroyed. The plain `model` pointer would
  // dangle after the item is taken off and could not be tested.
  engine::Ref<EquipItem> held(model);
  inv->UnequipItem(EquipSlot::Hand);
  Frames(1);
  EXPECT_FALSE(held) << "taken off, the model is gone";
  EXPECT_FALSE(rt.scene().FindObject("Hoe", true));
}

// The can's spray answers the wearer's watering move only, for as long as the move lasts.
TEST_F(BundledBody, TheWateringCansSprayShowsOnlyWhileWatering) {
  ASSERT_TRUE(inv);
  const int slot = inv->GetInventoryData()->GetFirstItemSlot("watering_can", 99);
  ASSERT_GE(slot, 0) << "a starting item";
  inv->EquipItem(slot);
  Frames(2);
  EquipItem* model = inv->GetEquippedItemMesh(EquipSlot::Hand);
  ASSERT_TRUE(model);
  engine::Object* spray = model->object().FindInChildren("Spray");
  ASSERT_TRUE(spray);
  // The spray has to start switched off, or the check after the other move would prove nothing.
  EXPECT_FALSE(spray->IsActiveSelf());
  PlayerCharacter* wearer = body->GetComponent<PlayerCharacter>();
  // The event is raised directly, so no input or real watering is needed. A different move goes
  // first to show that the name is compared and not just any move accepted.
  wearer->onTriggerAnim.Invoke("Hoe", 1.0f);
  Frames(1);
  EXPECT_FALSE(spray->IsActiveSelf()) << "another move";
  wearer->onTriggerAnim.Invoke("Water", 1.0f);
  // Ten frames fall inside the one second given to the move; the fifty that follow carry it past
  // the end.
  Frames(10);
  EXPECT_TRUE(spray->IsActiveSelf());
  Frames(50);
  EXPECT_FALSE(spray->IsActiveSelf()) << "gone once the second is over";
}

// Every bundled item with a model finds a place for it on the body: a model without a matching
// attach point would remove itself and the item would be worn unseen.
TEST_F(BundledBody, EveryBundledEquipmentModelHasAnAttachPoint) {
  ASSERT_TRUE(inv);
  int models = 0;
  for (const ItemData* item : ItemData::item_data) {
    if (!item->equipped_prefab.tmpl) continue;
    SCOPED_TRACE(item->id);
    ++models;
    InventoryData& equip = *inv->GetEquipData();
    // Writes to the equipment data directly, so the item need not be in the pack. Its uid is built
    // from the item id and differs from one item to the next.
    equip.EquipItem(item->equip_slot, item->id, item->durability, "MODEL" + item->id);
    Frames(2);
    EquipItem* model = inv->GetEquippedItemMesh(item->equip_slot);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->data, item);
    ASSERT_TRUE(model->target);
    // Having some attach point is not enough: it must be one for the slot that the item is worn
    // in.
    EXPECT_EQ(model->target->slot, item->equip_slot);
    // Items can share a slot and the model is looked up by slot, so each one is taken off, with a
    // frame to clear it, before the next is put on.
    equip.UnequipItem(item->equip_slot);
    Frames(1);
  }
  // Without this, the test would pass with nothing checked if no item was loaded or none had a
  // model.
  EXPECT_GT(models, 0);
}

}  // namespace
}  // namespace tw
