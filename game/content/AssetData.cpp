/*
 * Registers the asset type and finds the scene's instance through its loader.
 */
#include "game/content/AssetData.h"

#include "game/content/TheData.h"

namespace tw {

TW_REGISTER_ASSET(AssetData)

const AssetData* AssetData::Get() {
  TheData* loader = TheData::Get();
  return loader ? loader->assets : nullptr;
}

}  // namespace tw
