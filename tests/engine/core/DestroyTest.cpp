/*
 * Checks when objects and components leave a Runtime, and how event handlers, creation batches and
 * scene loads behave around that. Destroy leaves its target alive until a later Frame, while
 * DestroyImmediate does not wait. Tests watch a target through a Ref, which turns false once it is
 * gone, or count OnDestroy calls with Counter.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

using namespace tw::engine;

namespace {

// The count lives in the test, since the component is gone by the time it is read. The int must
// outlive the component.
struct Counter : Component {
  int* destroyed;
  explicit Counter(int* d) : destroyed(d) {}
  void OnDestroy() override { ++*destroyed; }
};

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndTakesChildren) {
  Runtime rt;
  int destroyed = 0;
  Object& parent = rt.CreateObject("parent");
  Object& child = rt.CreateObject("child", &parent);
  parent.AddComponent<Counter>(&destroyed);
  child.AddComponent<Counter>(&destroyed);
  Ref<Object> pref(parent), cref(child);
  rt.Destroy(parent);
  EXPECT_TRUE(pref) << "still there until the frame ends";
  rt.Frame(0.02f);
  EXPECT_FALSE(pref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(destroyed, 2);
  EXPECT_TRUE(rt.scene().objects().empty());
}

TEST(Destroy, WithDelayWaitsInScaledTime) {
  Runtime rt;
  Ref<Object> o(rt.CreateObject("o"));
  rt.Destroy(*o, 0.1f);
  // Four frames make 0.08 s, short of the delay; the fifth reaches 0.1 s.
  for (int i = 0; i < 4; ++i) rt.Frame(0.02f);
  EXPECT_TRUE(o);
  rt.Frame(0.02f);
  EXPECT_FALSE(o);
}

TEST(Destroy, SingleComponentLeavesTheObject) {
  Runtime rt;
  int destroyed = 0;
  Object& o = rt.CreateObject("o");
  Ref<Counter> c(o.AddComponent<Counter>(&destroyed));
  rt.Destroy(*c);
  rt.Frame(0.02f);
  EXPECT_FALSE(c);
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(o.components().empty());
}

TEST(Events, OwnerBoundHandlersStopWhenTheOwnerDies) {
  Runtime rt;
  Event<int> ev;
  int free_calls = 0, bound_calls = 0;
  int destroyed = 0;
  auto& owner = rt.CreateObject("o").AddComponent<Counter>(&destroyed);
  ev.Add([&](int v) { free_calls += v; });
  ev.Add(owner, [&](int v) { bound_calls += v; });
  ev.Invoke(1);
  rt.Destroy(owner.object());
  rt.Frame(0.02f);
  ev.Invoke(1);
  EXPECT_EQ(free_calls, 2);
  // The bound handler heard the first Invoke but not the second, and below it is no longer counted
  // either.
  EXPECT_EQ(bound_calls, 1);
  EXPECT_EQ(ev.Count(), 1u);
}

TEST(Events, HandlersMayAddAndRemoveWhileInvoked) {
  Event<> ev;
  int a = 0, b = 0;
  // Declared ahead of the handler, which captures it by reference and reads it after Add has
  // filled it in.
  Connection self;
  self = ev.Add([&] {
    ++a;
    // The lambda goes on using its captures after this line, so removing a running handler must
    // not free it before it returns.
    ev.Remove(self);
    ev.Add([&] { ++b; });
  });
  ev.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0) << "a handler added during an invoke waits for the next one";
  // The first handler is gone and the one it added now runs, so a stays at 1 and b goes to 1.
  ev.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

}  // namespace

namespace {

TEST(Destroy, ImmediateInsideAnOpenBatchIsSafe) {
  int destroyed = 0;  // outlives the runtime, whose end destroys b
  Runtime rt;
  {
    Runtime::CreationBatch batch(rt);
    Object& a = rt.CreateObject("a");
    a.AddComponent<Counter>(&destroyed);
    rt.CreateObject("b").AddComponent<Counter>(&destroyed);
    // a leaves while still waiting for its OnCreate, so closing the batch must not touch it.
    rt.DestroyImmediate(a);
  }
  rt.Frame(0.02f);
  EXPECT_EQ(rt.scene().objects().size(), 1u);
  EXPECT_EQ(destroyed, 0) << "a component that never got OnCreate gets no OnDestroy";
}

TEST(Scenes, UnknownNameKeepsTheCurrentWorld) {
  Runtime rt;
  rt.SetSceneLoader([](Runtime& r, const std::string&) {
    r.CreateObject("thing");
    return true;
  }, [](const std::string& n) { return n == "Known"; });
  EXPECT_TRUE(rt.LoadSceneNow("Known"));
  EXPECT_FALSE(rt.LoadSceneNow("Nowhere"));
  EXPECT_EQ(rt.ActiveSceneName(), "Known");
  EXPECT_EQ(rt.scene().objects().size(), 1u);
  rt.LoadScene("Known");
  rt.Frame(0.02f);
  // The load replaces the world; two objects here would mean the old one was kept.
  EXPECT_EQ(rt.scene().objects().size(), 1u) << "the load happens at the end of the frame";
}

}  // namespace
