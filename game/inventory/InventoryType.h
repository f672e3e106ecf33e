#pragma once
// The kind of a container of items. The numbers are written in saves.
#include "engine/assets/Enum.h"

namespace tw {

enum class InventoryType {
  None = 0,
  Inventory = 5,
  Equipment = 10,  // slots are the numbers of EquipSlot
  Storage = 15,
  Bag = 20,
};
TW_ENUM(InventoryType, None, Inventory, Equipment, Storage, Bag)

}  // namespace tw
