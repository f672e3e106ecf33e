/*
 * Checks how a selectable shows itself: the highlight copies drawn while it is hovered, the hints
 * over grouped objects, the nearness to the camera, and the fields a template can set. The outline
 * and hint tests build a scene in the fixture's runtime and step it with `rt.Frame`, since their
 * results are read only after a frame has run. `Barrel` supplies the two-object model that the
 * outline tests share. The hint test also relies on the static `TheData::_instance`, which it sets
 * by hand and clears again.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/content/TheData.h"
#include "game/controls/TheCamera.h"
#include "tests/game/world/WorldFixture.h"

namespace tw {
namespace {

using engine::MeshRenderer;
using engine::Object;
using test::WorldFixture;

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct SelectableLook : WorldFixture {
  engine::Media<engine::Material> outline_material{"outline", std::make_shared<engine::Material>()};

  SelectableLook() { outline_material.ptr->outline = true; }
  static MeshRenderer& AddMesh(Object& o, size_t slots) {
    auto& r = o.AddComponent<MeshRenderer>();
    // Each call makes its own mesh, so comparing mesh pointers later tells the barrel's copy from
    // the lid's.
    r.SetMesh(std::make_shared<engine::Mesh>(engine::Primitives::Make(engine::PrimitiveType::Cube)));
    // With `slots` 0 nothing is set and the renderer keeps no material, the case the lid stands
    // for.
    for (size_t i = 0; i < slots; ++i) r.SetMaterial(std::make_shared<engine::Material>(), i);
    return r;
  }
  // A barrel (two material slots, a collider, scale 2) with a lid child (no material).
  Selectable& Barrel(bool generate, bool with_material) {
    Object& barrel = rt.CreateObject("barrel");
    barrel.transform.SetPosition({5, 0, 0});
    barrel.transform.SetLocalScale(glm::vec3(2.0f));
    Object& lid = rt.CreateObject("lid", &barrel);
    // The barrel's scale of 2 doubles this offset, so the lid stands at (5, 2 * 1, 0) in the
    // world, and its world scale is 2 * 0.5 = 1.
    lid.transform.SetLocalPosition({0, 1, 0});
    lid.transform.SetLocalScale(glm::vec3(0.5f));
    // The batch stays open until the return, so the flag and the material set below are in place
    // before the components are created.
    engine::Runtime::CreationBatch batch(rt);
    AddMesh(barrel, 2);
    AddMesh(lid, 0);
    barrel.AddComponent<engine::BoxCollider>();
    auto& s = barrel.AddComponent<Selectable>();
    s.generate_outline = generate;
    if (with_material) s.outline_material = outline_material;
    return s;
  }
};

TEST_F(SelectableLook, TheOutlineCopiesEveryMeshWithTheOutlineMaterial) {
  Selectable& s = Barrel(true, true);
  rt.Frame(0.02f);
  Object* root = s.outline.Get();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "OutlineMesh");
  EXPECT_EQ(root->parent(), &s.object());
  ASSERT_EQ(root->transform.ChildCount(), 1u);
  Object& second = root->transform.GetChild(0)->object();
  EXPECT_EQ(second.name, "OutlineMesh");

  // Placed where the source renderers are, at their world scale.
  ExpectNear(root->transform.GetPosition(), {5, 0, 0});
  ExpectNear(root->transform.GetLossyScale(), glm::vec3(2.0f));
  ExpectNear(second.transform.GetPosition(), {5, 2, 0});
  ExpectNear(second.transform.GetLossyScale(), glm::vec3(1.0f));

  // Only a renderer, every slot painted, no shadows; a renderer without slots gets one.
  for (auto [copy, slots] : {std::pair{root, size_t{2}}, std::pair{&second, size_t{1}}}) {
    // Exactly one component means that the barrel's collider and selectable were not copied along
    // with its renderer.
    ASSERT_EQ(copy->components().size(), 1u);
    auto* r = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->MaterialCount(), slots);
    for (size_t i = 0; i < slots; ++i) EXPECT_EQ(r->GetMaterial(i), outline_material.get());
    EXPECT_FALSE(r->cast_shadows);
    EXPECT_FALSE(r->receive_shadows);
  }
  EXPECT_EQ(root->GetComponent<MeshRenderer>()->GetMesh(), s.object().GetComponent<MeshRenderer>()->GetMesh());
  EXPECT_EQ(second.GetComponent<MeshRenderer>()->GetMesh(),
            s.object().FindInChildren("lid")->GetComponent<MeshRenderer>()->GetMesh());
  // The selectable's colliders were found before the copies existed and the copies add none.
  EXPECT_EQ(s.colliders.size(), 1u);
  // The copy starts switched off, since nothing is hovered yet.
  EXPECT_FALSE(root->IsActiveSelf());
}

// The frame that first reports a hover change leaves the outline as it was, and the next frame
// switches it. The asserts between the two frames pin that order, for entering and for leaving.
TEST_F(SelectableLook, TheOutlineFollowsTheHoverOneFrameLate) {
  Selectable& s = Barrel(true, true);
  rt.Frame(0.02f);
  Hover(s, true);
  rt.Frame(0.02f);
  EXPECT_TRUE(s.IsHovered());
  EXPECT_FALSE(s.outline->IsActiveSelf());
  rt.Frame(0.02f);
  EXPECT_TRUE(s.outline->IsActiveSelf());
  Hover(s, false);
  rt.Frame(0.02f);
  EXPECT_FALSE(s.IsHovered());
  EXPECT_TRUE(s.outline->IsActiveSelf());
  rt.Frame(0.02f);
  EXPECT_FALSE(s.outline->IsActiveSelf());
}

// Each barrel meets just one of the two conditions, so neither the flag alone nor the material
// alone may produce a copy.
TEST_F(SelectableLook, NoOutlineWithoutTheFlagOrTheMaterial) {
  Selectable& unflagged = Barrel(false, true);
  Selectable& unpainted = Barrel(true, false);
  rt.Frame(0.02f);
  EXPECT_FALSE(unflagged.outline);
  EXPECT_FALSE(unpainted.outline);
  EXPECT_EQ(rt.scene().FindObject("OutlineMesh", true), nullptr);
}

TEST_F(SelectableLook, GroupedObjectsGetAMergeHintUnderOneFXObject) {
  auto& library = rt.AddService<engine::TemplateLibrary>();
  const engine::ObjectTemplate& hint = library.Add("MergeHint", {{"name", "MergeHint"}, {"rotation", {0, 90, 0}}});
  AssetData assets;
  assets.item_merge_fx = {"MergeHint", &hint};
  Object& holder = rt.CreateObject("data");
  holder.SetActive(false);  // its catalogues are not what this test is about
  TheData& data = holder.AddComponent<TheData>();
  data.assets = &assets;
  // The holder is inactive, so the static pointer is set by hand for the frame below to find
  // `data`.
  TheData::_instance = &data;

  GroupData water;
  Place("well", {1, 0, 2}, [&](Selectable& s) { s.groups = {&water}; });
  Place("trough", {-3, 0, 0}, [&](Selectable& s) { s.groups = {&water}; });
  Place("stone", {0, 0, 0});
  rt.Frame(0.02f);
  // Cleared before the first ASSERT, which on failure would return early and leave the static
  // pointing into this test's scene.
  TheData::_instance = nullptr;

  Object* fx = Selectable::fx_parent.Get();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->name, "FX");
  // One hint for each grouped object, in their order, where it stands. (Each is pointed at its
  // selectable once ItemMergeFX is built.)
  ASSERT_EQ(fx->transform.ChildCount(), 2u);
  // The well was placed first and the trough second; the stone has no group and so gets no hint.
  const engine::Transform& well_hint = *fx->transform.GetChild(0);
  const engine::Transform& trough_hint = *fx->transform.GetChild(1);
  EXPECT_EQ(well_hint.object().name, "MergeHint");
  ExpectNear(well_hint.GetPosition(), {1, 0, 2});
  ExpectNear(trough_hint.GetPosition(), {-3, 0, 0});
  EXPECT_NEAR(engine::Transform::Angle(well_hint.GetRotation(), engine::Transform::Euler({0, 90, 0})), 0.0f, 0.01f);
}

TEST_F(SelectableLook, NearTheCameraIsStrictlyWithinTheDistanceOfItsTarget) {
  Selectable& s = Place("furnace", {3, 0, 4});
  EXPECT_FALSE(s.IsNearCamera(100.0f));  // no camera at all

  // Until the game camera lands: where the drawing camera looks at the ground.
  Object& eye = rt.CreateObject("camera");
  eye.transform.SetPosition({0, 10, -10});
  eye.transform.LookAt({0, 0, 0});
  eye.AddComponent<engine::Camera>();
  // The furnace at (3, 0, 4) is measured from the ground point (0, 0, 0): sqrt(9 + 16) = 5, inside
  // 5.1 and outside 4.9. The eye itself is about 17.5 away, so measuring from the camera's
  // position would fail here.
  EXPECT_TRUE(s.IsNearCamera(5.1f));
  EXPECT_FALSE(s.IsNearCamera(4.9f));

  // The game camera's rig answers with the point it orbits.
  Object& rig = rt.CreateObject("Camera");
  TheCamera& camera = rig.AddComponent<TheCamera>();
  // Adding `current_offset` places the rig so that its target falls on (3, 0, 0), 4 from the
  // furnace.
  rig.transform.SetPosition(glm::vec3(3, 0, 0) + camera.current_offset);
  ExpectNear(camera.GetTargetPos(), {3, 0, 0});
  EXPECT_FALSE(s.IsNearCamera(4.0f));
  // The drawing camera is still in the scene and would give a distance of 5, so passing at 4.001
  // shows that the rig now takes precedence.
  EXPECT_TRUE(s.IsNearCamera(4.001f));
}

TEST_F(SelectableLook, DesignersSetTheFieldsInTemplates) {
  auto& library = rt.AddService<engine::TemplateLibrary>();
  test::TestMenuAction open;
  open.name = "Open";
  GroupData storage;
  storage.name = "Storage";
  // Turns the asset names in the template's lists into pointers. It refers to locals of this test,
  // so templates naming them can be instantiated only while the test runs.
  library.find_asset = [&](const std::string& n) -> engine::Asset* {
    if (n == "Open") return &open;
    if (n == "Storage") return &storage;
    return nullptr;
  };
  library.Add("Chest", {{"name", "Chest"},
                        {"components",
                         {{{"component", "Selectable"},
                           {"type", "CantInteract"},
                           {"use_range", 3.5},
                           {"surface", true},
                           {"actions", {"Open"}},
                           {"groups", {"Storage"}},
                           {"active_range", 25},
                           {"always_run_scripts", true},
                           {"outline", "Glow"},
                           {"generate_outline", false},
                           {"dont_optimize", true}}}},
                        {"children", {{{"name", "Glow"}}}}});
  Object* chest = engine::Instantiate("Chest");
  ASSERT_NE(chest, nullptr);
  auto* s = chest->GetComponent<Selectable>();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->use_range, 3.5f);
  EXPECT_TRUE(s->surface);
  EXPECT_EQ(s->actions, (std::vector<const SAction*>{&open}));
  EXPECT_EQ(s->groups, (std::vector<const GroupData*>{&storage}));
  // `active_groups` starts out equal to the designer's `groups`.
  EXPECT_EQ(s->active_groups, s->groups);
  EXPECT_FLOAT_EQ(s->active_range, 25.0f);
  EXPECT_TRUE(s->always_run_scripts);
  EXPECT_TRUE(s->dont_optimize);
  EXPECT_EQ(s->outline.Get(), chest->FindInChildren("Glow"));
  EXPECT_EQ(s->type, SelectableType::CantInteract);

  // Overrides name the field as it is.
  library.Add("Locked Chest", {{"template", "Chest"}, {"overrides", {{"Selectable", {{"type", "CantSelect"}}}}}});
  // The second template replaces only `type`; the component itself comes from Chest, so
  // `GetComponent` must still find it here.
  Object* locked = engine::Instantiate("Locked Chest");
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->GetComponent<Selectable>()->type, SelectableType::CantSelect);
}

}  // namespace
}  // namespace tw
