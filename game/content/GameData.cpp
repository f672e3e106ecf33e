/*
 * Reaches the global settings through TheData, or returns null without one.
 */
#include "game/content/GameData.h"

#include "game/content/TheData.h"

namespace tw {

TW_REGISTER_ASSET(GameData)

const GameData* GameData::Get() {
  TheData* loader = TheData::Get();
  return loader ? loader->data : nullptr;
}

}  // namespace tw
