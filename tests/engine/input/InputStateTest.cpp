/*
 * Checks how Input turns events into the state that one frame sees. Events that arrive between
 * frames are held back, and OnFrameBegin() publishes them together, so the tests feed events,
 * begin a frame and then read. The button tests run the same steps over a key, a mouse button and
 * a pad button through a table of functions. Later tests cover the pointer, touches, pads, and the
 * feeds and sinks that hook into the frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

using namespace tw::engine;

namespace {

// One kind of button: how to press it and how to read it, so every device gets the same checks.
struct ButtonKind {
  std::string name;
  std::function<void(Input&, bool)> set;
  std::function<bool(const Input&)> held, down, up;
};

// The key goes in as an event through Apply(), the other two through their setters, so both ways
// in have to give the same frame behaviour.
std::vector<ButtonKind> Buttons() {
  return {
      {"key", [](Input& in, bool d) { in.Apply(InputEvent::KeyEvent(KeyCode::W, d)); },
       [](const Input& in) { return in.GetKey(KeyCode::W); }, [](const Input& in) { return in.GetKeyDown(KeyCode::W); },
       [](const Input& in) { return in.GetKeyUp(KeyCode::W); }},
      {"mouse", [](Input& in, bool d) { in.SetMouseButton(1, d); }, [](const Input& in) { return in.GetMouseButton(1); },
       [](const Input& in) { return in.GetMouseButtonDown(1); }, [](const Input& in) { return in.GetMouseButtonUp(1); }},
      {"pad", [](Input& in, bool d) { in.SetPadButton(0, PadButton::A, d); },
       [](const Input& in) { return in.GetPadButton(0, PadButton::A); },
       [](const Input& in) { return in.GetPadButtonDown(0, PadButton::A); },
       [](const Input& in) { return in.GetPadButtonUp(0, PadButton::A); }},
  };
}

struct Seen {
  bool held, down, up;
  friend bool operator==(const Seen&, const Seen&) = default;
};

Seen Read(const ButtonKind& b, const Input& in) { return {b.held(in), b.down(in), b.up(in)}; }

// gtest uses this to print the three flags when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

TEST(InputButtons, DownAndUpShowForExactlyOneFrame) {
  for (const auto& b : Buttons()) {
    SCOPED_TRACE(b.name);
    // A fresh Input for each kind, so no state is left over from the one before.
    Input in;
    b.set(in, true);
    EXPECT_EQ(Read(b, in), (Seen{false, false, false})) << "nothing shows before the frame begins";
    in.OnFrameBegin();
    EXPECT_EQ(Read(b, in), (Seen{true, true, false}));
    in.OnFrameBegin();
    EXPECT_EQ(Read(b, in), (Seen{true, false, false}));
    b.set(in, true);  // a second press of a held button is no new press
    in.OnFrameBegin();
    EXPECT_EQ(Read(b, in), (Seen{true, false, false}));
    b.set(in, false);
    in.OnFrameBegin();
    // On the frame of the release the button is already not held, and only up is set.
    EXPECT_EQ(Read(b, in), (Seen{false, false, true}));
    in.OnFrameBegin();
    EXPECT_EQ(Read(b, in), (Seen{false, false, false}));
  }
}

TEST(InputButtons, TapBetweenTwoFramesIsNotLost) {
  for (const auto& b : Buttons()) {
    SCOPED_TRACE(b.name);
    Input in;
    in.OnFrameBegin();
    b.set(in, true);
    b.set(in, false);
    in.OnFrameBegin();
    // Both edges show in one frame although held is false. Comparing only the state at two frame
    // starts would find up both times and miss the tap.
    EXPECT_EQ(Read(b, in), (Seen{false, true, true}));
    in.OnFrameBegin();
    EXPECT_EQ(Read(b, in), (Seen{false, false, false}));
  }
}

TEST(InputButtons, OutOfRangeButtonsReadAsUp) {
  Input in;
  in.SetMouseButton(7, true);
  in.SetMouseButton(-1, true);
  in.PressKey(KeyCode::None);
  // kMaxGamepads is one past the last slot. The call must not count as connecting a pad, which the
  // PadCount() check at the end confirms.
  in.SetPadButton(Input::kMaxGamepads, PadButton::A, true);
  in.OnFrameBegin();
  EXPECT_FALSE(in.GetMouseButton(7));
  EXPECT_FALSE(in.GetMouseButtonDown(-1));
  EXPECT_FALSE(in.AnyKeyDown()) << "the None key is never pressed, so an unbound control never fires";
  EXPECT_EQ(in.PadCount(), 0);
}

TEST(InputPointer, PositionDeltaAndScrollBelongToTheFrame) {
  Input in;
  in.MovePointer({10, 20});
  in.MovePointer({15, 30});
  in.AddScroll(1);
  in.AddScroll(0.5f);
  // The moves are still pending, so a reader in the current frame sees the old position.
  EXPECT_EQ(in.PointerPosition(), glm::vec2(0, 0));
  in.OnFrameBegin();
  EXPECT_EQ(in.PointerPosition(), glm::vec2(15, 30));
  // The delta runs from the last published position (0, 0) to the newest one (15, 30). The stop at
  // (10, 20) does not show, while the scroll steps add up: 1 + 0.5.
  EXPECT_EQ(in.PointerDelta(), glm::vec2(15, 30));
  EXPECT_FLOAT_EQ(in.Scroll(), 1.5f);
  in.OnFrameBegin();
  EXPECT_EQ(in.PointerPosition(), glm::vec2(15, 30));
  EXPECT_EQ(in.PointerDelta(), glm::vec2(0, 0));
  EXPECT_FLOAT_EQ(in.Scroll(), 0.0f);

  // A locked pointer reports motion without moving.
  in.Apply(InputEvent::PointerMotion({15, 30}, {4, -2}));
  // Reported motions are summed even though the position stays the same: 4 + 1 = 5 and -2 + 1 =
  // -1.
  in.Apply(InputEvent::PointerMotion({15, 30}, {1, 1}));
  in.OnFrameBegin();
  EXPECT_EQ(in.PointerPosition(), glm::vec2(15, 30));
  EXPECT_EQ(in.PointerDelta(), glm::vec2(5, -1));

  // A click somewhere else moves the pointer there first.
  in.Apply(InputEvent::Mouse(0, true, {100, 50}));
  in.OnFrameBegin();
  EXPECT_EQ(in.PointerPosition(), glm::vec2(100, 50));
  EXPECT_TRUE(in.GetMouseButtonDown(0));
}

// The wishes for lock and visibility are stored in Input itself, so they can be read back here
// with no window to carry them out.
TEST(InputPointer, LockAndVisibilityAreKeptWithoutAWindow) {
  Input in;
  EXPECT_FALSE(in.IsPointerLocked());
  EXPECT_TRUE(in.IsPointerVisible());
  in.SetPointerLocked(true);
  in.SetPointerVisible(false);
  EXPECT_TRUE(in.IsPointerLocked());
  EXPECT_FALSE(in.IsPointerVisible());
  EXPECT_EQ(in.ScreenSize(), glm::ivec2(1280, 720));
  // One side of zero is enough for the size to be refused, and the former size stays.
  in.SetScreenSize({0, 300});
  EXPECT_EQ(in.ScreenSize(), glm::ivec2(1280, 720)) << "an empty size is refused";
  in.SetScreenSize({800, 600});
  EXPECT_EQ(in.ScreenSize(), glm::ivec2(800, 600));
}

// Reduces the touches to id and phase in the order Input lists them, so one comparison also checks
// their number and order.
std::vector<std::pair<int, TouchPhase>> Phases(const Input& in) {
  std::vector<std::pair<int, TouchPhase>> out;
  for (const auto& t : in.Touches()) out.emplace_back(t.id, t.phase);
  return out;
}

using P = std::vector<std::pair<int, TouchPhase>>;

TEST(InputTouches, PhasesFollowTheFinger) {
  Input in;
  in.SetTouch(0, TouchPhase::Began, {100, 600});
  in.OnFrameBegin();
  EXPECT_EQ(Phases(in), (P{{0, TouchPhase::Began}}));
  EXPECT_EQ(in.Touches()[0].position, glm::vec2(100, 600));
  in.OnFrameBegin();
  // Nothing was reported for the finger since the last frame, so its phase changes by itself from
  // Began to Stationary.
  EXPECT_EQ(Phases(in), (P{{0, TouchPhase::Stationary}}));
  in.SetTouch(0, TouchPhase::Moved, {110, 590});
  in.SetTouch(1, TouchPhase::Began, {500, 500});
  // The second move of finger 0 joins the first, with finger 1 starting in between. It stays one
  // entry, and its delta covers the whole way from (100, 600) to (120, 580), which is (20, -20).
  in.SetTouch(0, TouchPhase::Moved, {120, 580});
  in.OnFrameBegin();
  EXPECT_EQ(Phases(in), (P{{0, TouchPhase::Moved}, {1, TouchPhase::Began}}));
  EXPECT_EQ(in.Touches()[0].delta, glm::vec2(20, -20));
  in.SetTouch(0, TouchPhase::Ended, {120, 580});
  in.OnFrameBegin();
  // A lifted finger is listed for one more frame as Ended, so that code can react to it, and is
  // gone in the next.
  EXPECT_EQ(Phases(in), (P{{0, TouchPhase::Ended}, {1, TouchPhase::Stationary}}));
  in.OnFrameBegin();
  EXPECT_EQ(Phases(in), (P{{1, TouchPhase::Stationary}}));
}

TEST(InputTouches, OddSequences) {
  Input in;
  // A tap within one frame still begins, then ends on the next frame.
  in.SetTouch(0, TouchPhase::Began, {1, 1});
  // One entry can show just one phase a frame, so the end has to wait until Began has been seen.
  in.SetTouch(0, TouchPhase::Ended, {1, 1});
  in.OnFrameBegin();
  EXPECT_EQ(Phases(in), (P{{0, TouchPhase::Began}}));
  in.OnFrameBegin();
  EXPECT_EQ(Phases(in), (P{{0, TouchPhase::Ended}}));
  in.OnFrameBegin();
  EXPECT_TRUE(in.Touches().empty());

  // A move of a finger never seen going down begins it; an end of an unknown finger is nothing.
  in.SetTouch(3, TouchPhase::Moved, {5, 5});
  in.SetTouch(4, TouchPhase::Ended, {5, 5});
  // Valid ids run from 0 to kMaxTouches - 1, so this one is dropped as well.
  in.SetTouch(Input::kMaxTouches, TouchPhase::Began, {5, 5});
  in.OnFrameBegin();
  EXPECT_EQ(Phases(in), (P{{3, TouchPhase::Began}}));
}

TEST(InputRelease, FocusLossLetsGoOfEverything) {
  Input in;
  in.PressKey(KeyCode::W);
  in.SetMouseButton(0, true);
  in.SetTouch(0, TouchPhase::Began, {1, 2});
  in.OnFrameBegin();
  // The release goes through the usual frame step: the next frame shows an up edge for the key and
  // the button and an Ended touch, so code that waits for a release gets one.
  in.ReleaseAll();
  in.OnFrameBegin();
  EXPECT_TRUE(in.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(in.GetKey(KeyCode::W));
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_EQ(Phases(in), (P{{0, TouchPhase::Ended}}));
}

TEST(InputGamepads, FedPadsConnectAndClampTheirAxes) {
  Input in;
  EXPECT_FALSE(in.IsPadConnected(1));
  // The first value for an unused slot connects that pad at once, while the value itself waits for
  // the next frame.
  in.SetPadAxis(1, PadAxis::LeftX, 0.8f);
  in.SetPadAxis(1, PadAxis::LeftY, -3.0f);
  EXPECT_TRUE(in.IsPadConnected(1));
  EXPECT_EQ(in.PadCount(), 1);
  EXPECT_FLOAT_EQ(in.GetPadAxis(1, PadAxis::LeftX), 0.0f) << "axes too change with the frame";
  in.OnFrameBegin();
  EXPECT_FLOAT_EQ(in.GetPadAxis(1, PadAxis::LeftX), 0.8f);
  // The -3 that was fed in is clamped to the lower end of the range.
  EXPECT_FLOAT_EQ(in.GetPadAxis(1, PadAxis::LeftY), -1.0f);
  EXPECT_FLOAT_EQ(in.GetPadAxis(0, PadAxis::LeftX), 0.0f);
  EXPECT_FLOAT_EQ(in.GetPadAxis(1, PadAxis::None), 0.0f);
}

// Records the frame each event is filed under.
struct FrameSink : InputSink {
  std::vector<std::pair<int64_t, InputEvent::Kind>> seen;
  std::vector<int64_t> published;
  // The frame passed in is the one the event will show in, not the one last published.
  void OnInputEvent(const InputEvent& e, int64_t frame) override { seen.emplace_back(frame, e.kind); }
  void OnFramePublished(int64_t frame) override { published.push_back(frame); }
};

// Acts only when it is fed the frame it was built with, so a test can tell that frame from its
// neighbours.
struct ScrollOnFrame : InputFeed {
  int64_t at;
  explicit ScrollOnFrame(int64_t f) : at(f) {}
  void Feed(Input& in, int64_t frame) override {
    if (frame == at) in.AddScroll(2);
  }
};

TEST(InputFrames, FeedsPlayIntoTheirFrameAndSinksSeeWhereEventsLand) {
  Input in;
  auto sink = std::make_shared<FrameSink>();
  in.AddSink(sink);
  in.AddFeed(std::make_shared<ScrollOnFrame>(1));
  // -1 means that no frame has begun, so an event arriving now belongs to frame 0.
  EXPECT_EQ(in.Frame(), -1);
  in.PressKey(KeyCode::A);  // before the first frame: shows in frame 0
  in.OnFrameBegin();
  EXPECT_EQ(in.Frame(), 0);
  in.OnFrameBegin();
  EXPECT_FLOAT_EQ(in.Scroll(), 2.0f) << "a feed's events show in the frame it was fed for";
  in.ReleaseKey(KeyCode::A);  // between frames 1 and 2
  using K = InputEvent::Kind;
  // The press came before any frame and is filed under 0, the feed's scroll under 1, and the
  // release after frame 1 under 2.
  EXPECT_EQ(sink->seen, (std::vector<std::pair<int64_t, K>>{{0, K::Key}, {1, K::Scroll}, {2, K::Key}}));
  // Frame 2 has received an event but never begins, so it is not published.
  EXPECT_EQ(sink->published, (std::vector<int64_t>{0, 1}));
}

TEST(InputFrames, TheRuntimeAdvancesTheInputEachFrame) {
  Runtime rt;
  // Find() gives null until a runtime holds an Input service, so code that uses it has to cope
  // with having none.
  EXPECT_EQ(Input::Find(), nullptr);
  Input& in = rt.AddService<Input>();
  EXPECT_EQ(Input::Find(), &in);
  in.PressKey(KeyCode::Space);
  // The test never calls OnFrameBegin() itself: the runtime's frame does, and so the press shows
  // as down in the first frame and only as held in the second.
  rt.Frame(0.02f);
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
  rt.Frame(0.02f);
  EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(in.GetKey(KeyCode::Space));
}

}  // namespace
