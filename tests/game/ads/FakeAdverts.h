#pragma once
// An advert service that records what it is asked: the game ids it was started with, and how many
// adverts it showed; `ready` says whether it has one.
#include <string>
#include <vector>

#include "engine/platform/AdvertService.h"

namespace tw::test {

class FakeAdverts : public engine::AdvertService {
 public:
  void Initialize(const std::string& game_id) override { started.push_back(game_id); }
  bool IsReady() const override { return ready; }
  void Show() override { ++shown; }

  std::vector<std::string> started;
  bool ready = false;
  int shown = 0;
};

}  // namespace tw::test
