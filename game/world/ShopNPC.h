#pragma once
// A shopkeeper: its shop opens in the shop panel with its title and the goods it sells; the
// panel buys anything of the player's that is worth something.
#include <string>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/ItemData.h"
#include "game/world/RegistryList.h"

namespace tw {

class PlayerCharacter;
class Selectable;

class ShopNPC : public engine::Component {
 public:
  static constexpr float kOpenRange = 999.0f;  // OpenShop without a player looks this far

  std::string title;                   // the shop's name, shown as the panel's title
  std::vector<const ItemData*> items;  // the goods on sale, in the panel's order
  engine::Ref<Selectable> selectable;  // found at creation

  static inline RegistryList<ShopNPC> shop_list;
  static const std::vector<ShopNPC*>& GetAll() { return shop_list.Items(); }

  // Opens the shop panel for the player; nothing without a panel or a player.
  void OpenShop(PlayerCharacter* player);
  // For the player nearest to the shopkeeper, if any.
  void OpenShop();
  Selectable* GetSelectable() const { return selectable.Get(); }

  void OnCreate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("title", &ShopNPC::title).Field("items", &ShopNPC::items);
  }

 private:
  int list_slot_ = -1;
};

}  // namespace tw
