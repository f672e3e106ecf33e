// The day and the night of a scene: the light at its hours, the fade between them, the colours
// of the sky, and the pass that switches far objects off.
#include "game/fx/TheRender.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/SunLight.h"
#include "game/content/GameData.h"
#include "game/world/Selectable.h"
#include "tests/game/fx/FxFixture.h"

namespace tw {
namespace {

using test::FxFixture;

struct TheRenderTest : FxFixture {
  const glm::quat sun_rotation = engine::Transform::Euler({40, -45, 0});
  const engine::Color sun_color{1.0f, 0.9f, 0.75f};
  engine::SunLight* sun = nullptr;

  // The hour is saved and the sun is in the scene before TheRender is created, so its first frame
  // already finds both. That frame has a step of 0, which starts the components without letting a
  // fade advance.
  TheRender& Start(float hour) {
    save->day_time = hour;
    engine::Object& o = rt.CreateObject("Sun");
    o.transform.SetRotation(sun_rotation);
    sun = &o.AddComponent<engine::SunLight>();
    sun->color = sun_color;
    TheRender& r = rt.CreateObject("TheRender").AddComponent<TheRender>();
    Frames(1, 0.0f);
    return r;
  }
  // Degrees between the sun and the designers' sun turned by `yaw` about the vertical.
  float OffTurn(float yaw) const {
    // The yaw is multiplied on the left, so it turns the sun about the world's vertical and not
    // about its own tilted axis.
    const glm::quat expected = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * sun_rotation;
    return engine::Transform::Angle(sun->transform().GetRotation(), expected);
  }
};

TEST_F(TheRenderTest, AtNoonTheSunIsWhereTheDesignersPutItAndAtMidnightTheNightLightsTheFarm) {
  // `turn` is the yaw away from noon at 15 degrees an hour: 18:00 gives 6 * 15 = 90 and 9:00 gives
  // -3 * 15 = -45. Midnight is 12 hours off, where 180 and -180 are the same rotation.
  struct Case {
    float hour;
    float intensity, ambient, shadow, turn;
    bool night;
  };
  // The settings' defaults: day 1 and 1, night 0.2 and 0.5.
  const Case cases[] = {{12.0f, 1.0f, 1.0f, 1.0f, 0.0f, false}, {0.0f, 0.2f, 0.5f, 0.0f, 180.0f, true},
                        {18.0f, 0.2f, 0.5f, 0.0f, 90.0f, true}, {9.0f, 1.0f, 1.0f, 1.0f, -45.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    TheRender& r = Start(c.hour);
    EXPECT_FLOAT_EQ(sun->intensity, c.intensity);
    EXPECT_FLOAT_EQ(sun->ambient_intensity, c.ambient);
    EXPECT_FLOAT_EQ(sun->shadow_strength, c.shadow);
    EXPECT_NEAR(OffTurn(c.turn), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(r.NightAmount(), c.night ? 1.0f : 0.0f);
    const engine::FrameDesc f = render.CurrentFrame();
    if (c.night) {
      EXPECT_NEAR(f.sun.color.b, r.night_color.b, 1e-5f) << "moonlight";
      EXPECT_NEAR(f.sky.zenith_color.r, r.night_sky_color.r, 1e-5f);
    } else if (c.hour == 12.0f) {
      EXPECT_NEAR(f.sun.color.g, sun_color.g, 1e-5f) << "the designers' own colour at noon";
    }
    // Each case builds its own sun and TheRender. Both are destroyed, and a frame is run, before
    // the next Start, so that no light from the last hour stays in the scene.
    rt.Destroy(r.object());
    rt.Destroy(sun->object());
    Frames(1);
  }
}

// All three values move linearly by 0.2 a second. After 2 seconds each has gained 0.4: intensity
// 0.2 to 0.6, ambient 0.5 to 0.9, shadow 0 to 0.4.
TEST_F(TheRenderTest, AtDawnTheLightFadesToTheDayOverItsDifferenceByTheFadeSpeed) {
  Start(5.9f);
  ASSERT_FLOAT_EQ(sun->intensity, 0.2f);
  save->day_time = 6.0f;
  Seconds(2.0f);
  EXPECT_NEAR(sun->intensity, 0.6f, 0.01f);
  EXPECT_NEAR(sun->ambient_intensity, 0.9f, 0.01f);
  EXPECT_NEAR(sun->shadow_strength, 0.4f, 0.01f);
  // At 3.9 seconds the intensity is about 0.98, and at 4.1 it has stopped at exactly 1. The shadow
  // needs 1 / 0.2 = 5 seconds, so it is not among the values checked at the end.
  Seconds(1.9f);
  EXPECT_LT(sun->intensity, 1.0f) << "(1 - 0.2) / 0.2 = 4 seconds";
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(sun->intensity, 1.0f);
  EXPECT_FLOAT_EQ(sun->ambient_intensity, 1.0f);
}

TEST_F(TheRenderTest, NearSunsetTheSunAndTheHorizonWarmUp) {
  // The amount peaks around both 6:00 and 18:00 and is exactly 0 at noon and midnight. It is a
  // static function of the hour, so no scene is needed yet.
  EXPECT_EQ(TheRender::DuskAmount(12.0f), 0.0f);
  EXPECT_EQ(TheRender::DuskAmount(0.0f), 0.0f);
  EXPECT_GT(TheRender::DuskAmount(17.5f), 0.8f);
  EXPECT_GT(TheRender::DuskAmount(6.25f), 0.9f);
  TheRender& r = Start(17.5f);
  const engine::FrameDesc f = render.CurrentFrame();
  EXPECT_LT(f.sun.color.b, sun_color.b - 0.2f) << "warmer than the day's";
  EXPECT_GT(f.sky.horizon_color.r, f.sky.horizon_color.b);
  // Dusk and night are separate amounts: half an hour before 18:00 the colours are already warm
  // while the night has not begun.
  EXPECT_FLOAT_EQ(r.NightAmount(), 0.0f) << "still day";
}

TEST_F(TheRenderTest, FarObjectsAreSwitchedOffByTheirDistanceAheadOfTheCameraTarget) {
  Start(12.0f);
  // The range is set after the component is added, and no frame runs in between, so a pass sees
  // only the test's value.
  auto place = [&](const char* name, glm::vec3 pos, float range) {
    engine::Object& o = rt.CreateObject(name);
    o.transform.SetPosition(pos);
    auto& s = o.AddComponent<Selectable>();
    s.active_range = range;
    return &s;
  };
  Frames(1);
  // Distances count from a point ahead of the camera target in its facing direction, not from the
  // target itself, so the objects are placed relative to that point.
  const glm::vec3 ahead = camera->GetTargetPosOffsetFace(TheGame::Settings().optim_facing_offset);
  Selectable* near = place("near", ahead + glm::vec3(0, 0, 30), 40.0f);
  Selectable* far = place("far", ahead + glm::vec3(0, 0, 50), 40.0f);
  Selectable* wide = place("wide", ahead + glm::vec3(0, 0, 50), 60.0f);
  // The pass does not have to run every frame; 0.6 seconds is 30 frames, enough for one to happen.
  // Far and wide stand at the same 50 units, so only their own ranges, 40 and 60, tell them apart.
  Seconds(0.6f);
  EXPECT_TRUE(near->IsActive());
  EXPECT_FALSE(far->IsActive());
  EXPECT_TRUE(wide->IsActive());
  // The object is switched off while it moves, so the pass must visit inactive objects too, or
  // nothing would switch it on again.
  far->transform().SetPosition(ahead);
  Seconds(0.6f);
  EXPECT_TRUE(far->IsActive()) << "back within range at the next pass";
}

}  // namespace
}  // namespace tw
