#pragma once
// Makes a world object describe itself in the hover tooltip once the pointer rests on it for
// 0.25 s. Automatic takes the title, description and icon of the object's content (its
// construction, plant, item or creature, in that order), Custom its own. Under the description
// come the lines of the object's state: a plant's stage, the time to its next one and its
// water; a farm animal's hunger and what it makes next; a fire's fuel, a furnace's progress; a
// trap armed or sprung; a door open or shut.
#include <memory>
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/ContentMedia.h"
#include "game/ui/TooltipTargetType.h"

namespace tw {

class Character;
class Construction;
class CraftData;
class Item;
class Plant;
class Selectable;

class TooltipTarget : public engine::Component {
 public:
  static constexpr float kRestTime = 0.25f;  // the pointer still this long before it shows

  TooltipTargetType type = TooltipTargetType::Automatic;
  std::string title;
  SpriteMedia icon;
  std::string text;

  // ---- found at creation
  engine::Ref<Selectable> select;
  engine::Ref<Construction> construct;
  engine::Ref<Plant> plant;
  engine::Ref<Item> item;
  engine::Ref<Character> character;

  // The content the texts come from (Automatic), or none.
  const CraftData* GetData() const;
  // The lines about the object's state, one a line; empty when it has none.
  std::string GetStateLines() const;

  void OnCreate() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("type", &TooltipTarget::type)
        .Field("title", &TooltipTarget::title)
        .Field("icon", &TooltipTarget::icon)
        .Field("text", &TooltipTarget::text);
  }
};

}  // namespace tw
