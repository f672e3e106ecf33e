#pragma once
// The interstitial advert provider, as the game uses it: start it with the build's game
// identifier, ask whether the default interstitial placement has an advert ready, show it.
// Nothing waits for an advert: Show returns at once and the game plays on under it.
#include <string>

#include "engine/core/Service.h"

namespace tw::engine {

class AdvertService : public Service {
 public:
  // Starting again with the same or another identifier keeps the provider as it is.
  virtual void Initialize(const std::string& game_id) = 0;
  virtual bool IsReady() const = 0;
  virtual void Show() = 0;
};

}  // namespace tw::engine
