// The pointer raycast and the widget events made from the mouse and from fingers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIPointerRelay.h"
#include "engine/ui/UIText.h"

namespace tw::engine {
namespace {

using test::UIFixture;

// Feeds made-up mouse and finger input into the UI and compares what comes out: the object a
// raycast finds, the relay events in the order they fire, or a button's colours and click count.
// Input is set first and takes effect when Frame() runs, so a test sets a state, runs a frame and
// then looks. Listen() turns relay events into strings in the shared log, and Take() hands them
// over and empties it. The tests go from bare raycasts through mouse and touch events to buttons,
// and end with a target that destroys itself.
class UIPointer : public UIFixture {
 protected:
  // Records every event of a relay as "down:Left", "click:Right", "exit"...
  void Listen(UIPointerRelay& relay, const std::string& who) {
    // The handlers run long after Listen() has returned, so they copy the name and the label; only
    // the log is reached through the fixture. Enter and exit are logged without a button, since no
    // button causes them.
    auto add = [&](Event<const PointerEvent&>& ev, const char* what, bool with_button) {
      ev.Add([this, who, what, with_button](const PointerEvent& e) {
        log.push_back(who + "." + what + (with_button ? ":" + EnumName(e.button) : ""));
      });
    };
    add(relay.onPointerDown, "down", true);
    add(relay.onPointerUp, "up", true);
    add(relay.onPointerClick, "click", true);
    add(relay.onPointerEnter, "enter", false);
    add(relay.onPointerExit, "exit", false);
  }
  // Both helpers end in a frame because events are made there. A test that needs two input changes
  // in the same frame has to call input directly.
  void MoveTo(glm::vec2 p) {
    input.MovePointer(p);
    Frame();
  }
  void Mouse(int button, bool down) {
    input.SetMouseButton(button, down);
    Frame();
  }
  // Leaves the log empty, so an expectation sees just the events since the last Take() and a stray
  // one shows up at once.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
};

TEST_F(UIPointer, RaycastFindsTheTopmostVisibleWidget) {
  // The fourth pair is the offset and the fifth the size: Under covers 0 to 100 and Over 50 to 150
  // on both axes, so they overlap from 50 to 100. A point at 75, 75 tells which of the two wins,
  // and 120, 120 is on Over alone.
  Object& panel = Image("Panel", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400}}).object();
  Object& under = Image("Under", &panel, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}}).object();
  Object& over = Image("Over", &panel, {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {100, 100}}).object();
  // Text is not expected as a hit: the object found must be Over even though the label is its
  // child.
  Object& label = Widget("Label", &over, {});
  label.AddComponent<UIText>().text = "not a target";
  UIService& ui = UIService::Of(rt);

  struct Case {
    glm::vec2 point;
    Object* hit;
  };
  // Asks both questions at each point, so Raycast() and IsPointerOverUI() cannot disagree about
  // what counts as a hit. No frame runs between the changes below, so a raycast has to see the
  // widgets as they are now.
  auto check = [&](std::initializer_list<Case> cases, const char* when) {
    for (const Case& c : cases) {
      const UIHit hit = ui.Raycast(c.point);
      EXPECT_EQ(hit.object, c.hit) << when << " at " << c.point.x << ", " << c.point.y << ": got "
                                   << (hit.object ? hit.object->name : "nothing");
      EXPECT_EQ(ui.IsPointerOverUI(c.point), c.hit != nullptr);
    }
  };
  check({{{10, 10}, &under}, {{75, 75}, &over}, {{120, 120}, &over}, {{300, 300}, &panel}, {{500, 10}, nullptr}},
        "as made");

  // Letting the pointer through exposes whatever is behind at that point: Under at 75, 75, but the
  // panel at 120, 120, where Under does not reach.
  over.GetComponent<UIImage>()->raycast_target = false;
  check({{{75, 75}, &under}, {{120, 120}, &panel}}, "over lets the pointer through");
  over.GetComponent<UIImage>()->raycast_target = true;

  // Each way of hiding Over is undone before the next one is tried; otherwise an earlier one could
  // be the reason for the later result.
  over.AddComponent<UIGroup>().alpha = 0.0f;
  check({{{75, 75}, &under}}, "over faded out");
  over.GetComponent<UIGroup>()->alpha = 1.0f;
  over.GetComponent<UIGroup>()->blocks_raycasts = false;
  check({{{75, 75}, &under}}, "over in a group that does not block");
  over.GetComponent<UIGroup>()->blocks_raycasts = true;

  over.SetActive(false);
  check({{{75, 75}, &under}}, "over inactive");
  over.SetActive(true);

  // A second canvas on top takes the pointer wherever it has a widget.
  auto& popup = rt.CreateObject("Popup").AddComponent<UICanvas>();
  // The higher sort order puts the dialog in front at 640, 360. At 75, 75 the popup canvas has no
  // widget, so the pointer falls through to the canvas below instead of stopping at the empty one.
  popup.sort_order = 10;
  Object& dialog = rt.CreateObject("Dialog", &popup.object());
  dialog.AddComponent<UIRect>().size_delta = {100, 100};
  dialog.AddComponent<UIImage>();
  check({{{640, 360}, &dialog}, {{75, 75}, &over}}, "with a popup canvas");
  popup.sort_order = -10;
  check({{{75, 75}, &over}}, "popup canvas below");
}

TEST_F(UIPointer, MouseEventsCarryTheButtonAndBubbleToTheNearestRelay) {
  Object& slot = Image("Slot", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}}).object();
  Listen(slot.AddComponent<UIPointerRelay>(), "slot");
  Image("Icon", &slot, {});  // the icon is hit; the slot's relay hears it
  Object& other = Image("Other", nullptr, {{0, 0}, {0, 0}, {0, 0}, {200, 0}, {100, 100}}).object();
  Listen(other.AddComponent<UIPointerRelay>(), "other");

  // The pointer goes in over both the icon and the slot, yet one enter is heard: the hit child and
  // the relay above it count as one target.
  MoveTo({50, 50});
  EXPECT_EQ(Take(), (std::vector<std::string>{"slot.enter"}));
  Mouse(0, true);
  Mouse(0, false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"slot.down:Left", "slot.up:Left", "slot.click:Left"}));
  // Button numbers 0, 1 and 2 arrive as Left, Right and Middle, and each gets its own down, up and
  // click in that order.
  Mouse(1, true);
  Mouse(1, false);
  Mouse(2, true);
  Mouse(2, false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"slot.down:Right", "slot.up:Right", "slot.click:Right", "slot.down:Middle",
                                              "slot.up:Middle", "slot.click:Middle"}));

  // Pressed on one, released on another: the first hears the release, nobody clicks.
  Mouse(0, true);
  // Hovering keeps following the pointer while the button is held, so exit and enter come before
  // the release. The up goes to the widget that took the press, and "other" hears neither an up
  // nor a click.
  MoveTo({250, 50});
  Mouse(0, false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"slot.down:Left", "slot.exit", "other.enter", "slot.up:Left"}));

  // A press and release inside one frame is still a click.
  input.SetMouseButton(0, true);
  // Looking just at the button's state once a frame would show it released and miss the press. The
  // pointer still rests on "other" from the drag above, so no enter comes first.
  input.SetMouseButton(0, false);
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"other.down:Left", "other.up:Left", "other.click:Left"}));
}

TEST_F(UIPointer, FingersPressWhereTheyTouchAndLeaveWhenTheyLift) {
  Object& slot = Image("Slot", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}}).object();
  Listen(slot.AddComponent<UIPointerRelay>(), "slot");
  // With the mouse away from the slot, whatever the slot hears must come from the finger.
  input.MovePointer({900, 600});  // the mouse is elsewhere
  input.SetTouch(0, TouchPhase::Began, {40, 40});
  Frame();
  // A finger has no hover before it lands, so the enter and the press come in the same frame, and
  // the press counts as Left.
  EXPECT_EQ(Take(), (std::vector<std::string>{"slot.enter", "slot.down:Left"}));
  Frame();
  EXPECT_TRUE(Take().empty()) << "a resting finger says nothing";
  // The finger lifts two units from where it landed, still on the slot, so it is a click. The exit
  // comes last because a lifted finger is no longer over anything.
  input.SetTouch(0, TouchPhase::Ended, {42, 40});
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"slot.up:Left", "slot.click:Left", "slot.exit"}));

  // Dragged off before lifting: the slot hears the exit and the release, but no click.
  input.SetTouch(1, TouchPhase::Began, {40, 40});
  Frame();
  // Leaving the slot gives the exit at once, so here it comes before the up, the reverse of
  // lifting on the slot.
  input.SetTouch(1, TouchPhase::Moved, {400, 400});
  Frame();
  input.SetTouch(1, TouchPhase::Ended, {400, 400});
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"slot.enter", "slot.down:Left", "slot.exit", "slot.up:Left"}));
}

TEST_F(UIPointer, ButtonsClickOnTheLeftButtonWhileInteractable) {
  UIImage& img = Image("Button", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 40}});
  auto& button = img.object().AddComponent<UIButton>();
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  MoveTo({50, 20});
  Mouse(0, true);
  EXPECT_TRUE(button.pressed);
  EXPECT_EQ(img.tint, button.pressed_color) << "the press shows";
  Mouse(0, false);
  EXPECT_EQ(clicks, 1);
  // After the release the pointer is still over the button, so it goes back to the highlighted
  // colour and not to the normal one.
  EXPECT_EQ(img.tint, button.highlighted_color);
  Mouse(1, true);
  Mouse(1, false);
  EXPECT_EQ(clicks, 1) << "the right button does not push buttons";

  // The group sits on the button's own object and switches it off from there. The press must
  // neither count nor show, but the image goes on blocking the pointer.
  auto& group = img.object().AddComponent<UIGroup>();
  group.interactable = false;
  Mouse(0, true);
  Mouse(0, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img.tint, button.disabled_color);
  EXPECT_TRUE(UIService::Of(rt).IsPointerOverUI({50, 20})) << "a disabled button still covers the world";
  group.interactable = true;

  // Interactable again before the pointer leaves, so the colour expected is the normal one and not
  // the disabled one.
  MoveTo({600, 600});
  EXPECT_FALSE(button.hovered);
  EXPECT_EQ(img.tint, button.normal_color);
}

TEST_F(UIPointer, ADestroyedTargetIsForgotten) {
  Object& slot = Image("Slot", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}}).object();
  // The relay's own object is destroyed from inside its down event, while the press is still being
  // handled. The release in the next frame then has to cope with a pressed target that is gone.
  slot.AddComponent<UIPointerRelay>().onPointerDown.Add([&](const PointerEvent&) { rt.Destroy(slot); });
  MoveTo({50, 50});
  Mouse(0, true);
  Mouse(0, false);  // nothing to release: no crash, no event on a dead object
  EXPECT_FALSE(UIService::Of(rt).IsPointerOverUI({50, 50}));
}

}  // namespace
}  // namespace tw::engine
