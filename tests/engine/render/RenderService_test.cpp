/*
 * Runs a whole Runtime with a NullRenderer behind the RenderService and reads back what was
 * submitted: draw items, culling counts, the frame description and overlays. The fixture builds
 * small scenes from props and cameras, and a test then steps the runtime and looks at what the
 * renderer kept of the latest frame. A scene change therefore shows in the draw items only after
 * another step, while the service can also be asked for its frame description directly. The
 * renderer belongs to the service, and the fixture keeps plain pointers to both for looking
 * inside.
 */
#include "engine/render/RenderService.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/Primitives.h"
#include "engine/render/SunLight.h"
#include "BuildPaths.h"

namespace tw::engine {
namespace {

class RenderServiceTest : public ::testing::Test {
 protected:
  Runtime rt;
  NullRenderer* null = nullptr;
  RenderService* service = nullptr;
  // Props share this one mesh and one material, so a draw item can be checked by comparing
  // pointers.
  std::shared_ptr<Mesh> cube = std::make_shared<Mesh>(Primitives::Cube());
  std::shared_ptr<Material> wood = std::make_shared<Material>();

  // Called by each test instead of SetUp, so that a test can also create components first and add
  // the service later.
  void AddService() {
    auto r = std::make_unique<NullRenderer>();
    // Taken before the move, which leaves r empty. The pointer stays good as long as the service
    // keeps its renderer.
    null = r.get();
    service = &rt.AddService<RenderService>(rt, std::move(r));
  }

  MeshRenderer& Prop(const char* name, glm::vec3 at, Object* parent = nullptr) {
    Object& o = rt.CreateObject(name, parent);
    // The position is local: with a parent it is moved and scaled by the parent's transform.
    o.transform.SetLocalPosition(at);
    auto& mr = o.AddComponent<MeshRenderer>();
    mr.SetMesh(cube);
    mr.SetMaterial(wood);
    return mr;
  }

  // A camera at the origin looking along +Z, so props at positive z are in view.
  Camera& AddCamera(const char* name = "Camera") {
    Object& o = rt.CreateObject(name);
    return o.AddComponent<Camera>();
  }

  void Frame() { rt.Frame(0.02f); }
};

TEST_F(RenderServiceTest, DrawsActiveRenderersWithTheirWorldMatrix) {
  AddService();
  AddCamera();
  Object& parent = rt.CreateObject("Cart");
  parent.transform.SetLocalPosition({0, 0, 10});
  parent.transform.SetLocalScale(glm::vec3(2));
  MeshRenderer& wheel = Prop("Wheel", {1, 0, 0}, &parent);
  Frame();
  ASSERT_EQ(null->LastItems().size(), 1u);
  const DrawItem& item = null->LastItems()[0];
  EXPECT_EQ(item.mesh, cube.get());
  EXPECT_EQ(item.material, wood.get());
  // Local x of 1 doubled by the cart's scale, plus the cart's z of 10. The fourth column of the
  // matrix holds the position, and the length of the first is the scale along x.
  EXPECT_EQ(glm::vec3(item.world[3]), glm::vec3(2, 0, 10));
  EXPECT_EQ(glm::length(glm::vec3(item.world[0])), 2.0f);
  // The unit cube doubles to two units across, so it reaches one unit to each side of (2, 0, 10).
  EXPECT_EQ(wheel.WorldBounds().min, glm::vec3(1, -1, 9));

  parent.SetActive(false);
  Frame();
  EXPECT_TRUE(null->LastItems().empty());
  parent.SetActive(true);
  wheel.SetEnabled(false);
  Frame();
  EXPECT_TRUE(null->LastItems().empty());
  // Switched on again first, so that the empty list below can only come from the destruction.
  wheel.SetEnabled(true);
  rt.Destroy(parent);
  // Two steps leave room for a destruction that is carried out at the end of a frame.
  Frame();
  Frame();
  EXPECT_TRUE(null->LastItems().empty());
  // The service must forget the renderer, not just skip it.
  EXPECT_EQ(service->MeshRendererCount(), 0u);
}

// Renderers out of view are passed over by where they last stood: a move, another mesh or
// (behind SetMesh's back) a mesh swapped in still brings them back.
TEST_F(RenderServiceTest, WhatComesIntoViewIsDrawn) {
  AddService();
  AddCamera();
  service->scene_sun.shadow_strength = 0.0f;  // only the view counts
  MeshRenderer& behind = Prop("Behind", {0, 0, -10});
  MeshRenderer& shown = Prop("Shown", {0, 0, 10});
  MeshRenderer& child = Prop("Child", {0, 0, 0}, &behind.object());
  Frame();
  ASSERT_EQ(null->LastItems().size(), 1u);
  // The child sits at its parent's own position, so both are behind the camera.
  EXPECT_EQ(null->Stats().culled, 2u);

  behind.transform().SetLocalPosition({0, 0, 20});  // the child goes along
  Frame();
  EXPECT_EQ(null->LastItems().size(), 3u);

  // Out of view again, then a far bigger shape: first by SetMesh, at once...
  behind.transform().SetLocalPosition({0, 0, -10});
  // Lets the service note both props as out of view before the shape changes.
  Frame();
  auto huge = std::make_shared<Mesh>(Primitives::Cube());
  // Corners at 0.5 move out to 50, so from z = -10 the cube reaches to z = 40, well into view.
  for (glm::vec3& v : huge->positions) v *= 100.0f;
  // The positions were edited directly, so the stored bounds still describe the small cube until
  // they are worked out again.
  huge->RecalculateBounds();
  behind.SetMesh(huge);
  Frame();
  // Shown and Behind. The child still has the small cube and stays behind the camera.
  EXPECT_EQ(null->LastItems().size(), 2u);
  // ...then by assigning the field, within 16 frames.
  child.mesh = {"huge", huge};
  // The loop gives up after 20 frames, a little over the allowed 16, so a renderer that never
  // comes back fails the test instead of hanging it.
  size_t frames = 0;
  while (null->LastItems().size() < 3u && frames < 20) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(null->LastItems().size(), 3u);
  EXPECT_LE(frames, 16u);
  (void)shown;
}

TEST_F(RenderServiceTest, SlotsDrawSubmeshesAndMissingMaterialsDrawGrey) {
  AddService();
  AddCamera();
  auto two_parts = std::make_shared<Mesh>(Primitives::Cube());
  // First index and index count: the cube's 36 indices are cut into two halves of six triangles.
  two_parts->submeshes = {{0, 18}, {18, 18}};
  MeshRenderer& house = Prop("House", {0, 0, 10});
  house.SetMesh(two_parts);
  auto roof = std::make_shared<Material>();
  // Slot 0 keeps the wood that Prop set.
  house.SetMaterial(roof, 1);
  auto glow = std::make_shared<Material>();
  house.SetMaterial(glow, 2);  // a third slot draws the last part again
  MeshRenderer& bare = Prop("Bare", {3, 0, 10});
  // Emptying the list leaves no slot at all, and the mesh must still be drawn once, with the
  // service's default material.
  bare.materials.clear();
  Frame();
  // Three slots of the house and one item for the bare prop, in the order they were made.
  ASSERT_EQ(null->LastItems().size(), 4u);
  EXPECT_EQ(null->LastItems()[0].submesh, 0u);
  EXPECT_EQ(null->LastItems()[1].material, roof.get());
  EXPECT_EQ(null->LastItems()[1].submesh, 1u);
  EXPECT_EQ(null->LastItems()[2].material, glow.get());
  EXPECT_EQ(null->LastItems()[2].submesh, 1u);
  EXPECT_EQ(null->LastItems()[3].material, &service->DefaultMaterial());
}

TEST_F(RenderServiceTest, FrameUsesTheFirstActiveCameraAndSun) {
  AddService();
  Camera& first = AddCamera("First");
  first.fov = 40;
  first.transform().SetPosition({1, 2, 3});
  Camera& second = AddCamera("Second");
  second.fov = 70;
  Object& sun_object = rt.CreateObject("Sun");
  sun_object.transform.SetEulerAngles({90, 0, 0});  // shining straight down
  SunLight& sun = sun_object.AddComponent<SunLight>();
  sun.intensity = 0.5f;
  sun.ambient_intensity = 0.25f;
  Frame();

  FrameDesc f = null->Frame();
  EXPECT_EQ(f.camera.fov_y, 40.0f);
  EXPECT_EQ(f.camera.position, glm::vec3(1, 2, 3));
  // Compared with a tolerance because the direction comes out of a rotation by 90 degrees in
  // floating point.
  EXPECT_NEAR(f.sun.direction.y, -1.0f, 1e-5f);
  EXPECT_EQ(f.sun.intensity, 0.5f);
  EXPECT_EQ(f.sky.ambient_intensity, 0.25f);

  // With the first camera off, the second takes over. With no active sun left, the service's own
  // scene_sun and sky values light the frame.
  first.object().SetActive(false);
  sun_object.SetActive(false);
  service->scene_sun.intensity = 0.8f;
  service->sky.ambient_intensity = 0.6f;
  Frame();
  f = null->Frame();
  EXPECT_EQ(f.camera.fov_y, 70.0f);
  EXPECT_EQ(f.sun.intensity, 0.8f);
  EXPECT_EQ(f.sky.ambient_intensity, 0.6f);
  // The static lookup must agree with the camera the frame used.
  EXPECT_EQ(Camera::Main(), &second);
}

TEST_F(RenderServiceTest, ComponentsMadeBeforeTheServiceAreFound) {
  AddCamera();
  Prop("Early", {0, 0, 10});
  Frame();  // creates them, with nothing to draw to
  AddService();
  // The service has to pick up components that were already alive when it was added.
  Frame();
  EXPECT_EQ(null->LastItems().size(), 1u);
  EXPECT_NE(service->ActiveCamera(), nullptr);
}

TEST_F(RenderServiceTest, OverlaysDrawAfterTheWorldUntilRemoved) {
  AddService();
  int calls = 0;
  // The callback holds calls by reference, while the runtime outlives the test body. It must be
  // removed before calls goes out of scope.
  const int id = service->AddOverlay([&](Renderer& r) {
    ++calls;
    DrawList2D list;
    list.AddRect({0, 0}, {5, 5}, glm::vec4(1));
    r.DrawOverlay(list);
  });
  // No camera was added: an overlay is drawn even so.
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(null->Stats().overlay_commands, 1u);
  service->RemoveOverlay(id);
  Frame();
  EXPECT_EQ(calls, 1);
  // The count covers the latest frame alone, so it falls back to zero.
  EXPECT_EQ(null->Stats().overlay_commands, 0u);
}

TEST_F(RenderServiceTest, TemplatesDeclareRenderComponents) {
  AddService();
  TemplateLibrary& library = rt.AddService<TemplateLibrary>(std::string(TW_FIXTURES_DIR) + "/templates");
  const ObjectTemplate& tmpl = library.Add("Scarecrow", Json::parse(R"({
    "components": [
      {"component": "MeshRenderer", "mesh": "capsule", "materials": ["color:#3060C0", "color:#3060C0"],
       "cast_shadows": false},
      {"component": "Camera", "fov": 45, "near_clip": 0.5, "far_clip": 200},
      {"component": "SunLight", "color": "#FFEEDD", "intensity": 0.7, "shadow_strength": 0.5, "ambient_intensity": 0.4}
    ]})"), "scarecrow.json");
  std::vector<DataError> errors;
  Object* o = Instantiate(tmpl, nullptr, &errors);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].ToString());
  auto* mr = o->GetComponent<MeshRenderer>();
  ASSERT_NE(mr, nullptr);
  ASSERT_NE(mr->GetMesh(), nullptr);
  // The lower-case name in the template finds the shape, which carries its own spelling.
  EXPECT_EQ(mr->GetMesh()->name, "Capsule");
  ASSERT_EQ(mr->MaterialCount(), 2u);
  EXPECT_EQ(mr->GetMaterial(0), mr->GetMaterial(1));  // the same colour is the same material, so it batches
  EXPECT_FALSE(mr->cast_shadows);
  EXPECT_EQ(o->GetComponent<Camera>()->far_clip, 200.0f);
  EXPECT_EQ(o->GetComponent<SunLight>()->ambient_intensity, 0.4f);

  // A lambda called on the spot lets the list be filled by Instantiate and still be const.
  const std::vector<DataError> bad = [&] {
    std::vector<DataError> e;
    Instantiate(library.Add("Bad", Json::parse(R"({"components": [
      {"component": "MeshRenderer", "mesh": "teapot", "materials": ["color:#12"]}]})"), "bad.json"), nullptr, &e);
    return e;
  }();
  std::set<std::string> paths;
  for (const DataError& e : bad) paths.insert(e.path);
  // One bad field must not hide the next: both are reported, each by its path with the component's
  // index. The set makes the order of the reports irrelevant.
  EXPECT_EQ(paths, (std::set<std::string>{"/components/0/mesh", "/components/0/materials/0"}));
}

}  // namespace
}  // namespace tw::engine

namespace tw::engine {
namespace {

TEST_F(RenderServiceTest, AFrameIsLitByTheNearestActivePointLightsToTheCamera) {
  AddService();
  AddCamera();
  std::vector<PointLight*> lights;
  // Twelve lights along +Z, made far to near, and one switched off nearest of all.
  for (int i = 12; i >= 1; --i) {
    Object& o = rt.CreateObject("Torch" + std::to_string(i));
    o.transform.SetPosition({0, 0, static_cast<float>(i)});
    auto& light = o.AddComponent<PointLight>();
    // The range equals the distance, so the checks below can tell that range and position come
    // from the same light.
    light.range = static_cast<float>(i);
    lights.push_back(&light);
  }
  // At 0.5 this would be the first entry if disabled lights were counted.
  Object& off = rt.CreateObject("Off");
  off.transform.SetPosition({0, 0, 0.5f});
  off.AddComponent<PointLight>().SetEnabled(false);

  // Asked for without a Frame before it, so the lights are taken from the scene as it stands now.
  FrameDesc f = service->CurrentFrame();
  ASSERT_EQ(f.point_lights.count, PointLights::kMax);
  for (int i = 0; i < PointLights::kMax; ++i) {
    // Entry 0 must be the light at z = 1, entry 1 the one at z = 2 and so on, the reverse of the
    // order they were made in.
    EXPECT_EQ(f.point_lights.lights[static_cast<size_t>(i)].position.z, static_cast<float>(i + 1)) << i;
    EXPECT_EQ(f.point_lights.lights[static_cast<size_t>(i)].range, static_cast<float>(i + 1));
  }
  for (PointLight* l : lights) rt.Destroy(l->object());
  // Runs before the count is read again, so that the destruction has been carried out.
  Frame();
  EXPECT_EQ(service->CurrentFrame().point_lights.count, 0);
}

}  // namespace
}  // namespace tw::engine
