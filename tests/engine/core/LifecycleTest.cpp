/*
 * Checks the order in which a Runtime calls the hooks of its components. Probe writes each hook
 * call into one global list, and the tests compare that list or filter it by hook. Create and
 * activate run as soon as an active object gets its component, or when an open batch closes;
 * start, physics steps and frames come from Runtime::Frame. Tests clear the list between phases to
 * see one at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Runtime.h"

using namespace tw::engine;

namespace {

std::vector<std::string> g_log;

// Records every hook it sees, tagged with its label.
class Probe : public Component {
 public:
  explicit Probe(std::string label = "p") : label_(std::move(label)) {}
  void OnCreate() override { g_log.push_back(label_ + ".create"); }
  void OnStart() override { g_log.push_back(label_ + ".start"); }
  void OnFrame() override { g_log.push_back(label_ + ".frame"); }
  void OnPhysicsStep() override { g_log.push_back(label_ + ".step"); }
  void OnActivate() override { g_log.push_back(label_ + ".activate"); }
  void OnDeactivate() override { g_log.push_back(label_ + ".deactivate"); }
  void OnDestroy() override { g_log.push_back(label_ + ".destroy"); }
  std::string label_;
};

// A type of its own, because the call order is registered by type. The factory below passes no
// arguments, so the label is fixed.
class Manager : public Probe {
 public:
  Manager() : Probe("m") {}
};

// Runs during static initialization, so the order is registered before a test builds its Runtime.
// The value -100 puts Manager ahead of Probe, which is not registered here.
const bool kRegistered = [] {
  ComponentRegistry::Add("Manager", typeid(Manager), -100, [] { return std::make_unique<Manager>(); });
  return true;
}();

std::vector<std::string> Only(const std::string& suffix) {
  std::vector<std::string> out;
  // The length is tested first, since the unsigned subtraction would wrap for an entry shorter
  // than the suffix.
  for (auto& s : g_log)
    if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(s);
  return out;
}

class LifecycleTest : public ::testing::Test {
 protected:
  // A runtime destroys its components when it ends, after the test body, and those calls land in
  // the list too.
  void SetUp() override { g_log.clear(); }
  Runtime rt;
};

TEST_F(LifecycleTest, WholeBatchIsCreatedBeforeAnyStartAndManagersGoFirst) {
  {
    Runtime::CreationBatch batch(rt);
    // The probe is made before the manager, so the manager's lead in the log comes from its
    // registered order and not from creation.
    rt.CreateObject("a").AddComponent<Probe>("a");
    rt.CreateObject("m").AddComponent<Manager>();
    EXPECT_TRUE(g_log.empty()) << "nothing is created while the batch is open";
  }
  EXPECT_EQ(g_log, (std::vector<std::string>{"m.create", "m.activate", "a.create", "a.activate"}));
  g_log.clear();
  rt.Frame(0.02f);
  // The calls go hook by hook across all components: every start, then the physics steps, then the
  // frames.
  EXPECT_EQ(g_log, (std::vector<std::string>{"m.start", "a.start", "m.step", "a.step", "m.frame", "a.frame"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringPlayIsCreatedAtOnceAndStartedBeforeItsFirstFrame) {
  rt.Frame(0.02f);
  rt.CreateObject("late").AddComponent<Probe>("late");
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.create", "late.activate"}));
  g_log.clear();
  rt.Frame(0.02f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.start", "late.step", "late.frame"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivation) {
  Object& o = rt.CreateObject("off");
  // Switched off before the component is added, so that even OnCreate is held back.
  o.SetActive(false);
  o.AddComponent<Probe>("off");
  rt.Frame(0.02f);
  EXPECT_TRUE(g_log.empty());
  o.SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"off.create", "off.activate"}));
  rt.Frame(0.02f);
  EXPECT_EQ(Only(".frame").size(), 1u);
  o.SetActive(false);
  g_log.clear();
  rt.Frame(0.02f);
  EXPECT_TRUE(g_log.empty()) << "an inactive object gets no frame calls";
}

TEST_F(LifecycleTest, DeactivatingAParentSilencesChildren) {
  Object& parent = rt.CreateObject("parent");
  Object& child = rt.CreateObject("child", &parent);
  child.AddComponent<Probe>("child");
  rt.Frame(0.02f);
  parent.SetActive(false);
  EXPECT_FALSE(child.IsActiveInHierarchy());
  // The child's own flag stays set; it is off because of its parent alone.
  EXPECT_TRUE(child.IsActiveSelf());
  EXPECT_EQ(g_log.back(), "child.deactivate");
  g_log.clear();
  rt.Frame(0.02f);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoCalls) {
  auto& p = rt.CreateObject("o").AddComponent<Probe>("p");
  // Create and activate have already run here, so it is the start that waits until the component
  // is enabled.
  p.SetEnabled(false);
  g_log.clear();
  rt.Frame(0.02f);
  EXPECT_TRUE(g_log.empty());
  p.SetEnabled(true);
  rt.Frame(0.02f);
  EXPECT_EQ(Only(".start").size(), 1u);
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheAccumulator) {
  rt.CreateObject("o").AddComponent<Probe>("p");
  g_log.clear();
  // Half a step of 0.02 s, so nothing is due until the second frame completes it.
  rt.Frame(0.01f);
  EXPECT_EQ(Only(".step").size(), 0u);
  rt.Frame(0.01f);
  EXPECT_EQ(Only(".step").size(), 1u);
  g_log.clear();
  rt.Frame(0.05f);  // two steps owed, half a step carried
  EXPECT_EQ(Only(".step").size(), 2u);
  g_log.clear();
  // At 0.02 s a step, ten seconds would owe 500 steps.
  rt.Frame(10.0f);  // a long hitch is capped
  EXPECT_EQ(static_cast<int>(Only(".step").size()), Time::kMaxStepsPerFrame);
}

TEST_F(LifecycleTest, ComponentWithOnlyAFrameHookKeepsGettingFrames) {
  // Every other hook keeps its base version, and the frame calls must still come on each frame,
  // not just the first.
  struct FrameOnly : Component {
    int frames = 0;
    void OnFrame() override { ++frames; }
  };
  auto& f = rt.CreateObject("o").AddComponent<FrameOnly>();
  for (int i = 0; i < 3; ++i) rt.Frame(0.02f);
  EXPECT_EQ(f.frames, 3);
}

TEST_F(LifecycleTest, TimeScaleScalesFrameTimeButNotUnscaled) {
  rt.time.time_scale = 0.5f;
  rt.Frame(0.1f);
  // 0.1 s at half speed is 0.05 s.
  EXPECT_FLOAT_EQ(rt.time.delta_time, 0.05f);
  EXPECT_FLOAT_EQ(rt.time.unscaled_delta_time, 0.1f);
}

}  // namespace
