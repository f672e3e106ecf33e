#pragma once
// Where an item is worn. Equipment inventories key their slots by these numbers, so they are
// part of the save format.
#include "engine/assets/Enum.h"

namespace tw {

enum class EquipSlot {
  None = 0,
  Hand = 10,
  Head = 20,
  Body = 30,
  Feet = 40,
  Backpack = 50,
  Accessory = 60,
  Shield = 70,
  Slot8 = 80,
  Slot9 = 90,
  Slot10 = 100,
};
TW_ENUM(EquipSlot, None, Hand, Head, Body, Feet, Backpack, Accessory, Shield, Slot8, Slot9, Slot10)

}  // namespace tw
