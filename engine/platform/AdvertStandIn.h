#pragma once
// This build's advert provider: no network and no real adverts. It logs what a provider would
// do and, in a window, shows a short full-screen "Advert" card over the game, which keeps
// running and reading input underneath. Like a real provider it needs a while after starting,
// and after each advert, before the next is ready; a headless run never has one ready.
#include <string>

#include "engine/platform/AdvertService.h"

namespace tw::engine {

class RenderService;
class Runtime;

class AdvertStandIn : public AdvertService {
 public:
  static constexpr double kLoadSeconds = 30.0;  // real seconds until an advert is ready
  static constexpr double kShowSeconds = 1.5;   // how long the card stays

  // render is null for a headless run: nothing is ever ready there.
  AdvertStandIn(Runtime& runtime, RenderService* render, double load_seconds = kLoadSeconds);
  ~AdvertStandIn() override;
  AdvertStandIn(const AdvertStandIn&) = delete;
  AdvertStandIn& operator=(const AdvertStandIn&) = delete;

  void Initialize(const std::string& game_id) override;
  bool IsReady() const override;
  void Show() override;

  bool IsInitialized() const { return !game_id_.empty(); }
  bool IsShowing() const { return overlay_ != 0; }
  const std::string& GameId() const { return game_id_; }
  int ShownCount() const { return shown_; }

  void OnFrameBegin() override;  // takes the card down when its time is over

 private:
  double Now() const;
  void Hide();

  Runtime& runtime_;
  RenderService* render_;
  double load_seconds_;
  std::string game_id_;
  double loading_since_ = 0.0;  // real time the next advert started loading
  double shown_at_ = 0.0;
  int overlay_ = 0;
  int shown_ = 0;
};

}  // namespace tw::engine
