#include <gtest/gtest.h>

#include "PointerFixture.h"
#include "engine/physics/SphereCollider.h"
#include "game/world/Buildable.h"
#include "game/world/Plant.h"
#include "game/world/Soil.h"

using namespace tw;
using test::Vec;

namespace {

using PointerClick = test::PointerFixture;

void ExpectNear(glm::vec3 got, glm::vec3 want, float tol = 0.02f) {
  EXPECT_LT(glm::distance(got, want), tol) << Vec(got) << " want " << Vec(want);
}

TEST_F(PointerClick, ClickOnTheFloorRaisesClickThenFloorAtThePointUnderThePointer) {
  const glm::vec3 spot(1.5f, 0.0f, 2.0f);
  ClickAt(PixelOf(spot));
  EXPECT_EQ(Events(), "click, floor, release");
  for (const auto& p : points) ExpectNear(p, spot);
  ExpectNear(mouse->GetPointingPos(), spot);
}

TEST_F(PointerClick, ClickOnAnObjectRaisesClickAtTheObjectThenTheObjectWithTheFloorPoint) {
  engine::Object& crate = Box("Crate", {2, 0.5f, 3});
  const glm::vec3 top(2.0f, 1.0f, 3.0f);
  MouseDown(PixelOf(top));
  Frame();
  ASSERT_EQ(Events(), "click, object Crate");
  ExpectNear(points[0], crate.transform.GetPosition());
  // The floor point lies on the ground behind the crate, along the same ray.
  EXPECT_NEAR(points[1].y, 0.0f, 0.02f);
  EXPECT_GT(glm::distance(points[1], top), 0.5f);
  EXPECT_TRUE(mouse->IsInRaycast(crate.GetComponent<Selectable>()));
}

TEST_F(PointerClick, WhatCountsAsAnObjectUnderThePointer) {
  struct Case {
    const char* name;
    bool select;  // the target carries a Selectable
    void (*build)(PointerClick&, engine::Object& target);
    const char* events;
  };
  const Case cases[] = {
      {"plain selectable", true, [](PointerClick&, engine::Object&) {}, "click, object Target"},
      {"collider on a child of the selectable", true,
       [](PointerClick& f, engine::Object& target) {
         target.GetComponent<engine::BoxCollider>()->SetEnabled(false);
         f.rt.CreateObject("Part", &target).AddComponent<engine::BoxCollider>();
       },
       "click, object Target"},
      {"trigger collider", true,
       [](PointerClick&, engine::Object& t) { t.GetComponent<engine::BoxCollider>()->is_trigger = true; },
       "click, object Target"},
      {"CantSelect", true,
       [](PointerClick&, engine::Object& t) { t.GetComponent<Selectable>()->type = SelectableType::CantSelect; },
       "click, floor"},
      {"CantInteract can still be clicked", true,
       [](PointerClick&, engine::Object& t) { t.GetComponent<Selectable>()->type = SelectableType::CantInteract; },
       "click, object Target"},
      {"disabled selectable", true, [](PointerClick&, engine::Object& t) { t.GetComponent<Selectable>()->SetEnabled(false); },
       "click, floor"},
      {"switched off by the camera pass", true,
       [](PointerClick&, engine::Object& t) { t.GetComponent<Selectable>()->SetActive(false, false); }, "click, floor"},
      {"outside selectable_layer", true,
       [](PointerClick& f, engine::Object&) { f.mouse->selectable_layer = engine::LayerMask::Of(3); }, "click, floor"},
      {"collider without a selectable", false, [](PointerClick&, engine::Object&) {}, "click, floor"},
  };
  const glm::vec2 at = PixelOf({-1, 1.0f, 1});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mouse->selectable_layer = engine::LayerMask::All();
    engine::Object& target = Box("Target", {-1, 0.5f, 1}, glm::vec3(1.0f), c.select);
    c.build(*this, target);
    ClearLog();
    MouseDown(at);
    Frame();
    EXPECT_EQ(Events(), c.events);
    MouseUp(at);
    Frame();
    rt.Destroy(target);
    Frame();
  }
}

TEST_F(PointerClick, EachObjectIsListedOnceAndTheNearestToTheFloorPointWins) {
  // Two colliders of one selectable on the ray, then a thin wall just before the floor point.
  engine::Object& front = Box("Front", {0, 0.5f, 0});
  engine::Object& extra = rt.CreateObject("Extra", &front);
  extra.transform.SetLocalPosition({0, 0, 0.3f});
  extra.AddComponent<engine::SphereCollider>();
  Box("Wall", {0, 0.5f, 1.0f}, glm::vec3(1.0f, 1.0f, 0.2f));
  const glm::vec2 at = PixelOf({0, 1.0f, 0});

  input.MovePointer(at);
  Frame();
  mouse->MobileCheckRaycast();
  ASSERT_EQ(mouse->raycast_list.size(), 2u);
  EXPECT_EQ(mouse->raycast_list[0]->object().name, "Front");
  EXPECT_EQ(mouse->raycast_list[1]->object().name, "Wall");
  EXPECT_TRUE(events.empty()) << "refreshing raises nothing";

  // The ray meets the floor behind the wall, nearer the wall's centre than the front box's.
  MouseDown(at);
  Frame();
  EXPECT_EQ(Events(), "click, object Wall");
}

// A tilled tile and a crop standing on it (0.08 up, a trigger box over its leaves), as the farm
// has them. The tile lies nearer every floor point than the crop's base above it, but a click or
// a hover on either is the crop's: its harvest is what the player means, and watering it waters
// the tile too. A bare tile is itself again.
TEST_F(PointerClick, ACropOnATilledTileWinsTheClickAndTheHoverOverItsTile) {
  engine::Object& tile = Box("Tile", {1, 0.04f, 2}, {0.96f, 0.08f, 0.96f}, true, 10);
  tile.AddComponent<Soil>();
  engine::Object* crop = nullptr;
  {
    engine::Runtime::CreationBatch batch(rt);
    crop = &rt.CreateObject("Crop");
    crop->transform.SetPosition({1, 0.08f, 2});
    auto& box = crop->AddComponent<engine::BoxCollider>();
    box.is_trigger = true;
    box.size = {0.6f, 0.5f, 0.6f};
    box.center = {0, 0.25f, 0};
    crop->AddComponent<Selectable>();
    crop->AddComponent<Buildable>();
    crop->AddComponent<Plant>();
  }
  Frame();  // the crop finds its tile as it starts
  ASSERT_EQ(crop->GetComponent<Plant>()->soil.Get(), tile.GetComponent<Soil>());

  for (const glm::vec3 at : {glm::vec3(1.0f, 0.4f, 2.0f), glm::vec3(1.4f, 0.08f, 2.4f), glm::vec3(0.6f, 0.08f, 1.6f)}) {
    SCOPED_TRACE(Vec(at));
    ClearLog();
    ClickAt(PixelOf(at));
    EXPECT_EQ(Events(), "click, object Crop, release");
    EXPECT_TRUE(mouse->IsInRaycast(crop->GetComponent<Selectable>()));
    EXPECT_FALSE(mouse->IsInRaycast(tile.GetComponent<Selectable>())) << "only the crop is hovered";
  }
  EXPECT_EQ(Soil::StandIn(tile.GetComponent<Selectable>()), crop->GetComponent<Selectable>());
  // So does the action button's search for something to use, from beside the tile.
  for (Selectable* s : {tile.GetComponent<Selectable>(), crop->GetComponent<Selectable>()})
    s->onUse.Add([](PlayerCharacter*) {});
  EXPECT_EQ(Selectable::GetNearestAutoInteract({1, 0, 3.2f}, 4.0f), crop->GetComponent<Selectable>());

  rt.Destroy(*crop);
  Frame();
  ClearLog();
  ClickAt(PixelOf({1.4f, 0.08f, 2.4f}));
  EXPECT_EQ(Events(), "click, object Tile, release");
  EXPECT_EQ(Selectable::GetNearestAutoInteract({1, 0, 3.2f}, 4.0f), tile.GetComponent<Selectable>());
}

TEST_F(PointerClick, OnlyHitsWithinNinetyNineUnitsAreObjects) {
  mouse->floor_layer = engine::LayerMask::Of(30);  // the floor point comes from the plane
  camera->transform().SetRotation(engine::Transform::Euler({3, 0, 0}));
  const std::pair<float, const char*> cases[] = {{80.0f, "click, object Far"}, {130.0f, "click, floor"}};
  for (const auto& [z, want] : cases) {
    SCOPED_TRACE(z);
    engine::Object& far = Box("Far", {0, 0.5f, z}, glm::vec3(4.0f));
    ClearLog();
    MouseDown(PixelOf({0, 1.0f, z}));
    Frame();
    EXPECT_EQ(Events(), want);
    MouseUp(PixelOf({0, 1.0f, z}));
    rt.Destroy(far);
    Frame();
  }
}

TEST_F(PointerClick, FloorPointWithoutAFloorColliderComesFromThePlaneThroughTheOrigin) {
  mouse->floor_layer = engine::LayerMask::Of(30);
  const glm::vec3 spot(3.0f, 0.0f, 10.0f);
  ClickAt(PixelOf(spot));
  ExpectNear(mouse->GetPointingPos(), spot, 0.05f);

  // Above the horizon the ray never meets the plane: the previous point stays.
  const glm::vec3 before = mouse->GetPointingPos();
  camera->transform().SetRotation(engine::Transform::Euler({-20, 0, 0}));
  ClearLog();
  ClickAt(glm::vec2(640, 360));
  EXPECT_EQ(Events(), "click, floor, release");
  for (const auto& p : points) ExpectNear(p, before, 1e-4f);
}

TEST_F(PointerClick, PointerOutsideTheScreenIsClampedToItsEdge) {
  const glm::vec2 edge(1280, 700);
  ClickAt(edge);
  const glm::vec3 at_edge = mouse->GetPointingPos();
  ClickAt(glm::vec2(5000, 700));
  ExpectNear(mouse->GetPointingPos(), at_edge);
}

TEST_F(PointerClick, InBuildModeNoObjectIsUnderThePointer) {
  Box("Crate", {0, 0.5f, 0});
  PlayerCharacterCraft& craft = EnterBuildMode();
  MouseDown(PixelOf({0, 1, 0}));
  Frame();
  EXPECT_EQ(Events(), "click, floor");
  EXPECT_TRUE(mouse->raycast_list.empty());
  MouseUp(PixelOf({0, 1, 0}));
  Frame();
  craft.CancelBuilding();
  Frame();
  ClearLog();
  ClickAt(PixelOf({0, 1, 0}));
  EXPECT_EQ(Events(), "click, object Crate, release");
}

TEST_F(PointerClick, APressOverTheInterfaceRaisesNoWorldEvent) {
  CornerWidget({160, 120});
  const glm::vec2 button(1200, 60);  // a HUD button in the top-right corner

  MouseDown(button);
  Frame();
  EXPECT_FALSE(mouse->IsMouseHold());
  Frames(40);  // long enough for a long click and holds
  MouseDown(button, 1);
  Frame();
  EXPECT_FALSE(mouse->IsMouseHoldRight());
  MouseUp(button, 1);
  MouseUp(button);
  Frame();
  EXPECT_EQ(Events(), "");
  EXPECT_TRUE(mouse->IsMouseOverUI());

  // The same press elsewhere reaches the world.
  ClickAt(glm::vec2(640, 500));
  EXPECT_EQ(Events(), "click, floor, release");
  EXPECT_FALSE(mouse->IsMouseOverUI());
}

TEST_F(PointerClick, RightClickRaisesTheFloorPoint) {
  const glm::vec3 spot(-2, 0, 1);
  MouseDown(PixelOf(spot), 1);
  Frame();
  EXPECT_TRUE(mouse->IsMouseHoldRight());
  MouseUp(PixelOf(spot), 1);
  Frame();
  EXPECT_EQ(Events(), "right");
  ExpectNear(points[0], spot);
  EXPECT_FALSE(mouse->IsMouseHoldRight());
}

TEST_F(PointerClick, LongClickAndHoldTiming) {
  struct Case {
    const char* name;
    int release_frame;  // frames after the press
    float drag_px;      // moved right on the second frame
    float long_at;      // seconds after the press; < 0: none
    float first_hold;   // seconds after the press; < 0: none
  };
  const Case cases[] = {
      {"held still", 60, 0.0f, 0.5f, 0.7f},
      {"released at 0.6 s", 30, 0.0f, 0.5f, -1.0f},
      {"released at 0.4 s", 20, 0.0f, -1.0f, -1.0f},
      {"dragged 4 pixels", 60, 4.0f, 0.5f, 0.7f},
      {"dragged 5 pixels", 60, 5.0f, -1.0f, 0.2f},
  };
  const glm::vec2 at(640, 500);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLog();
    std::vector<float> long_times, hold_times;
    int frame = 0;  // frames since the press
    // Seconds the press has lasted at the end of the frame that raised the event.
    auto long_conn = mouse->onLongClick.Add([&](glm::vec3) { long_times.push_back((frame + 1) * kDt); });
    auto hold_conn = mouse->onHold.Add([&](glm::vec3) { hold_times.push_back((frame + 1) * kDt); });
    MouseDown(at);
    Frame();
    for (frame = 1; frame <= c.release_frame; ++frame) {
      if (frame == 2) input.MovePointer(at + glm::vec2(c.drag_px, 0));
      if (frame == c.release_frame) MouseUp(at + glm::vec2(c.drag_px, 0));
      Frame();
    }
    if (c.long_at < 0) {
      EXPECT_TRUE(long_times.empty());
    } else {
      ASSERT_EQ(long_times.size(), 1u);
      EXPECT_GT(long_times[0], c.long_at - 1e-4f);
      EXPECT_LT(long_times[0], c.long_at + 3 * kDt);
    }
    if (c.first_hold < 0) {
      EXPECT_TRUE(hold_times.empty());
    } else {
      ASSERT_FALSE(hold_times.empty());
      EXPECT_GT(hold_times[0], c.first_hold - 1e-4f);
      EXPECT_LT(hold_times[0], c.first_hold + 3 * kDt);
      // Then every frame until the release.
      EXPECT_EQ(hold_times.size(), static_cast<size_t>(std::lround((hold_times.back() - hold_times[0]) / kDt)) + 1);
      EXPECT_NEAR(hold_times.back(), c.release_frame * kDt, 1e-4f);
    }
    EXPECT_EQ(events.back(), "release");
    mouse->onLongClick.Remove(long_conn);
    mouse->onHold.Remove(hold_conn);
  }
}

TEST_F(PointerClick, UsingTimerAndHasMouse) {
  EXPECT_FALSE(mouse->HasMouse());
  Frames(3);
  EXPECT_FALSE(mouse->HasMouse()) << "an untouched pointer is not in use";
  EXPECT_FALSE(mouse->IsUsingMouse());
  input.MovePointer({100, 100});
  Frame();
  EXPECT_TRUE(mouse->HasMouse());
  EXPECT_TRUE(mouse->IsMovingMouse(0.05f));
  Frames(10);
  EXPECT_FALSE(mouse->IsMovingMouse(0.1f));
  EXPECT_TRUE(mouse->IsUsingMouse());
  Frames(45);
  EXPECT_FALSE(mouse->IsUsingMouse());
  EXPECT_TRUE(mouse->HasMouse()) << "never cleared";
  // A held button counts as use even when the pointer stands still.
  MouseDown({100, 100}, 1);
  Frames(60);
  EXPECT_TRUE(mouse->IsMovingMouse(kDt + 1e-4f));
  MouseUp({100, 100}, 1);
  Frame();
}

TEST_F(PointerClick, ScrollDeltaAndScreenPosition) {
  input.AddScroll(2.0f);
  input.Apply(engine::InputEvent::PointerMotion({320, 180}, {10, -4}));
  Frame();
  EXPECT_FLOAT_EQ(mouse->GetMouseScroll(), 2.0f);
  EXPECT_FLOAT_EQ(mouse->GetMouseDelta().x, 1.0f);
  EXPECT_FLOAT_EQ(mouse->GetMouseDelta().y, 0.4f) << "moving up is positive";
  EXPECT_FLOAT_EQ(mouse->GetScreenPos().x, 0.25f);
  EXPECT_FLOAT_EQ(mouse->GetScreenPos().y, 0.25f);
  Frame();
  EXPECT_FLOAT_EQ(mouse->GetMouseScroll(), 0.0f);
  EXPECT_EQ(mouse->GetMouseDelta(), glm::vec2(0.0f));
}

}  // namespace
