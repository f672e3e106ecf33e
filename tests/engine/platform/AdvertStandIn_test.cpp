/*
 * Checks the cycle of loading, showing and reloading an advert, and how it behaves with no render
 * service. Time moves through runtime frames of 0.1 seconds, and the card drawn on screen is
 * observed as an overlay recorded by the null renderer. Initialize has to come before the waiting,
 * since loading does not begin without it.
 */
#include "engine/platform/AdvertStandIn.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderService.h"

namespace tw::engine {
namespace {

class AdvertStandInTest : public ::testing::Test {
 protected:
  AdvertStandInTest() {
    render = &rt.AddService<RenderService>(rt, std::make_unique<NullRenderer>());
    // The render service owns the renderer, and this pointer gives access to its recorded
    // overlays. The cast is valid because a NullRenderer was handed over just above.
    null = static_cast<NullRenderer*>(&render->renderer());
  }
  void Run(float seconds) {
    // The small margin stops rounding in the summed float from adding a frame, so 1.0 runs ten
    // frames.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) rt.Frame(0.1f);
  }
  size_t Overlays() const { return null->LastOverlays().size(); }

  Runtime rt;
  RenderService* render = nullptr;
  NullRenderer* null = nullptr;
};

TEST_F(AdvertStandInTest, AnAdvertIsReadyOnceLoadedAndItsCardCoversTheScreenForAMomentThenLoadsAgain) {
  auto& ads = rt.AddService<AdvertStandIn>(rt, render, 1.5);
  EXPECT_FALSE(ads.IsReady()) << "not started";
  ads.Initialize("farm-build");
  ads.Initialize("other-build");
  EXPECT_EQ(ads.GameId(), "farm-build") << "a second start keeps the provider as it is";
  Run(1.0f);
  EXPECT_FALSE(ads.IsReady()) << "still loading";
  // A request made while loading is dropped, not kept for later: the advert is ready but not
  // showing after the next wait.
  ads.Show();
  EXPECT_EQ(ads.ShownCount(), 0) << "nothing to show yet";
  Run(1.0f);
  ASSERT_TRUE(ads.IsReady());

  ads.Show();
  rt.Frame(0.1f);
  EXPECT_TRUE(ads.IsShowing());
  EXPECT_FALSE(ads.IsReady()) << "one advert at a time";
  ASSERT_EQ(Overlays(), 1u);
  const DrawList2D& card = null->LastOverlays()[0];
  ASSERT_FALSE(card.vertices.empty());
  EXPECT_EQ(card.vertices[0].position, glm::vec2(0, 0)) << "the backdrop starts at the screen's corner";

  Run(static_cast<float>(AdvertStandIn::kShowSeconds) + 0.2f);
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_EQ(Overlays(), 0u);
  EXPECT_EQ(ads.ShownCount(), 1);
  EXPECT_FALSE(ads.IsReady()) << "the next advert loads from the moment the last one went";
  // Loading takes 1.5 seconds, so this wait is long enough for the next advert.
  Run(2.0f);
  EXPECT_TRUE(ads.IsReady());
}

TEST_F(AdvertStandInTest, AHeadlessRunStartsTheProviderButNeverHasAnAdvert) {
  LogCapture log;
  // The load time is zero, so it is the absent render service, not waiting, that keeps an advert
  // from becoming ready.
  auto& ads = rt.AddService<AdvertStandIn>(rt, nullptr, 0.0);
  ads.Initialize("farm-build");
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_EQ(log.Count("headless: no adverts"), 1u);
  Run(1.0f);
  EXPECT_FALSE(ads.IsReady());
  ads.Show();
  rt.Frame(0.1f);
  EXPECT_EQ(ads.ShownCount(), 0);
  EXPECT_EQ(Overlays(), 0u);
}

}  // namespace
}  // namespace tw::engine
