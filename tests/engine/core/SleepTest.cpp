/*
 * Checks how a sleeping component leaves and rejoins the frame loop. Three components append their
 * labels to the shared g_log when the runtime calls them, so an expected vector states both who
 * ran and in what order. The fixture's Frame() clears that log, runs one frame and returns only
 * what that frame logged. Changes in the middle of the loop are made by giving a component a
 * callback, which it runs inside its own OnFrame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace tw::engine;

namespace {

std::vector<std::string> g_log;

// Logs its frames; runs what the test hands it on its next frame.
class Sleeper : public Component {
 public:
  explicit Sleeper(std::string label) : label_(std::move(label)) {}
  void OnFrame() override {
    g_log.push_back(label_);
    // The exchange empties next before the call, so a callback runs once, and one that it sets for
    // a later frame is not wiped afterwards.
    if (auto then = std::exchange(next, {})) then();
  }
  std::function<void()> next;
  std::string label_;
};

class SleepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    for (const char* label : {"a", "b", "c"}) made.push_back(&rt.CreateObject(label).AddComponent<Sleeper>(label));
    // The three get one frame before the test body, so tests start with components that already
    // run. The last test covers one that has not had its first frame.
    rt.Frame(0.02f);
    g_log.clear();
  }
  std::vector<std::string> Frame() {
    g_log.clear();
    rt.Frame(0.02f);
    return g_log;
  }
  Sleeper& a() { return *made[0]; }
  Sleeper& b() { return *made[1]; }
  Sleeper& c() { return *made[2]; }

  Runtime rt;
  // Borrowed pointers in creation order. c() must not be called once its object has been
  // destroyed.
  std::vector<Sleeper*> made;
};

using Log = std::vector<std::string>;

TEST_F(SleepTest, ASleeperGetsNoFramesUntilWokenAndThenRunsInItsPlace) {
  b().SleepFrames();
  EXPECT_TRUE(b().IsAsleep());
  EXPECT_EQ(Frame(), (Log{"a", "c"}));
  EXPECT_EQ(Frame(), (Log{"a", "c"}));
  b().WakeFrames();
  EXPECT_EQ(Frame(), (Log{"a", "b", "c"}));
}

TEST_F(SleepTest, SleepingInsideItsFrameTakesEffectAfterIt) {
  b().next = [this] { b().SleepFrames(); };
  EXPECT_EQ(Frame(), (Log{"a", "b", "c"}));
  EXPECT_EQ(Frame(), (Log{"a", "c"}));
}

// Woken before its turn it runs this frame, in order; woken after it, from the next frame on,
// once.
TEST_F(SleepTest, AWakeDuringTheLoopKeepsTheOrder) {
  struct Case {
    const char* name;
    int sleeper, waker;
    Log now, after;
  };
  const Case cases[] = {
      {"an earlier one wakes a later one", 2, 0, {"a", "b", "c"}, {"a", "b", "c"}},
      {"its neighbour before it wakes it", 1, 0, {"a", "b", "c"}, {"a", "b", "c"}},
      {"a later one wakes an earlier one", 0, 2, {"b", "c"}, {"a", "b", "c"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The cases share the same three components, so all are woken and given a plain frame before
    // the next one is put to sleep.
    for (Sleeper* s : made) s->WakeFrames();
    Frame();
    made[k.sleeper]->SleepFrames();
    Sleeper* sleeper = made[k.sleeper];
    // In the third case a sleeps and c wakes it. The loop has already passed a's place, so this
    // frame logs b, c and the next a, b, c.
    made[k.waker]->next = [sleeper] { sleeper->WakeFrames(); };
    EXPECT_EQ(Frame(), k.now);
    EXPECT_EQ(Frame(), k.after);
  }
}

TEST_F(SleepTest, SeveralWokenInOneTurnRunInTheirOrder) {
  b().SleepFrames();
  c().SleepFrames();
  // The wakes come as c, then b, but the frame runs b before c: the place in the loop decides, not
  // the order of the calls.
  a().next = [this] {
    c().WakeFrames();
    b().WakeFrames();
  };
  EXPECT_EQ(Frame(), (Log{"a", "b", "c"}));
  EXPECT_EQ(Frame(), (Log{"a", "b", "c"}));
}

TEST_F(SleepTest, GoingInactiveAndBackWakesIt) {
  b().SleepFrames();
  b().object().SetActive(false);
  b().object().SetActive(true);
  EXPECT_FALSE(b().IsAsleep());
  EXPECT_EQ(Frame(), (Log{"a", "c", "b"})) << "back at the loop's end, as any reactivated component";
}

TEST_F(SleepTest, AWokenComponentThatIsSwitchedOffOrDestroyedBeforeItsTurnDoesNotRun) {
  b().SleepFrames();
  c().SleepFrames();
  a().next = [this] {
    b().WakeFrames();
    c().WakeFrames();
    // Both were woken a moment ago, so the loop must check again before it calls them: b is now
    // disabled and c no longer exists.
    b().SetEnabled(false);
    rt.DestroyImmediate(c().object());
  };
  EXPECT_EQ(Frame(), (Log{"a"}));
  b().SetEnabled(true);
  EXPECT_EQ(Frame(), (Log{"a", "b"}));
}

TEST_F(SleepTest, ASleeperMadeAsleepBeforeItsStartWaitsForAWake) {
  auto& d = rt.CreateObject("d").AddComponent<Sleeper>("d");
  d.SleepFrames();
  EXPECT_EQ(Frame(), (Log{"a", "b", "c"}));
  d.WakeFrames();
  EXPECT_EQ(Frame(), (Log{"a", "b", "c", "d"}));
}

}  // namespace
