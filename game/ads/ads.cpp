/*
 * Starts adverts through the runtime's advert service and shows one only when it is ready; the
 * button's path changes scene whichever way that goes.
 */
#include "game/ads/ads.h"

#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/platform/AdvertService.h"
#include "game/core/SceneNav.h"

namespace tw {

TW_REGISTER_COMPONENT(ads, 0)

engine::AdvertService* ads::StartService(engine::Runtime& rt, const std::string& game_id) {
  engine::AdvertService* service = rt.GetService<engine::AdvertService>();
  // A run with no advert service yields null here, which ShowInterstitial takes as not ready.
  if (service) service->Initialize(game_id);
  return service;
}

bool ads::ShowInterstitial(engine::AdvertService* service) {
  if (service && service->IsReady()) {
    service->Show();
    return true;
  }
  spdlog::info(kAdNotReady);
  return false;
}

void ads::OnStart() { StartService(runtime(), gameId); }

void ads::ShowInterstitialAd() {
  ShowInterstitial(runtime().GetService<engine::AdvertService>());
  SceneNav::GoTo(kFarmScene);
}

}  // namespace tw
