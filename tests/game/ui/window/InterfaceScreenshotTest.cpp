// The touch layout drawn over a small farm in a real window at 1280x720 and 1920x1080: the
// inventory bar, the equipment and the bag with item icons, quantities and titles. The
// screenshots are checked where the panels, icons and texts must be, and kept in
// TW_TEST_OUTPUT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SunLight.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/PlayerData.h"
#include "game/ui/ItemSlot.h"
#include "game/ui/TheUI.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/ui/window/Screenshots.h"
#include "tests/game/ui/UILayouts.h"
#include "BuildPaths.h"

namespace tw {
namespace {

using test::Count;
using test::OutputPath;

// Draws the touch layout over a small scene built in code and checks the pixels of the frame read
// back. Both tests go through Draw, which starts an app, builds the scene, instantiates the
// canvas, lets a callback change it, runs a few steps and returns the image with screen rectangles
// taken from the live layout. The tests sample or count pixels inside those rectangles, so most
// checks follow the layout instead of fixed positions. Minimum pixel counts grow with the square
// of the window height over 720, as a glyph or icon covers an area.
void BuildFarm(engine::Runtime& rt) {
  engine::Object& cam = rt.CreateObject("Camera");
  cam.transform.SetPosition({0, 7, -11});
  // The direction is the camera's position negated, so it looks straight at the world origin; the
  // grass check at the centre of the image relies on that.
  cam.transform.SetRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0, -7, 11)), glm::vec3(0, 1, 0)));
  cam.AddComponent<engine::Camera>();
  engine::Object& sun = rt.CreateObject("Sun");
  sun.transform.SetEulerAngles({50, 30, 0});
  sun.AddComponent<engine::SunLight>();
  auto add = [&](const char* name, engine::Mesh mesh, glm::vec3 at, glm::vec3 scale, glm::vec4 color) {
    engine::Object& o = rt.CreateObject(name);
    o.transform.SetPosition(at);
    o.transform.SetLocalScale(scale);
    auto& mr = o.AddComponent<engine::MeshRenderer>();
    mr.SetMesh(std::make_shared<engine::Mesh>(std::move(mesh)));
    auto m = std::make_shared<engine::Material>();
    m->color = color;
    mr.SetMaterial(m);
  };
  add("Grass", engine::Primitives::Plane(), {0, 0, 0}, {60, 1, 60}, {0.45f, 0.68f, 0.30f, 1});
  // The rows are centred at x = -3, -1, 1 and 3, which leaves the line x = 0 between the middle
  // two free of soil.
  for (int i = 0; i < 4; ++i)
    add("Row", engine::Primitives::Cube(), {-3.0f + 2.0f * static_cast<float>(i), 0.1f, 2}, {1, 0.2f, 6},
        {0.45f, 0.31f, 0.20f, 1});
  add("Crate", engine::Primitives::Cube(), {4, 0.5f, -1}, {1, 1, 1}, {0.62f, 0.46f, 0.30f, 1});
}

// What the player would see with a few items: icons and counts in the bar, a tool in the hand,
// a bag with two stacks, one cell selected.
void FillPanels(engine::Object& canvas) {
  auto icon = [](const char* item) {
    return engine::Texture::Load(std::filesystem::path(TW_DATA_DIR) / "media/icons" / (std::string(item) + ".png"));
  };
  auto put = [&](const engine::Ref<UISlot>& slot, const char* item, int count, const char* title = "") {
    // The last argument is true just when a title is given, so a cell put without one stays
    // unselected.
    dynamic_cast<ItemSlot*>(slot.Get())->SetSlotCustom(icon(item), title, count, *title != '\0');
  };
  auto panel = [&](const char* name) {
    UISlotPanel* p = canvas.FindInChildren(name)->GetComponent<UISlotPanel>();
    p->Show(true);
    return p;
  };
  UISlotPanel* bar = panel("InventoryBar");
  const std::pair<const char*, int> items[] = {{"carrot", 12}, {"wheat", 5}, {"axe", 1}, {"hoe", 1}, {"apple", 3}, {"berries", 20}};
  // The carrot must stay first: Draw measures the icon and quantity of slots[0], and the test
  // looks there for strong colours and the white "12".
  for (size_t i = 0; i < std::size(items); ++i) put(bar->slots[i], items[i].first, items[i].second);
  // Fills the wheat cell a second time, now with a title, which makes it the selected one.
  put(bar->slots[1], "wheat", 5, "Wheat");
  UISlotPanel* equip = panel("EquipPanel");
  put(equip->slots[0], "watering_can", 1);
  UISlotPanel* bag = panel("BagPanel");
  put(bag->slots[0], "wood", 8);
  put(bag->slots[1], "stone", 4);
}

// What a test needs after Draw returns. The rectangles are copies in screen pixels, because the
// canvas they were read from goes away with the app inside Draw.
struct Shot {
  engine::Image image;
  engine::Rect2 bar, quantity, icon, bag_title, heading;
};

// Each call runs a whole app of its own, and PlayerData is unloaded at both ends so that a second
// Draw in the same test starts without the first one's state. fill is a plain function pointer, so
// a lambda passed here cannot capture.
Shot Draw(glm::ivec2 size, const std::string& file, void (*fill)(engine::Object& canvas)) {
  PlayerData::Unload();
  // Declared before the app, so it is destroyed after it and is still there while the app shuts
  // down.
  test::MemorySaveFiles saves;
  engine::App app(test::WindowOptions(size, "tillwork interface test"));
  std::string error;
  Shot shot;
  if (!app.Start(&error)) {
    // ADD_FAILURE with a return, since the fatal ASSERT macros work only in functions returning
    // void.
    ADD_FAILURE() << "cannot open a window (" << error << "); window tests need a display: run them under xvfb-run";
    return shot;
  }
  engine::Runtime& rt = app.runtime();
  rt.AddService<engine::Input>();
  auto& templates = rt.AddService<engine::TemplateLibrary>();
  // The layouts have to be in the library before the canvas is instantiated by its path below.
  test::AddUILayouts(templates);
  BuildFarm(rt);
  engine::Object* canvas = engine::Instantiate("ui/ui_canvas_mobile");
  if (!canvas) {
    ADD_FAILURE() << "no touch layout";
    return shot;
  }
  fill(*canvas);
  // The steps come after fill, so the rectangles and the frame read below both include what it
  // changed.
  for (int i = 0; i < 3; ++i) app.Step();
  EXPECT_EQ(app.window()->Size(), size) << "Xvfb gives the window its asked size";

  auto rect = [&](const char* path) { return canvas->FindInChildren(path)->GetComponent<engine::UIRect>()->GetScreenRect(); };
  UISlotPanel* bar = canvas->FindInChildren("InventoryBar")->GetComponent<UISlotPanel>();
  shot.bar = rect("InventoryBar");
  shot.quantity = bar->slots[0]->object().FindInChildren("Quantity")->GetComponent<engine::UIRect>()->GetScreenRect();
  shot.icon = bar->slots[0]->object().FindInChildren("Icon")->GetComponent<engine::UIRect>()->GetScreenRect();
  // Searching inside BagPanel first keeps this to the bag's own Title, and the same goes for the
  // pause menu's Heading.
  shot.bag_title = canvas->FindInChildren("BagPanel")->FindInChildren("Title")->GetComponent<engine::UIRect>()->GetScreenRect();
  shot.heading = canvas->FindInChildren("PausePanel")->FindInChildren("Heading")->GetComponent<engine::UIRect>()->GetScreenRect();
  auto frame = app.renderer().ReadLastFrame();
  EXPECT_TRUE(frame.has_value());
  // The expectation above does not stop the function, so an empty result must not be dereferenced.
  if (frame) shot.image = *frame;
  const auto path = OutputPath(file);
  EXPECT_TRUE(app.renderer().Screenshot(path));
  test::DropUnlessKept(path);
  PlayerData::Unload();
  return shot;
}

class InterfaceScreenshot : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(InterfaceScreenshot, ShowsPanelsWithIconsAndTexts) {
  const glm::ivec2 size = GetParam();
  const float s = static_cast<float>(size.y) / 720.0f;
  const Shot shot = Draw(size, "interface_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png", FillPanels);
  const engine::Image& img = shot.image;
  // Fatal, because the pixel positions below are worked out from the expected size and could fall
  // outside a smaller image.
  ASSERT_EQ(img.width, size.x);
  ASSERT_EQ(img.height, size.y);

  // The bar sits at the bottom centre, its wooden rim brown and its parchment light.
  EXPECT_NEAR(shot.bar.Center().x, static_cast<float>(size.x) / 2.0f, 1.0f);
  // Screen y grows downwards: the bar ends 8 layout units above the bottom edge, at 712 of 720 or
  // 1068 of 1080.
  EXPECT_NEAR(shot.bar.max.y, static_cast<float>(size.y) - 8.0f * s, 1.0f);
  const glm::u8vec4 rim = img.At(static_cast<int>(shot.bar.Center().x), static_cast<int>(shot.bar.min.y + 2.0f * s));
  EXPECT_GT(rim.r, rim.b + 30) << "wood brown";
  EXPECT_LT(rim.r, 200);
  const glm::u8vec4 paper = img.At(static_cast<int>(shot.bar.Center().x) + static_cast<int>(35 * s),
                                   static_cast<int>(shot.bar.min.y + 9.0f * s));
  EXPECT_GT(paper.r, 200) << "parchment between the rim and the cells";

  // The carrot icon's strong colours on the pale cell, and the white count "12" in its corner.
  const int vivid = Count(img, shot.icon, [](glm::u8vec4 c) {
    // The spread between the strongest and weakest channel measures how vivid a pixel is: an
    // orange (240, 130, 30) gives 210, a pale (230, 220, 200) only 30.
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 100;
  });
  // At least 150 pixels at 720 lines; at 1080 s is 1.5, so the bound becomes 337.
  EXPECT_GT(vivid, static_cast<int>(150 * s * s)) << "the icon";
  const int white = Count(img, shot.quantity, [](glm::u8vec4 c) { return c.r > 240 && c.g > 240 && c.b > 240; });
  EXPECT_GT(white, static_cast<int>(15 * s * s)) << "the count's glyphs";
  // "Bag" in dark brown on the bag's parchment.
  const int title = Count(img, shot.bag_title, [](glm::u8vec4 c) { return c.r < 130 && c.r > c.b + 15; });
  EXPECT_GT(title, static_cast<int>(20 * s * s));
  // The grass shows around the interface.
  const glm::u8vec4 grass = img.At(size.x / 2, size.y / 2);
  EXPECT_GT(grass.g, grass.r);
}

TEST_P(InterfaceScreenshot, PauseMenuDimsTheWorldBehindIt) {
  const glm::ivec2 size = GetParam();
  const float s = static_cast<float>(size.y) / 720.0f;
  // The same scene with no panel opened gives the brightness to compare with.
  const Shot plain = Draw(size, "world.png", [](engine::Object&) {});
  const Shot paused = Draw(size, "pause_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png", [](engine::Object& canvas) {
    canvas.FindInChildren("PausePanel")->GetComponent<UISlotPanel>()->Show(true);
  });
  ASSERT_EQ(paused.image.width, size.x);
  // The same pixel in both images, an eighth of the width from the left, so that it meets the
  // dimmed world and not the menu's window in the middle.
  const glm::u8vec4 before = plain.image.At(size.x / 8, size.y / 2), after = paused.image.At(size.x / 8, size.y / 2);
  // Integer arithmetic: a green of 150 before must fall below 100.
  EXPECT_LT(after.g, before.g * 2 / 3) << "the world shows darker behind the menu";
  const int glyphs = Count(paused.image, paused.heading, [](glm::u8vec4 c) { return c.r < 130 && c.r > c.b + 15; });
  EXPECT_GT(glyphs, static_cast<int>(120 * s * s)) << "\"Paused\" in the heading";
}

// The suffix, such as 1280x720, keeps to letters and digits because GoogleTest accepts only those
// and underscores in test names.
INSTANTIATE_TEST_SUITE_P(TwoScreens, InterfaceScreenshot, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080)),
                         [](const auto& param_info) { return std::to_string(param_info.param.x) + "x" + std::to_string(param_info.param.y); });

}  // namespace
}  // namespace tw
