/*
 * Checks the frame-time readout on a small canvas built by hand. F2 flips a static flag that the
 * readouts share, which is how the choice survives a rebuilt interface. The text comes from the
 * FrameStats service, and a fixed text stands in while there is none. As the flag outlives each
 * fixture, it is cleared both before and after a test.
 */
#include <gtest/gtest.h>

#include "engine/platform/FrameStats.h"
#include "engine/ui/UIText.h"
#include "game/ui/FrameTimeUI.h"
#include "tests/game/ui/UIWorld.h"

namespace tw {
namespace {

using engine::KeyCode;

struct FrameTimeReadout : test::UIWorld {
  FrameTimeReadout() {
    FrameTimeUI::shown = false;
    engine::Runtime::CreationBatch batch(rt);
    engine::Object& root = rt.CreateObject("FrameTime", &canvas->object());
    engine::Object& panel = rt.CreateObject("Panel", &root);
    text = &rt.CreateObject("Text", &panel).AddComponent<engine::UIText>();
    readout = &root.AddComponent<FrameTimeUI>();
    readout->panel = &panel;
    readout->text = text;
  }
  ~FrameTimeReadout() override { FrameTimeUI::shown = false; }
  bool PanelShown() const { return readout->panel->IsActiveSelf(); }

  engine::UIText* text = nullptr;
  FrameTimeUI* readout = nullptr;
};

TEST_F(FrameTimeReadout, F2ShowsTheLastSecondAndHidesIt) {
  Frame();
  EXPECT_FALSE(PanelShown()) << "off until asked for";

  Tap(KeyCode::F2);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(text->text, FrameTimeUI::kNoTiming) << "nobody times the frames of this world";

  // The app's timing: a second of 50 ms frames with one slow frame among them.
  auto& stats = rt.AddService<engine::FrameStats>();
  // Eighteen frames of 50 ms and one of 100 ms make exactly one second: 19 frames, 1000 / 19 =
  // 52.6 ms on average.
  for (int i = 0; i < 19; ++i) stats.Add(i == 10 ? 0.100 : 0.050);
  Frames(13);  // past the next readout
  EXPECT_EQ(text->text, "19 fps   52.6 ms   slowest 100.0 ms");

  Tap(KeyCode::F2);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(FrameTimeUI::shown);
}

TEST_F(FrameTimeReadout, TheChoiceOutlivesTheCanvasOfTheScene) {
  Tap(KeyCode::F2);
  ASSERT_TRUE(FrameTimeUI::shown);
  // A scene load builds the interface again; the new readout starts shown.
  engine::Object* panel = nullptr;
  {
    // The batch ends with this block, and the panel is on without a frame being run: the readout
    // acts on the flag after its panel has been assigned.
    engine::Runtime::CreationBatch batch(rt);
    engine::Object& root = rt.CreateObject("FrameTime2", &canvas->object());
    panel = &rt.CreateObject("Panel", &root);
    panel->SetActive(false);
    root.AddComponent<FrameTimeUI>().panel = panel;
  }
  EXPECT_TRUE(panel->IsActiveSelf());
}

}  // namespace
}  // namespace tw
