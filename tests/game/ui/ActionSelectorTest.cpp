// The world action menu over a used object, made from the bundled template: it lists the
// object's actions that can be done now, follows the object's point on screen, runs the chosen
// action and closes when the player walks away or the object goes. The progress ring of a timed
// action fills over its duration and then goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "game/content/AAction.h"
#include "game/content/AssetData.h"
#include "game/content/TheData.h"
#include "game/ui/ActionProgress.h"
#include "game/ui/ActionSelector.h"
#include "game/ui/ActionSelectorButton.h"
#include "game/ui/ActionSelectorLayout.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/game/ui/UILayouts.h"

namespace tw {
namespace {

// Shared tally of the test actions: count tells how many ran and on which object the last one
// acted, but not which action it was.
struct Used {
  int count = 0;
  Selectable* on = nullptr;
};

// Action whose permission a test can flip after the menu is built, through the public can_.
// DoAction is const, so it counts through the reference to Used, which must outlive the action.
// The using lines bring back the base overloads that the overrides would hide.
class ObjectAction : public SAction {
 public:
  ObjectAction(std::string t, Used& used, bool can = true) : used_(used), can_(can) { title = std::move(t); }
  bool CanDoAction(PlayerCharacter*, Selectable*) const override { return can_; }
  void DoAction(PlayerCharacter*, Selectable* select) const override {
    ++used_.count;
    used_.on = select;
  }
  using SAction::CanDoAction;
  using SAction::DoAction;
  bool can_;

 private:
  Used& used_;
};

class RefusingAuto : public AAction {
 public:
  bool CanDoAction(PlayerCharacter*, Selectable*) const override { return false; }
  using AAction::CanDoAction;
};

// Puts the player at the origin and a bed 1.5 units along x. The order of the members matters:
// used comes before the actions that hold a reference to it. The bed keeps plain pointers to the
// actions, so they live here for the length of a test.
struct ActionSelectorTest : test::PlayerFixture {
  engine::TemplateLibrary& templates = rt.AddService<engine::TemplateLibrary>();
  Used used;
  ObjectAction sleep{"Sleep", used};
  ObjectAction take{"Pick up", used};
  ObjectAction refused{"Refused", used, false};
  RefusingAuto auto_a, auto_b;
  PlayerCharacter* player = nullptr;
  Selectable* bed = nullptr;
  ActionSelector* menu = nullptr;
  engine::Camera* camera = nullptr;
  int uses = 0;

  ActionSelectorTest() {
    input.SetScreenSize({1280, 720});
    test::AddUILayouts(templates);
    Floor();
    player = &Player({0, 0, 0});
    engine::Object& cam = rt.CreateObject("Camera");
    cam.transform.SetPosition({0, 6, -8});
    // The direction runs from the camera to the origin, where the player stands. The look-at
    // function wants a unit vector, hence the normalize.
    cam.transform.SetRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0, -6, 8)), glm::vec3(0, 1, 0)));
    camera = &cam.AddComponent<engine::Camera>();
    bed = &Usable({1.5f, 0, 0}, uses);
    // The two actions that can be done stand second and fifth, so the menu must pack them into
    // slots 0 and 1 for Button(0) and Button(1) to find them.
    bed->actions = {&auto_a, &sleep, &refused, &auto_b, &take};
    menu = engine::Instantiate("ui/action_selector")->GetComponent<ActionSelector>();
    Frames(2);
  }

  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& s : menu->slots)
      if (s && s->object().IsActiveSelf()) titles.push_back(dynamic_cast<ActionSelectorButton&>(*s).title->text);
    return titles;
  }
  ActionSelectorButton& Button(int i) const { return dynamic_cast<ActionSelectorButton&>(*menu->slots[i]); }
  void Use() {
    bed->Use(player, bed->GetPosition());
    Frames(6);
  }
};

TEST_F(ActionSelectorTest, UsingTheObjectListsWhatCanBeDoneAndRunsTheChoice) {
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->object().IsActiveSelf()) << "hidden and inactive until used";
  Use();
  ASSERT_TRUE(menu->IsVisible());
  EXPECT_EQ(menu->GetSelectable(), bed);
  EXPECT_EQ(menu->GetPlayer(), player);
  EXPECT_EQ(ActionSelector::Get(0), menu);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Sleep", "Pick up"})) << "five actions: two automatic, one refused";

  // The buttons float above the object's point on screen.
  const glm::vec3 at = camera->WorldToScreenPoint(bed->GetPosition());
  for (int i = 0; i < 2; ++i) {
    const engine::Rect2 r = Button(i).GetRect()->GetScreenRect();
    // Screen y grows downwards, so a button whose lower edge, max.y, is less than at.y stands
    // wholly above the point.
    EXPECT_LT(r.max.y, at.y) << i;
    EXPECT_NEAR(r.Center().x, at.x, 120.0f) << i;
  }

  menu->OnClick(&Button(1));
  EXPECT_EQ(used.count, 1);
  EXPECT_EQ(used.on, bed);
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_EQ(menu->GetSelectable(), nullptr) << "hiding forgets the object";
  EXPECT_GT(player->GetFacing().x, 0.9f) << "the player turned to the object";
}

TEST_F(ActionSelectorTest, ChoosingAnActionThatBecameImpossibleOnlyCloses) {
  Use();
  // The button is already listed when the permission goes, so this passes only if the action is
  // asked again at the click.
  take.can_ = false;
  menu->OnClick(&Button(1));
  EXPECT_EQ(used.count, 0);
  EXPECT_FALSE(menu->IsVisible());
}

TEST_F(ActionSelectorTest, WalkingAwayOrTheObjectGoingCloses) {
  Use();
  // The limit is 2 * 1.2 = 2.4 units from the bed: 2.3 keeps the menu open and the 2.5 below
  // closes it.
  player->transform().SetPosition({1.5f - 2.3f, 0, 0});  // within 1.2 times the use range of 2
  Frames(2);
  EXPECT_TRUE(menu->IsVisible());
  player->transform().SetPosition({1.5f - 2.5f, 0, 0});
  Frames(2);
  EXPECT_FALSE(menu->IsVisible());

  player->transform().SetPosition({0, 0, 0});
  Use();
  ASSERT_TRUE(menu->IsVisible());
  // From here on bed points to a destroyed object and must not be used. The menu stops being
  // visible first, and its object goes inactive only after the fade, hence the ten further frames.
  rt.Destroy(bed->object());
  Frames(2);
  EXPECT_FALSE(menu->IsVisible());
  Frames(10);
  EXPECT_FALSE(menu->object().IsActiveSelf()) << "faded out";
}

TEST_F(ActionSelectorTest, OffScreenTheButtonsWait) {
  Use();
  ASSERT_TRUE(menu->ring->object().IsActiveSelf());
  // The rotation is kept, so the camera still looks towards positive z. The menu itself stays open
  // meanwhile, which is why the ring comes back below without a second use.
  camera->transform().SetPosition({0, 6, 8});  // the object is now behind the camera
  Frames(1);
  EXPECT_FALSE(menu->ring->object().IsActiveSelf());
  camera->transform().SetPosition({0, 6, -8});
  Frames(1);
  EXPECT_TRUE(menu->ring->object().IsActiveSelf());
  ActionSelectorBase::HidePlayerMenus(0);
  EXPECT_FALSE(menu->IsVisible());
}

TEST_F(ActionSelectorTest, TheProgressRingFillsOverTheActionAndGoes) {
  AssetData assets;
  assets.action_progress = {"ui/action_progress", templates.Find("ui/action_progress")};
  TheData loader;
  loader.assets = &assets;
  // The instance points at a local for the length of the trigger call and is cleared straight
  // after, so nothing later reads a TheData that has left the stack.
  TheData::_instance = &loader;
  player->TriggerProgressAction(1.0f, nullptr);
  TheData::_instance = nullptr;
  engine::Object* ring = player->action_progress.Get();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->parent(), &player->object());
  ActionProgress* progress = ring->GetComponent<ActionProgress>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->duration, 1.0f) << "the player hands the ring the action's duration";
  // Ref turns false once its object is destroyed, which the raw ring pointer cannot show.
  // Twenty-five frames of 0.02 s are half the action, and the 27 after them bring it to 1.04 s,
  // just past its end.
  engine::Ref<engine::Object> alive(ring);
  Frames(25);
  EXPECT_NEAR(progress->fill->fill_amount, 0.5f, 0.03f);
  const glm::vec3 head = camera->WorldToScreenPoint(player->transform().GetPosition() + glm::vec3(0, 2.3f, 0));
  EXPECT_NEAR(progress->anchor->GetScreenRect().Center().x, head.x, 1.0f) << "over the player's head";
  EXPECT_NEAR(progress->anchor->GetScreenRect().Center().y, head.y, 1.0f);
  Frames(27);
  EXPECT_FALSE(alive) << "gone once full";

  // A manual ring shows what its owner says and stays.
  engine::Object* manual = engine::Instantiate("ui/action_progress", &player->object());
  ActionProgress* furnace = manual->GetComponent<ActionProgress>();
  furnace->manual = true;
  furnace->manual_value = 0.3f;
  Frames(80);
  EXPECT_FLOAT_EQ(furnace->fill->fill_amount, 0.3f);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// The arc turned any way keeps the reading order and its distance from the point.
TEST(RadialLayoutTest, ATurnedArcReadsLeftToRightOrTopToBottom) {
  struct Case {
    float direction;
    int axis;        // the coordinate that must grow along the buttons
    glm::vec2 lean;  // where the middle button stands from the point
  };
  // With y growing downwards, direction 0 leans above the point, 180 below it, -90 to its left and
  // 90 to its right. Arcs above or below are read along x, arcs at the side along y.
  for (const Case c : {Case{0, 0, {0, -1}}, Case{180, 0, {0, 1}}, Case{-90, 1, {-1, 0}}, Case{90, 1, {1, 0}}}) {
    SCOPED_TRACE(c.direction);
    RadialLayout layout;
    layout.lift = 30.0f;
    layout.direction = c.direction;
    // Of three buttons the middle one stands exactly on the arc's direction, so its place is
    // known: radius plus lift along lean.
    const std::vector<glm::vec2> o = layout.Offsets(3);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_LT(o[0][c.axis], o[1][c.axis]);
    EXPECT_LT(o[1][c.axis], o[2][c.axis]);
    EXPECT_LT(glm::distance(o[1], c.lean * (layout.radius + layout.lift)), 1e-3f);
  }
}

}  // namespace
}  // namespace tw
