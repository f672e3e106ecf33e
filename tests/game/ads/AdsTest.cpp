// The two callers of the advert service: the interface root shows an advert whenever it starts
// and one is ready, and the advert button's component shows one and goes to the farm without
// waiting for it. A fake provider records what it is asked.
#include "game/ads/ads.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AdvertService.h"
#include "tests/game/ads/FakeAdverts.h"
#include "engine/ui/UICanvas.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/TheUI.h"

namespace tw {
namespace {

using test::FakeAdverts;

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    rt.SetSceneLoader(
        [this](engine::Runtime&, const std::string& name) {
          loads.push_back(name);
          return true;
        },
        [](const std::string& name) { return name == "Farm"; });
  }
  // A root with its gameplay interface, as each scene's canvas has.
  TheUI& StartUI(const std::string& game_id) {
    engine::Object& canvas = rt.CreateObject("Canvas");
    engine::Runtime::CreationBatch batch(rt);
    canvas.AddComponent<engine::UICanvas>();
    rt.CreateObject("Gameplay", &canvas).AddComponent<PlayerUI>();
    TheUI& ui = canvas.AddComponent<TheUI>();
    ui.gameId = game_id;
    return ui;
  }

  engine::Runtime rt;
  FakeAdverts& adverts = rt.AddService<FakeAdverts>();
  std::vector<std::string> loads;
};

TEST_F(AdsTest, EveryInterfaceStartStartsTheServiceAndShowsAnAdvertOnlyWhenOneIsReady) {
  engine::LogCapture log;
  StartUI("farm-build");
  rt.Frame(0.02f);
  EXPECT_EQ(adverts.started, std::vector<std::string>{"farm-build"});
  EXPECT_EQ(adverts.shown, 0);
  EXPECT_EQ(log.Count(ads::kAdNotReady), 1u);

  adverts.ready = true;
  StartUI("farm-build");
  rt.Frame(0.02f);
  EXPECT_EQ(adverts.started.size(), 2u);
  EXPECT_EQ(adverts.shown, 1);
  EXPECT_EQ(log.Count(ads::kAdNotReady), 1u) << "nothing said when the advert shows";
  EXPECT_TRUE(loads.empty()) << "the interface never changes the scene";
}

TEST_F(AdsTest, TheAdvertButtonShowsWhatIsReadyAndGoesToTheFarmEitherWay) {
  engine::LogCapture log;
  ads& button = rt.CreateObject("AdButton").AddComponent<ads>();
  button.gameId = "button-build";
  rt.Frame(0.02f);
  EXPECT_EQ(adverts.started, std::vector<std::string>{"button-build"});

  button.ShowInterstitialAd();
  EXPECT_EQ(log.Count(ads::kAdNotReady), 1u);
  EXPECT_EQ(rt.PendingSceneName(), "Farm");
  adverts.ready = true;
  button.ShowInterstitialAd();
  EXPECT_EQ(adverts.shown, 1);
  EXPECT_EQ(log.Count(ads::kAdNotReady), 1u);
  rt.Frame(0.02f);
  EXPECT_EQ(loads, std::vector<std::string>{"Farm"}) << "the farm loads without waiting for the advert";
}

TEST_F(AdsTest, WithoutAServiceTheAdvertIsReportedNotReadyAndPlayGoesOn) {
  engine::Runtime bare;
  engine::LogCapture log;
  EXPECT_EQ(ads::StartService(bare, "farm-build"), nullptr);
  EXPECT_FALSE(ads::ShowInterstitial(nullptr));
  EXPECT_EQ(log.Count(ads::kAdNotReady), 1u);
}

}  // namespace
}  // namespace tw
