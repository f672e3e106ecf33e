#pragma once
// The icon of a picked-up item flying from where it lay into its inventory cell (or, for coins,
// into the gold counter of the player's HUD), shrinking as it arrives. The cell's screen point is
// taken target_depth units in front of the camera, so the flight runs through the world towards
// the viewer and ends on the cell. An effect whose cell empties meanwhile goes at once; every
// effect goes after two seconds.
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "game/inventory/InventoryType.h"

namespace tw {

class ItemData;

class ItemTakeFX : public engine::Component {
 public:
  static constexpr float kLifetime = 2.0f;
  static constexpr float kArrived = 0.1f;

  engine::Ref<engine::UIImage> icon;
  float fx_speed = 10.0f;     // units per second
  float icon_size = 0.7f;     // world units, at the start
  float target_depth = 2.5f;  // in front of the camera, where the cell's point is taken
  glm::vec3 start_pos{0.0f};
  glm::vec3 start_scale{1.0f};
  InventoryType inventory_target = InventoryType::None;
  int slot_target = -1;
  int target_player = 0;
  float timer = 0.0f;
  bool is_coin = false;

  // From AssetData.item_take_fx at pos; nothing without the template or the item.
  static ItemTakeFX* DoTakeFX(glm::vec3 pos, const ItemData* item, InventoryType inventory, int target_slot);
  static ItemTakeFX* DoCoinTakeFX(glm::vec3 pos, const ItemData* item, int player_id);

  void SetItem(const ItemData* item, InventoryType inventory, int slot);
  void SetCoin(const ItemData* item, int player_id);
  void DoMoveToward(glm::vec3 target_pos);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("icon", &ItemTakeFX::icon)
        .Field("fx_speed", &ItemTakeFX::fx_speed, {0, 10000})
        .Field("icon_size", &ItemTakeFX::icon_size, {0, 100})
        .Field("target_depth", &ItemTakeFX::target_depth, {0.01, 1000});
  }

 private:
  void ShowIcon(const ItemData* item);
  void PlaceIcon();
  // Where the flight ends now, or none while there is nowhere to go.
  bool FindTarget(glm::vec3& target);
};

}  // namespace tw
