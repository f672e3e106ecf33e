#pragma once
// The inside of a mixing pot: an item panel on the pot's inventory, a mix button and the result
// cell. Mixing makes the pot's first recipe that the laid-in ingredients pay for (recipes after
// it are not tried) and takes what it cost; the result waits in its cell, kept by the panel
// alone, until it is clicked into the player's inventory. The panel closes once the player
// walks away from the pot.
//
// The result cell and the Mix button stand on a slot panel of their own (`output`), shown and
// hidden with this one, so the gamepad cursor reaches them: select on the result takes it, on
// Mix mixes. A pot opened in gamepad mode takes the cursor. The pot stands where an opened chest
// does, so the cells below it (the bar) lead up into the chest; while the pot is open they lead
// back up the way its cells lead down to them.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "game/ui/ItemSlotPanel.h"

namespace tw {

class CraftData;
class GroupData;
class ItemData;
class MixingPot;

class MixingPanel : public ItemSlotPanel {
 public:
  static constexpr float kCloseRangeFactor = 1.2f;

  // ---- designer fields
  engine::Ref<ItemSlot> result_slot;
  engine::Ref<engine::UIButton> mix_button;
  engine::Ref<UISlotPanel> output;        // optional: the result cell and Mix, for the gamepad
  engine::Ref<engine::Object> mix_cursor;  // optional: shown while the gamepad cursor is on Mix

  // ---- state
  engine::Ref<PlayerCharacter> player;
  engine::Ref<MixingPot> mixing_pot;
  const ItemData* crafed_item = nullptr;  // the result not yet taken

  static inline MixingPanel* _instance = nullptr;
  static MixingPanel* Get() { return _instance; }

  // Ignored for an empty uid.
  void ShowMixing(PlayerCharacter* character, MixingPot* pot, const std::string& uid);
  bool CanMix() const;
  void MixItems();
  void OnClickMix();
  void OnClickResult(UISlot* slot);
  // The slot of the Mix button on the output panel, or none.
  UISlot* GetMixSlot() const;

  // ---- the laid-in ingredients as a recipe's cost (only items and fillers count here)
  bool CanCraft(const CraftData* item, bool skip_near = false) const;
  void PayCraftingCost(const CraftData* item);
  bool HasItem(const ItemData* item, int quantity) const;
  bool HasItemInGroup(const GroupData* group, int quantity) const;
  // Whole stacks, cell by cell, until quantity is met.
  void RemoveItem(const ItemData* item, int quantity);
  void RemoveItemInGroup(const GroupData* group, int quantity);
  void RemoveAll();
  const std::string& GetStorageUID() const { return inventory_uid; }

  void RefreshPanel() override;
  void Hide(bool instant = false) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    ItemSlotPanel::Describe(f);
    f.Field("result_slot", &MixingPanel::result_slot)
        .Field("mix_button", &MixingPanel::mix_button)
        .Field("output", &MixingPanel::output)
        .Field("mix_cursor", &MixingPanel::mix_cursor);
  }

 private:
  // The stacks of the pot's cells, in cell order, that pass the test; its quantities summed.
  template <class Test>
  int CountIn(Test test) const;
  template <class Test>
  void RemoveStacks(Test test, int quantity);
  void ShowResult();
  void OnOutputAccept(UISlot* slot);
  void LinkUpFromBelow();
  void RestoreLinksFromBelow();
  // The cells below whose way up leads here while the panel shows, with their own way up.
  std::vector<std::pair<engine::Ref<UISlot>, engine::Ref<UISlot>>> linked_below_;
};

}  // namespace tw
