#pragma once
// The world action menu: opened where the player used an object that offers several actions
// (a bed, a chest, an animal), it lists the object's actions that can be done now and runs the
// chosen one. It floats over that point of the world and closes when the player walks away.
// One lives in every scene (the content loader makes it from AssetData.action_selector).
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/ui/ActionSelectorBase.h"

namespace tw {

class PlayerCharacter;
class Selectable;

class ActionSelector : public ActionSelectorBase {
 public:
  // Past this many times the object's use range from where it opened, the menu closes.
  static constexpr float kCloseRangeMult = 1.2f;

  engine::Ref<PlayerCharacter> character;  // none while hidden
  engine::Ref<Selectable> select;          // none while hidden
  glm::vec3 interact_pos{0.0f};

  static inline std::vector<ActionSelector*> selector_list;

  void Show(PlayerCharacter* player, Selectable* target, glm::vec3 pos);
  void Hide(bool instant = false) override;
  void RefreshSelector();

  void OnClick(UISlot* button) override;
  void OnClickAction(const SAction* action);
  void OnAccept(UISlot* button) override;
  void OnCancel(UISlot* button) override;
  void OnMouseClick(glm::vec3 pos) override;

  Selectable* GetSelectable() const { return select.Get(); }
  PlayerCharacter* GetPlayer() const { return character.Get(); }
  // A selector without a player is first given the player with that id.
  static ActionSelector* Get(int player_id);
  static const std::vector<ActionSelector*>& GetAll() { return selector_list; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    ActionSelectorBase::Describe(f);
  }

 private:
  // Keeps the buttons over interact_pos as the camera moves; off while the point is behind it.
  void FollowPoint();
};

}  // namespace tw
