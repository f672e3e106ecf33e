#pragma once
// The advert button's component: it starts the advert service with this build's gameId when it
// starts, and ShowInterstitialAd (bound to a button) shows an advert when one is ready, then
// goes to the farm at once, without waiting for the advert.
//
// ShowInterstitial is the one "show it if ready, else say so" step, shared with TheUI, which
// runs it whenever a gameplay interface starts.
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"

namespace tw::engine {
class AdvertService;
class Runtime;
}  // namespace tw::engine

namespace tw {

class ads : public engine::Component {
 public:
  static constexpr const char* kAdNotReady = "Interstitial ad not ready at the moment! Please try again later!";
  static constexpr const char* kFarmScene = "Farm";

  std::string gameId;

  void ShowInterstitialAd();

  // The runtime's advert service, started with game_id; none when the run has no service.
  static engine::AdvertService* StartService(engine::Runtime& rt, const std::string& game_id);
  // Shows the advert when the service has one ready; otherwise logs kAdNotReady. True when shown.
  static bool ShowInterstitial(engine::AdvertService* service);

  void OnStart() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("gameId", &ads::gameId);
  }
};

}  // namespace tw
