#pragma once
// The bundled touch layout over a player with an inventory (see InventoryFixture): the HUD, the
// bar, the equipment, the bag and the storage panel bound as the game binds them, with a
// 1280x720 screen for pointer clicks on the cells.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/input/Input.h"
#include "game/ui/BagPanel.h"
#include "game/ui/EquipPanel.h"
#include "game/ui/EquipSlotUI.h"
#include "game/ui/InventoryPanel.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/StoragePanel.h"
#include "tests/game/player/InventoryFixture.h"
#include "tests/game/ui/UILayouts.h"

namespace tw::test {

struct ItemPanelWorld : InventoryFixture {
  engine::Input& input = rt.AddService<engine::Input>();
  engine::Object* canvas = nullptr;
  PlayerCharacterInventory* inv = nullptr;

  ItemPanelWorld() {
    input.SetScreenSize({1280, 720});
    AddUILayouts(templates);
  }

  // The player (setup as in InventoryFixture), then the interface, and time for the panels to
  // bind and refresh.
  void Start(const std::function<void(PlayerCharacterInventory&)>& setup = {}) {
    inv = &Player(setup);
    canvas = engine::Instantiate("ui/ui_canvas_mobile");
    ASSERT_NE(canvas, nullptr);
    Seconds(0.3f);
  }
  void Refresh() { Seconds(0.12f); }

  template <class P>
  P& PanelNamed(const char* name) const {
    return *canvas->FindInChildren(name)->GetComponent<P>();
  }
  InventoryPanel& Bar() const { return PanelNamed<InventoryPanel>("InventoryBar"); }
  EquipPanel& Equipment() const { return PanelNamed<EquipPanel>("EquipPanel"); }
  BagPanel& BagCells() const { return PanelNamed<BagPanel>("BagPanel"); }
  StoragePanel& Storage() const { return PanelNamed<StoragePanel>("StoragePanel"); }
  static ItemSlot& Cell(const UISlotPanel& panel, size_t i) { return *dynamic_cast<ItemSlot*>(panel.slots[i].Get()); }
  EquipSlotUI& EquipCell(EquipSlot slot) const {
    return *dynamic_cast<EquipSlotUI*>(Equipment().GetSlot(static_cast<int>(slot)));
  }

  // A left click through the pointer, as a finger or the mouse does it.
  void Press(const ItemSlot& cell) {
    input.MovePointer(cell.GetRect()->GetScreenRect().Center());
    input.SetMouseButton(0, true);
    Frames(1);
  }
  void Release() {
    input.SetMouseButton(0, false);
    Frames(1);
  }
  void Click(const ItemSlot& cell) {
    Press(cell);
    Release();
  }
  void Tap(engine::KeyCode key) {
    input.PressKey(key);
    Frames(1);
    input.ReleaseKey(key);
    Frames(1);
  }

  InventoryData& Main() const { return *inv->GetInventoryData(); }
  InventoryData& Equip() const { return *inv->GetEquipData(); }
};

}  // namespace tw::test
