#pragma once
// The content loader placed in every scene. At creation it publishes the scene's GameData and
// AssetData, fills the content catalogues and creates the interface, the audio manager, the
// action selector and the console from their templates when the scene lacks them. It runs before the game
// manager, so the catalogues are full before saved objects are spawned.
#include "engine/core/Component.h"
#include "game/content/AssetData.h"
#include "game/content/GameData.h"

namespace tw {

class TheData : public engine::Component {
 public:
  const GameData* data = nullptr;
  const AssetData* assets = nullptr;

  static inline TheData* _instance = nullptr;
  // _instance, else the scene's first TheData (stored).
  static TheData* Get();

  // Fills the four kind catalogues from the asset folders, then craft_data.
  static void LoadCatalogues(const AssetData& assets);

  void OnCreate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("data", &TheData::data).Field("assets", &TheData::assets);
  }
};

}  // namespace tw
