#pragma once
// A recipe turned into counts: built on demand by CraftData::GetCraftCost and never saved.
#include "game/content/CountedMap.h"

namespace tw {

class CraftData;
class GroupData;
class ItemData;

class CraftCostData {
 public:
  CountedMap<const ItemData*> craft_items;
  CountedMap<const GroupData*> craft_fillers;
  CountedMap<const CraftData*> craft_requirements;
  const GroupData* craft_near = nullptr;
};

}  // namespace tw
